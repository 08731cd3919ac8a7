// The shell in real windows: pop-up menus, the mouse under the info bar, and editors opened,
// resized and closed again and again, two at a time, as hosts and plug-in validators do.

#include "ShellTestKit.h"

#include <atomic>
#include <thread>

using namespace kwshell;
using Bar = KwMarlune2_MenuPanel;

namespace
{
// The default x suits a test with one window. The test with two editors passes 20 and 400 so that
// the windows start at different places.
void showOnDesktop (Editor& editor, int x = 40)
{
    editor.setTopLeftPosition (x, 40);
    kwtest::showFocusedOnDesktop (editor, juce::ComponentPeer::windowHasTitleBar);
}

// triggerClick() only posts its click, so the menu appears once messages have run and not inside
// the call. The result can be null, so callers check it before they send keys to it.
juce::Component* openMenuWith (Editor& editor, juce::Button& button)
{
    return kwtest::openMenuWindow (editor, [&] { button.triggerClick(); });
}

// Picks the menu's first item with the keyboard, as a user can.
void pickFirstItem (juce::Component& menuWindow)
{
    // A fresh menu has nothing highlighted: the down key moves to the first item that can be
    // picked and return picks it. The command runs through a later message, hence the wait before
    // a caller looks at its effect.
    menuWindow.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menuWindow.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    kwtest::afterTimerRound (150);
}

// Brings the pointer to the centre of a control and runs the editor's frames until the tooltip
// look-up has had its turn. The peer takes the point in the editor's coordinates, the desktop
// takes it in screen coordinates.
void moveMouse (Editor& editor, juce::Component& over, juce::MouseInputSource::InputSourceType type)
{
    const auto where = editor.getLocalPoint (&over, over.getLocalBounds().getCentre()).toFloat();
    // Only a mouse moves the desktop's pointer. With a pen it stays where the last mouse move left
    // it, and the pen's event alone reaches the editor.
    if (type == juce::MouseInputSource::InputSourceType::mouse)
        juce::Desktop::setMousePosition (editor.localPointToGlobal (where).roundToInt());
    editor.getPeer()->handleMouseEvent (type, where, {}, juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    kwtest::deliverPosted();
    // The look-up comes on one of any kLookUpFrames frames in a row.
    for (int i = 0; i < TooltipComponent::kLookUpFrames; ++i)
        editor.displayFrame();
}
} // namespace

TEST (EditorShellDesktopTest, MenuButtonOpensTheMainMenuAndItsItemsRunTheirCommands)
{
    KW_REQUIRE_DESKTOP();
    ShellRig rig;
    auto& editor = rig.open();
    showOnDesktop (editor);
    rig.set ("seq_velo", 0.9f);
    // Counted with the editor's window already open, so the one window more below is the menu.
    const int windows = juce::Desktop::getInstance().getNumComponents();

    auto& menuButton = rig.topBar().getMenuButton();
    auto* menu = openMenuWith (editor, menuButton);
    ASSERT_NE (menu, nullptr);
    ASSERT_EQ (juce::Desktop::getInstance().getNumComponents(), windows + 1);
    EXPECT_EQ (menuButton.getState(), juce::Button::buttonNormal);
    // The editor opens 1140 wide, and 1140 / 5 = 228.
    EXPECT_GE (menu->getWidth(), 228) << "a fifth of the editor's width at least";

    pickFirstItem (*menu);   // "Initialize All Param Values"
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windows);
    EXPECT_FLOAT_EQ (rig.value ("seq_velo"), 0.5f);
    EXPECT_EQ (rig.processor.presetNameValue.toString(), "init*");

    // Dismissed, the menu does nothing.
    rig.set ("seq_velo", 0.9f);
    // The value is at 0.9 again, away from the 0.5 that initialising gives, so a command run on
    // dismissal would show in the check below.
    ASSERT_NE (openMenuWith (editor, menuButton), nullptr);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    kwtest::afterTimerRound (150);
    EXPECT_FLOAT_EQ (rig.value ("seq_velo"), 0.9f);
}

TEST (EditorShellDesktopTest, PresetButtonOpensThePresetTreeAndLoadsThePick)
{
    KW_REQUIRE_DESKTOP();
    ShellRig rig;
    auto& editor = rig.open();
    showOnDesktop (editor);
    const auto folder = rig.home.documents ("Picks");
    // The two presets differ in this one value, 0.2 in alpha and 0.7 in beta, and 0.9 is set after
    // both are saved. Reading 0.2 at the end therefore means that alpha was loaded.
    rig.set ("seq_velo", 0.2f);
    ASSERT_TRUE (rig.model().savePresetAs (folder.getChildFile ("alpha")).wasOk());
    rig.set ("seq_velo", 0.7f);
    ASSERT_TRUE (rig.model().savePresetAs (folder.getChildFile ("beta")).wasOk());
    rig.set ("seq_velo", 0.9f);
    rig.model().getPresetLocationValue() = folder.getFullPathName();

    auto& presetButton = rig.topBar().getButton (Bar::presetName);
    auto* menu = openMenuWith (editor, presetButton);
    ASSERT_NE (menu, nullptr);
    EXPECT_EQ (presetButton.getState(), juce::Button::buttonNormal);
    EXPECT_EQ (rig.editor->getPresetList().size(), 2);
    pickFirstItem (*menu);
    EXPECT_EQ (rig.processor.currentPresetFile, folder.getChildFile ("alpha.zip").getFullPathName());
    EXPECT_FLOAT_EQ (rig.value ("seq_velo"), 0.2f);

    // No preset folder setting: no pop-up.
    rig.model().getPresetLocationValue() = juce::String();
    // The click brings no menu, and dismissAllActiveMenus() returns false when it finds none open.
    ShellRig::click (presetButton);
    kwtest::afterTimerRound (100);
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
}

