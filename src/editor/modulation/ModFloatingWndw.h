#pragma once

#include "KwModUnitPanel.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

class KwEditorModel;

// The content of the floating modulation window: one unit editor per unit ("1".."4") in
// tabs without a tab bar, framed in the shown unit's colour. The window around it, its
// title and its showing belong to the sequencer area. Message thread only.
class ModFloatingWndw : public KwMarlune2_GuiBase
{
public:
    explicit ModFloatingWndw (KwEditorModel& model);
    ~ModFloatingWndw() override;

    // Binds every unit editor to its own unit; once, after construction.
    void bindFloatingModUnits (juce::AudioProcessorValueTreeState& state);
    // Shows unit n (0..3) alone; any other index shows none. Every LFO display is redrawn
    // 10 ms later and every envelope page reloads its points.
    void showFloatingModUnit (int unitIndex);
    int getCurrentUnit() const noexcept { return currentUnit; }

    // After the plug-in state was replaced: every envelope page reloads its points 30 ms later.
    void scheduleEnvelopeRefresh() { startTimer (envelopeRefreshTimer, envelopeRefreshMs); }
    void resetAllEnvelopes();

    KwModUnitPanel& getUnitPanel (int unitIndex) { return *pages[juce::jlimit (0, pages.size() - 1, unitIndex)]; }
    juce::TabbedComponent& getTabs() noexcept { return tabs; }
    juce::Colour getFrameColour() const { return palette->getGroupColour (94, currentUnit); }

    static constexpr int envelopeRefreshTimer = 0, envelopeRefreshMs = 30;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback (int timerId) override;

private:
    int currentUnit = 0;
    juce::TabbedComponent tabs { juce::TabbedButtonBar::TabsAtTop };
    juce::Array<KwModUnitPanel*> pages;   // owned by the tabs

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModFloatingWndw)
};
