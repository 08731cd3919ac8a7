/*
 * Checks the combo box look for CC menus and the tab bar look, mostly by calling their drawing and
 * measuring methods directly and comparing the recorded fills, gradients and fonts. The combo box
 * gets its look before its bounds, as it is the look that places the text label. The drawing calls
 * take hover flags and sizes as arguments, so no window or mouse is needed. Tab drawing runs for
 * bars above and below the page, whose open side and base line swap.
 */
#include "support/gui/ComponentRender.h"
#include "support/gui/DrawingRecorder.h"

#include "lookandfeel/KwCLAF_MenuLooks.h"

#include <gtest/gtest.h>

namespace
{
using namespace kwtest;

// The fixture outlives the test body's own objects, so the default look is there until the test's
// looks have let go.
struct MenuLooksTest : ::testing::Test
{
    DefaultLook defaultLook;
};

// First child that is a label, or null if there is none, so callers assert before they use it.
juce::Label* labelOf (juce::ComboBox& box)
{
    for (auto* c : box.getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (c))
            return l;
    return nullptr;
}

TEST_F (MenuLooksTest, CcMenuPutsItsTextInTheLeftFourFifthsAtThreeQuartersOfTheHeight)
{
    KwShared<KwCLAF_CcMenu> look;
    juce::ComboBox box;
    box.setLookAndFeel (&look.get());
    box.addItem ("CC 74 Brightness", 1);
    box.setSelectedId (1, juce::dontSendNotification);
    box.setBounds (0, 0, 100, 30);

    auto* label = labelOf (box);
    ASSERT_NE (label, nullptr);
    // Starts at 2 and takes 0.8 x 100 = 80, so it ends at 82, where the arrow button begins in the
    // drawing calls below.
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (2, 0, 80, 30));
    // 0.75 x 30 = 22.5, of which 22 whole points remain.
    EXPECT_NEAR (label->getFont().getHeightInPoints(), 22.0f, 0.001f);
    EXPECT_EQ (label->getFont().getTypefaceName(), "SemiBold");
    EXPECT_EQ (label->getJustificationType(), juce::Justification::centred);
    EXPECT_FLOAT_EQ (label->getMinimumHorizontalScale(), 0.1f);

    // The arrow colour is itself translucent (0xc0), so a look that set the alpha instead of
    // multiplying it would not match.
    const juce::Colour face (0xff203040), arrows (0xc0e0e0e0);
    box.setColour (juce::ComboBox::backgroundColourId, face);
    box.setColour (juce::ComboBox::textColourId, arrows);
    // Gives an empty rectangle when no fill has this colour, so a missing arrow fails the checks
    // instead of reading the front of an empty list.
    auto arrowFill = [&] (const Drawing& d, float alpha)
    {
        const auto found = d.fillsOf (arrows.withMultipliedAlpha (alpha));
        return found.empty() ? juce::Rectangle<float>() : found.front()->bounds();
    };
    const auto on = record (100, 30, [&] (juce::Graphics& g) { look->drawComboBox (g, 100, 30, false, 82, 0, 18, 30, box); });
    EXPECT_EQ (on.items.front().colour(), face);
    // Two heads from 0.27 to 0.73 of the height, 0.2 to 0.8 of the button's width.
    const auto heads = arrowFill (on, 0.8f);
    // In numbers, the heads span y 8.1 to 21.9 and x 85.6 to 96.4.
    EXPECT_NEAR (heads.getY(), 0.27f * 30.0f, 0.001f);
    EXPECT_NEAR (heads.getBottom(), 0.73f * 30.0f, 0.001f);
    EXPECT_NEAR (heads.getX(), 82.0f + 0.2f * 18.0f, 0.001f);
    EXPECT_NEAR (heads.getRight(), 82.0f + 0.8f * 18.0f, 0.001f);

    box.setEnabled (false);
    const auto off = record (100, 30, [&] (juce::Graphics& g) { look->drawComboBox (g, 100, 30, false, 82, 0, 18, 30, box); });
    EXPECT_EQ (off.items.front().colour(), face.darker (0.35f));
    EXPECT_FALSE (arrowFill (off, 0.3f).isEmpty());
    box.setLookAndFeel (nullptr);
}

TEST_F (MenuLooksTest, TabWidthIsTheMeasuredTextWithinThreeToTenDepths)
{
    // The width is the text rounded up, less 2, plus the second argument, held between 3 and 10
    // times the depth: 80.1 becomes 81 - 2 = 79, with 15 extra 94, while 1000 stops at 200.
    EXPECT_EQ (KwCLAF_TabbedComp::bestWidthFor (10.2f, 0, 20), 60) << "11 - 2 = 9, raised to 3 depths";
    EXPECT_EQ (KwCLAF_TabbedComp::bestWidthFor (1000.0f, 0, 20), 200);
    EXPECT_EQ (KwCLAF_TabbedComp::bestWidthFor (80.1f, 0, 20), 79);
    EXPECT_EQ (KwCLAF_TabbedComp::bestWidthFor (80.1f, 15, 20), 94);
    EXPECT_EQ (KwCLAF_TabbedComp::bestWidthFor (10.0f, 0, 7), 21) << "3 x 7";

    KwShared<KwCLAF_TabbedComp> look;
    juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
    bar.setLookAndFeel (&look.get());
    const auto longText = juce::String::repeatedString ("Long page name ", 10);
    bar.addTab ("I", juce::Colours::grey, -1);
    bar.addTab (longText, juce::Colours::grey, -1);
    bar.addTab ("  Mod Page  ", juce::Colours::grey, -1);
    EXPECT_EQ (look->getTabButtonBestWidth (*bar.getTabButton (0), 20), 60);
    EXPECT_EQ (look->getTabButtonBestWidth (*bar.getTabButton (1), 20), 200);
    const juce::Font font (juce::Font::getDefaultSansSerifFontName(), 12.0f, juce::Font::plain);
    // Text width depends on the fonts installed, so the expected value is measured here, on the
    // name without its outer spaces.
    EXPECT_EQ (look->getTabButtonBestWidth (*bar.getTabButton (2), 20),
               juce::jlimit (60, 200, (int) std::ceil (font.getStringWidthFloat ("Mod Page")) - 2));
    // A negative overlap leaves 1 px between neighbouring tabs.
    EXPECT_EQ (look->getTabButtonOverlap (20), -1);
    EXPECT_EQ (look->getTabButtonSpaceAroundImage(), 0);
    bar.setLookAndFeel (nullptr);
}

