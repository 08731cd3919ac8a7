/*
 * Tests the MIDI CC panel: eight channels spread over two pages, each with a value knob, a target
 * menu, a range knob and a minimum knob. Parameters, stored trees and button clicks go in; menu
 * selection, the visible page and component bounds are read back. Page changes run through the
 * selector's buttons and its hidden-or-shown state in the page container, and part of that work
 * arrives in a later message, so the tests let the message loop run before checking it. Channel
 * and page indices count from 0, while the parameter names count channels from 1.
 */
#include "FxPanelTestKit.h"

#include "editor/midifx/KwMidiFX_CC.h"

namespace
{
struct MidiCcTest : ::testing::Test
{
    MidiCcTest() { rig.unit.attachMidiCcParameters(); }

    float value (const juce::String& id) { return rig.value (id.toRawUTF8()); }
    void set (const juce::String& id, float v) { rig.set (id.toRawUTF8(), v); }
    // triggerClick() only posts the click, so the message loop has to run before the page has
    // changed. The index counts from 0.
    void clickPage (int i)
    {
        rig.unit.pageSelector.pageButtons[(size_t) i].triggerClick();
        kwtest::afterTimerRound (40);
    }

    fxkit::UnitRig<KwMidiFX_CC> rig { { 0, 0, 280, 160 } };
};

TEST_F (MidiCcTest, TargetMenuPositionIsTheTargetValue)
{
    auto& menu = rig.unit.channel (0).targetMenu;
    const auto items = fxkit::menuItems (*menu.getRootMenu());
    // One item for no target, then eight groups made of a heading and 16 controllers: 1 + 8 * 17 =
    // 137 lines.
    ASSERT_EQ (items.size(), 1 + 8 * 17);
    EXPECT_EQ (items[0], "----------=1");
    EXPECT_EQ (items[1], "[CC 0 - 15]");
    // Controller n has item id n + 2, because id 0 means no selection in a ComboBox and id 1 is
    // the dashed item. The parameter is the id less 1, so CC 0 is stored as 1 and CC 127 as 128.
    EXPECT_EQ (items[2], "  CC 0=2");
    EXPECT_EQ (items[17], "  CC 15=17");
    EXPECT_EQ (items[18], "[CC 16 - 31]");
    EXPECT_EQ (items.strings.getLast(), "  CC 127=129");
    // Headings are not counted: 128 controllers and the dashed item make 129.
    EXPECT_EQ (menu.getNumItems(), 129);

    // Id 9 is CC 7 and gives the parameter 8, while id 1 gives 0.
    menu.setSelectedId (9, juce::sendNotificationSync);   // "CC 7", in the first sub-menu
    EXPECT_EQ (menu.getText(), "CC 7");
    EXPECT_EQ (value ("fx_ccctrl_target1"), 8.0f);
    menu.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (value ("fx_ccctrl_target1"), 0.0f);

    // The opposite direction: a parameter value v above 0 must show controller v - 1, so 75 shows
    // CC 74.
    const std::pair<float, const char*> fromHost[] = { { 128.0f, "CC 127" }, { 1.0f, "CC 0" }, { 75.0f, "CC 74" },
                                                       { 0.0f, "----------" } };
    for (const auto& [target, text] : fromHost)
    {
        set ("fx_ccctrl_target4", target);
        EXPECT_EQ (rig.unit.channel (3).targetMenu.getText(), text) << target;
    }
}

TEST_F (MidiCcTest, StoredTargetWithoutAnItemClearsTheSelection)
{
    auto& menu = rig.unit.channel (1).targetMenu;
    juce::ValueTree tree ("MidiFX_MidiCC");
    tree.setProperty ("fx_ccctrl_target2", 8, nullptr);
    rig.unit.refreshFromTree (tree);
    EXPECT_EQ (menu.getSelectedId(), 9);
    EXPECT_EQ (value ("fx_ccctrl_target2"), 8.0f);

    // The highest target with an item is 128, so 129 is the first value above the range and -3
    // lies below it.
    for (const int stored : { 200, 129, -3 })
    {
        set ("fx_ccctrl_target2", 0.0f);
        tree.setProperty ("fx_ccctrl_target2", stored, nullptr);
        rig.unit.refreshFromTree (tree);
        // Id 0 is an empty selection, which differs from id 1, the dashed item for no target.
        EXPECT_EQ (menu.getSelectedId(), 0) << stored;
        EXPECT_EQ (value ("fx_ccctrl_target2"), 0.0f) << stored;
    }

    // From a chosen controller, the cleared menu sends nothing: the parameter goes to 0.
    set ("fx_ccctrl_target2", 8.0f);
    tree.setProperty ("fx_ccctrl_target2", 200, nullptr);
    rig.unit.refreshFromTree (tree);
    EXPECT_EQ (value ("fx_ccctrl_target2"), 0.0f);
    // Either an empty selection or the dashed item is accepted here; both stand for no controller.
    EXPECT_LE (menu.getSelectedId(), 1);
}

TEST_F (MidiCcTest, PageTwoShowsChannelsFiveToEight)
{
    auto& selector = rig.unit.pageSelector;
    EXPECT_EQ (rig.unit.pageContainer.getCurrentTabIndex(), 0);
    // The second page carries on the numbering, so its knobs are named 5 to 8.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (rig.unit.pages[1].controls[(size_t) i].valueKnob.getMainKnob().getName(), juce::String (5 + i));
    // The string fixes the order of the ids as well as their names: depths stand before sources,
    // and the target comes last.
    EXPECT_EQ (rig.unit.pages[1].controls[3].parameterIds.joinIntoString (" "),
               "fx_ccctrl_val8 fx_ccctrl_val8_moddep1 fx_ccctrl_val8_moddep2 fx_ccctrl_val8_modsrc1 "
               "fx_ccctrl_val8_modsrc2 fx_ccctrl_val8max fx_ccctrl_val8min fx_ccctrl_target8");

    clickPage (1);
    EXPECT_EQ (rig.unit.pageContainer.getCurrentTabIndex(), 1);
    EXPECT_TRUE (rig.unit.pages[1].isVisible());
    EXPECT_FALSE (rig.unit.pages[0].isVisible());
    // The slider holds the page index counted from 0, the same number as the container's tab
    // index.
    EXPECT_EQ (selector.pageSlider.getValue(), 1.0);
    EXPECT_TRUE (selector.pageButtons[1].getToggleState());
    EXPECT_FALSE (selector.pageButtons[0].getToggleState());

    // The parameters of page 2 reach channel 5.
    set ("fx_ccctrl_val5", 0.6f);
    EXPECT_FLOAT_EQ ((float) rig.unit.pages[1].controls[0].valueKnob.getMainKnob().getValue(), 0.6f);

    // Clicking the button of the page already shown must leave it on; a plain toggle would switch
    // it off.
    clickPage (1);
    EXPECT_EQ (rig.unit.pageContainer.getCurrentTabIndex(), 1);
    EXPECT_EQ (selector.pageSlider.getValue(), 1.0);
    EXPECT_TRUE (selector.pageButtons[1].getToggleState());

    clickPage (0);
    EXPECT_EQ (rig.unit.pageContainer.getCurrentTabIndex(), 0);
    EXPECT_EQ (selector.pageSlider.getValue(), 0.0);
}

TEST_F (MidiCcTest, PageSliderTurnsTheButtonOnLaterAndOnlyForARealPage)
{
    auto& selector = rig.unit.pageSelector;
    // The synchronous notification reaches the selector at once, but the button follows in a later
    // message, hence the check on each side of the wait.
    selector.pageSlider.setValue (1.0, juce::sendNotificationSync);
    EXPECT_FALSE (selector.pageButtons[1].getToggleState()) << "one message later";
    kwtest::afterTimerRound (40);
    EXPECT_TRUE (selector.pageButtons[1].getToggleState());
    EXPECT_EQ (selector.shownPage, 1);
    EXPECT_EQ (rig.unit.pageContainer.getCurrentTabIndex(), 0) << "the container is not switched here";

    // Only 0 and 1 are pages. With 3 the selector keeps page 1 and its button as they were.
    selector.pageSlider.setValue (3.0, juce::sendNotificationSync);
    kwtest::afterTimerRound (40);
    EXPECT_EQ (selector.shownPage, 1);
    EXPECT_TRUE (selector.pageButtons[1].getToggleState());

    // A button whose text names no page shows the first page and stores nothing.
    clickPage (1);
    selector.pageButtons[0].setButtonText ("x");
    selector.pageButtons[0].setToggleState (true, juce::dontSendNotification);
    // The button's state was set without a notification, so the selection runs through this direct
    // call alone.
    selector.selectPageFromButton (selector.pageButtons[0]);
    EXPECT_EQ (rig.unit.pageContainer.getCurrentTabIndex(), 0);
    EXPECT_EQ (selector.shownPage, 1);
}

TEST_F (MidiCcTest, ResetShowsPageOneWithEveryChannelCleared)
{
    // The reset starts from page 2 with each value moved off its default, so an omitted channel or
    // parameter shows up below.
    clickPage (1);
    for (int n = 1; n <= 8; ++n)
    {
        const juce::String v ("fx_ccctrl_val" + juce::String (n));
        set ("fx_ccctrl_target" + juce::String (n), (float) (n * 10));
        set (v, 0.5f);
        set (v + "_modsrc1", 2.0f);
        set (v + "_moddep1", 0.3f);
        set (v + "_modsrc2", 12.0f);
        set (v + "_moddep2", -0.9f);
        set (v + "max", 0.4f);
        set (v + "min", 0.6f);
    }
    set ("fx_ccctrl_onoff", 0.0f);

    rig.unit.resetToDefaults();
    // The page button is turned on by a later message, so its state is read only after the loop
    // has run.
    kwtest::afterTimerRound (40);
    EXPECT_EQ (rig.unit.pageContainer.getCurrentTabIndex(), 0);
    EXPECT_TRUE (rig.unit.pageSelector.pageButtons[0].getToggleState());
    EXPECT_EQ (value ("fx_ccctrl_onoff"), 1.0f);
    for (int n = 1; n <= 8; ++n)
    {
        const juce::String v ("fx_ccctrl_val" + juce::String (n));
        EXPECT_EQ (value ("fx_ccctrl_target" + juce::String (n)), 0.0f) << n;
        EXPECT_EQ (rig.unit.channel (n - 1).targetMenu.getText(), "----------") << n;
        for (const char* part : { "", "_modsrc1", "_moddep1", "_modsrc2", "_moddep2", "min" })
            EXPECT_EQ (value (v + part), 0.0f) << v << part;
        EXPECT_EQ (value (v + "max"), 1.0f) << n;
    }
}

TEST_F (MidiCcTest, TreeRestoresEachChannelSourceBeforeDepth)
{
    // Channel 3 is not in the tree, so its 0.3 must survive the refresh.
    set ("fx_ccctrl_val3max", 0.3f);
    juce::ValueTree tree ("MidiFX_MidiCC");
    tree.setProperty ("fx_ccctrl_val6", 0.9, nullptr);
    // The depth is put into the tree ahead of its source on purpose: the restore has to apply the
    // source first whatever the order of the properties, since a depth without a source is not
    // taken.
    tree.setProperty ("fx_ccctrl_val6_moddep1", -0.5, nullptr);
    tree.setProperty ("fx_ccctrl_val6_modsrc1", 7, nullptr);
    tree.setProperty ("fx_ccctrl_val6_moddep2", 0.8, nullptr);   // no source: not taken
    tree.setProperty ("fx_ccctrl_val6min", 0.2, nullptr);
    tree.setProperty ("fx_ccctrl_val6max", 0.7, nullptr);
    // Target 65 is controller 64, because 0 is kept for no target.
    tree.setProperty ("fx_ccctrl_target6", 65, nullptr);
    tree.setProperty ("minimized", "1", nullptr);
    rig.unit.refreshFromTree (tree);

    EXPECT_FLOAT_EQ (value ("fx_ccctrl_val6"), 0.9f);
    EXPECT_EQ (value ("fx_ccctrl_val6_modsrc1"), 7.0f);
    EXPECT_FLOAT_EQ (value ("fx_ccctrl_val6_moddep1"), -0.5f);
    EXPECT_EQ (value ("fx_ccctrl_val6_moddep2"), 0.0f);
    EXPECT_FLOAT_EQ (value ("fx_ccctrl_val6min"), 0.2f);
    EXPECT_FLOAT_EQ (value ("fx_ccctrl_val6max"), 0.7f);
    EXPECT_EQ (rig.unit.channel (5).targetMenu.getText(), "CC 64");
    EXPECT_FLOAT_EQ (value ("fx_ccctrl_val3max"), 0.3f) << "missing from the tree";
    EXPECT_TRUE (rig.unit.isMinimised());
    EXPECT_EQ (rig.unit.pageContainer.getCurrentTabIndex(), 0) << "the page is not restored";
}

TEST_F (MidiCcTest, LayoutOfPanelPageAndChannel)
{
    // The content area is set by hand and the layout called directly, so the numbers below do not
    // depend on the width of the header strip.
    rig.unit.contentArea = { 30, 0, 250, 160 };
    rig.unit.layoutCcPanel();
    // A depth of 0 leaves no room for the container's own tab bar; the page selector above it does
    // that job.
    EXPECT_EQ (rig.unit.pageContainer.getTabBarDepth(), 0);
    EXPECT_EQ (rig.unit.pageContainer.getBounds(), juce::Rectangle<int> (32, 21, 246, 132));
    // The selector's 200 pixels are centred in the 250 of the content: 30 + 25 = 55.
    EXPECT_EQ (rig.unit.pageSelector.getBounds(), juce::Rectangle<int> (55, 2, 200, 16));
    EXPECT_EQ (rig.unit.pageSelector.pageButtons[0].getBounds(), juce::Rectangle<int> (3, 1, 97, 14));
    EXPECT_EQ (rig.unit.pageSelector.pageButtons[1].getBounds(), juce::Rectangle<int> (100, 1, 97, 14));

    auto& page = rig.unit.pages[0];
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 0, 246, 132));
    // Channels are 55 wide with gaps of 5, so each starts 60 after the last; the fourth ends at
    // 240 of 246.
    const int xs[] = { 5, 65, 125, 185 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (page.controls[(size_t) i].getBounds(), juce::Rectangle<int> (xs[i], 1, 55, 130)) << i;

    auto& ch = page.controls[0];
    EXPECT_EQ (ch.valueKnob.getBounds(), juce::Rectangle<int> (0, 0, 55, 74));
    EXPECT_EQ (ch.targetMenu.getBounds(), juce::Rectangle<int> (0, 75, 55, 17));
    EXPECT_EQ (ch.rangeKnob.getBounds(), juce::Rectangle<int> (0, 95, 55, 16));
    EXPECT_EQ (ch.minKnob.getBounds(), juce::Rectangle<int> (0, 114, 55, 16));

    auto image = kwtest::render (rig.unit);
    kwtest::keep (image, "fx_midicc_280x160");
    EXPECT_EQ (kwtest::pixel (image, 33, 60), fxkit::entry111) << "page left of its first channel";
    // The point is written as page origin, channel origin and offset within the channel. Row 93
    // lies between the menu's end at 92 and the range knob's start at 95.
    EXPECT_EQ (kwtest::pixel (image, 32 + 5 + 27, 21 + 1 + 93), fxkit::entry112) << "between the menu and Rng";

    // Minimised, the unit lays out nothing of its own.
    rig.unit.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    rig.unit.contentArea = { 30, 0, 100, 100 };
    rig.unit.layoutCcPanel();
    // The new content area is ignored while minimised, so the bounds are those of the first
    // layout.
    EXPECT_EQ (rig.unit.pageContainer.getBounds(), juce::Rectangle<int> (32, 21, 246, 132));
}

TEST_F (MidiCcTest, PowerOffDisablesThePagesAndTheirButtons)
{
    set ("fx_ccctrl_onoff", 0.0f);
    EXPECT_FALSE (rig.unit.pageSelector.isEnabled());
    // Channel index 6 is on the page that is not showing, so power has to reach both pages.
    EXPECT_FALSE (rig.unit.channel (6).targetMenu.isEnabled());
    EXPECT_FALSE (rig.unit.channel (0).valueKnob.isEnabled());
    set ("fx_ccctrl_onoff", 1.0f);
    EXPECT_TRUE (rig.unit.pageSelector.isEnabled());
    EXPECT_TRUE (rig.unit.channel (6).targetMenu.isEnabled());
}
} // namespace
