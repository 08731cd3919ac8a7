#include "support/gui/ComponentRender.h"

#include "lookandfeel/KwDialogWindows.h"
#include "support/gui/Desktop.h"

#include <gtest/gtest.h>

namespace
{
struct LookBaseTest : ::testing::Test
{
    kwtest::DefaultLook defaultLook;
    KwCLAF_Base& look = *defaultLook.look;
};

struct PlainBubble : juce::BubbleComponent
{
    void getContentSize (int& w, int& h) override { w = h = 10; }
    void paintContent (juce::Graphics&, int, int) override {}
};

const juce::Colour red (0xffff0000), black (0xff000000);

TEST_F (LookBaseTest, IdleThinScrollBarThumbIsInvisible)
{
    juce::ScrollBar bar (true);
    bar.setColour (juce::ScrollBar::backgroundColourId, black);
    bar.setColour (juce::ScrollBar::thumbColourId, red);
    auto thumbPixels = [&] (int width, bool over, bool down)
    {
        return kwtest::draw (width, 100, [&] (juce::Graphics& g)
        { look.drawScrollbar (g, bar, 0, 0, width, 100, true, 20, 40, over, down); });
    };

    // Idle: 4 px or less leaves nothing; touched: the full width.
    EXPECT_EQ (kwtest::boundsOf (thumbPixels (4, false, false), red, 8), juce::Rectangle<int>());
    EXPECT_EQ (kwtest::boundsOf (thumbPixels (3, false, false), red, 8), juce::Rectangle<int>());
    const auto pressed = thumbPixels (4, false, true);
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (pressed, 2, 40), red));
    EXPECT_EQ (kwtest::countPixels (pressed, { 0, 40, 4, 1 }, red, 8), 4);
    // Hover brightens the thumb by 0.25.
    EXPECT_EQ (kwtest::pixel (thumbPixels (4, true, false), 2, 40).getARGB(), red.brighter (0.25f).getARGB());
    // A wider idle thumb is inset by 2 and 4 px shorter in each direction.
    const auto wide = kwtest::boundsOf (thumbPixels (12, false, false), red, 100);
    EXPECT_EQ (wide, juce::Rectangle<int> (2, 22, 8, 36));
}

TEST_F (LookBaseTest, BubbleArrowBaseIsAFifthOfTheSmallerSideAtMost15)
{
    PlainBubble bubble;
    bubble.setColour (juce::BubbleComponent::backgroundColourId, red);
    auto arrowWidthAt = [&] (juce::Rectangle<float> body, juce::Point<float> tip, int row)
    {
        const auto image = kwtest::draw (200, 200, [&] (juce::Graphics& g) { look.drawBubble (g, bubble, tip, body); });
        kwtest::keep (image, "bubble" + juce::String ((int) body.getWidth()));
        int n = 0;
        for (int x = 0; x < 200; ++x)
            n += image.getPixelAt (x, row).getAlpha() > 128 ? 1 : 0;
        EXPECT_TRUE (kwtest::sameColour (image.getPixelAt ((int) body.getCentreX(), (int) body.getCentreY()),
                                         juce::Colour (0xffcccccc)));
        return n;
    };
    // A short arrow, 10 px from tip to body: 3 px above the body it is 0.7 of its full width, plus
    // the outline. The framework's bubble path spans the tip by the base width on each side.
    const int small = arrowWidthAt ({ 20.0f, 100.0f, 50.0f, 20.0f }, { 45.0f, 90.0f }, 97);
    const int large = arrowWidthAt ({ 20.0f, 100.0f, 150.0f, 90.0f }, { 95.0f, 90.0f }, 97);
    EXPECT_GE (small, 5);
    EXPECT_LE (small, 8);   // base 4 (a fifth of the height): 0.7 x 8; a base of 10 would give 15
    EXPECT_GE (large, 21);
    EXPECT_LE (large, 25);  // base 15, the upper limit: 0.7 x 30
}

