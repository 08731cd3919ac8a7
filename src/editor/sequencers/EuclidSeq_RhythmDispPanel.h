#pragma once

#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "sequencers/EuclidParamBlock.h"

#include <vector>

// The pattern a track panel shows for its Steps, Pulse and Rotate knob values (zero-based
// counts: value v means v + 1 steps or pulses). Steps are kept to 1..16 before anything
// divides by them; the rule is the engine's, so the rings match what plays.
EuclidPattern euclidDisplayPattern (double stepsValue, double pulseValue, double rotateValue) noexcept;

// The four Euclid tracks as concentric rings of step dots, outermost track 1. The patterns
// come from the engine's published set, taken over on timer 0 while the display is
// showing, and from the track panels' own computation. No play position is shown.
class EuclidSeq_RhythmDispPanel : public KwMarlune2_GuiBase
{
public:
    static constexpr int numTracks = EuclidParamBlock::numTracks;
    static constexpr int handOverMs = 30;

    EuclidSeq_RhythmDispPanel (EuclidParamBlock* block, const juce::Value& playPosition);
    ~EuclidSeq_RhythmDispPanel() override;

    void setTrackPattern (int track, const EuclidPattern& pattern);
    void setTrackEnabled (int track, bool enabled);

    std::vector<int> getTrackPattern (int track) const;
    bool isTrackEnabled (int track) const;

    // Starts the hand-over while the display is on screen and stops it otherwise.
    void updateHandOverTimer();
    // One hand-over tick, as timer 0 runs it.
    void handOverPatterns();
    void timerCallback (int timerId) override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override { updateHandOverTimer(); }
    void parentHierarchyChanged() override { updateHandOverTimer(); }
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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EuclidSeq_RhythmDispPanel)
};
