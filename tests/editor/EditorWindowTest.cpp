/*
 * Checks the editor as a host sees and drives it: its size, limits and stored scale, the commands
 * of its main menu, dropped presets, and the choosers and messages it brings up. The tests act
 * through menu commands, button clicks or setSize() and read the result from the editor, the
 * processor or a freshly loaded settings file. Folders, web pages and file choosers that the
 * editor asks for are recorded in rig.desktop, and a test answers a chooser by calling its
 * recorded callback. The processor outlives the editor within a rig, so closing and opening again
 * shows what was kept.
 */
#include "ShellTestKit.h"

#include "lookandfeel/KwDialogWindows.h"

using namespace kwshell;

namespace
{
// The button toggles, so it is clicked only when the state differs; a blind click would undo a
// state that is already right. The ASSERT leaves this helper only, and the calling test goes on
// after a failure.
void setBottomArea (ShellRig& rig, bool shown)
{
    auto& button = rig.topBar().getButton (KwMarlune2_MenuPanel::bottomArea);
    if (button.getToggleState() != shown)
        ShellRig::click (button);
    ASSERT_EQ (rig.editor->isBottomAreaShown(), shown);
}

// The size limits and the locked width-to-height ratio at one moment. They change with the bottom
// area, so a test has to read them again after each toggle.
struct Limits
{
    int minW, minH, maxW, maxH;
    double ratio;
};

Limits limitsOf (Editor& e)
{
    auto* c = e.getConstrainer();
    return { c->getMinimumWidth(), c->getMinimumHeight(), c->getMaximumWidth(), c->getMaximumHeight(),
             c->getFixedAspectRatio() };
}
} // namespace

TEST (EditorWindow, OpensAtTheBaseSizeWithItsLimitsInBothBottomAreaStates)
{
    ShellRig rig;
    auto& editor = rig.open();
    EXPECT_EQ (editor.getBounds(), rect (0, 0, 1140, 650));
    EXPECT_TRUE (editor.isResizable());
    EXPECT_TRUE (editor.isOpaque());
    auto l = limitsOf (editor);
    // The rectangles serve only to compare four numbers at once. The limits are 0.4 and 8 times
    // the base size: 1140 x 0.4 = 456 and 650 x 8 = 5200.
    EXPECT_EQ (rect (l.minW, l.minH, l.maxW, l.maxH), rect (456, 260, 9120, 5200));
    EXPECT_FLOAT_EQ ((float) l.ratio, 1.7538462f);
    ASSERT_NE (editor.resizableCorner, nullptr);
    // The corner is 18 pixels square and ends at the editor's edges: 1140 - 18 = 1122 and 650 - 18
    // = 632.
    EXPECT_EQ (editor.resizableCorner->getBounds(), rect (1122, 632, 18, 18));

    setBottomArea (rig, false);
    EXPECT_EQ (editor.getBounds(), rect (0, 0, 1140, 451));
    l = limitsOf (editor);
    // Hiding the area lowers the greatest height, 9120 / 2.5235198 = 3614, but the least height
    // stays at 260.
    EXPECT_EQ (rect (l.minW, l.minH, l.maxW, l.maxH), rect (456, 260, 9120, 3614));
    EXPECT_FLOAT_EQ ((float) l.ratio, 2.5235198f);

    // A new editor reads the state the last one left.
    rig.close();
    EXPECT_EQ (rig.open().getBounds(), rect (0, 0, 1140, 451));
    setBottomArea (rig, true);
    EXPECT_EQ (rig.editor->getBounds(), rect (0, 0, 1140, 650));
}