TEST_F (LookBaseTest, TitleBarButtonsSitCloseMaximiseMinimiseFromTheRightWithoutTitleText)
{
    MyDocumentWindow window ("A long window title that would show", juce::Colours::black);
    window.setTitleBarButtonsRequired (juce::DocumentWindow::allButtons, false);
    window.setTitleBarHeight (30);
    window.setSize (400, 200);

    auto* close = window.getCloseButton();
    auto* maximise = window.getMaximiseButton();
    auto* minimise = window.getMinimiseButton();
    ASSERT_TRUE (close != nullptr && maximise != nullptr && minimise != nullptr);
    EXPECT_EQ (close->getName(), "close");
    const auto bar = window.getTitleBarArea();
    // Below a border the bar's height counts from the border.
    ASSERT_GT (bar.getY(), 0);
    const int h = bar.getHeight() - bar.getY(), w = (int) (h * 1.2);
    EXPECT_EQ (close->getBounds(), juce::Rectangle<int> (bar.getRight() - w, bar.getY(), w, h));
    EXPECT_EQ (maximise->getBounds(), close->getBounds().translated (-w, 0));
    EXPECT_EQ (minimise->getBounds(), close->getBounds().translated (-2 * w, 0));

    const auto image = kwtest::render (window);
    kwtest::keep (image, "titlebar");
    const auto background = look.getCurrentColourScheme().getUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground);
    // Nothing but the bar's background left of the buttons: no title text.
    const juce::Rectangle<int> titleSpace (bar.getX(), bar.getY(), minimise->getX() - bar.getX(), bar.getHeight());
    EXPECT_EQ (kwtest::countPixels (image, titleSpace, background), titleSpace.getWidth() * titleSpace.getHeight());
    // Each button is a dot of its colour, at alpha 0.6 while the window is not active.
    const std::pair<juce::Button*, juce::uint32> dots[] = { { close, 0xffd83473 }, { maximise, 0xff0a830a },
                                                            { minimise, 0xffaa8811 } };
    for (const auto& [b, argb] : dots)
    {
        const auto centre = b->getBounds().getCentre();
        EXPECT_FALSE (window.isActiveWindow());
        EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, centre.x, centre.y),
                                         background.overlaidWith (juce::Colour (argb).withAlpha (0.6f)), 2)) << b->getName();
        EXPECT_EQ (kwtest::pixel (image, b->getX() + 1, b->getY() + 1), background) << b->getName();
    }
    EXPECT_EQ (look.createDocumentWindowButton (8), nullptr);
}

TEST_F (LookBaseTest, TitleBarButtonShowsItsShapeOnlyUnderTheMouse)
{
    std::unique_ptr<juce::Button> close (look.createDocumentWindowButton (juce::DocumentWindow::closeButton));
    close->setSize (36, 30);
    const auto dark = juce::Colour (0xffd83473).darker (1.5f);
    const auto idle = kwtest::render (*close);
    close->setState (juce::Button::buttonOver);
    const auto over = kwtest::render (*close);
    EXPECT_EQ (kwtest::countPixels (idle, idle.getBounds(), dark, 2), 0);
    EXPECT_GT (kwtest::countPixels (over, over.getBounds(), dark, 2), 10);
    // Pressed: the dot at alpha 0.6 over the grey outside a window.
    close->setState (juce::Button::buttonDown);
    const auto down = kwtest::render (*close);
    EXPECT_EQ (kwtest::pixel (down, 0, 0).getARGB(), 0xff808080u);
    EXPECT_NE (kwtest::pixel (down, 18, 8).getARGB(), 0xffd83473u);
}

