/*
 * Draws a modulation source's handle and turns a mouse drag on it into a JUCE drag and drop
 * operation. The icon is scaled once per resize and only filled in paint. The description is the
 * payload that drop targets receive, so its text must match what they recognise.
 */
#include "DraggableItemBase.h"

#include "lookandfeel/KwLookHelpers.h"

DraggableItemBase::DraggableItemBase (const juce::String& d, juce::Colour c) : description (d), colour (c)
{
    setTooltip ("Drag and drop this component to a small circle below parameter knob for creating a modlation assignment");
}

juce::Path DraggableItemBase::makeArrowIcon()
{
    static const float points[][2] = {
        { 512.0f, 256.0f },     { 398.0f, 182.164f },   { 398.0f, 224.178f },   { 287.822f, 224.178f },
        { 287.822f, 114.0f },   { 329.845f, 114.0f },   { 256.008f, 0.0f },     { 182.164f, 114.0f },
        { 224.195f, 114.0f },   { 224.195f, 224.178f }, { 114.017f, 224.178f }, { 114.017f, 182.164f },
        { 0.0f, 256.0f },       { 114.017f, 329.836f }, { 114.017f, 287.822f }, { 224.195f, 287.822f },
        { 224.195f, 398.0f },   { 182.164f, 398.0f },   { 256.008f, 512.0f },   { 329.845f, 398.0f },
        { 287.822f, 398.0f },   { 287.822f, 287.822f }, { 398.0f, 287.822f },   { 398.0f, 329.836f },
    };
    juce::Path p;
    p.startNewSubPath (points[0][0], points[0][1]);
    for (size_t i = 1; i < std::size (points); ++i)
        p.lineTo (points[i][0], points[i][1]);
    p.closeSubPath();
    p.setUsingNonZeroWinding (true);
    return p;
}

void DraggableItemBase::resized()
{
    bounds = getLocalBounds();
    floatBounds = bounds.toFloat();
    const float W = (float) getWidth(), H = (float) getHeight();
    // The inset is 2.5 % of the height on all four sides, so a handle 40 high keeps 1 pixel free;
    // tiny sizes stop at an empty box.
    const juce::Rectangle<float> box (0.025f * H, 0.025f * H, juce::jmax (0.0f, W - 0.05f * H), juce::jmax (0.0f, H - 0.05f * H));
    icon = kwlook::fitted (makeArrowIcon(), box);
}

void DraggableItemBase::paint (juce::Graphics& g)
{
    // mouseEnter and mouseExit repaint, which keeps this highlight current.
    if (kwlook::isMouseOver (*this))
    {
        g.setColour (colour.withAlpha ((juce::uint8) 0x59));
        g.fillRoundedRectangle (floatBounds, 4.0f);
    }
    g.setColour (colour.withAlpha ((juce::uint8) 0xe6));
    g.fillPath (icon);
}

void DraggableItemBase::mouseDrag (const juce::MouseEvent&)
{
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    // mouseDrag arrives again for each movement, so a drag already under way must not be started
    // twice. An empty handle has nothing to take a snapshot of.
    if (container == nullptr || container->isDragAndDropActive() || getLocalBounds().isEmpty())
        return;

    // The conversion guarantees an alpha channel, which multiplyAllAlphas needs.
    auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::ARGB);
    image.multiplyAllAlphas (0.75f);
    container->startDragging (description, this, juce::ScaledImage (image, 1.0), false);
}
