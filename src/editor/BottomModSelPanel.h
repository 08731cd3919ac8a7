#pragma once
#include "lookandfeel/KwCLAF_SymbolButtons.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <array>

// Four icon buttons in a 2 x 2 grid, one radio group, that pick the bottom page of the
// sequencer area: "Mod", "Snap", "Trig Mode", "Midi Map".
class BottomModSelPanel : public KwMarlune2_GuiBase
{
public:
    BottomModSelPanel();
    ~BottomModSelPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Switches button index on with notification: the others go off and its click selects the page.
    void selectPageButton (int index);
    juce::TextButton& getButton (int index) noexcept { return buttons[(size_t) juce::jlimit (0, 3, index)]; }

    static constexpr int kRadioGroup = 1000;

private:
    KwShared<KwCLAF_SvgIconButton> iconLook;
    std::array<juce::TextButton, 4> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomModSelPanel)
};
