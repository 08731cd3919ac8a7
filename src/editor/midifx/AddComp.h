#pragma once

#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "midifx/MidiFxType.h"

#include <array>

// An insert slot of the effect rack: a "+" before, between and after the placed units. A
// click opens the menu of the nine effect types; the chosen one is placed at this slot.
class AddComp : public KwMarlune2_GuiBase,
                public juce::SettableTooltipClient
{
public:
    explicit AddComp (int slotIndex);

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    void showInsertMenu();
    // One item per type (ids 1000..1008), those already placed or without a unit disabled.
    void buildInsertMenu (juce::PopupMenu& menu);
    // The menu's answer; a slot that went away while the menu was open drops it.
    static void applyInsertChoice (juce::Component::SafePointer<AddComp> slot, int result);

    static juce::Path makeInsertIcon();

    const int slotIndex;
    bool hovered = false;
    juce::Path icon;
    std::array<bool, kNumMidiFxTypes> present {};

    static constexpr int kFirstTypeId = 1000;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddComp)
};