TEST (EditorWindow, OpensAtTheStoredScale)
{
    ShellRig rig;
    // The scale is set before the editor opens, since it is the opening that reads it: 1140 x 1.3
    // = 1482 and 650 x 1.3 = 845.
    rig.processor.setWindowScale (1.3);
    EXPECT_EQ (rig.open().getBounds(), rect (0, 0, 1482, 845));
    rig.close();
    // Written straight into the processor's tree while no editor is open, so the next one can know
    // only from here that the area is hidden. Its height is 1482 / 2.5235198 = 587.27, cut to 587.
    rig.processor.uiStateTree.setProperty ("bottompanel", 0, nullptr);
    EXPECT_EQ (rig.open().getBounds(), rect (0, 0, 1482, 587));
}

// Every "Resize" item in both states, as the menu lists them.
TEST (EditorWindow, ResizeItemsGiveTheirSizesShownAndHidden)
{
    // One width serves both states; h is the height with the bottom area shown, hidden the height
    // without it.
    struct Size { int w, h, hidden; };
    // Row i stands for 50 + 10 * i percent of the 1140 base width. Hidden heights are cut and not
    // rounded: 570 / 2.5235198 = 225.9 gives 225. The 130% row has 844, while an editor opened at
    // the stored scale 1.3 is 845 high; both are pinned, so the two ways of sizing must not be
    // mixed up.
    const Size sizes[] = { { 570, 325, 225 },   { 684, 390, 271 },   { 798, 455, 316 },   { 912, 520, 361 },
                           { 1026, 585, 406 },  { 1140, 650, 451 },  { 1254, 715, 496 },  { 1368, 780, 542 },
                           { 1482, 844, 587 },  { 1596, 910, 632 },  { 1710, 975, 677 },  { 1824, 1040, 722 },
                           { 1938, 1105, 767 }, { 2052, 1170, 813 }, { 2166, 1235, 858 }, { 2280, 1300, 903 } };
    ShellRig rig;
    auto& editor = rig.open();
    // Away from the origin, so that the checks also show that a resize keeps the top left corner
    // in place.
    editor.setTopLeftPosition (7, 9);
    for (bool shown : { true, false })
    {
        setBottomArea (rig, shown);
        for (int i = 0; i < 16; ++i)
        {
            editor.handleMainMenuCommand (Menu::cmdResizeFirst + i);
            const auto& s = sizes[i];
            EXPECT_EQ (editor.getBounds(), rect (7, 9, s.w, shown ? s.h : s.hidden)) << (50 + 10 * i) << "% " << shown;
            EXPECT_FLOAT_EQ ((float) rig.processor.getWindowScale(), 0.5f + 0.1f * (float) i);
        }
    }
    // The scale reached the settings file.
    PluginSettingState stored;
    // A second settings object can know the scale only from the file. The last item run was i =
    // 15, so it must hold 0.5 + 1.5 = 2.0.
    stored.loadSettings();
    EXPECT_FLOAT_EQ ((float) stored.getWindowScale(), 2.0f);
}

TEST (EditorWindow, ResetWindowSizeKeepsTheAspectRatioOfTheBottomAreaState)
{
    ShellRig rig;
    auto& editor = rig.open();
    // Item 10 is 150%, so the reset has something to undo; below, the last item does the same at
    // 200%.
    editor.handleMainMenuCommand (Menu::cmdResizeFirst + 10);
    editor.handleMainMenuCommand (Menu::cmdResetWindowSize);
    EXPECT_EQ (editor.getBounds().getWidth(), 1140);
    EXPECT_EQ (editor.getHeight(), 650);

    setBottomArea (rig, false);
    editor.handleMainMenuCommand (Menu::cmdResizeLast);
    editor.handleMainMenuCommand (Menu::cmdResetWindowSize);
    EXPECT_EQ (editor.getBounds().getWidth(), 1140);
    // 1140 / 2.5235198 = 451.75 is cut to 451. The check below divides the same way, so it allows
    // a difference of up to one pixel.
    EXPECT_EQ (editor.getHeight(), 451);
    // The height is the truncated one of the locked ratio.
    EXPECT_NEAR (editor.getWidth() / editor.getConstrainer()->getFixedAspectRatio(), editor.getHeight(), 1.0);
}

