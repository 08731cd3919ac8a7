#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <map>

// The wave pictures of the modulation panels: icons of the eight LFO waves and the
// thirteen step waves in a 100 by 100 box (y down), and per step wave a drawer that
// builds the wave at a level into a widget's area. One library per loaded module,
// held through KwShared<WaveShapePathLibrary> by the looks that draw waves; it never
// changes after construction, so painting reads it without a lock.
class WaveShapePathLibrary
{
public:
    static constexpr int numLfoWaves = 8;
    static constexpr int numStepWaves = 13;

    // amount 0..1 is the step's level; area is (0, 0, width, height) of the widget.
    using StepWaveShapeDrawer = juce::Path (*) (float amount, juce::Rectangle<float> area);

    WaveShapePathLibrary();

    // Users copy an icon before they transform it. An index outside the table gives
    // an empty path: the caller decides what to draw instead.
    const juce::Path& getLfoWaveIcon (int index) const noexcept;
    const juce::Path& getStepWaveIcon (int index) const noexcept;

    // The step wave under key at amount in area; an unknown key gives an empty path.
    juce::Path makeStepWaveShape (int key, float amount, juce::Rectangle<float> area) const;
    const std::map<int, StepWaveShapeDrawer>& getStepWaveShapeDrawers() const noexcept { return stepWaveShapeDrawers; }

private:
    // Indexed by the position of the wave's name in "Sin", "Tri", "ExpLog", "Up",
    // "UpC1", "UpDown", "RectUp", "Rnd".
    std::array<juce::Path, numLfoWaves> lfoWaveIcons;
    // Indexed by the step wave index, "Sin" .. "Bias".
    std::array<juce::Path, numStepWaves> stepWaveIcons;
    std::map<int, StepWaveShapeDrawer> stepWaveShapeDrawers;

    JUCE_DECLARE_WEAK_REFERENCEABLE (WaveShapePathLibrary)
    JUCE_DECLARE_NON_COPYABLE (WaveShapePathLibrary)
};
