#pragma once

#include "KwModulatableKnob.h"
#include "lookandfeel/KwCLAF_NumberBoxes.h"

// A number box bound to one parameter with one or two modulation slots at its right.
// Draws no rings: only its slots show source and depth. Message thread only.
class KwModulatableNumbBox : public KwMarlune2_GuiBase
{
public:
    KwModulatableNumbBox (const juce::String& name, int slotCount);
    ~KwModulatableNumbBox() override;

    // The box to `id`, slot 1 to `id_modsrc1` / `id_moddep1` and, with two slots, slot 2
    // to the second pair; earlier attachments go first.
    virtual void attachToParameters (juce::AudioProcessorValueTreeState& state, const juce::String& id);

    void setModNumbBoxAccentColour (juce::Colour colour);
    void setModNumbBoxBackground (juce::Colour colour);
    void setModNumbBoxTextColour (juce::Colour colour);
    void setModNumbBoxOutlineColour (juce::Colour colour);
    void setModNumbBoxDepthColour (juce::Colour colour);
    void useMinMaxNumbBoxLook();

    // All with notification. Unlike the knob, depths are written whether or not their
    // slot has a source.
    void resetModNumbBoxValue (double value);
    void setModNumbBoxValueAt (int index, double value);   // 0 value, 1/2 depths, 3/4 sources
    void setModNumbBoxAndSlotValues (const ModKnobValues& values);
    // A one-slot box leaves fields [0] and [1] as they were.
    void getModNumbBoxAndSlotValues (ModKnobValues& values) const;

    juce::Slider& getNumberBox() noexcept { return numberBox; }
    FxModKnob& getSlot (int slotIndex) noexcept { return slots[(size_t) juce::jlimit (0, 1, slotIndex)]; }
    int getSlotCount() const noexcept { return slotCount; }

    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void computeLayout() override;

    KwShared<KwCLAF_NumbBoxSliderNoLabel> defaultLook;
    KwShared<KwCLAF_MinMaxNumbBoxSlider> minMaxLook;
    KwShared<KwCLAF_ModKnob2> slotLook;
    juce::Rectangle<int> boxArea;
    juce::Array<juce::Rectangle<int>> slotRects;

private:
    juce::Slider numberBox { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    std::array<FxModKnob, 2> slots;
    const int slotCount;
    std::unique_ptr<juce::SliderParameterAttachment> mainAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwModulatableNumbBox)
};

// Just the two slots of a parameter, for a button or selector that carries the parameter
// itself; the owner binds each slot with bindModSlot. Stacked or side by side.
class KwPairOfModKnobs : public KwMarlune2_GuiBase
{
public:
    explicit KwPairOfModKnobs (bool sideBySide);

    void setModKnobPairSlotColour (juce::Colour colour);
    void setModKnobPairDepthColour (juce::Colour colour);

    FxModKnob& getSlot (int slotIndex) noexcept { return slots[(size_t) juce::jlimit (0, 1, slotIndex)]; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void computeLayout() override;

    KwShared<KwCLAF_ModKnob2> slotLook;
    const bool sideBySide;
    juce::Array<juce::Rectangle<int>> slotRects;

private:
    std::array<FxModKnob, 2> slots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwPairOfModKnobs)
};