TEST (EditorShellDesktopTest, InfoBarShowsTheTooltipUnderTheMouseOnly)
{
    KW_REQUIRE_DESKTOP();
    ShellRig rig;
    auto& editor = rig.open();
    showOnDesktop (editor);
    auto& text = rig.main().getInfoBar().getTooltipDisplay();
    auto& bar = rig.topBar();
    using Type = juce::MouseInputSource::InputSourceType;

    moveMouse (editor, bar.getSaveButton(), Type::mouse);
    EXPECT_EQ (text.getText(), "Overwrites the existing preset");
    moveMouse (editor, bar.getButton (Bar::bottomArea), Type::mouse);
    EXPECT_EQ (text.getText(), "Show/hide bottom panel");
    moveMouse (editor, bar.getProductLabel(), Type::mouse);
    EXPECT_EQ (text.getText(), "") << "a label without a tooltip empties the bar";

    // A pen over a control is no mouse: the bar stays empty.
    moveMouse (editor, bar.getButton (Bar::undo), Type::pen);
    // The label before has already emptied the bar, so this shows that the pen fills nothing in,
    // not that it clears a text.
    EXPECT_EQ (text.getText(), "");
}

// Open, resize, toggle and close, many times, two editors at once, while one processor plays.
TEST (EditorShellDesktopTest, OpenResizeCloseCyclesLeaveNothingBehind)
{
    KW_REQUIRE_DESKTOP();
    KwShared<KwCLAF_Base> lookProbe;
    KwShared<GuiColourPalette> paletteProbe;
    KwShared<KwCLAF_PresetButton2> buttonLookProbe;
    // The counts are taken before the first rig exists and compared after the last has gone. A
    // higher count at the end would mean that some editor still holds a shared look or palette.
    const int looks = lookProbe.getReferenceCount(), palettes = paletteProbe.getReferenceCount();
    const int buttonLooks = buttonLookProbe.getReferenceCount();
    const int windows = juce::Desktop::getInstance().getNumComponents();

    auto a = std::make_unique<ShellRig>();
    auto b = std::make_unique<ShellRig>();
    a->processor.prepareToPlay (48000.0, 512);
    std::atomic<bool> playing { true };
    // The thread reaches the processor through a, so a must keep its rig until the join; only b is
    // replaced on the way. The checks up to the join are EXPECTs: an ASSERT would return with the
    // thread still joinable, and std::thread's destructor then ends the program.
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        while (playing.load())
        {
            a->processor.processBlock (buffer, midi);
            midi.clear();
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    });

    for (int cycle = 0; cycle < 10; ++cycle)
    {
        auto& ea = a->open();
        auto& eb = b->open();
        showOnDesktop (ea, 20);
        showOnDesktop (eb, 400);
        // Half, double and then the base size, so each cycle leaves this loop at 1140 x 650 for
        // the steps below.
        for (auto size : { juce::Point<int> (570, 325), juce::Point<int> (2280, 1300), juce::Point<int> (1140, 650) })
        {
            ea.setSize (size.x, size.y);
            eb.setSize (size.x, size.y);
            kwtest::afterTimerRound (20);
        }
        ShellRig::click (a->topBar().getButton (Bar::bottomArea));
        // The items go up in steps of 10% from 50%, so cycle 0 asks for 50% and cycle 9 for 140%.
        eb.handleMainMenuCommand (KwMainMenuHandler::cmdResizeFirst + cycle);
        eb.handleMainMenuCommand (KwMainMenuHandler::cmdAbout);
        ShellRig::click (b->topBar().getSaveButton());   // leaves a call-out open
        eb.showMidiMapWindow();
        // The size is stored after a pause of 300 ms. Cycles 0, 3, 6 and 9 wait longer than that;
        // the others wait 30 ms and close the editors with the countdown normally still running.
        kwtest::afterTimerRound (cycle % 3 == 0 ? 350 : 30);   // sometimes the size is stored
        // The single click in each cycle flips the bottom area of a, and the next editor starts
        // from the state left behind: cycle 0 hides it (451 high), cycle 1 shows it again (650).
        EXPECT_EQ (ea.getHeight(), cycle % 2 == 0 ? 451 : 650);

        // Closed in either order; now and then a whole instance goes and comes back.
        if (cycle % 2 == 0)
        {
            a->close();
            b->close();
        }
        else
        {
            b->close();
            a->close();
        }
        if (cycle == 4)
            b = std::make_unique<ShellRig>();
        kwtest::afterTimerRound (20);
        // Editors, call-outs and overlays must all be gone after each cycle, not just at the end,
        // so a leak is reported with the cycle that made it.
        EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windows) << "cycle " << cycle;
    }

    // The order matters: the thread has to see the flag and be joined before a is reset, or it
    // could call processBlock() on a deleted processor.
    playing = false;
    audio.join();
    // Last made, first gone: each rig's home puts back the one before it.
    b.reset();
    a.reset();
    kwtest::afterTimerRound (50);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windows);
    EXPECT_EQ (lookProbe.getReferenceCount(), looks);
    EXPECT_EQ (paletteProbe.getReferenceCount(), palettes);
    EXPECT_EQ (buttonLookProbe.getReferenceCount(), buttonLooks);
}
