#pragma once

#include "editor/KwDisplayFrames.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

// The Prob LFO's output trace: on each meter frame of the editor one more point of the
// followed level, a sweep of 66 points across the plot, then a fresh trace from the left.
// Hidden, it takes none.
class KwProbLFO_WaveDispPanel : public KwMarlune2_GuiBase
{
public:
    static constexpr unsigned pointLimit = 65;

    KwProbLFO_WaveDispPanel();
    ~KwProbLFO_WaveDispPanel() override;

    void followValue (const juce::Value& value) { followed.referTo (value); }
    void setBackgroundColour (juce::Colour c) { backgroundColour = c; }
    juce::Colour getBackgroundColour() const noexcept { return backgroundColour; }

    // Adds the point of level v to the trace and draws the trace into a fresh image.
    void renderTraceImage (float v);
    // Restarts the trace: the next point begins a new sweep.
    void restartTrace() { resetPending = true; }

    unsigned getPointCounter() const noexcept { return pointCounter; }
    juce::Path getTracePath() const;
    juce::Rectangle<float> getPlotArea() const noexcept { return plot; }

    // One frame: the followed level as the next point, and a repaint.
    void takeNextPoint();

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Colour backgroundColour { 0xffffffff };
    juce::Rectangle<float> plot;
    float strokeThickness = 1.0f;
    unsigned pointCounter = 0;
    bool newSubPath = true, resetPending = true;
    juce::Path trace;
    juce::Image image;
    juce::Value followed;
    juce::CriticalSection lock;
    KwDisplayFrames::Subscription frames { *this, KwDisplayFrames::kMeterFrames, [this] { takeNextPoint(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwProbLFO_WaveDispPanel)
};
