#pragma once

#include "editor/KwDisplayFrames.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <deque>

// The sample-and-hold page's running trace: the unit's two published output samples of
// each meter frame of the editor, left to right over 130 points, then again from the left.
// Hidden, it takes none.
class KwSah_WaveDispPanel : public KwMarlune2_GuiBase
{
public:
    KwSah_WaveDispPanel (juce::Value& outputSampleA, juce::Value& outputSampleB);
    ~KwSah_WaveDispPanel() override;

    static constexpr unsigned int highestCount = 129;

    // One frame: both samples into the queue, the trace extended, the trace area repainted.
    void pollSahOutput();
    void renderSahTrace();
    const juce::Path& getTracePath() const noexcept { return tracePath; }
    unsigned int getPointCount() const noexcept { return counter; }
    juce::Rectangle<float> getTraceArea() const noexcept { return area; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Value sampleA, sampleB;
    bool newSubPath = true, restart = false;
    unsigned int counter = 0;
    juce::Rectangle<float> area;
    juce::Path rawPath, tracePath;   // the points, and the drawn copy with rounded corners
    juce::Rectangle<int> repaintArea;
    float thickness = 1.0f;
    juce::PathStrokeType stroke { 1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
    std::deque<float> queue;
    KwDisplayFrames::Subscription frames { *this, KwDisplayFrames::kMeterFrames, [this] { pollSahOutput(); } };
};
