#pragma once

#include "editor/KwDisplayClock.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

// The Prob LFO's output trace: every 40 ms one more point of the followed level,
// a sweep of 66 points across the plot, then a fresh trace from the left. It ticks on the
// display clock while showing; hidden, it stops at its next tick and its next paint starts it.
class KwProbLFO_WaveDispPanel : public KwMarlune2_GuiBase,
                                private KwDisplayClock::Client
{
public:
    static constexpr int tickMs = KwDisplayClock::kIntervalMs;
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

    bool isTicking() const noexcept { return clock.isRunning(); }

    void paint (juce::Graphics&) override;
    void resized() override;
    void displayTick() override;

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
    KwDisplayClock::Subscription clock { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwProbLFO_WaveDispPanel)
};
