#pragma once
#include "lookandfeel/KwCLAF_MenuLabels.h"
#include "lookandfeel/KwCLAF_SymbolButtons.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <array>

// The bar across the top of the editor: product name, version, "Menu", the preset name
// (opens the preset menu), the preset arrows, Save, Save As, Undo, Redo, the button that
// shows or hides the bottom area, and the maker's name. Whatever it triggers goes to the
// editor above it; outside an editor its buttons do nothing.
class KwMarlune2_MenuPanel : public KwMarlune2_GuiBase
{
public:
    // The buttons in the order of the bar.
    enum ButtonIndex { versionBox, menu, presetName, previousPreset, nextPreset, save, saveAs, undo, redo, bottomArea,
                       numButtons };

    explicit KwMarlune2_MenuPanel (juce::ValueTree uiState);
    ~KwMarlune2_MenuPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void onOverwriteChoice (int choice) override;
    void applyMainColour (const juce::Colour&) override { repaint(); }
    void computeLayout() override;
    void valueChanged (juce::Value&) override;

    // The preset name button follows this value from now on (an empty name is not shown).
    void attachPresetNameValue (juce::Value& processorPresetName);

    juce::TextButton& getButton (ButtonIndex b) noexcept { return buttons[(size_t) b]; }
    juce::TextButton& getMenuButton() noexcept { return getButton (menu); }
    juce::TextButton& getSaveButton() noexcept { return getButton (save); }
    juce::Label& getProductLabel() noexcept { return productLabel; }
    juce::Label& getMakerLabel() noexcept { return makerLabel; }

    // What the last layout gave the buttons (in bar order) and the two labels.
    std::array<juce::Rectangle<int>, numButtons> itemAreas;
    juce::Rectangle<int> productArea, makerArea;

private:
    void confirmOverwrite();
    void undoOrRedo (bool redoStep);
    void toggleBottomArea();

    KwShared<KwCLAF_PresetButton2> buttonLook;
    KwShared<KwCLAF_MenuLabel> labelLook;
    juce::Value presetNameValue;
    std::array<juce::TextButton, numButtons> buttons;
    juce::Label productLabel, makerLabel;
    juce::ValueTree uiState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarlune2_MenuPanel)
};