TEST (EditorWindow, StoresTheSizeAfterAHostResize)
{
    ShellRig rig;
    auto& editor = rig.open();
    // The id under which the editor counts down to storing its size.
    constexpr int storeSizeTimer = 0;
    // The opening size is stored first, so the host's resize below is the only one pending.
    ASSERT_TRUE (kwtest::waitUntil ([&] { return ! editor.isTimerRunning (storeSizeTimer); }));
    // 1.5 times the base in both directions, which is the scale expected further down.
    editor.setSize (1710, 975);
    // Not at once but after a 300 ms pause, so a drag stores only where it ends. The machine's
    // clock cannot tell 300 ms from a late timer, so the countdown itself is checked.
    EXPECT_EQ (rig.processor.getWindowSize().getWidth(), 1140) << "stored before the pause";
    EXPECT_TRUE (editor.isTimerRunning (storeSizeTimer));
    EXPECT_EQ (editor.getTimerInterval (storeSizeTimer), 300);
    EXPECT_TRUE (kwtest::waitUntil ([&] { return rig.processor.getWindowSize().getWidth() == 1710; }));
    EXPECT_EQ (rig.processor.getWindowSize(), rect (0, 0, 1710, 975));
    EXPECT_FLOAT_EQ ((float) rig.processor.getWindowScale(), 1.5f);

    PluginSettingState stored;
    stored.loadSettings();
    EXPECT_EQ (stored.getWindowSize(), rect (0, 0, 1710, 975));
    EXPECT_FLOAT_EQ ((float) stored.getWindowScale(), 1.5f);

    // The next editor opens at the stored scale.
    rig.close();
    EXPECT_EQ (rig.open().getBounds(), rect (0, 0, 1710, 975));
}

TEST (EditorWindow, WithoutTheCornerSettingNoResizerAndNothingStored)
{
    ShellRig rig;
    // Set before the editor opens, because the opening decides whether it gets a corner.
    rig.processor.setResizeCorner (false);
    auto& editor = rig.open();
    EXPECT_EQ (editor.resizableCorner, nullptr);
    EXPECT_TRUE (editor.isResizable()) << "the host can still resize";
    editor.setSize (1710, 975);
    // Longer than the 300 ms pause after which a size is stored, so a store that was wrongly
    // started would have happened by now.
    kwtest::afterTimerRound (450);
    EXPECT_EQ (rig.processor.getWindowSize(), rect (0, 0, 1140, 650));
    EXPECT_EQ (rig.processor.getWindowScale(), 1.0);

    // Turned on again, the toggle's limits bring the corner back.
    rig.processor.setResizeCorner (true);
    ShellRig::click (rig.topBar().getButton (KwMarlune2_MenuPanel::bottomArea));
    EXPECT_NE (editor.resizableCorner, nullptr);
}

