#pragma once

#include "editor/KwDisplayClock.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

// The bar above the envelope field that shows where the engine is in its loop: filled
// from the left to width x position, read on the display clock while showing; it repaints
// only when the position moved.
class KwPLX_PosBar : public KwMarlune2_GuiBase,
                     private KwDisplayClock::Client
{
public:
    KwPLX_PosBar();
    ~KwPLX_PosBar() override;

    static constexpr int pollMs = KwDisplayClock::kIntervalMs;
    juce::Value& getPositionValue() noexcept { return positionValue; }
    float getPosition() const noexcept { return position; }
    // One poll: reads the position and, when it moved, stores it and repaints.
    void pollPosition();
    // Polling while showing; hidden, it stops at its next tick and its next paint starts it.
    bool isPolling() const noexcept { return clock.isRunning(); }
    int getRepaintRequests() const noexcept { return repaintRequests; }

    void paint (juce::Graphics&) override;
    void displayTick() override;

private:
    juce::Value positionValue;
    float position = 0.0f;
    int repaintRequests = 0;
    KwDisplayClock::Subscription clock { *this };
};
