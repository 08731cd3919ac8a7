/*
 * Shows one step's action as eight radio buttons and a divide/repeat switch, with a slider holding
 * the chosen index. A host change moves the slider through its attachment, and sliderValueChanged
 * then lights the matching button silently, so nothing echoes back. Clicks on the buttons and the
 * switch go through the handlers installed in the constructor. Binding swaps both attachments and
 * then brings the buttons and divider labels into line with the values found.
 */
#include "Step16Seq_StepActUnit.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwSeqPageServices.h"
#include "lookandfeel/KwColourShades.h"

namespace
{
constexpr const char* dividerTooltip = "Divide/Repeat action: This step will be divided/repeated";

struct ActionFace { const char* text; const char* tooltip; int edges; };

// The row number is the action value stored in the parameter, and relabelDividers relies on rows 1
// to 3 being the dividers, so the order must not change. The edges add up JUCE's flags: left 1,
// right 2, top 4, bottom 8. The first button has 10 = 2 + 8, joined to its right and lower
// neighbours as the top left corner of the grid.
const ActionFace faces[Step16Seq_StepActUnit::numActions] = {
    { "x1", "Normal", 10 },
    { "/2", dividerTooltip, 14 },
    { "/3", dividerTooltip, 14 },
    { "/4", dividerTooltip, 6 },
    { "M", "Mute", 9 },
    { "S", "Skip", 13 },
    { "<", "Reverse: The seqwuncer will change the running direction to backward after plays this step", 13 },
    { "R", "Reset: The sequencer back to the start step. This step will not be triggered.", 5 },
};
} // namespace

Step16Seq_StepActUnit::Step16Seq_StepActUnit()
{
    actionSlider.setRange (0.0, 7.0, 1.0);
    actionSlider.setValue (0.0, juce::dontSendNotification);
    actionSlider.addListener (this);

    std::array<juce::Button*, numActions> handles {};
    for (int i = 0; i < numActions; ++i)
    {
        auto& b = actionButtons[(size_t) i];
        b.setButtonText (faces[i].text);
        b.setTooltip (faces[i].tooltip);
        b.setConnectedEdges (faces[i].edges);
        // JUCE applies a radio group among the children of one parent, so all units can share this
        // id without switching each other's buttons off.
        b.setRadioGroupId (radioGroup, juce::dontSendNotification);
        b.setClickingTogglesState (true);
        b.setLookAndFeel (&*buttonLook);
        b.setOpaque (true);
        addAndMakeVisible (b);
        handles[(size_t) i] = &b;
    }

    divMulSwitch.setClickingTogglesState (true);
    divMulSwitch.setLookAndFeel (&*switchLook);
    divMulSwitch.setOpaque (true);
    addAndMakeVisible (divMulSwitch);
    // The switch's attachment sets its state as a click, so host writes relabel too.
    installStepActHandlers (handles, actionSlider, divMulSwitch, [this] { relabelDividers(); });

    setOpaque (true);
}

Step16Seq_StepActUnit::~Step16Seq_StepActUnit()
{
    actionAttachment.reset();
    switchAttachment.reset();
    actionSlider.removeListener (this);
    for (auto& b : actionButtons)
        b.setLookAndFeel (nullptr);
    divMulSwitch.setLookAndFeel (nullptr);
}

void Step16Seq_StepActUnit::attachStepActParameters (juce::AudioProcessorValueTreeState& state, int step)
{
    // Both old attachments go before new ones are made. Otherwise the new parameter's initial
    // value would move the slider while the old attachment still listened, and be written into the
    // previous step's parameter.
    actionAttachment.reset();
    switchAttachment.reset();
    const juce::String n (step);
    if (auto* p = state.getParameter ("step16_stepact" + n))
        actionAttachment = std::make_unique<juce::SliderParameterAttachment> (*p, actionSlider);
    if (auto* p = state.getParameter ("step16_stepactdivmul" + n))
        switchAttachment = std::make_unique<juce::ButtonParameterAttachment> (*p, divMulSwitch);
    // A parameter that equals the slider's current value causes no change message, for example 0
    // on a fresh unit, so the button and the labels are set here explicitly.
    showAction (getAction());
    relabelDividers();
}

