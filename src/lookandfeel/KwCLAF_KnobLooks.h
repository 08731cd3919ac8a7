#pragma once

#include "CentreSnapKnobNames.h"
#include "KnobShapePaths.h"
#include "KwCLAF_Base.h"
#include "KwSharedInstance.h"

// The rotary knob looks. Each is one shared instance per loaded module (KwShared<C>)
// and draws only from the slider it is handed: its size, name, value, colour IDs and
// the "Mod1" / "Mod2" properties (the signed depths of its two modulation slots).
// A knob named "----" is unassigned and draws inactive.

// What every knob look carries: the bipolar name list (taken first, dropped last),
// its arc in multiples of pi and its shapes.
class KwCLAF_KnobBase : public KwCLAF_Base
{
public:
    KwCLAF_KnobBase (double startPi, double endPi);

    bool isBipolar (const juce::Slider& slider) const { return bipolarKnobNames->contains (slider.getName()); }

protected:
    // The two modulation rings from the value angle theta: ring 1 ("Mod1",
    // textBoxHighlightColourId) at radius r1, ring 2 ("Mod2", trackColourId) at r2,
    // each ending within the look's arc.
    void drawModulationRings (juce::Graphics& g, juce::Slider& slider, juce::Point<float> centre, float r1, float r2,
                              double theta, float thickness) const;

    // The flat knob of the macro and LFO panels: a faint track at 0.95 r over the fixed
    // 1.2 pi .. 2.8 pi arc, and while lit the value arc up to theta and the pointer.
    static void drawTrackAndPointer (juce::Graphics& g, juce::Point<float> centre, float r, float thickness, float theta,
                                     juce::Colour track, bool lit, juce::Colour pointerColour);

    KwShared<CentreSnapKnobNames> bipolarKnobNames;

public:
    const double arcStartPi, arcEndPi;
    const KnobShapePaths shapes;
};

// The modulatable knob: outline arc, modulation rings, dark body with a gradient
// cap, pointer, the name below and the bipolar marks.
class KwCLAF_FxKnobFlat : public KwCLAF_KnobBase
{
public:
    KwCLAF_FxKnobFlat();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

protected:
    void drawKnob (juce::Graphics&, int width, float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                   juce::Slider&, bool withName);
};

// The same knob without the name, its circle 5 % larger.
class KwCLAF_NoLabelKnob : public KwCLAF_FxKnobFlat
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};

// The sequencer control-panel knob: track arc, modulation arcs, the value text inside
// the ring, pointer (none on "Reset"), the name below and the bipolar marks.
class KwCLAF_SeqCtrlKnob : public KwCLAF_KnobBase
{
public:
    KwCLAF_SeqCtrlKnob();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};

// Held by the modulatable knobs (and the slot widgets) but worn by no widget: they
// draw nothing of their own.
class KwCLAF_FxKnob4 : public KwCLAF_KnobBase
{
public:
    KwCLAF_FxKnob4();
};

class KwCLAF_ModKnob2 : public KwCLAF_Base
{
public:
    const KnobShapePaths shapes;
};
