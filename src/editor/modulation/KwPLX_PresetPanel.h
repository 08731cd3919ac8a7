/*
 * Declares a three-button bar whose middle text follows a juce::Value. The getters return the
 * members themselves, so a caller can attach clicks or let the name refer to another Value.
 */
#pragma once

#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "lookandfeel/KwMod2_CLAF_Buttons.h"

// The envelope page's preset bar: "<", the name button that opens the preset menu, ">".
class KwPLX_PresetPanel : public KwMarlune2_GuiBase
{
public:
    KwPLX_PresetPanel();
    ~KwPLX_PresetPanel() override;

    juce::TextButton& getLeftButton() noexcept { return leftButton; }
    juce::TextButton& getPresetButton() noexcept { return presetButton; }
    juce::TextButton& getRightButton() noexcept { return rightButton; }
    juce::Value& getNameValue() noexcept { return nameValue; }

    void valueChanged (juce::Value&) override;
    void applyMainColour (const juce::Colour&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // Declared before the buttons that use it, so this handle is destroyed after them.
    KwShared<KwMod2_CLAF_PresetButton> presetButtonLook;

private:
    juce::TextButton leftButton, presetButton, rightButton;
    juce::Value nameValue;
};
