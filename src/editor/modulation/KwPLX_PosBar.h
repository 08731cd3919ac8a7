#pragma once

#include "lookandfeel/KwMarlune2_GuiBase.h"

// The bar above the envelope field that shows where the engine is in its loop: filled
// from the left to width x position, read every 40 ms while showing.
class KwPLX_PosBar : public KwMarlune2_GuiBase
{
public:
    KwPLX_PosBar();
    ~KwPLX_PosBar() override;

    static constexpr int pollMs = 40;
    juce::Value& getPositionValue() noexcept { return positionValue; }
    float getPosition() const noexcept { return position; }
    // One poll: reads the position, stores it and repaints.
    void pollPosition();

    void paint (juce::Graphics&) override;
    void timerCallback (int) override;

private:
    juce::Value positionValue;
    float position = 0.0f;
};