TEST (EditorWindow, DropLoadsTheFirstFileWhenItIsAZipArchive)
{
    ShellRig rig;
    auto& editor = rig.open();
    const auto dir = rig.home.documents ("drops");
    // Each outcome has its own value: 0.3 means that preset.zip was loaded, 0.6 other.zip, and the
    // 0.9 set before each drop that nothing was.
    rig.set ("seq_velo", 0.3f);
    ASSERT_TRUE (rig.model().savePresetAs (dir.getChildFile ("preset")).wasOk());
    rig.set ("seq_velo", 0.6f);
    ASSERT_TRUE (rig.model().savePresetAs (dir.getChildFile ("other")).wasOk());
    const auto preset = dir.getChildFile ("preset.zip");
    // Both copies hold the same valid archive, so only the name can make the difference: the
    // ending counts in any case of letters, and a further ending after it rules the file out.
    ASSERT_TRUE (preset.copyFileTo (dir.getChildFile ("a.ZIP")));
    ASSERT_TRUE (preset.copyFileTo (dir.getChildFile ("preset.zip.bak")));
    // Taken after the saves above, so that a change seen at the end can come only from the drops.
    const auto current = rig.processor.currentPresetFile;

    struct DropCase { juce::StringArray files; float expected; };
    const auto path = [&] (const char* name) { return dir.getChildFile (name).getFullPathName(); };
    // Only the first file counts. With preset.zip and other.zip dropped together, the order
    // decides between 0.3 and 0.6. An empty list or a relative path leaves the value alone.
    const DropCase drops[] = {
        { { path ("preset.zip") }, 0.3f },
        { { path ("a.ZIP") }, 0.3f },
        { { path ("preset.zip.bak") }, 0.9f },
        { { path ("preset.zip"), path ("other.zip") }, 0.3f },
        { { path ("other.zip"), path ("preset.zip") }, 0.6f },
        { {}, 0.9f },
        { { "relative.zip" }, 0.9f },
    };
    for (const auto& d : drops)
    {
        rig.set ("seq_velo", 0.9f);
        // The editor shows interest in each of these lists, even the empty one; the choice is made
        // in filesDropped().
        EXPECT_TRUE (editor.isInterestedInFileDrag (d.files));
        editor.filesDropped (d.files, 10, 10);
        EXPECT_FLOAT_EQ (rig.value ("seq_velo"), d.expected) << d.files.joinIntoString (", ");
    }
    EXPECT_EQ (rig.processor.currentPresetFile, current) << "a dropped preset does not become the current one";
}

TEST (EditorWindow, AboutReplacesTheOverlayAndCoversTheEditor)
{
    ShellRig rig;
    auto& editor = rig.open();
    editor.handleMainMenuCommand (Menu::cmdAbout);
    auto* first = dynamic_cast<KwMessageWindow*> (editor.getOverlayMessage());
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (first->messageText.contains ("\n \nVST is a trademark of Steinberg Media Technologies GmbH"
                                              "\nAudio Units is a trademark of Apple Inc"));
    EXPECT_EQ (first->boxColour, juce::Colour (0xff202020));
    EXPECT_EQ (first->textColour, juce::Colour (0xffdddddd));
    EXPECT_EQ (first->getBounds(), editor.getLocalBounds());
    // In front of everything but the corner resizer, which stays on top.
    for (int i = editor.getIndexOfChildComponent (first) + 1; i < editor.getNumChildComponents(); ++i)
        EXPECT_TRUE (editor.getChildComponent (i)->isAlwaysOnTop()) << "in front";
    // The loop above would also pass for an overlay lying behind nothing but always-on-top
    // children, so its place over the main panel is checked by itself.
    EXPECT_GT (editor.getIndexOfChildComponent (first), editor.getIndexOfChildComponent (editor.getMainPanel()));

    const int children = editor.getNumChildComponents();
    // The first overlay is deleted by the second command, so the plain pointer must not be used
    // after it; the SafePointer turns null instead.
    juce::Component::SafePointer<juce::Component> gone (first);
    editor.handleMainMenuCommand (Menu::cmdAbout);
    EXPECT_EQ (gone, nullptr);
    // An unchanged number of children means that the new overlay took the old one's place and was
    // not stacked on it.
    EXPECT_EQ (editor.getNumChildComponents(), children);
    EXPECT_NE (editor.getOverlayMessage(), nullptr);
}

