#pragma once

#include "editor/KwDisplayFrames.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

// The bar above the envelope field that shows where the engine is in its loop: filled
// from the left to width x position, read on the editor's meter frames while showing; it
// repaints only when the position moved.
class KwPLX_PosBar : public KwMarlune2_GuiBase
{
public:
    KwPLX_PosBar();
    ~KwPLX_PosBar() override;

    juce::Value& getPositionValue() noexcept { return positionValue; }
    float getPosition() const noexcept { return position; }
    // One poll: reads the position and, when it moved, stores it and repaints.
    void pollPosition();
    int getRepaintRequests() const noexcept { return repaintRequests; }

    void paint (juce::Graphics&) override;

private:
    juce::Value positionValue;
    float position = 0.0f;
    int repaintRequests = 0;
    KwDisplayFrames::Subscription frames { *this, KwDisplayFrames::kMeterFrames, [this] { pollPosition(); } };
};
