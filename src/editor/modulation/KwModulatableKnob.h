#pragma once

#include "FxModKnob.h"
#include "core/CurveTables.h"
#include "lookandfeel/KwCLAF_KnobLooks.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <array>

// The whole state of a modulatable knob or number box: [0] slot-2 depth, [1] slot-2
// source, [2] slot-1 depth, [3] slot-1 source, [4] main value. Rows of controls shift
// and copy it.
using ModKnobValues = std::array<double, 5>;

// The main knob of a modulatable control. Repaints when a slot's depth moves; the knob
// names of the centre-snap list land on the centre when dragged near it.
class FxKnob : public juce::Slider,
               private juce::Value::Listener
{
public:
    FxKnob();
    ~FxKnob() override;

    using juce::Slider::valueChanged;
    double snapValue (double attemptedValue, DragMode) override;
    // Mirror k follows slot k's depth.
    void followDepth (int slotIndex, juce::Value& depthValue);

private:
    void valueChanged (juce::Value&) override;

    KwShared<CentreSnapKnobNames> centreSnapNames;
    std::array<juce::Value, 2> depthMirrors;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxKnob)
};

// A rotary knob bound to one parameter with its two modulation slots below it (or, in
// the side layout, in a column at its right). The knob draws each slot's modulation
// range as a ring in the slot source's colour. Message thread only.
class KwModulatableKnob : public KwMarlune2_GuiBase
{
public:
    KwModulatableKnob();
    ~KwModulatableKnob() override;

    // Binds the knob to `id` and slot k to `id_modsrc<k>` / `id_moddep<k>`; may be called
    // again to rebind. Missing IDs leave their control unattached.
    void bindModulatableKnob (juce::AudioProcessorValueTreeState& state, const juce::String& id);

    void setModKnobAccentColour (juce::Colour colour);
    void setModKnobOutlineColour (juce::Colour colour);
    // Both lay the knob out again.
    void setModKnobCompactLayout (bool compact);
    void setModKnobSideLayout (bool side);

    // Value operations; all write with notification, so the parameters follow.
    void resetModKnobValue (double value);             // value, both slots cleared
    void setModKnobValueAt (int index, double value);  // 0 value, 1/2 a slot's depth while it has a source
    // As setModKnobValueAt, and parts 3 and 4 set slot 1's and slot 2's source.
    void setModulatableKnobPart (int part, double value);
    void resetModulatableKnob (double value) { resetModKnobValue (value); }
    void setModKnobAndSlotValues (const ModKnobValues& values);
    void getModKnobAndSlotValues (ModKnobValues& values) const;

    // What the slots tell their knob: the displayed depth (signed depth curve) as
    // property "Mod1"/"Mod2", and the ring colour for a slot's source.
    void showModDepthOnKnob (int slotIndex, double depth);
    void showModSourceColourOnKnob (int slotIndex, juce::Colour colour);

    FxKnob& getMainKnob() noexcept { return mainKnob; }
    FxModKnob& getSlot (int slotIndex) noexcept { return slots[(size_t) juce::jlimit (0, 1, slotIndex)]; }

    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void computeLayout() override;

    KwShared<KwCLAF_FxKnob4> fxKnobLook;
    KwShared<KwCLAF_FxKnobFlat> flatKnobLook;
    KwShared<KwCLAF_ModKnob2> slotLook;
    CurveTableSetDoubleRef curves;

    int layoutMode = 0;          // 1: the side layout
    bool compactLayout = false;  // only while layoutMode is 0
    juce::Rectangle<int> knobArea;
    juce::Array<juce::Rectangle<int>> slotRects;

protected:
    FxKnob mainKnob;
    std::array<FxModKnob, 2> slots;

private:
    std::unique_ptr<juce::SliderParameterAttachment> mainAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwModulatableKnob)
};
