#pragma once

#include "lookandfeel/KwCLAF_TextButtons.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <array>

// The Midi CC unit's page buttons "1" and "2". A hidden slider holds the page index; its
// changes reach the buttons one message later.
class CcPageButton : public KwMarlune2_GuiBase
{
public:
    CcPageButton();
    ~CcPageButton() override;

    // The button's text as a page index ("1" -> 0, -1 when not a page); a new index goes to
    // pageSlider, and the unit around shows the page.
    void selectPageFromButton (juce::Button& button);
    // Turns on the button of pageSlider's page, without notification.
    void showPageOfSlider();

    void sliderValueChanged (juce::Slider*) override;
    void handleAsyncUpdate() override { showPageOfSlider(); }

    void paint (juce::Graphics&) override;
    void resized() override { layoutPageButtons(); }
    void layoutPageButtons();

    static inline const juce::StringArray pageNames { "1", "2", "3", "4" };

    KwShared<KwCLAF_PageButton> pageLook;
    int shownPage = 0;
    juce::Slider pageSlider;
    std::array<juce::TextButton, 2> pageButtons;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CcPageButton)
};
