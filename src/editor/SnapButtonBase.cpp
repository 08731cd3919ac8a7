/*
 * Carries one snapshot button onto another by drag and drop and asks before copying. The drag's
 * description is a plain name such as "snap3", which the button under the drag turns back into an
 * index through its own list of names. A drop changes no snapshot itself: it opens the
 * confirmation, whose OK button asks the editor's model for the copy. Both the drop and the copy
 * find the editor through the button's parents.
 */
#include "SnapButtonBase.h"
#include "lookandfeel/KwComponentColours.h"
#include "PluginEditor.h"
#include "lookandfeel/KwDialogWindows.h"

// Each button holds all twelve names, not just its own, because as a drop target it must recognise
// any of the others. Names count from 1 and indices from 0: "snap1" stands at index 0.
SnapButtonBase::SnapButtonBase (int i) : index (i)
{
    for (int n = 1; n <= 12; ++n)
        names.add ("snap" + juce::String (n));
}

void SnapButtonBase::mouseDrag (const juce::MouseEvent& e)
{
    // A press of 200 ms or less stays a click, even if the mouse moves a little. A zero press time
    // means there is no press to measure.
    if (e.mouseDownTime == juce::Time() || e.getLengthOfMousePress() <= 200)
        return;
    // The search starts at the parent, so this button's own container base is passed over. Drag
    // events keep coming while the image is being moved, so a drag already under way must not be
    // started again.
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    if (container == nullptr || container->isDragAndDropActive())
        return;

    // A snapshot of an opaque component has no alpha channel; without the conversion the fade to
    // 90 % would have nothing to work on.
    auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::ARGB);
    image.multiplyAllAlphas (0.9f);
    container->startDragging (names[index], this, juce::ScaledImage (image, 1.0), false);
}

int SnapButtonBase::sourceOf (const SourceDetails& d) const { return names.indexOf (d.description.toString()); }

bool SnapButtonBase::isInterestedInDragSource (const SourceDetails& d)
{
    // Refusing its own index keeps a button from being a target for itself, and -1 filters out
    // drags that carry some other description.
    const int source = sourceOf (d);
    return source >= 0 && isEnabled() && source != index;
}

void SnapButtonBase::itemDragEnter (const SourceDetails& d)
{
    if (sourceOf (d) >= 0)
        setState (juce::Button::buttonOver);
}

void SnapButtonBase::itemDragExit (const SourceDetails& d)
{
    if (sourceOf (d) >= 0)
        setState (juce::Button::buttonNormal);
}

void SnapButtonBase::itemDropped (const SourceDetails& d)
{
    const int source = sourceOf (d);
    if (source < 0)
        return;

    // The text counts from 1 while the window gets the raw indices: source 0 dropped on index 4
    // asks "Copy Snapshot from 1 into 5 ?".
    const auto message = "Copy Snapshot from " + juce::String (source + 1) + " into " + juce::String (index + 1) + " ?";
    auto window = std::make_unique<KwConfirmWndw> (source, index, *this, message, juce::Colour (0xffd35c37),
                                                   juce::Colour (0xffdddddd), juce::Colour (0xff8c3d24),
                                                   juce::Colour (0xffdd8165), juce::Colour (0xffdddddd),
                                                   juce::Colour (0xffdddddd));
    // With no editor among the parents the window is simply destroyed at the end of the method,
    // and no question appears.
    if (auto* editor = findParentPluginEditor (this))
    {
        const int ew = editor->getWidth();
        window->setSize ((int) (0.23f * (float) ew), (int) (0.11f * (float) ew));
        // Must be taken before the move below empties the pointer. The safe pointer turns null by
        // itself when the window is deleted.
        lastConfirmation = window.get();
        const auto area = editor->getLocalArea (this, getLocalBounds());
        auto& box = kwLaunchCallOut (std::move (window), area, editor);
        kwcolours::set (box, { { 0x1000af0, juce::Colour (0xffd35c37) },
                               { 0x1000af1, juce::Colour (0xffedbdaf) } });
    }
    // A drop arrives instead of itemDragExit, so the highlight set by itemDragEnter is cleared
    // here.
    setState (juce::Button::buttonNormal);
}