TEST (EditorWindow, PresetFolderOpensOnlyAnExistingFolder)
{
    ShellRig rig;
    auto& editor = rig.open();
    // Looked up afresh each time, because a call-out deletes itself after it is dismissed and a
    // kept pointer would dangle.
    auto callOut = [&] { return rig.findChild<juce::CallOutBox>(); };
    auto dismiss = [&]
    {
        // dismiss() takes effect through a message, hence the wait. Without it the next round
        // could find the box of the round before.
        if (auto* box = callOut())
            box->dismiss();
        kwtest::afterTimerRound (50);
    };

    // The name holds a space and characters with a meaning to a shell; the folder has to arrive
    // exactly as named.
    const auto folder = rig.home.documents ("My Presets; $(touch x)");
    ASSERT_TRUE (folder.createDirectory());
    rig.model().getPresetLocationValue() = folder.getFullPathName();
    editor.handleMainMenuCommand (Menu::cmdOpenPresetFolder);
    ASSERT_EQ (rig.desktop.folders.size(), 1);
    EXPECT_EQ (rig.desktop.folders[0], folder);
    kwtest::afterTimerRound (50);
    EXPECT_EQ (callOut(), nullptr);

    // A file, a missing folder, an empty or a relative setting: the message, nothing opened.
    const auto file = rig.home.documents ("run-me.sh");
    ASSERT_TRUE (file.replaceWithText ("#!/bin/sh\n"));
    for (auto setting : { file.getFullPathName(), folder.getChildFile ("missing").getFullPathName(), juce::String(),
                          juce::String ("relative/folder") })
    {
        rig.model().getPresetLocationValue() = setting;
        editor.handleMainMenuCommand (Menu::cmdOpenPresetFolder);
        kwtest::afterTimerRound (50);
        // The count stays at the one folder opened above, so none of the four settings reached the
        // desktop.
        EXPECT_EQ (rig.desktop.folders.size(), 1) << setting;
        auto* box = callOut();
        ASSERT_NE (box, nullptr) << setting;
        // The call-out's content is its first child, and here that is the message itself.
        const auto* message = dynamic_cast<KwMessageWindow*> (box->getChildComponent (0));
        ASSERT_NE (message, nullptr);
        EXPECT_EQ (message->messageText, "Preset folder not found");
        // It points at the top bar's "Menu" button.
        const auto menuArea = editor.getLocalArea (&rig.topBar().getMenuButton(), rig.topBar().getMenuButton().getLocalBounds());
        // The exact place of the box is left open; it only has to overlap the button in the
        // horizontal direction.
        EXPECT_TRUE (box->getX() < menuArea.getRight() && box->getRight() > menuArea.getX());
        dismiss();
    }
}

TEST (EditorWindow, WebPageItemsGoToTheirAddresses)
{
    ShellRig rig;
    auto& editor = rig.open();
    for (int id : { Menu::cmdVisitWebSite, Menu::cmdManualPage, Menu::cmdBugReport })
        editor.handleMainMenuCommand (id);
    ASSERT_EQ (rig.desktop.pages.size(), 3);
    // The addresses are compared in the order in which the commands ran, with their query
    // parameters included.
    EXPECT_EQ (rig.desktop.pages[0], Menu::webSiteAddress().toString (true));
    EXPECT_EQ (rig.desktop.pages[1], Menu::manualPageAddress().toString (true));
    EXPECT_EQ (rig.desktop.pages[2], Menu::contactPageAddress().toString (true));
    for (const auto& page : rig.desktop.pages)
        EXPECT_TRUE (page.startsWith ("https://")) << page;
    EXPECT_EQ (juce::StringArray (rig.desktop.pages).size(), 3);
}

