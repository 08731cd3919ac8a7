/*
 * Builds eight rotary sliders for signed values around 0, shown as percentages. The boxes handle
 * the mouse themselves, so unlike the velocity and on/off rows this one forwards no events. User
 * drags, reset and tree refresh all change the slider value, and the attachments pass that on to
 * the parameters.
 */
#include "NoteEcho_StepShiftPanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "editor/KwParameterAttachment.h"

NoteEcho_StepShiftPanel::NoteEcho_StepShiftPanel()
{
    const auto e115 = palette->getColour (115);
    for (int i = 0; i < kwnecho::numSteps; ++i)
    {
        auto& box = shiftBoxes[(size_t) i];
        addAndMakeVisible (box);
        box.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        kwWearLook (box, &boxLook.get());
        box.setName (juce::String (i + 1));
        box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        // Angles run clockwise from the top, so this sweep of 1.4 pi is symmetric about 2 pi and
        // puts the value 0 straight up.
        box.setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
        box.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        // A double click returns the box to 0, and so does a single click with Alt held.
        box.setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);
        box.setRange (-1.0, 1.0);
        box.setValue (0.0, juce::dontSendNotification);
        box.setOpaque (true);
        kwcolours::set (box, { { juce::Slider::backgroundColourId, palette->getColour (117) },
                               { juce::Slider::rotarySliderOutlineColourId, e115 },
                               { juce::Slider::textBoxTextColourId, e115 },
                               { juce::TooltipWindow::backgroundColourId, juce::Colour (0x50ffffff) } });
        box.textFromValueFunction = formatStepShift;
    }
    setOpaque (true);
}

NoteEcho_StepShiftPanel::~NoteEcho_StepShiftPanel()
{
    // The attachments refer to the boxes and unregister from them when destroyed, so they go
    // first.
    stepAttachments.clear();
    for (auto& box : shiftBoxes)
        box.setLookAndFeel (nullptr);
}

juce::String NoteEcho_StepShiftPanel::formatStepShift (double value)
{
    // The factor just above 100 lifts values such as 0.29 (28.999..) to their whole percent.
    const auto n = (int) (value * 100.99999999);
    // Negative numbers bring their own minus sign, so only the plus is added: -0.5 gives "-50%"
    // and 0 gives "0%". At 1.0 the product stays below 101, so the text is "+100%".
    return (value > 0.0 ? "+" : "") + juce::String (n) + "%";
}

void NoteEcho_StepShiftPanel::attachStepParameters (juce::AudioProcessorValueTreeState& state)
{
    stepAttachments.clear();
    // A plain SliderParameterAttachment puts its own text functions on the slider. This row
    // therefore needs another helper than its neighbours if formatStepShift is to stay in use.
    for (int k = 1; k <= kwnecho::numSteps; ++k)
        stepAttachments.push_back (kwAttachSliderKeepingTexts (state, kwnecho::stepParameterId ("fx_necho_stepshift", k),
                                                               shiftBoxes[(size_t) k - 1]));
}

void NoteEcho_StepShiftPanel::resetSteps()
{
    for (auto& box : shiftBoxes)
        box.setValue (0.0, juce::sendNotificationSync);
}

void NoteEcho_StepShiftPanel::refreshStepsFromTree (const juce::ValueTree& unitTree)
{
    // Steps missing from the tree keep their value; text that is not a number reads as 0, which
    // means no shift.
    kwnecho::forEachStepInTree (unitTree, "fx_necho_stepshift", [this] (int i, double v)
    {
        shiftBoxes[(size_t) i].setValue (v, juce::sendNotificationSync);
    });
}

void NoteEcho_StepShiftPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (117));
}

void NoteEcho_StepShiftPanel::resized()
{
    kwnecho::placeStepControls (stepCells, shiftBoxes, getHeight());
}
