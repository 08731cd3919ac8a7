/*
 * Builds the clock controls, binds them to the parameters of a value tree state and lays them out
 * in two rows. Until attachClockParameters runs, the widgets are set up but drive no parameter;
 * from then on attachments carry values both ways. Re-Start and Re-Sync need one more step: the
 * panel listens to their mouse events and switches them on at the press, and their attachments
 * pass that on.
 */
#include "ClockSetPanel.h"
#include "lookandfeel/KwComponentColours.h"
#include "KwPanelSetUp.h"

namespace
{
const char* const clockRates[] = { "8/1", "4/1", "2/1", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };
}

// The knob's value is the position in the list. The cast drops the fraction and the limit keeps
// the index inside the ten texts: 3.7 gives "1/1", 12 gives "1/64".
juce::String ClockSetPanel::clockRateText (double value) { return clockRates[juce::jlimit (0, 9, (int) value)]; }

ClockSetPanel::ClockSetPanel()
{
    const auto text = palette->getColour (111).brighter (1.3f);
    const auto outline = palette->getColour (111).brighter (0.1f);

    addAndMakeVisible (titleLabel);
    titleLabel.setText ("Clock", juce::dontSendNotification);
    kwWearLook (titleLabel, &labelLook.get());
    titleLabel.setJustificationType (juce::Justification::centred);
    kwcolours::set (titleLabel, { { juce::Label::backgroundColourId, palette->getColour (5) },
                                  { juce::Label::textColourId, text } });
    titleLabel.setOpaque (true);

    addAndMakeVisible (clockKnob);
    clockKnob.setName ("Clock");
    clockKnob.setTooltip ("Sets the base clock speed");
    clockKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    kwWearLook (clockKnob, &knobLook.get());
    clockKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // Runs from 234 to 486 degrees, clockwise from the top: a sweep of 252 degrees with its gap at
    // the bottom. The last argument stops the knob at its ends.
    clockKnob.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    clockKnob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    kwcolours::set (clockKnob, { { juce::Slider::backgroundColourId, palette->getColour (5) },
                                 { juce::Slider::textBoxTextColourId, text },
                                 { juce::Slider::textBoxOutlineColourId, outline } });
    clockKnob.setOpaque (true);
    clockKnob.textFromValueFunction = clockRateText;

    addAndMakeVisible (clockType);

    addAndMakeVisible (hostSync);
    hostSync.setTooltip ("If active, the start pos of the sequencer will sync to host song start pos.");
    kwWearLook (hostSync, &tickLook.get());
    kwcolours::set (hostSync, { { juce::TextButton::buttonColourId, palette->getColour (5) },
                                { juce::ToggleButton::textColourId, text },
                                { juce::ToggleButton::tickColourId, text },
                                { juce::ToggleButton::tickDisabledColourId, palette->getColour (111).brighter (0.5f) } });

    addAndMakeVisible (midiChannel);
    kwcolours::set (midiChannel, { { juce::ComboBox::backgroundColourId, palette->getColour (5) },
                                   { juce::ComboBox::textColourId, text },
                                   { juce::ComboBox::outlineColourId, outline } });
    midiChannel.setOpaque (true);
    kwWearLook (midiChannel, &menuLook.get());
    // The attachment picks items by position, so all 16 have to be in the box before
    // attachClockParameters binds it. Ids start at 1 because the framework keeps 0 for no
    // selection.
    for (int ch = 1; ch <= 16; ++ch)
        midiChannel.addItem ("CH " + juce::String (ch), ch);

    for (auto [b, name, tip] : { std::tuple<MomentaryButton*, const char*, const char*> {
                                     &restart, "Re-Start", "Forces the cloick to re-start" },
                                 { &resync, "Re-Sync", "Forces the cloick to re-sync to a host song position" } })
    {
        addAndMakeVisible (*b);
        b->setButtonText (name);
        b->setTooltip (tip);
        kwWearLook (*b, &reLook.get());
        b->setOpaque (true);
        kwcolours::set (*b, { { juce::TextButton::buttonOnColourId, juce::Colour (0xffdddddd) },
                              { juce::TextButton::buttonColourId, palette->getColour (6) },
                              { juce::TextButton::textColourOffId, juce::Colour (0xff909090) },
                              { juce::TextButton::textColourOnId, juce::Colour (0xff121212) } });
        b->momentary = true;
        // Brings the button's presses to this panel's mouseDown; a parent does not get its
        // children's mouse events by itself.
        b->addMouseListener (this, false);
    }
    setOpaque (true);
}

ClockSetPanel::~ClockSetPanel()
{
    restart.removeMouseListener (this);
    resync.removeMouseListener (this);
    // The attachments listen to the widgets, so they are released while the widgets still exist.
    channelAttachment.reset();
    buttonAttachments.clear();
    clockAttachment.reset();
}

