#pragma once

#include "KwCLAF_LfoButtons.h"

#include <array>

// The buttons of the step-LFO editor.

// The 200 by 100 tab with its lower right corner cut by a 40 by 20 bevel, and a
// copy of it stretched onto an area.
juce::Path kwStepTabShape();
juce::Path kwStepTabShapeOnto (const juce::Path& tab, juce::Rectangle<float> area);

// Step lock buttons: a tab with an open or closed padlock.
class KwMod2_CLAF_StepLockButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    const juce::Path tabShape = kwStepTabShape();
};

// Step on/off buttons: a tab filled when on, outlined when off.
class KwMod2_CLAF_StepOnOffButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    const juce::Path tabShape = kwStepTabShape();
};

// The wave palette's buttons (drag sources for the steps): the step wave their text
// names, stroked, and a move mark in the right third.
class KwMod2_CLAF_SLfoButton2 : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    // Where the wave icon of the button's text goes.
    static juce::Rectangle<float> iconArea (const juce::Button&);

    KwShared<WaveShapePathLibrary> waveShapes;
    const juce::StringArray stepWaveNames = kwStepWaveNames();
};

// The step-rate mode switch: segment "1" filled while off, "2" while on.
class KwMod2_CLAF_StepRateModeButton : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    // The two segments' areas to whole pixels; both empty when the switch is too small to draw.
    static std::array<juce::Rectangle<int>, 2> segmentAreas (const juce::Component&);
};
