#pragma once

#include "editor/KwDisplayFrames.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "sequencers/EuclidParamBlock.h"

#include <vector>

// The pattern a track panel shows for its Steps, Pulse and Rotate knob values (zero-based
// counts: value v means v + 1 steps or pulses). Steps are kept to 1..16 before anything
// divides by them; the rule is the engine's, so the rings match what plays.
EuclidPattern euclidDisplayPattern (double stepsValue, double pulseValue, double rotateValue) noexcept;

// The four Euclid tracks as concentric rings of step dots, outermost track 1. The patterns
// come from the engine's published set, taken over on the editor's frames while the display
// is showing, and from the track panels' own computation. No play position is shown.
class EuclidSeq_RhythmDispPanel : public KwMarlune2_GuiBase
{
public:
    static constexpr int numTracks = EuclidParamBlock::numTracks;
    // Frames between take-overs: 33 ms on a 60 Hz display, so a turned knob's pattern
    // follows the hand at once.
    static constexpr int handOverFrames = 2;

    EuclidSeq_RhythmDispPanel (EuclidParamBlock* block, const juce::Value& playPosition);
    ~EuclidSeq_RhythmDispPanel() override;

    void setTrackPattern (int track, const EuclidPattern& pattern);
    void setTrackEnabled (int track, bool enabled);

    std::vector<int> getTrackPattern (int track) const;
    bool isTrackEnabled (int track) const;

    // One frame's take-over of the published patterns.
    void handOverPatterns();

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;
    void valueChanged (juce::Value&) override {}

    juce::Colour trackColour (int track) const;
    // Ring geometry in display coordinates (H the display height as the unit).
    static float dotDiameter (float height) noexcept;
    static float dotRadius (float height, int track) noexcept;
    juce::Point<float> dotCentre (int track, int step, int numSteps) const noexcept;

    int getRenderCount() const noexcept { return renders; }

private:
    void renderDisplay();

    EuclidParamBlock* block = nullptr;
    juce::Value playPosition;
    EuclidPatternSet patterns;
    std::array<std::atomic<bool>, numTracks> enabled {};
    juce::Image displayImage;
    juce::CriticalSection displayLock;
    int renders = 0;
    KwDisplayFrames::Subscription frames { *this, handOverFrames, [this] { handOverPatterns(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EuclidSeq_RhythmDispPanel)
};
