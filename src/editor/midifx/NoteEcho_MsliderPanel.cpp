/*
 * Turns one mouse gesture into presses on a series of vertical bar sliders. Press and drag first
 * end the press on the previous bar, then look up the bar at the pointer and press that one;
 * release and exit end the last press. activeSlider carries the pressed bar from one handler to
 * the next. resized supplies both the bar bounds for the lookup and the x limits that a drag is
 * held to, so it has to run after the cells change.
 */
#include "NoteEcho_MsliderPanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "editor/KwParameterAttachment.h"
#include "lookandfeel/KwColourShades.h"

NoteEcho_MsliderPanel::NoteEcho_MsliderPanel()
{
    const auto e111 = palette->getColour (111);
    for (int i = 0; i < kwnecho::numSteps; ++i)
    {
        auto& bar = stepSliders[(size_t) i];
        addAndMakeVisible (bar);
        bar.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        kwWearLook (bar, &barLook.get());
        bar.setName (juce::String (i + 1));
        bar.setSliderStyle (juce::Slider::LinearBarVertical);
        bar.setRange (0.0, 1.0);
        // Nothing is attached yet, so no notification is needed. A SliderParameterAttachment later
        // installs its parameter's range on the bar.
        bar.setValue (1.0, juce::dontSendNotification);
        bar.setInterceptsMouseClicks (false, false);
        bar.setOpaque (true);
        kwcolours::set (bar, { { juce::Slider::backgroundColourId, palette->getColour (117) },
                               { juce::Slider::trackColourId, kwshade::lighten (e111, 0.5263158f) } });
        for (auto id : { juce::Slider::textBoxOutlineColourId, juce::Slider::rotarySliderOutlineColourId,
                         juce::Slider::textBoxTextColourId })
            kwcolours::set (bar, id, juce::Colour (0));
    }
    setOpaque (true);
}

NoteEcho_MsliderPanel::~NoteEcho_MsliderPanel()
{
    // The attachments unregister from the bars as they are destroyed, so they must go before the
    // bars do.
    stepAttachments.clear();
    for (auto& bar : stepSliders)
        bar.setLookAndFeel (nullptr);
}

void NoteEcho_MsliderPanel::attachStepParameters (juce::AudioProcessorValueTreeState& state)
{
    stepAttachments.clear();
    for (int k = 1; k <= kwnecho::numSteps; ++k)
        stepAttachments.push_back (kwAttachParameter<juce::SliderParameterAttachment> (
            state, kwnecho::stepParameterId ("fx_necho_stepvel", k), stepSliders[(size_t) k - 1]));
}

void NoteEcho_MsliderPanel::resetSteps()
{
    for (auto& bar : stepSliders)
        bar.setValue (1.0, juce::sendNotificationSync);
}

void NoteEcho_MsliderPanel::refreshStepsFromTree (const juce::ValueTree& unitTree)
{
    kwnecho::forEachStepInTree (unitTree, "fx_necho_stepvel", [this] (int i, double v)
    {
        stepSliders[(size_t) i].setValue (v, juce::sendNotificationSync);
    });
}

juce::Slider* NoteEcho_MsliderPanel::findStepControlAt (juce::Point<int> position)
{
    for (auto& bar : stepSliders)
        if (bar.getBounds().contains (position))
            return &bar;
    return nullptr;
}

void NoteEcho_MsliderPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (117));
}

void NoteEcho_MsliderPanel::resized()
{
    kwnecho::placeStepControls (stepCells, stepSliders, getHeight());
    const auto first = stepCells.isEmpty() ? juce::Rectangle<int>() : stepCells.getRectangle (0);
    const auto last = stepCells.isEmpty() ? juce::Rectangle<int>() : stepCells.getRectangle (stepCells.getNumRectangles() - 1);
    // The limits lie one pixel inside the grid because a rectangle does not contain its right
    // edge. Cells spanning x 10 to 200 give 11 and 199. An empty grid gives 1 and -1, and no bar
    // is hit since all have width 0.
    dragMinX = first.getX() + 1;
    dragMaxX = last.getRight() - 1;
}

// Ends the press but leaves activeSlider set; each caller then replaces it or sets it to null.
void NoteEcho_MsliderPanel::releaseActiveSlider (const juce::MouseEvent& e)
{
    if (activeSlider != nullptr)
        activeSlider->mouseUp (e);
}

void NoteEcho_MsliderPanel::mouseDown (const juce::MouseEvent& e)
{
    releaseActiveSlider (e);
    activeSlider = findStepControlAt (e.getPosition());
    // The event keeps the row's coordinates. That works because each bar sits at y 0 with the
    // row's full height, so y means the same in both, and a vertical bar takes its value from y
    // alone.
    if (activeSlider != nullptr)
        activeSlider->mouseDown (e);
}

void NoteEcho_MsliderPanel::mouseDrag (const juce::MouseEvent& e)
{
    // Each drag event becomes a fresh press rather than a drag on the bar, because a press moves
    // the bar straight to the pointer's height. The earlier press is ended first so that every
    // press gets its release.
    releaseActiveSlider (e);
    // Only x picks the bar: a drag above or below the row keeps drawing, and past either
    // end it keeps setting the first or last bar.
    const int px = e.getPosition().x;
    // With limits 11 and 199, a pointer at -5 is taken as 11 and one at 250 as 199.
    const int x = px < dragMinX ? dragMinX : juce::jmin (px, dragMaxX);
    const auto& first = stepSliders[0];
    activeSlider = findStepControlAt ({ x, first.getY() + first.getHeight() / 2 });
    if (activeSlider != nullptr)
        activeSlider->mouseDown (e);
}

void NoteEcho_MsliderPanel::mouseUp (const juce::MouseEvent& e)
{
    releaseActiveSlider (e);
    activeSlider = nullptr;
}

void NoteEcho_MsliderPanel::mouseExit (const juce::MouseEvent& e)
{
    releaseActiveSlider (e);
    activeSlider = nullptr;
    // mouseEnter tells one bar about the pointer without recording which, so all bars are told
    // that it has left.
    for (auto& bar : stepSliders)
    {
        bar.mouseUp (e);
        bar.mouseExit (e);
    }
}

void NoteEcho_MsliderPanel::mouseEnter (const juce::MouseEvent& e)
{
    if (auto* bar = findStepControlAt (e.getPosition()))
        bar->mouseEnter (e);
}

// JUCE calls this after mouseUp, which has already cleared activeSlider, so the bar is stored
// again for the closing release. It stays stored until the next press, drag, release or exit.
void NoteEcho_MsliderPanel::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (auto* bar = findStepControlAt (e.getPosition()))
    {
        activeSlider = bar;
        bar->mouseDoubleClick (e);
    }
    if (activeSlider != nullptr)
        activeSlider->mouseUp (e);
}
