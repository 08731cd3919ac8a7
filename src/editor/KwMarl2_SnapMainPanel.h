/*
 * Joins the snapshot selector, the MidiCtrl switch and the chainer into one page. It listens to
 * the MIDI map state privately, so that the displayed key range refreshes itself, and passes the
 * chainer step value on to the chainer.
 */
#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include "KwMarl2_SnapChainerMainPanel.h"
#include "SnapshotButton.h"

// The "Snap" page: the snapshot selector with drag-copy, the MidiCtrl switch with the
// snapshot key range, and the chainer on the right.
class KwMarl2_SnapMainPanel : public KwMarlune2_GuiBase,
                              private juce::ValueTree::Listener
{
public:
    KwMarl2_SnapMainPanel (const juce::Value& chainerStep, const juce::ValueTree& midiMapState);
    ~KwMarl2_SnapMainPanel() override;

    // Connects the child controls as well, so the owner needs just this one call for the page and
    // its chainer.
    void attachSnapshotPanel (juce::AudioProcessorValueTreeState& state);
    void refreshSnapNoteRangeLabel();

    void resized() override;
    void paint (juce::Graphics& g) override { g.fillAll (panelColour); }

    SnapshotButton& getSelector() noexcept { return selector; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::TextButton& getMidiCtrlButton() noexcept { return midiCtrlButton; }
    juce::Label& getRangeLabel() noexcept { return rangeLabel; }
    KwMarl2_SnapChainerMainPanel& getChainer() noexcept { return chainer; }

private:
    // Refreshes on a change of any property without checking which; the label is simply rebuilt
    // from the tree.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { refreshSnapNoteRangeLabel(); }

    KwShared<KwCLAF_SnapButtonLabel> labelLook;
    KwShared<KwCLAF_MidiCtrlButton> buttonLook;
    SnapshotButton selector;
    juce::Label titleLabel;
    juce::TextButton midiCtrlButton;
    juce::Label rangeLabel;
    KwMarl2_SnapChainerMainPanel chainer;
    // Copying a ValueTree shares its data, so changes made through other references to the same
    // tree arrive here too.
    juce::ValueTree midiMap;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> midiCtrlAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_SnapMainPanel)
};
