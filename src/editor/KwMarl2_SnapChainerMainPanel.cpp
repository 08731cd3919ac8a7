/*
 * Builds the snapshot chainer, ties it to the parameters and lays it out. The constructor only
 * prepares the controls; attachChainerPanel then connects Power, size and increment and gives the
 * two boxes their text. The size box drives the step panel through onValueChange, so a user's edit
 * and a parameter change take the same path. One set of step rectangles, computed in resized,
 * serves both the step boxes and the play bar.
 */
#include "KwMarl2_SnapChainerMainPanel.h"
#include "lookandfeel/KwComponentColours.h"
#include "KwPanelSetUp.h"

namespace
{
// An unknown id gives null, which leaves the slider usable but unconnected.
std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>
    attachIfThere (juce::AudioProcessorValueTreeState& state, const juce::String& id, juce::Slider& s)
{
    if (state.getParameter (id) == nullptr)
        return nullptr;
    return std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, id, s);
}
} // namespace

KwMarl2_SnapChainerMainPanel::KwMarl2_SnapChainerMainPanel (const juce::Value& chainerStep)
    : playBar (palette->getColour (5), juce::Colour (0xffbbbbbb), chainerStep)
{
    panelColour = palette->getColour (5);

    addAndMakeVisible (stepPanel);
    addAndMakeVisible (playBar);

    addAndMakeVisible (powerButton);
    powerButton.setButtonText ("Power");
    kwWearLook (powerButton, &powerLook.get());
    powerButton.setClickingTogglesState (true);
    powerButton.setTooltip ("Set the snapshot chainer on/off");
    kwcolours::set (powerButton, { { juce::TextButton::buttonOnColourId, juce::Colour (0xffdddddd) },
                                   { juce::TextButton::buttonColourId, panelColour },
                                   { juce::TextButton::textColourOffId, kwshade::lighten (panelColour, 0.8333333f) },
                                   { juce::TextButton::textColourOnId, juce::Colour (0xffdddddd) } });
    powerButton.setOpaque (true);

    kwSetUpChainerBox (*this, sizeBox, &boxLook.get(), "Chainer Size", "Set the step size of snapshot chainer", *palette);
    kwSetUpChainerBox (*this, incrementBox, &boxLook.get(), "Chainer StepInc",
                       "Set the step increments interval of snapshot chainer", *palette);

    for (auto [label, text] : { std::pair<juce::Label*, const char*> { &titleLabel, "Snapshot Chainer" },
                                { &sizeLabel, "Step Size" }, { &incrementLabel, "Step Inc Every" } })
    {
        setUpPanelLabel (*this, *label, text, &labelLook.get());
        label->setJustificationType (juce::Justification::centred);
    }
    setOpaque (true);
}

KwMarl2_SnapChainerMainPanel::~KwMarl2_SnapChainerMainPanel()
{
    // Members are destroyed in reverse order of declaration, so stepPanel goes before sizeBox;
    // clearing the callback keeps it from reaching a dead panel.
    sizeBox.onValueChange = nullptr;
    powerAttachment.reset();
    boxAttachments.clear();
}

void KwMarl2_SnapChainerMainPanel::attachChainerPanel (juce::AudioProcessorValueTreeState& state)
{
    stepPanel.attachChainerStepSliders (state);
    // The old attachment goes first, so that a second call never has two of them on one button.
    powerAttachment.reset();
    if (state.getParameter ("snapshot_chainer_onoff") != nullptr)
        powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "snapshot_chainer_onoff", powerButton);
    boxAttachments.clear();
    boxAttachments.push_back (attachIfThere (state, "snapshot_chainer_size", sizeBox));
    boxAttachments.push_back (attachIfThere (state, "snapshot_chainer_stepinc", incrementBox));

    // On the first call the attachment has already set the box before the callback below exists,
    // so the steps are enabled directly once.
    stepPanel.enableChainerSteps ((int) sizeBox.getValue());
    sizeBox.onValueChange = [this] { stepPanel.enableChainerSteps ((int) sizeBox.getValue()); };
    // These must follow the attachments, because a SliderAttachment installs its own text
    // function. The size is held zero-based: 15 reads "16". The interval is a power of two: 0
    // gives 1 << 2, "4 step", and 2 gives "16 step". The limit of 30 keeps the shift inside an
    // int.
    sizeBox.textFromValueFunction = [] (double v) { return juce::String ((int) v + 1); };
    incrementBox.textFromValueFunction = [] (double v) { return juce::String (1 << juce::jlimit (2, 30, (int) v + 2)) + " step"; };
    // Setting a text function does not redraw the text by itself.
    sizeBox.updateText();
    incrementBox.updateText();
}

void KwMarl2_SnapChainerMainPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int W1 = juce::jmax (0, W - 2), H1 = juce::jmax (0, H - 2);
    juce::Rectangle<int> a (1, 1, W1, H1);

    auto lower = a.removeFromBottom (kwTrunc (0.6f * (float) H1));
    auto strip = lower.removeFromTop (kwTrunc (0.15f * (float) lower.getHeight()));
    const auto barBounds = strip.reduced (0, 1);
    const auto stepBounds = lower;

    auto row = a;
    row.removeFromBottom (juce::jmax (1, kwTrunc (0.05f * (float) row.getHeight())));
    const int h = row.getHeight();
    auto piece = [&row] (int w) { return row.removeFromLeft (juce::jmax (0, w)); };

    powerButton.setBounds (piece (kwTrunc (1.5f * (float) h)).reduced (1));
    piece (kwTrunc (0.5f * (float) h));
    // Each share is taken from the width still left in row, not from the whole. With 600 left the
    // title takes 156, and the size label's 0.23 then applies to 444. Reordering these lines
    // changes every width after them.
    auto title = piece (kwTrunc (0.26f * (float) row.getWidth()));
    titleLabel.setBounds (title.withTrimmedRight (kwTrunc (0.2f * (float) title.getWidth())));
    auto size = piece (kwTrunc (0.23f * (float) row.getWidth())).withTrimmedLeft (kwTrunc (0.15f * (float) h));
    sizeLabel.setBounds (size);
    sizeBox.setBounds (piece (kwTrunc (0.7f * (float) size.getWidth())).withTrimmedLeft (1));
    incrementLabel.setBounds (piece (kwTrunc (0.58f * (float) row.getWidth())).withTrimmedLeft (kwTrunc (0.18f * (float) h)));
    incrementBox.setBounds (piece (kwTrunc (0.85f * (float) row.getWidth())).withTrimmedLeft (1));

    stepRects.clearQuick();
    // Sixteen boxes at 0.062 of the width fill at most 99.2 percent, and x0 centres them. With W1
    // = 1000, s is 62, the boxes take 992 and the first starts at 4.
    const int s = juce::jmax (0, kwTrunc (0.062f * (float) W1));
    const int x0 = (W1 - 16 * s) / 2;
    const int sh = juce::jmax (0, stepBounds.getHeight() - 2);
    if (s > 0 && sh > 0)
        for (int i = 0; i < 16; ++i)
            stepRects.add ({ x0 + i * s, 1, s, sh });

    // Both children start at the same x and have the same width, so the shared local rectangles
    // put each bar cell straight above its step box.
    stepPanel.setSlotRectangles (stepRects);
    stepPanel.setBounds (stepBounds);
    playBar.setStepRectangles (stepRects);
    playBar.setBounds (barBounds);
}