//==============================================================================
SnapButtonBase::KwConfirmWndw::KwConfirmWndw (int source, int target, juce::Component& owningButton,
                                              const juce::String& text, juce::Colour background, juce::Colour textC,
                                              juce::Colour button, juce::Colour buttonOn, juce::Colour buttonTextOff,
                                              juce::Colour buttonTextOn)
    : message (text), backgroundColour (background), textColour (textC), buttonColour (button),
      buttonOnColour (buttonOn), buttonTextOffColour (buttonTextOff), buttonTextOnColour (buttonTextOn),
      sourceIndex (source), targetIndex (target), owner (&owningButton)
{
    for (auto* b : { &okButton, &cancelButton })
    {
        addAndMakeVisible (*b);
        b->setLookAndFeel (&look.get());
        b->setOpaque (true);
        kwcolours::set (*b, { { juce::TextButton::buttonOnColourId, buttonOnColour },
                              { juce::TextButton::buttonColourId, buttonColour },
                              { juce::TextButton::textColourOffId, buttonTextOffColour },
                              { juce::TextButton::textColourOnId, buttonTextOnColour } });
    }
    okButton.setButtonText ("OK");
    cancelButton.setButtonText ("Cancel");
    okButton.onClick = [this] { performSnapshotCopy(); };
    cancelButton.onClick = [this] { kwDismissEnclosingCallOut (*this); };
    // Holds because paint fills the whole area first.
    setOpaque (true);
}

SnapButtonBase::KwConfirmWndw::~KwConfirmWndw()
{
    // The buttons let go of the shared look before this window gives up its hold on it.
    okButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

void SnapButtonBase::KwConfirmWndw::resized()
{
    // Lays out top down, each step working on what the last one left. For 262 x 125 the text area
    // is x 18, y 26, 226 x 19. The rest is trimmed to a row of 210 x 38 at x 26, y 66; each button
    // is 91 wide and loses 3 at the top, so OK starts at x 26 and Cancel at x 145, ending flush
    // with the row's right edge.
    const int W = getWidth(), H = getHeight();
    localBounds = getLocalBounds();
    const int mx = (int) (0.15f * (float) H);
    textArea = { mx, (int) (0.21f * (float) H), juce::jmax (0, W - 2 * mx), juce::jmax (0, (int) (0.155f * (float) H)) };

    auto row = localBounds.withTop (textArea.getBottom()).reduced (0, 1);
    row = row.reduced ((int) (0.1f * (float) W), 0);
    row = row.reduced (0, (int) (0.26f * (float) row.getHeight()));
    const int bw = (int) (0.435f * (float) row.getWidth());
    const int drop = (int) (0.1f * (float) row.getHeight());
    buttonAreas.clearQuick();
    buttonAreas.add (row.withWidth (bw).withTrimmedTop (drop));
    buttonAreas.add (row.withLeft (row.getRight() - bw).withTrimmedTop (drop));
    okButton.setBounds (buttonAreas[0]);
    cancelButton.setBounds (buttonAreas[1]);
}

void SnapButtonBase::KwConfirmWndw::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (textColour);
    g.setFont (KwCLAF_Base::styleFontPoints ("SemiBold", 0.91f * (float) textArea.getHeight(), true));
    // One line only: a message too wide for the area is squeezed horizontally, down to a tenth of
    // its width if need be.
    g.drawFittedText (message, textArea, juce::Justification::centred, 1, 0.1f);
}

void SnapButtonBase::KwConfirmWndw::performSnapshotCopy()
{
    // The owner is a safe pointer because the button may be deleted while the question is open;
    // the window then just closes without copying.
    if (sourceIndex != targetIndex && owner != nullptr)
        if (auto* editor = findParentPluginEditor (owner.getComponent()))
            editor->getModel().copySnapshot (sourceIndex, targetIndex);
    // Kept last, so no member is touched once the enclosing box has been told to go.
    kwDismissEnclosingCallOut (*this);
}