TEST_F (LookBaseTest, SliderPopupFontAndAlertFonts)
{
    juce::Slider slider;
    slider.setSize (40, 60);
    EXPECT_EQ (look.getSliderPopupFont (slider).getHeight(), 17.0f);   // 60 x 0.29 = 17.4, rounded
    EXPECT_EQ (look.getSliderPopupFont (slider).getTypefacePtr(), KwCLAF_Base::getEmbeddedTypeface (KwCLAF_Base::Face::asapSemiBold));
    slider.getProperties().set ("fontsize", 0.5);
    EXPECT_EQ (look.getSliderPopupFont (slider).getHeight(), 30.0f);
    EXPECT_EQ (look.getSliderPopupPlacement (slider), juce::BubbleComponent::above);

    EXPECT_EQ (look.getAlertWindowButtonHeight(), 28);
    EXPECT_NEAR (look.getAlertWindowTitleFont().getHeightInPoints(), 28 * 0.58f, 1.0e-3f);
    EXPECT_NEAR (look.getAlertWindowMessageFont().getHeightInPoints(), 28 * 0.57f, 1.0e-3f);
    EXPECT_NEAR (look.getAlertWindowFont().getHeightInPoints(), 28 * 0.4f, 1.0e-3f);
    EXPECT_EQ (look.getAlertWindowFont().getTypefacePtr(), KwCLAF_Base::getEmbeddedTypeface (KwCLAF_Base::Face::asapMedium));
    EXPECT_EQ (look.getAlertBoxWindowFlags(), 257);
}

// An alert window is a top-level window: the framework needs a display to build one.
TEST_F (LookBaseTest, AlertWindowDesktopButtonsAndBackground)
{
    KW_REQUIRE_DESKTOP();
    std::unique_ptr<juce::AlertWindow> two (look.createAlertWindow ("T", "Message", "Yes", "No", {},
                                                                    juce::MessageBoxIconType::NoIcon, 2, nullptr));
    ASSERT_EQ (two->getNumButtons(), 2);
    EXPECT_EQ (two->findColour (juce::TextButton::buttonColourId).getARGB(), 0u);
    EXPECT_EQ (two->findColour (juce::TextButton::buttonOnColourId).getARGB(), 0u);

    two->setSize (300, 120);
    const auto image = kwtest::render (*two);
    // The gradient starts at 0xff1d4443 on the left and never reaches 0xff315554.
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 0, 5), juce::Colour (0xff1d4443), 1));
    const auto right = kwtest::pixel (image, 299, 5);
    EXPECT_FALSE (kwtest::sameColour (right, juce::Colour (0xff315554), 1));
    EXPECT_GT (right.getGreen(), 0x44);
}
// The icon's square: min (130, height + 20), and with more than two buttons also text height + 50.
TEST_F (LookBaseTest, AlertIconDesktopSizeFollowsTheWindowAndButtons)
{
    KW_REQUIRE_DESKTOP();
    auto iconRight = [&] (int numButtons, int height, int textHeight)
    {
        auto paint = [&] (juce::MessageBoxIconType icon)
        {
            std::unique_ptr<juce::AlertWindow> alert (look.createAlertWindow ("T", {}, "A", "B", "C", icon, numButtons, nullptr));
            alert->setSize (400, height);
            juce::TextLayout layout;
            return kwtest::draw (400, height, [&] (juce::Graphics& g)
            { look.drawAlertBox (g, *alert, { 0, 0, 300, textHeight }, layout); });
        };
        const auto with = paint (juce::MessageBoxIconType::InfoIcon), without = paint (juce::MessageBoxIconType::NoIcon);
        int right = -1;
        for (int y = 0; y < with.getHeight(); ++y)
            for (int x = 0; x < with.getWidth(); ++x)
                if (! kwtest::sameColour (with.getPixelAt (x, y), without.getPixelAt (x, y), 3))
                    right = juce::jmax (right, x);
        return right;
    };
    // The square starts a tenth of its size left of the window: its right edge is at 0.9 x size.
    EXPECT_NEAR (iconRight (3, 200, 40), 0.9 * 90, 2.0);    // text height + 50
    EXPECT_NEAR (iconRight (2, 200, 40), 0.9 * 130, 2.0);   // two buttons: no text limit
    EXPECT_NEAR (iconRight (2, 80, 40), 0.9 * 100, 2.0);    // height + 20
}
} // namespace