// A press holds the command on; the button's own release turns it off again.
void ClockSetPanel::mouseDown (const juce::MouseEvent& e)
{
    // Presses on the panel itself arrive here too; the eventComponent test lets only the two
    // buttons through. The notification is what reaches the button's attachment and so the
    // parameter.
    for (auto* b : { &restart, &resync })
        if (e.eventComponent == b && b->isEnabled() && ! b->getToggleState())
            b->setToggleState (true, juce::sendNotification);
}

void ClockSetPanel::attachClockParameters (juce::AudioProcessorValueTreeState& state)
{
    using Attachment = juce::AudioProcessorValueTreeState;
    clockType.attachClockType (state);

    // The old attachment goes first; otherwise two would listen to the knob while the new one is
    // made. A state without the parameter leaves the knob unbound.
    clockAttachment.reset();
    if (state.getParameter ("seq_clock") != nullptr)
        clockAttachment = std::make_unique<Attachment::SliderAttachment> (state, "seq_clock", clockKnob);

    // One list serves all three buttons, so it is emptied once, before the first bindButton call.
    buttonAttachments.clear();
    auto bindButton = [&] (const char* id, juce::Button& b)
    {
        if (state.getParameter (id) != nullptr)
            buttonAttachments.push_back (std::make_unique<Attachment::ButtonAttachment> (state, id, b));
    };
    bindButton ("seq_clkstrthostsync", hostSync);

    channelAttachment.reset();
    if (state.getParameter ("seq_midich") != nullptr)
        channelAttachment = std::make_unique<Attachment::ComboBoxAttachment> (state, "seq_midich", midiChannel);

    bindButton ("seq_restart", restart);
    bindButton ("seq_resync", resync);

    // A slider attachment installs the parameter's own text function on the slider, so the rate
    // texts have to be put back after it is made.
    clockKnob.textFromValueFunction = clockRateText;
    clockKnob.updateText();
}

void ClockSetPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    // At a height of 82, d is 1 and h is 80; the upper row gets e = 42, the lower r = 38. Insets
    // of 12 percent then put the upper widgets at 6 to 38 and the lower ones at 47 to 77.
    const int d = juce::jmax (1, kwTrunc (0.01f * (float) H));
    const int h = juce::jmax (H - 2 * d, 0);
    const int e = juce::jmin (h, kwTrunc (0.53f * (float) h));
    const int y1 = d + kwTrunc (0.12f * (float) e);
    const int h1 = juce::jmax (e - 2 * kwTrunc (0.12f * (float) e), 0);
    const int r = h - e;
    const int y2 = d + e + kwTrunc (0.12f * (float) r);
    const int h2 = juce::jmax (r - 2 * kwTrunc (0.12f * (float) r), 0);
    const int w = W >= 3 ? W - 2 : 0;

    const int lw = juce::jmax (juce::jmin (w, kwTrunc (0.15f * (float) W)), 0);
    titleLabel.setBounds (1, y1 + 1, lw, h1 < 3 ? 0 : h1 - 2);
    // x is the next free left edge and t the width still free; each block takes its share and
    // moves both on. At a width of 202 they go from 31 and 170 to 93 and 108, then to 155 and 46,
    // and the channel box ends at 201.
    int x = lw + 1, t = w - lw;

    const int s1 = juce::jmin (t, kwTrunc (0.37f * (float) t));
    clockKnob.setBounds (x + kwTrunc (0.1f * (float) s1), y1, juce::jmax (0, s1 - kwTrunc (0.1f * (float) s1)), h1);
    x += s1; t -= s1;
    const int s2 = juce::jmin (t, kwTrunc (0.58f * (float) t));
    clockType.setBounds (x + kwTrunc (0.1f * (float) s2), y1, juce::jmax (s2 - kwTrunc (0.1f * (float) s2), 0), h1);
    x += s2; t -= s2;
    const int s3 = juce::jmax (juce::jmin (t, kwTrunc (0.9f * (float) t)), 0);
    const int dy = kwTrunc (0.01f * (float) h1);
    midiChannel.setBounds (x + t - s3, y1 + dy, s3, juce::jmax (h1 - 2 * dy, 0));

    const int q = juce::jmin (w, kwTrunc (0.6f * (float) w));
    hostSync.setBounds (1, y2, w - q, h2);
    const int g = juce::jmin (q, 2), a = q - g;
    const int b1 = juce::jmin (a, kwTrunc (0.48f * (float) a));
    restart.setBounds (1 + (w - q) + g, y2, juce::jmax (0, b1), h2);
    // Both commands get the same width, and Re-Sync is placed from the right edge, so spare pixels
    // fall between them: at a width of 202 they span 83 to 139 and 145 to 201.
    const int b2 = juce::jmin (a - b1, b1);
    resync.setBounds (w - b2 + 1, y2, juce::jmax (0, b2), h2);
}