TEST_F (MenuLooksTest, TabFacesDarkenTheFrontTabBrightenTheOthersAndLeaveThePageSideOpen)
{
    KwShared<KwCLAF_TabbedComp> look;
    const juce::Colour page (0xff405060), otherFace (0xff202830), edge (0xff010203);
    for (auto orientation : { juce::TabbedButtonBar::TabsAtTop, juce::TabbedButtonBar::TabsAtBottom })
    {
        juce::TabbedButtonBar bar (orientation);
        bar.setLookAndFeel (&look.get());
        bar.addTab ("Main", page, -1);
        bar.addTab ("Mod", page, -1);
        bar.setCurrentTabIndex (0, false);
        bar.setColour (juce::TabbedButtonBar::tabOutlineColourId, edge);
        bar.setColour (juce::TextButton::buttonColourId, otherFace);
        bar.setBounds (0, 0, 200, 20);

        auto drawTab = [&] (int index, bool over)
        {
            auto& button = *bar.getTabButton (index);
            return record (button.getWidth(), button.getHeight(), [&] (juce::Graphics& g) { look->drawTabButton (button, g, over, false); });
        };
        const auto& front = *bar.getTabButton (0);
        EXPECT_EQ (drawTab (0, false).items[0].colour(), front.getTabBackgroundColour());
        EXPECT_EQ (drawTab (0, true).items[0].colour(), front.getTabBackgroundColour().darker (0.15f));
        // Both tabs were added with the page colour, yet the back one takes the bar's button
        // colour.
        EXPECT_EQ (drawTab (1, false).items[0].colour(), otherFace);
        EXPECT_EQ (drawTab (1, true).items[0].colour(), otherFace.brighter (0.15f));

        // Three edges: none along the side that meets the page.
        const auto d = drawTab (0, false);
        const auto edges = d.fillsOf (edge);
        ASSERT_EQ (edges.size(), 3u);
        const auto area = front.getActiveArea().toFloat();
        for (auto* e : edges)
        {
            // With tabs on top the page lies below, so a strip along the bottom edge would start
            // within 1 px of it and fail; upright edges start higher up and pass. For tabs at the
            // bottom the test is mirrored.
            if (orientation == juce::TabbedButtonBar::TabsAtTop)
                EXPECT_LT (e->bounds().getY(), area.getBottom() - 1.0f);
            else
                EXPECT_GT (e->bounds().getBottom(), area.getY() + 1.0f);
        }
        const auto texts = d.texts();
        ASSERT_EQ (texts.size(), 1u);
        EXPECT_EQ (texts.front()->font.getTypefaceName(), "Medium");
        EXPECT_NEAR (texts.front()->font.getHeight(), 0.75f * (float) front.getTextArea().getHeight(), 0.001f);
        bar.setLookAndFeel (nullptr);
    }
}

TEST_F (MenuLooksTest, TheShadowBandIsFifteenPercentOfTheBarWithTheBaseLineAgainstThePage)
{
    KwShared<KwCLAF_TabbedComp> look;
    const juce::Colour edge (0xff010203);
    // On a bar 20 high, 19 is the last pixel row, next to a page below; 0 is the first, next to a
    // page above.
    for (auto [orientation, lineY] : { std::pair { juce::TabbedButtonBar::TabsAtTop, 19.0f }, { juce::TabbedButtonBar::TabsAtBottom, 0.0f } })
    {
        juce::TabbedButtonBar bar (orientation);
        bar.setColour (juce::TabbedButtonBar::tabOutlineColourId, edge);
        const auto d = record (200, 20, [&, &b = bar] (juce::Graphics& g) { look->drawTabAreaBehindFrontButton (b, g, 200, 20); });
        ASSERT_EQ (d.gradients().size(), 1u);
        const auto band = d.gradients().front()->bounds();
        EXPECT_FLOAT_EQ (band.getHeight(), 3.0f + 4.0f) << "15 % of 20, grown by 2 on each side";
        EXPECT_EQ (d.gradients().front()->fill.gradient->getColour (0), juce::Colours::black.withAlpha (0.08f));
        EXPECT_FLOAT_EQ (d.fillsOf (edge).front()->bounds().getY(), lineY);
    }
}
} // namespace