int Step16Seq_StepActUnit::getAction() const
{
    // Rounded and limited to 0..7, because showAction uses the result as an array index without a
    // check.
    return juce::jlimit (0, numActions - 1, juce::roundToInt (actionSlider.getValue()));
}

void Step16Seq_StepActUnit::setAction (int action)
{
    actionSlider.setValue ((double) juce::jlimit (0, numActions - 1, action), juce::sendNotificationSync);
}

void Step16Seq_StepActUnit::setRepeat (bool repeat)
{
    divMulSwitch.setToggleState (repeat, juce::sendNotificationSync);
}

// Automation, snapshot recall and preset loads reach only the slider; the buttons follow
// it without sending anything back.
void Step16Seq_StepActUnit::sliderValueChanged (juce::Slider* s)
{
    if (s == &actionSlider)
        showAction (getAction());
}

// The index must already be in range. Turning one button on makes JUCE turn off the rest of its
// radio group, and dontSendNotification keeps those changes from firing click handlers.
void Step16Seq_StepActUnit::showAction (int action)
{
    auto& b = actionButtons[(size_t) action];
    if (! b.getToggleState())
        b.setToggleState (true, juce::dontSendNotification);
}

void Step16Seq_StepActUnit::relabelDividers()
{
    relabelMulDivButtons ({ &actionButtons[1], &actionButtons[2], &actionButtons[3] }, divMulSwitch.getToggleState());
}

void Step16Seq_StepActUnit::paint (juce::Graphics& g)
{
    g.fillAll (panelColour);
}

void Step16Seq_StepActUnit::resized()
{
    // The upper 85% holds two columns of four buttons, filled downwards, and the strip below holds
    // the switch. At 50 x 200, d is 170, e 24 and g 41, so the grid starts at 1, 3 and button 5
    // lands in column 1, row 1 at 25, 44. The strip is 30 high with an inset of 1, which puts the
    // switch at y 171 with height 28.
    const int w = getWidth(), h = getHeight();
    const int d = juce::jmin (h, (int) (0.85 * h));
    const int e = juce::jmax (0, (int) (0.48 * w));
    const int g = juce::jmax (0, (int) (0.245 * d));
    const int x0 = (w - 2 * e) / 2, y0 = (d - 4 * g) / 2;
    for (int i = 0; i < numActions; ++i)
        actionButtons[(size_t) i].setBounds (x0 + (i / 4) * e, y0 + (i % 4) * g, e, g);

    const int strip = h - d;
    const int inset = (int) (0.05 * strip);
    divMulSwitch.setBounds (1, d + inset, juce::jmax (0, w - 2), juce::jmax (0, strip - 2 * inset));
}

void Step16Seq_StepActUnit::refreshPaletteColours()
{
    const int s = colourSlot;
    panelColour = palette->getColour (s + 9);
    for (auto& b : actionButtons)
    {
        kwcolours::set (b, { { juce::TextButton::buttonOnColourId, accentColour },
                             { juce::TextButton::buttonColourId, palette->getColour (s + 33) },
                             { juce::TextButton::textColourOffId, palette->getColour (s + 41) },
                             { juce::TextButton::textColourOnId, palette->getColour (s + 37) } });
    }
    kwcolours::set (divMulSwitch, { { juce::TextButton::buttonOnColourId, accentColour },
                                    { juce::TextButton::buttonColourId, palette->getColour (s + 33) },
                                    { juce::TextButton::textColourOffId, palette->getColour (s + 41) },
                                    { juce::TextButton::textColourOnId, kwshade::lighten (accentColour, 0.8333333f) } });
    repaint();
}
