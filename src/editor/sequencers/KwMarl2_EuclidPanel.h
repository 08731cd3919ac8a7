/*
 * Hosts the rhythm display and the owned track rows of one page, passing a track's pattern and
 * enabled state straight to the display, which also supplies the track count.
 */
#pragma once

#include "EuclidSeq_RhythmDispPanel.h"
#include "EuclidSeq_TrkCtrlPanel.h"

// The Euclid sequencer page: four track rows beside the rhythm display.
class KwMarl2_EuclidPanel : public KwMarlune2_GuiBase
{
public:
    static constexpr int numTracks = EuclidSeq_RhythmDispPanel::numTracks;

    KwMarl2_EuclidPanel (EuclidParamBlock* block, const juce::Value& playPosition);

    void attachEuclidPageParameters (juce::AudioProcessorValueTreeState& state);

    void setTrackPattern (int track, const EuclidPattern& pattern) { display.setTrackPattern (track, pattern); }
    void setTrackEnabled (int track, bool enabled) { display.setTrackEnabled (track, enabled); }

    EuclidSeq_RhythmDispPanel& getDisplay() noexcept { return display; }
    // An index outside the range is clamped, so -1 gives the first row. The element is
    // dereferenced unchecked, so the rows must exist before a call.
    EuclidSeq_TrkCtrlPanel& getTrack (int t) { return *tracks[juce::jlimit (0, numTracks - 1, t)]; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

private:
    EuclidSeq_RhythmDispPanel display;
    juce::OwnedArray<EuclidSeq_TrkCtrlPanel> tracks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_EuclidPanel)
};
