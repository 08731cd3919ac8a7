/*
 * Draws the label and menu looks into a recorded list of drawing operations and checks the fonts,
 * colours and boxes found there. The shared pattern is to set a few distinct marker colours,
 * record a component or one direct look call, then pick the operations out again by colour with
 * helpers such as inColour, texts and inkBounds. Combo box tests swap two looks on one box and
 * compare the label placement and frame that result. The last test goes through a real pop-up menu
 * instead and reads pixels from a snapshot of it.
 */
#include "LookTestKit.h"

#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwMod2_CLAF_LabelsMenus.h"
#include "support/gui/Desktop.h"

using namespace lookkit;

namespace
{
TEST (ModLabelLooksTest, CaptionFontsSectionFrameAndStepLed)
{
    LabelRig<KwMod2_CLAF_SectionLabel> section ("Source", 80, 20);
    auto ops = section.ops();
    EXPECT_FLOAT_EQ (texts (ops)[0].font.getHeight(), 14.0f);
    // The frame uses the text colour at alpha 0x80, about half, so a lookup by exact colour finds
    // the frame and not the fully opaque caption.
    const auto frame = inColour (ops, textOn.withAlpha ((juce::uint8) 0x80));
    ASSERT_EQ (frame.size(), 1u);
    expectRect (inkBounds (frame), { 0, 0, 80, 20 });
    EXPECT_EQ (ops.items.back().colour(), textOn.withAlpha ((juce::uint8) 0x80)) << "the frame after the text";

    LabelRig<KwMod2_CLAF_DescriptLabel> descript ("Points", 80, 20);
    EXPECT_FLOAT_EQ (texts (descript.ops())[0].font.getHeight(), 11.0f);
    LabelRig<KwMod2_CLAF_ParamLabel> param ("Rate", 80, 20);
    EXPECT_FLOAT_EQ (texts (param.ops())[0].font.getHeight(), 21.0f);
    // The half-transparent frame colour must be absent here: this look draws its caption without
    // the section frame.
    EXPECT_TRUE (inColour (param.ops(), textOn.withAlpha ((juce::uint8) 0x80)).empty());

    LabelRig<KwMod2_CLAF_StepLedLabel> led ("3", 20, 10);
    ops = led.ops();
    // The label holds "3", yet no glyphs may appear; the look fills the whole 20 x 10 area with
    // the text colour instead.
    EXPECT_TRUE (texts (ops).empty());
    expectRect (inkBounds (inColour (ops, textOn)), { 0, 0, 20, 10 });
}

TEST (ModLabelLooksTest, WaveformLabelStrokesTheNamedIconSinForAnUnknownName)
{
    LabelRig<KwMod2_CLAF_WaveformLabel> rig ("UpC1", 50, 30);
    auto d = rig.ops();
    // d = 6, inner area (6, 6, 38, 18), thickness 2.16.
    EXPECT_FLOAT_EQ (rig.look->strokeThickness, 0.12f * 18);
    auto wave = inColour (d, textOn);
    ASSERT_EQ (wave.size(), 1u);
    // A stroke reaches half its thickness, 2.16 / 2 = 1.08, beyond its path, so the inner area is
    // widened by 1.2 before the containment check.
    EXPECT_TRUE (juce::Rectangle<float> (6, 6, 38, 18).expanded (1.2f).contains (wave[0].bounds()));
    expectRect (inkBounds (inColour (d, textOn.withAlpha ((juce::uint8) 0xcc))), { 0, 0, 50, 30 });

    // Shapes are told apart by their bounds alone, so the fallback checks below only mean
    // something while Sin and UpC1 have different boxes.
    const auto sin = inColour (LabelRig<KwMod2_CLAF_WaveformLabel> ("Sin", 50, 30).ops(), textOn)[0].bounds();
    EXPECT_NE (wave[0].bounds(), sin);
    for (auto text : { "Square", "", "sin" })
    {
        rig.label.setText (text, juce::dontSendNotification);
        EXPECT_EQ (inColour (rig.ops(), textOn)[0].bounds(), sin) << text;
    }
    // At a height of 5, 0.12 of the inner height is at most 0.6, so the expected 1.0 is the lower
    // limit of the thickness. The drawing pass must come first because strokeThickness is read as
    // the last drawing left it.
    rig.label.setSize (50, 5);
    rig.ops();
    EXPECT_FLOAT_EQ (rig.look->strokeThickness, 1.0f);
}

// Holds the flat menu look with marker colours and draws single items through it without opening a
// menu. Highlighted text and the menu background share the colour base, so a test for one must not
// rely on that colour to exclude the other.
struct MenuLook
{
    MenuLook()
    {
        look->setColour (juce::PopupMenu::textColourId, textOn);
        look->setColour (juce::PopupMenu::highlightedBackgroundColourId, on);
        look->setColour (juce::PopupMenu::highlightedTextColourId, base);
        look->setColour (juce::PopupMenu::backgroundColourId, base);
    }
    // Calls the look directly and records the result. The final nullptr is the optional text
    // colour override, so the item's text colour comes from the look's own colour ids.
    kwtest::Drawing item (bool separator, bool active, bool highlighted, bool ticked, bool subMenu, const juce::String& text,
                          const juce::String& shortcut = {}, const juce::Drawable* icon = nullptr, int w = 200, int h = 24)
    {
        return kwtest::record (w, h, [&] (juce::Graphics& g)
        { look->drawPopupMenuItem (g, { 0, 0, w, h }, separator, active, highlighted, ticked, subMenu, text, shortcut, icon, nullptr); });
    }
    // Declared before look, so it is constructed first and destroyed last; swapping the two
    // members would reverse that.
    kwtest::DefaultLook defaultLook;
    KwShared<KwMod2_CLAF_FlatMenu> look;
};

TEST (ModMenuLooksTest, SeparatorIsOneFaintLine)
{
    MenuLook m;
    // Every other flag is set and both texts are given, to show that the separator case wins: one
    // operation and nothing else.
    const auto ops = m.item (true, true, true, true, true, "Hidden", "Ctrl+X", nullptr, 100, 11);
    ASSERT_EQ (ops.items.size(), 1u);
    EXPECT_EQ (ops.items[0].colour(), textOn.withAlpha ((juce::uint8) 0x4c));
    // The line is inset by 5 on each side, 100 - 10 = 90 wide, and sits at 0.5 x 11 - 0.5 = 5.
    expectRect (ops.items[0].bounds(), { 5, 5, 90, 1 });
}

TEST (ModMenuLooksTest, ItemsTextIconTickArrowAndShortcut)
{
    MenuLook m;
    // r = (6, 1, 188, 22) after the margins; font 18 (under 22 / 1.2); icon area 18 wide from x 6.
    auto ops = m.item (false, true, false, false, false, "Sync");
    auto text = texts (ops);
    ASSERT_FALSE (text.empty());
    // The icon area starts at 6 and is 18 wide, so text starts at 24 whether or not anything is
    // drawn there.
    EXPECT_FLOAT_EQ (text[0].glyphOrigins[0].x, 24.0f) << "after the icon area even without an icon";
    EXPECT_EQ (text[0].font.getTypefaceName(), "Medium");
    EXPECT_FALSE (text[0].font.isBold());
    // The limit is 22 / 1.2 = 18.33, so a font of 18 still fits the row.
    EXPECT_FLOAT_EQ (text[0].font.getHeight(), 18.0f);
    EXPECT_EQ (text[0].colour(), textOn);
    EXPECT_TRUE (fills (ops).empty());

    // Inactive: half alpha and never highlighted.
    text = texts (m.item (false, false, true, false, false, "Sync"));
    EXPECT_EQ (text[0].colour(), textOn.withMultipliedAlpha (0.5f));
    ops = m.item (false, true, true, false, false, "Sync");
    EXPECT_EQ (texts (ops)[0].colour(), base);
    // The highlight covers the 200 x 24 item less one pixel on each side, which is wider than the
    // text area r.
    expectRect (inColour (ops, on)[0].bounds(), { 1, 1, 198, 22 });

    // An icon: the text starts right after its area, no gap added.
    juce::DrawableRectangle icon;
    icon.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0, 0, 10, 10)));
    icon.setFill (juce::Colours::red);
    // Ticked is set as well as the icon, so both claim the same 18 px area.
    ops = m.item (false, true, false, true, false, "Sync", {}, &icon);
    EXPECT_FLOAT_EQ (texts (ops)[0].glyphOrigins[0].x, 24.0f);
    const auto red = inColour (ops, juce::Colours::red);
    ASSERT_EQ (red.size(), 1u) << "the icon, not the tick";
    EXPECT_TRUE (juce::Rectangle<float> (6, 1, 18, 22).contains (red[0].bounds()));

    // Ticked: the look's tick in the icon area less a fifth of its width each side.
    ops = m.item (false, true, false, true, false, "Sync");
    // The item's text is drawn in textOn too, yet one entry is expected: inColour has to return
    // shapes and leave glyphs out.
    const auto tick = inColour (ops, textOn);
    ASSERT_EQ (tick.size(), 1u);
    expectRect (tick[0].bounds(), fittedBox (m.look->getTickShape (1.0f).getBounds(), { 6 + 3.6f, 1, 10.8f, 22 }));

    // A sub-menu: an open arrow at the right, the text box ends before it.
    ops = m.item (false, true, false, false, true, "More");
    const auto arrow = inColour (ops, textOn);
    ASSERT_EQ (arrow.size(), 1u);
    // The arrow is sized from the font's ascent. Its left edge is the right end of r, 6 + 188 =
    // 194, less the truncated size, and its width is 0.6 of the size; the tolerances leave room
    // for the stroke around the path.
    const float a = 0.6f * m.look->getPopupMenuFont().getAscent();
    const float x = 194.0f - (float) (int) a;
    EXPECT_GE (arrow[0].bounds().getX(), x - 1.0f);
    EXPECT_LT (arrow[0].bounds().getX(), x);
    EXPECT_NEAR (arrow[0].bounds().getRight(), x + 0.6f * a + 1.5f, 0.6f);
    EXPECT_NEAR (arrow[0].bounds().getCentreY(), 12.0f, 0.01f);

    // A shortcut: three quarters of the font, squeezed to 95 %, right-aligned.
    ops = m.item (false, true, false, false, false, "Copy", "Ctrl+C");
    text = texts (ops);
    ASSERT_EQ (text.size(), 2u) << "the text and, in a font of its own, the shortcut";
    // The shortcut is the last text run, wrapped in a list of its own so that inkBounds measures
    // it without the item's text.
    const Items small { text.back() };
    EXPECT_FLOAT_EQ (small[0].font.getHeight(), 13.5f);
    EXPECT_FLOAT_EQ (small[0].font.getHorizontalScale(), 0.95f);
    // The target of 191 is 3 px short of the right end of r at 194; the tolerance allows for the
    // space around the last glyph.
    EXPECT_NEAR (inkBounds (small).getRight(), 191.0f, 1.5f);
}