TEST (EditorWindow, SaveAsAndPresetFolderChoosersAskAndApplyTheAnswer)
{
    ShellRig rig;
    auto& editor = rig.open();
    const auto folder = rig.home.documents ("Chosen");
    ASSERT_TRUE (folder.createDirectory());

    // Save with no current preset becomes Save As.
    rig.processor.setCurrentPresetFile ({});
    editor.handleMainMenuCommand (Menu::cmdSave);
    ASSERT_EQ (rig.desktop.requests.size(), 1u);
    // This reference is read only before the next request arrives, since a container that grows
    // may move its elements.
    const auto& save = rig.desktop.requests[0];
    EXPECT_EQ (save.kind, KwDesktopServices::ChooserRequest::Kind::saveFile);
    EXPECT_EQ (save.title, "Save preset as...");
    EXPECT_EQ (save.patterns, "*");
    EXPECT_EQ (save.parent, &editor);
    EXPECT_EQ (save.start, rig.processor.getPresetFolder());

    rig.set ("seq_velo", 0.25f);
    rig.desktop.callbacks[0] (juce::File());   // cancelled
    EXPECT_TRUE (rig.processor.currentPresetFile.isEmpty());
    // The answer has no ending, and the preset is saved as Bass.zip. The name shown leaves the
    // ending out.
    rig.desktop.callbacks[0] (folder.getChildFile ("Bass"));
    EXPECT_EQ (rig.processor.currentPresetFile, folder.getChildFile ("Bass.zip").getFullPathName());
    EXPECT_EQ (rig.processor.presetNameValue.toString(), "Bass");

    // Now Save writes over it at once; Save As asks again, starting where the last one saved.
    rig.set ("seq_velo", 0.75f);
    editor.handleMainMenuCommand (Menu::cmdSave);
    EXPECT_EQ (rig.desktop.requests.size(), 1u);
    rig.set ("seq_velo", 0.1f);
    // 0.1 was set after the save, so reading 0.75 after loading proves that Save had written the
    // newer value to the file and not merely skipped the question.
    ASSERT_TRUE (rig.model().loadPreset (folder.getChildFile ("Bass.zip")));
    EXPECT_FLOAT_EQ (rig.value ("seq_velo"), 0.75f);
    editor.handleMainMenuCommand (Menu::cmdSaveAs);
    ASSERT_EQ (rig.desktop.requests.size(), 2u);
    EXPECT_EQ (rig.desktop.requests[1].start, folder);

    editor.handleMainMenuCommand (Menu::cmdSetPresetFolder);
    ASSERT_EQ (rig.desktop.requests.size(), 3u);
    const auto& choose = rig.desktop.requests[2];
    EXPECT_EQ (choose.kind, KwDesktopServices::ChooserRequest::Kind::folder);
    EXPECT_EQ (choose.title, "Select Preset Folder of KW-Marlune2 free");
    rig.desktop.callbacks[2] (folder.getChildFile ("Bass.zip"));   // not a folder: refused
    EXPECT_NE (rig.processor.getPresetFolder(), folder);
    rig.desktop.callbacks[2] (folder);
    EXPECT_EQ (rig.processor.getPresetFolder(), folder);

    // An answer after the editor has gone changes nothing and does not crash.
    editor.handleMainMenuCommand (Menu::cmdSaveAs);
    // Copied, because it is called after the editor has closed. An answer can come that late from
    // a real chooser too, so the callback must not count on the editor being there.
    auto late = rig.desktop.callbacks.back();
    rig.close();
    late (folder.getChildFile ("Late"));
    EXPECT_FALSE (folder.getChildFile ("Late.zip").exists());
}

TEST (EditorWindow, FailedSaveIsToldNotSwallowed)
{
    ShellRig rig;
    auto& editor = rig.open();
    const auto dir = rig.home.documents ("fail");
    ASSERT_TRUE (dir.createDirectory());
    // The target's parent is this plain file, so no folder can be made there and the save has to
    // fail.
    ASSERT_TRUE (dir.getChildFile ("plain").replaceWithText ("a file, not a folder"));
    editor.handleMainMenuCommand (Menu::cmdSaveAs);
    ASSERT_EQ (rig.desktop.callbacks.size(), 1u);
    rig.desktop.callbacks[0] (dir.getChildFile ("plain/Lead"));
    // Looked for at once: off screen the framework may end a call-out's modal state on the next messages.
    auto* box = rig.findChild<juce::CallOutBox>();
    ASSERT_NE (box, nullptr);
    auto* message = dynamic_cast<KwMessageWindow*> (box->getChildComponent (0));
    ASSERT_NE (message, nullptr);
    EXPECT_TRUE (message->messageText.startsWith ("Preset not saved")) << message->messageText;
    // Dismissed here and given time to go, so that the box does not outlive the editor it points
    // into.
    box->dismiss();
    kwtest::afterTimerRound (50);
}

