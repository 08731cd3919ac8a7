/*
 * Builds the snapshot page and keeps its key-range label in step with the MIDI map. The label's
 * text follows the midiMap tree through a listener, while its visibility follows the MidiCtrl
 * button. attachSnapshotPanel connects the selector, the chainer and the button to the parameters
 * once the page exists.
 */
#include "KwMarl2_SnapMainPanel.h"
#include "KwPanelSetUp.h"
#include "KwMarl2_MidiMapMainPanel.h"
#include "plugin/HostInfo.h"

KwMarl2_SnapMainPanel::KwMarl2_SnapMainPanel (const juce::Value& chainerStep, const juce::ValueTree& midiMapState)
    : chainer (chainerStep), midiMap (midiMapState)
{
    panelColour = palette->getColour (colourSlot + 5);
    addAndMakeVisible (selector);
    setUpPanelLabel (*this, titleLabel, "Pattern Snapshot", &labelLook.get());
    setUpPanelLabel (*this, rangeLabel, "--------", &labelLook.get());
    rangeLabel.setJustificationType (juce::Justification::centred);
    setUpPanelToggleButton (*this, midiCtrlButton, "MidiCtrl",
                            "Set the midi control on/off,  you can select the snapshot via mapped midi note input",
                            &buttonLook.get());
    midiCtrlButton.onClick = [this] { rangeLabel.setVisible (midiCtrlButton.getToggleState()); };
    addAndMakeVisible (chainer);
    // A ValueTree listener belongs to the tree object it was added to, so it is registered on the
    // member, which lives as long as the page, and removed from that same member.
    midiMap.addListener (this);
    setOpaque (true);
    refreshSnapNoteRangeLabel();
}

KwMarl2_SnapMainPanel::~KwMarl2_SnapMainPanel()
{
    midiCtrlAttachment.reset();
    midiMap.removeListener (this);
}

void KwMarl2_SnapMainPanel::attachSnapshotPanel (juce::AudioProcessorValueTreeState& state)
{
    selector.attach (state, "snapshot_snap");
    chainer.attachChainerPanel (state);
    midiCtrlAttachment.reset();
    if (state.getParameter ("snapshot_snapmidi") != nullptr)
        midiCtrlAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "snapshot_snapmidi", midiCtrlButton);
    // An attachment sends no click when the parameter already matches the button, so onClick alone
    // would not set the first visibility.
    rangeLabel.setVisible (midiCtrlButton.getToggleState());
}

void KwMarl2_SnapMainPanel::refreshSnapNoteRangeLabel()
{
    // The range covers twelve keys from base and stops at note 127: 36 runs to 47, while 120 would
    // reach 131 and is cut to 127.
    const int base = kwMidiMapNote (midiMap, "midimap_snap", 36);
    // Off (above 127) or no key at all: the map tab's "--------".
    const auto text = juce::isPositiveAndBelow (base, 128)
                          ? noteNameForHost (base) + " to " + noteNameForHost (juce::jmin (127, base + 11))
                          : KwMarl2_MidiMapMainPanel::rangeText (1, base);
    rangeLabel.setText (text, juce::dontSendNotification);
}

void KwMarl2_SnapMainPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int m = juce::jmax (1, kwTrunc (0.03f * (float) H));
    juce::Rectangle<int> a (1, m, juce::jmax (0, W - 2), juce::jmax (0, H - 2 * m));

    // The chainer takes its 65 percent from the right first; all the shares below apply to the
    // remaining left part.
    auto column = a.removeFromRight (kwTrunc (0.65f * (float) a.getWidth())).reduced (1);
    chainer.setBounds (column.withTrimmedLeft (juce::jmax (1, kwTrunc (0.015f * (float) column.getWidth()))));

    auto titleRow = a.removeFromTop (kwTrunc (0.4f * (float) a.getHeight()));
    const int T = titleRow.getHeight();
    // The title, button and range label share top m and height h, a tenth less than the row: a row
    // of 40 gives 36.
    const int h = T - kwTrunc (0.1f * (float) T);
    titleRow.removeFromLeft (kwTrunc (0.04f * (float) titleRow.getWidth()));
    const int R = titleRow.getWidth();
    auto control = titleRow.removeFromRight (kwTrunc (0.5f * (float) R));
    titleLabel.setBounds (titleRow.getX(), m, titleRow.getWidth(), h);
    control.removeFromLeft (kwTrunc (0.1f * (float) control.getWidth()));
    // Taking h as the width makes the button square.
    auto midiCtrl = control.removeFromLeft (h);
    midiCtrlButton.setBounds (midiCtrl.getX(), m, midiCtrl.getWidth(), h);
    control.removeFromRight (kwTrunc (0.13f * (float) control.getWidth()));
    auto range = control.removeFromRight (kwTrunc (0.93f * (float) control.getWidth()));
    rangeLabel.setBounds (range.getX(), m, range.getWidth(), h);

    // Taking 92 percent from the bottom leaves a gap under the title row, and a further 5 percent
    // is then left free below the selector.
    auto sel = a.removeFromBottom (kwTrunc (0.92f * (float) a.getHeight()));
    sel.removeFromBottom (kwTrunc (0.05f * (float) sel.getHeight()));
    selector.setBounds (sel);
}