TEST (ModMenuLooksTest, ComboFontAndTextPlaces)
{
    kwtest::DefaultLook defaultLook;
    KwShared<KwMod2_CLAF_FlatMenu> flat;
    KwShared<KwMod2_CLAF_StepLfoFlatMenu> stepRate;
    juce::ComboBox box;
    box.setSize (100, 20);
    const auto font = flat->getComboBoxFont (box);
    EXPECT_EQ (font.getTypefaceName(), "SemiBold");
    // The size is fixed in points, not in plain height, so the height is multiplied by the
    // typeface's own factor before it is compared with 13.
    EXPECT_NEAR (font.getHeight() * font.getTypefacePtr()->getHeightToPointsFactor(), 13.0f, 1.0e-3f);
    EXPECT_EQ (stepRate->getComboBoxFont (box), font);

    // The box makes its label again for each look, so it is looked up after each change.
    const auto label = [&box] { return dynamic_cast<juce::Label*> (box.getChildComponent (0)); };
    box.setLookAndFeel (&flat.get());
    ASSERT_NE (label(), nullptr);
    // The label ends at x 81 and leaves the last 19 px of the box for the arrows.
    EXPECT_EQ (label()->getBounds(), juce::Rectangle<int> (1, 1, 80, 19));
    EXPECT_EQ (label()->getJustificationType(), juce::Justification::centredLeft);
    EXPECT_FLOAT_EQ (label()->getMinimumHorizontalScale(), 0.1f);
    box.setLookAndFeel (&stepRate.get());
    ASSERT_NE (label(), nullptr);
    // Without arrows the label takes the whole box less one pixel on each side, 98 x 18, and
    // centres its text.
    EXPECT_EQ (label()->getBounds(), juce::Rectangle<int> (1, 1, 98, 18));
    EXPECT_EQ (label()->getJustificationType(), juce::Justification::centred);
    // Detaches the box while the look still exists, so no component is left pointing at a look
    // that is about to be released.
    box.setLookAndFeel (nullptr);
}

