/*
 * Checks the panel base class: its starting colours and empty layout, how a new main colour
 * reaches a derived panel, and how a plain slider is turned into a knob. Two small helpers record
 * what happens, one counting look changes on a slider and the other keeping each colour handed to
 * the panel's hook. No window is needed, since only component state is read.
 */
#include "support/gui/ComponentRender.h"

#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <gtest/gtest.h>

namespace
{
struct CountingSlider : juce::Slider
{
    void lookAndFeelChanged() override
    {
        ++lookChanges;
        // The slider's own handling still has to run, because it rebuilds its parts for the new
        // look.
        juce::Slider::lookAndFeelChanged();
    }
    int lookChanges = 0;
};

struct RecordingPanel : KwMarlune2_GuiBase
{
    void applyMainColour (const juce::Colour& c) override { applied.push_back (c); }
    std::vector<juce::Colour> applied;
};

TEST (GuiBaseTest, StartsWithItsColourStateAndEmptyLayout)
{
    KwMarlune2_GuiBase panel;
    EXPECT_EQ (panel.mainColour.getARGB(), 0xffffffffu);
    EXPECT_EQ (panel.panelColour.getARGB(), 0xff202020u);
    EXPECT_EQ (panel.accentColour.getARGB(), 0xff0068b7u);
    EXPECT_EQ (panel.colourSlot, 0);
    EXPECT_EQ (panel.unitColourIndex, 0);
    // A rectangle counts as empty as soon as its width or height is zero, wherever it lies, so the
    // position is checked separately.
    EXPECT_TRUE (panel.layoutBounds.isEmpty() && panel.layoutBounds.getPosition().isOrigin());
    EXPECT_TRUE (panel.layoutArea.isEmpty() && panel.layoutArea.getPosition().isOrigin());

    // The base ignores everything but still stores the main colour.
    panel.setMainColour (juce::Colours::red);
    panel.refreshPaletteColours();
    panel.onOverwriteChoice (1);
    EXPECT_EQ (panel.mainColour, juce::Colours::red);
}

TEST (GuiBaseTest, SetMainColourAlwaysReachesApplyMainColour)
{
    RecordingPanel panel;
    panel.setMainColour (juce::Colour (0xff123456));
    panel.setMainColour (juce::Colour (0xff123456));
    // The same colour was set twice and must arrive twice: setMainColour does not skip a value it
    // already holds, so a panel can be made to apply its colour again.
    ASSERT_EQ (panel.applied.size(), 2u);
    EXPECT_EQ (panel.applied[1].getARGB(), 0xff123456u);
}

TEST (GuiBaseTest, SetupRotarySliderPreparesAKnob)
{
    KwShared<KwCLAF_Base> look;
    KwMarlune2_GuiBase panel;
    CountingSlider slider;
    // A range unlike the expected one, so that the checks below prove the setup replaces it with 0
    // to 1 and no steps.
    slider.setRange (-5.0, 5.0, 1.0);

    panel.setupRotarySlider (slider, &look.get(), "Shuffle", "Swing of the steps");

    EXPECT_EQ (slider.getParentComponent(), &panel);
    // The last child is the frontmost one in JUCE.
    EXPECT_EQ (panel.getIndexOfChildComponent (&slider), panel.getNumChildComponents() - 1);
    EXPECT_TRUE (slider.isVisible());
    EXPECT_EQ (slider.getName(), "Shuffle");
    EXPECT_EQ (slider.getTooltip(), "Swing of the steps");
    EXPECT_EQ (&slider.getLookAndFeel(), &look.get());
    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_FALSE (slider.isTextBoxEditable());
    const auto rotary = slider.getRotaryParameters();
    // The angles are 1.2π and 2.8π, clockwise from the top: 216° and 504°, a sweep of 288° that
    // leaves an equal gap on both sides of the bottom.
    EXPECT_EQ (rotary.startAngleRadians, 3.7699115f);
    EXPECT_EQ (rotary.endAngleRadians, 8.7964592f);
    EXPECT_TRUE (rotary.stopAtEnd);
    EXPECT_EQ (slider.getMinimum(), 0.0);
    EXPECT_EQ (slider.getMaximum(), 1.0);
    EXPECT_EQ (slider.getInterval(), 0.0);
    EXPECT_EQ (slider.findColour (juce::Slider::rotarySliderOutlineColourId).getARGB(), 0xff000000u);
    EXPECT_EQ (slider.findColour (juce::Slider::textBoxTextColourId).getARGB(), 0xffddddddu);

    // Already wearing it: the look is not set again (the rest is unchanged too).
    const int changes = slider.lookChanges;
    panel.setupRotarySlider (slider, &look.get(), "Shuffle", "again");
    EXPECT_EQ (slider.lookChanges, changes);
    slider.setLookAndFeel (nullptr);
}
} // namespace
