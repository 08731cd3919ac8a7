#pragma once

#include "KwCLAF_Base.h"

// The Midi CC units' combo box: the text in the left four fifths, two arrow heads at
// the right. Its pop-up menu is the base's.
class KwCLAF_CcMenu : public KwCLAF_Base
{
public:
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
};

// Page tabs: flat faces one pixel apart with outline edges except towards the page,
// a faint shadow band and a base line behind them.
class KwCLAF_TabbedComp : public KwCLAF_Base
{
public:
    int getTabButtonSpaceAroundImage() override;
    int getTabButtonOverlap (int tabDepth) override;
    int getTabButtonBestWidth (juce::TabBarButton&, int tabDepth) override;
    juce::Rectangle<int> getTabButtonExtraComponentBounds (const juce::TabBarButton&, juce::Rectangle<int>& textArea,
                                                           juce::Component& extraComp) override;
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabButtonText (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int w, int h) override;

    // The width a tab asks for: its text measured at 0.6 of the depth, less the
    // overlaps, plus its extra component, within 3 to 10 depths.
    static int bestWidthFor (float textWidth, int extraComponentSize, int tabDepth);
};
