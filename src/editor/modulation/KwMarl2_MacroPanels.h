#pragma once

#include "DraggableItemBase.h"
#include "lookandfeel/KwCLAF_FramedButtons.h"
#include "lookandfeel/KwCLAF_MacroKnob.h"
#include "lookandfeel/KwCLAF_MenuLabels.h"
#include "lookandfeel/KwComboBox.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Macro n (1..4): a knob on `mod_macro<n>` with its handle "Macro<n>" at the right.
class KwMarl2_MacroKnobUnit : public KwMarlune2_GuiBase
{
public:
    explicit KwMarl2_MacroKnobUnit (int unitIndex);
    ~KwMarl2_MacroKnobUnit() override;

    void bindMacroKnobUnit (juce::AudioProcessorValueTreeState& state);

    juce::Slider& getKnob() noexcept { return knob; }
    DraggableItemBase& getHandle() noexcept { return handle; }

    void paint (juce::Graphics&) override;
    void resized() override;

    KwShared<KwCLAF_MacroKnob> knobLook;
    const int unitIndex;

private:
    DraggableItemBase handle;
    juce::Slider knob;
    std::unique_ptr<juce::SliderParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_MacroKnobUnit)
};

// Macro n (5..8): a button on `mod_macro<n>`, momentary (on while held) or toggle (each
// click flips it), its label and its handle. A right click switches the mode and writes
// it into the "uistate" tree as `macrobutton_mode<n - 4>` (0 momentary, 1 toggle).
class KwMarl2_MacroButtonUnit : public KwMarlune2_GuiBase
{
public:
    KwMarl2_MacroButtonUnit (int unitIndex, juce::ValueTree uiState);
    ~KwMarl2_MacroButtonUnit() override;

    void bindMacroButtonUnit (juce::AudioProcessorValueTreeState& state);
    void setMomentary (bool momentary) { button.momentary = momentary; }
    bool isMomentary() const noexcept { return button.momentary; }

    MomentaryButton& getButton() noexcept { return button; }
    juce::Label& getLabel() noexcept { return label; }
    DraggableItemBase& getHandle() noexcept { return handle; }

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    KwShared<KwCLAF_MacroButton> buttonLook;
    KwShared<KwCLAF_MacroButtonLabel> labelLook;
    const int unitIndex;

private:
    juce::ValueTree uiState;
    DraggableItemBase handle;
    MomentaryButton button;
    juce::Label label;
    std::unique_ptr<juce::ButtonParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_MacroButtonUnit)
};

// The four macro knobs of the Mod page.
class KwMarl2_MacroKnobPanel : public KwMarlune2_GuiBase
{
public:
    KwMarl2_MacroKnobPanel();

    void bindMacroKnobs (juce::AudioProcessorValueTreeState& state);
    KwMarl2_MacroKnobUnit& getUnit (int i) { return *units[(size_t) juce::jlimit (0, 3, i)]; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    std::array<std::unique_ptr<KwMarl2_MacroKnobUnit>, 4> units;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_MacroKnobPanel)
};

// The four macro buttons of the Mod page, with the tree that keeps their modes.
class KwMarl2_MacroButtonPanel : public KwMarlune2_GuiBase
{
public:
    explicit KwMarl2_MacroButtonPanel (juce::ValueTree uiState);

    void bindMacroButtons (juce::AudioProcessorValueTreeState& state);
    // Each button's mode from `macrobutton_mode1..4`; absent or not a number is momentary.
    void readMacroButtonModes();
    KwMarl2_MacroButtonUnit& getUnit (int i) { return *units[(size_t) juce::jlimit (0, 3, i)]; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::ValueTree uiState;
    std::array<std::unique_ptr<KwMarl2_MacroButtonUnit>, 4> units;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_MacroButtonPanel)
};

// Where the units of either macro panel go: four of equal width, 1 pixel apart, centred;
// knob units sit one pixel lower than button units.
juce::Array<juce::Rectangle<int>> macroUnitRects (int width, int height, bool knobs);