TEST (ModMenuLooksTest, FlatMenuArrowsAndStepRateTab)
{
    kwtest::DefaultLook defaultLook;
    KwShared<KwMod2_CLAF_FlatMenu> flat;
    KwShared<KwMod2_CLAF_StepLfoFlatMenu> stepRate;
    juce::ComboBox box;
    box.setColour (juce::ComboBox::backgroundColourId, base);
    box.setColour (juce::ComboBox::outlineColourId, textOff);
    box.setColour (juce::ComboBox::arrowColourId, textOn);
    box.setLookAndFeel (&flat.get());
    auto ops = kwtest::record (box, 100, 20);
    // Enabled arrows have 0.6 of the colour's alpha and disabled ones 0.3, so the alpha in the
    // lookup also tells the two states apart. The expected corner is 81 + 0.3 x 19 = 86.7 across
    // and 0.25 x 20 = 5 down.
    const auto arrows = inColour (ops, textOn.withMultipliedAlpha (0.6f));
    ASSERT_EQ (arrows.size(), 1u);
    EXPECT_EQ (inkBounds (inColour (ops, textOff)), juce::Rectangle<float> (0, 0, 100, 20));
    // The framework's button area is right of the label: x 81 to 100.
    EXPECT_NEAR (arrows[0].bounds().getX(), 81 + 0.3f * 19, 1.0e-3f);
    EXPECT_NEAR (arrows[0].bounds().getY(), 0.25f * 20, 1.0e-3f);
    box.setEnabled (false);
    EXPECT_EQ (inColour (kwtest::record (box, 100, 20), textOn.withMultipliedAlpha (0.3f)).size(), 1u);

    box.setLookAndFeel (&stepRate.get());
    ops = kwtest::record (box, 100, 20);
    const auto tab = inColour (ops, textOff);
    ASSERT_EQ (tab.size(), 1u);
    expectRect (tab[0].bounds(), { 0, 0, 100, 20 });
    // The bounds still span the full 100 x 20, so the missing bottom right corner can only be seen
    // by testing points against the path.
    EXPECT_FALSE (tab[0].path.contains (99, 19)) << "the cut corner";
    EXPECT_TRUE (tab[0].path.contains (99, 1));
    EXPECT_TRUE (inColour (ops, textOn.withMultipliedAlpha (0.6f)).empty()) << "no arrows";
    // A box of no size leaves the shared shape intact for the next one.
    kwtest::record (box, 0, 0);
    // The shape was last fitted to 100 x 20 and then met a box of 0 x 0. Scaling it to nothing
    // could not be undone, and this drawing would then be empty or distorted.
    expectRect (inColour (kwtest::record (box, 50, 10), textOff)[0].bounds(), { 0, 0, 50, 10 });
    box.setLookAndFeel (nullptr);
}