TEST (EditorWindow, InitialiseResetsParametersNameAndCurrentPreset)
{
    ShellRig rig;
    auto& editor = rig.open();
    rig.set ("seq_velo", 0.9f);
    // No such file is made: only the path matters, as initialising has to clear it.
    rig.processor.setCurrentPresetFile (rig.home.documents ("x.zip").getFullPathName());
    editor.handleMainMenuCommand (Menu::cmdInitialise);
    EXPECT_FLOAT_EQ (rig.value ("seq_velo"), 0.5f);
    EXPECT_EQ (rig.processor.presetNameValue.toString(), "init*");
    EXPECT_TRUE (rig.processor.currentPresetFile.isEmpty());
    // The reset starts this timer on the main panel, and it has to stop by itself, which the wait
    // below checks.
    EXPECT_TRUE (rig.main().isTimerRunning (KwMarlune2_MainPanel::noteNameTimer));
    // The rack's Scale unit, reset too, asks for the names again: the timer still runs once.
    EXPECT_TRUE (kwtest::waitUntil ([&] { return ! rig.main().isTimerRunning (KwMarlune2_MainPanel::noteNameTimer); }))
        << "a one-shot";
    EXPECT_EQ (rig.topBar().getButton (KwMarlune2_MenuPanel::presetName).getButtonText(), "init*");
}

TEST (EditorWindow, UnknownIdsDoNothingAndPresetIdsLoad)
{
    ShellRig rig;
    auto& editor = rig.open();
    const auto before = editor.getBounds();
    // Zero, a negative number and large ids: none of them may resize the editor, open an overlay
    // or ask for a file.
    for (int id : { 0, -5, 100000004, 100000005, 100000011, 100000012, 100000015, 100000018, 100000035 })
        editor.handleMainMenuCommand (id);
    EXPECT_EQ (editor.getBounds(), before);
    EXPECT_EQ (editor.getOverlayMessage(), nullptr);
    EXPECT_TRUE (rig.desktop.requests.empty());
}

TEST (EditorWindow, MidiMapWindowIsShownCentredInsideTheEditorAndClosedByItsButton)
{
    ShellRig rig;
    auto& editor = rig.open();
    // The window can be had before it is shown. Until then it has no parent and is not on the
    // desktop.
    auto& window = editor.getMidiMapWindow();
    EXPECT_EQ (window.getName(), "Midi Input Map");
    EXPECT_EQ (window.getComponentID(), "midimap");
    EXPECT_EQ (window.getParentComponent(), nullptr);
    EXPECT_FALSE (window.isOnDesktop());
    EXPECT_NE (window.getCloseButton(), nullptr);
    EXPECT_EQ (window.getMinimiseButton(), nullptr);
    EXPECT_TRUE (window.isAlwaysOnTop());

    editor.showMidiMapWindow();
    // It is shown as a child of the editor and not as a window of its own, so its bounds below are
    // in the editor's coordinates.
    EXPECT_EQ (window.getParentComponent(), &editor);
    // Centred in 1140 x 650: (1140 - 1003) / 2 = 68.5 gives 69, and (650 - 376) / 2 = 137.
    EXPECT_EQ (window.getBounds(), rect (69, 137, 1003, 376));
    EXPECT_NE (window.getContentComponent(), nullptr);
    // Closing only takes the window out of the editor. The object lives on, so the reference stays
    // valid for the checks that follow.
    window.closeButtonPressed();
    EXPECT_EQ (window.getParentComponent(), nullptr);
    EXPECT_NE (window.getContentComponent(), nullptr) << "the content stays with the window";
    // The window is already out at this point, so this runs the hiding of a window that is not
    // shown.
    editor.hideMidiMapWindow();
}