// A real pop-up menu wearing the look, read back from its window.
TEST (ModMenuDesktopTest, PopupMenuItemsDrawThroughTheLook)
{
    KW_REQUIRE_DESKTOP();
    MenuLook m;
    // A window of the process holding the keyboard focus, as one the user clicked into:
    // menus close at once while the process has none.
    juce::Component host;
    host.setBounds (40, 40, 300, 300);
    kwtest::showFocusedOnDesktop (host, juce::ComponentPeer::windowHasTitleBar);
    juce::PopupMenu menu;
    menu.setLookAndFeel (&m.look.get());
    menu.addItem (1, "First", true, true);
    menu.addSeparator();
    menu.addItem (2, "Inactive", false, false);
    // The sub-menu stays closed in this test; it is there to give its parent item an arrow.
    juce::PopupMenu sub;
    sub.addItem (10, "Inner");
    menu.addSubMenu ("More", sub);
    // Shown inside the window, as the editor shows its menus.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&host).withParentComponent (&host)
                                                  .withStandardItemHeight (24).withMinimumWidth (160));
    // The menu opens asynchronously and, having a parent component, becomes a child of host
    // instead of a desktop window. It is therefore polled for among the children by the name
    // "menu".
    juce::Component* window = nullptr;
    kwtest::waitUntil ([&]
    {
        for (auto* c : host.getChildren())
            if (c->getName() == "menu")
                window = c;
        return window != nullptr;
    });
    ASSERT_NE (window, nullptr);
    kwtest::afterTimerRound (100);
    std::vector<juce::Rectangle<int>> items;
    // A std::function because the lambda calls itself. It gathers childless components with some
    // height, in child order, and converts their areas to window coordinates so they can index the
    // snapshot.
    std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (child->getNumChildComponents() == 0 && child->getHeight() > 0)
                items.push_back (window->getLocalArea (child, child->getLocalBounds()));
            collect (*child);
        }
    };
    collect (*window);
    // Three items and the separator. The fixed indices below depend on this count and on the order
    // in which the entries were added.
    ASSERT_EQ (items.size(), 4u);
    // Scale 1 keeps one image pixel per component unit, so the collected rectangles apply to the
    // image unchanged.
    const auto image = window->createComponentSnapshot (window->getLocalBounds(), true, 1.0f);
    kwtest::keep (image, "popup-menu");

    // The ticked first item shows its tick in the icon area; the separator a faint line mid-height.
    const auto first = items[0];
    // The same icon area as in the recorded drawing: 6 px in and 18 wide. A colour tolerance and a
    // low count are used because the tick's edges are blended with the background.
    EXPECT_GT (kwtest::countPixels (image, { first.getX() + 6, first.getY() + 1, 18, first.getHeight() - 2 }, textOn, 40), 5);
    const auto sep = items[1];
    const int lineY = sep.getY() + juce::roundToInt (0.5f * (float) sep.getHeight() - 0.5f);
    // A snapshot holds blended pixels, so the expected colour is the text colour at alpha 0x4c
    // laid over the background, with 3 levels allowed for rounding. Two rows lower the plain
    // background must be back.
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, sep.getCentreX(), lineY), base.overlaidWith (textOn.withAlpha ((juce::uint8) 0x4c)), 3));
    EXPECT_EQ (kwtest::pixel (image, sep.getCentreX(), lineY + 2), base);
    // The sub-menu item ends in its arrow.
    const auto more = items[3];
    EXPECT_GT (kwtest::countPixels (image, more.withTrimmedLeft (more.getWidth() - 20), textOn, 60), 3);
    // The menu is a child of host and uses the look in m, both local, so it is dismissed and given
    // time to close before they are destroyed.
    juce::PopupMenu::dismissAllActiveMenus();
    kwtest::afterTimerRound (50);
}
} // namespace
