/*
 * Drives an Octave unit's preset menu against real files in a test home folder, then checks the
 * menu text, the parameters, the written files and the requests made to the desktop. The fixture
 * points preset folder setting 0 at that folder and binds the unit's parameters. Tests that load
 * by id write their files first and then call menu(), because building the menu fills presetFiles,
 * and ids from 1006 upward index that list. The rig's desktop keeps chooser requests and their
 * callbacks, so a test plays the user's answer by calling a stored callback. Messages and
 * questions are read back from the call-out box in the editor.
 */
#include "FxPanelTestKit.h"

#include "plugin/PluginSettingState.h"
#include "editor/midifx/KwMidiFX_Oct.h"
#include "lookandfeel/KwDialogWindows.h"

namespace
{
// An Octave unit in the editor with its preset folder in the test's own home.
struct UnitPresetTest : ::testing::Test
{
    UnitPresetTest()
    {
        folder = rig.shell.home.documents ("KW-Plugins/KW-Fexor/Octave");
        folder.createDirectory();
        // Index 0 is the entry the Octave unit works with: the tests change or empty it to steer
        // the menu and the folder commands.
        rig.model().getSettings().midiFxPresetFolders.set (0, folder.getFullPathName());
        rig.unit.attachOctaveParameters();
    }

    // Creating the parent first lets a relative path such as "Bass/Deep/z.midifxoct" build its own
    // sub-folders.
    juce::File preset (const juce::String& relative, const juce::String& xml)
    {
        auto f = folder.getChildFile (relative);
        f.getParentDirectory().createDirectory();
        f.replaceWithText (xml);
        return f;
    }
    // The power state travels as fx_harm_onoff, although the Octave parameter it ends up in is
    // fx_oct_onoff. The fixed presetname "x" serves as a marker: a file saved by the unit carries
    // its own file name there, so "x" proves that nobody rewrote it.
    juce::File preset (const juce::String& relative, int octave, bool power = true)
    {
        return preset (relative, "<MidiFX_Octave fx_oct=\"" + juce::String (octave) + "\" fx_harm_onoff=\""
                                     + (power ? "1" : "0") + "\" minimized=\"0\" presetname=\"x\"/>");
    }
    // Building the menu also rescans the folder and refills presetFiles. Some tests call this only
    // for that effect and drop the returned text.
    juce::StringArray menu()
    {
        juce::PopupMenu m;
        rig.unit.buildUnitPresetMenu (m);
        return fxkit::menuItems (m);
    }
    juce::String message()
    {
        // With no message window open the result is "(none)", so a comparison fails with readable
        // text instead of following a null pointer.
        auto* window = rig.callOutContent<KwMessageWindow>();
        return window != nullptr ? window->messageText : juce::String ("(none)");
    }

    fxkit::UnitRig<KwMidiFX_Oct> rig;
    juce::File folder;
};

TEST_F (UnitPresetTest, MenuListsSubFoldersFirstThenTheFolderSortedWithoutCase)
{
    preset ("b.midifxoct", 1);
    preset ("A.midifxoct", 1);
    preset ("Bass/x.midifxoct", 1);
    preset (".hidden.midifxoct", 1);          // hidden in the folder: not listed
    preset ("Bass/.y.midifxoct", 1);          // hidden inside a sub-folder: listed
    preset ("Bass/Deep/z.midifxoct", 1);      // deeper folders stand beside the others
    preset ("notes.txt", "text");
    // Preset ids follow the listed order across all folders: five files take 1006 to 1010, while
    // the fixed commands keep 1000 to 1005. Adding a file to an earlier folder therefore shifts
    // the ids of those after it.
    const juce::StringArray expected { "[Preset]", "  [Bass]", "    .y=1006", "    x=1007", "  [Deep]", "    z=1008",
                                       "  A=1009", "  b=1010", "--", "Save=1000", "Save as...=1001", "--",
                                       "Open Preset Folder=1002", "Set Preset Folder=1003", "--", "Initialize=1004",
                                       "--", "Delete This FX=1005" };
    EXPECT_EQ (menu(), expected);
    ASSERT_EQ (rig.unit.presetFiles.size(), 5);
    // Id 1009 minus the first preset id 1006 gives index 3, which is A after .y, x and z.
    EXPECT_EQ (rig.unit.presetFiles[3], folder.getChildFile ("A.midifxoct").getFullPathName());

    // The loaded preset is ticked.
    rig.unit.handleUnitPresetCommand (1009);
    EXPECT_TRUE (menu().contains ("  A=1009*"));
}

TEST_F (UnitPresetTest, WithoutAFolderSettingTheMenuStartsWithSave)
{
    // With an empty path the whole [Preset] sub-menu and its separator are left out, whereas a
    // path to a missing folder keeps both.
    rig.model().getSettings().midiFxPresetFolders.set (0, "");
    EXPECT_EQ (menu()[0], "Save=1000");
    // A folder that does not exist gives an empty sub-menu.
    rig.model().getSettings().midiFxPresetFolders.set (0, folder.getChildFile ("gone").getFullPathName());
    EXPECT_EQ (menu()[0], "[Preset]");
    EXPECT_EQ (menu()[1], "--");
    EXPECT_TRUE (rig.unit.presetFiles.isEmpty());
}

TEST_F (UnitPresetTest, MissingOrEmptyFolderSaysPresetFolderNotFound)
{
    for (const juce::String path : { juce::String(), folder.getChildFile ("gone").getFullPathName() })
    {
        SCOPED_TRACE (path);
        rig.model().getSettings().midiFxPresetFolders.set (0, path);
        menu();
        rig.unit.handleUnitPresetCommand (1002);
        EXPECT_EQ (message(), "Preset folder not found");
        // The first message has to be gone before the next command, or message() could read the
        // old window and the second check would prove nothing.
        juce::PopupMenu::dismissAllActiveMenus();
        // dismiss() only posts a command to the box, so the list of children does not change while
        // this loop walks over it.
        for (auto* c : rig.shell.editor->getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (c))
                box->dismiss();
        // The posted dismissal needs the message loop to run before the box really leaves the
        // editor.
        kwtest::afterTimerRound (30);
        rig.unit.handleUnitPresetCommand (1001);
        EXPECT_EQ (message(), "Preset folder not found");
        EXPECT_TRUE (rig.shell.desktop.requests.empty()) << "no chooser opens";
        EXPECT_TRUE (rig.shell.desktop.folders.isEmpty());
        for (auto* c : rig.shell.editor->getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (c))
                box->dismiss();
        kwtest::afterTimerRound (30);
    }
    // With a folder that exists, the same command hands it to the desktop, and the list holds this
    // one entry because the failed attempts added none.
    rig.model().getSettings().midiFxPresetFolders.set (0, folder.getFullPathName());
    rig.unit.handleUnitPresetCommand (1002);
    EXPECT_EQ (rig.shell.desktop.folders, juce::Array<juce::File> { folder });
}

TEST_F (UnitPresetTest, LoadSetsTheControlsAndTheParameters)
{
    preset ("Down.midifxoct", -1, false);
    // Without this call presetFiles would be empty and id 1006 would point at nothing.
    menu();
    rig.unit.handleUnitPresetCommand (1006);
    EXPECT_EQ (rig.value ("fx_oct"), -1.0f);
    // The file's fx_harm_onoff="0" arrives here as the unit's own power parameter, which in turn
    // disables the knob.
    EXPECT_EQ (rig.value ("fx_oct_onoff"), 0.0f);
    EXPECT_FALSE (rig.unit.knob.isEnabled());
    EXPECT_EQ (rig.unit.currentPresetPath, folder.getChildFile ("Down.midifxoct").getFullPathName());
    EXPECT_EQ (rig.unit.titleLabel.getText(), "Octave") << "only the Scale unit takes the preset's name";

    // Ids past the list load nothing.
    rig.unit.handleUnitPresetCommand (1007);
    EXPECT_EQ (rig.value ("fx_oct"), -1.0f);
}

TEST_F (UnitPresetTest, NonXmlPresetChangesNothingButBecomesCurrent)
{
    // Initialize sets this parameter to 0, so starting from 2 would reveal a load that falls back
    // to the reset value.
    rig.set ("fx_oct", 2.0f);
    preset ("Broken.midifxoct", "this is not < xml");
    menu();
    rig.unit.handleUnitPresetCommand (1006);
    EXPECT_EQ (rig.value ("fx_oct"), 2.0f);
    EXPECT_TRUE (rig.unit.isPowered());
    // The current path follows the file that was picked, not the success of parsing it.
    EXPECT_EQ (rig.unit.currentPresetPath, folder.getChildFile ("Broken.midifxoct").getFullPathName());
}

TEST_F (UnitPresetTest, SaveAsksFirstOnlyWhileTheCurrentPresetIsListed)
{
    const auto up = preset ("Up.midifxoct", 1);
    menu();
    rig.unit.handleUnitPresetCommand (1006);
    // Rebuilt after the load, so the list that Save consults holds the current file.
    menu();
    rig.unit.handleUnitPresetCommand (1000);
    auto* question = rig.callOutContent<KwOverWritePresetWndw>();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->questionText, "Overwrite existing file?");
    // The question takes the place of the chooser, so no request may have reached the desktop yet.
    EXPECT_TRUE (rig.shell.desktop.requests.empty());

    // "Overwrite" (the window's answer 0) writes the unit over the file.
    rig.set ("fx_oct", -2.0f);
    rig.unit.onOverwriteChoice (0);
    auto xml = juce::XmlDocument::parse (up);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getIntAttribute ("fx_oct"), -2);
    // The name comes from the file name without its extension. The fixture wrote "x", so "Up" also
    // shows that the file was really replaced.
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Up");

    // Once the file has left the folder, Save is Save as.
    up.deleteFile();
    // The rescan drops the deleted file from the list while currentPresetPath still names it. Save
    // checks the list, so it now opens the chooser instead of asking.
    menu();
    rig.unit.handleUnitPresetCommand (1000);
    ASSERT_EQ (rig.shell.desktop.requests.size(), 1u);
    EXPECT_EQ (rig.shell.desktop.requests[0].title, "save preset as...");
    EXPECT_EQ (rig.shell.desktop.requests[0].patterns, "*.midifxoct");
    EXPECT_EQ (rig.shell.desktop.requests[0].start, folder);
}

TEST_F (UnitPresetTest, SaveAsAddsTheExtensionUnlessPresentInAnyCase)
{
    rig.set ("fx_oct", 1.0f);
    menu();
    rig.unit.handleUnitPresetCommand (1001);
    ASSERT_EQ (rig.shell.desktop.callbacks.size(), 1u);
    // Stands in for the user picking a name without an extension, which becomes Bright.midifxoct.
    rig.shell.desktop.callbacks[0] (folder.getChildFile ("Bright"));
    rig.unit.saveUnitPresetAs (folder.getChildFile ("Lead.MIDIFXOCT"));
    // A different extension is kept as part of the name, giving Pad.txt.midifxoct.
    rig.unit.saveUnitPresetAs (folder.getChildFile ("Pad.txt"));
    // An empty File is what a cancelled chooser returns.
    rig.unit.saveUnitPresetAs (juce::File());

    auto bright = juce::XmlDocument::parse (folder.getChildFile ("Bright.midifxoct"));
    ASSERT_NE (bright, nullptr);
    EXPECT_EQ (bright->getTagName(), "MidiFX_Octave");
    EXPECT_EQ (bright->getStringAttribute ("presetname"), "Bright");
    // Compared as text, so the stored power must be "1" and not a word such as "true".
    EXPECT_EQ (bright->getStringAttribute ("fx_harm_onoff"), "1");
    EXPECT_EQ (bright->getStringAttribute ("minimized"), "0");
    EXPECT_EQ (bright->getIntAttribute ("fx_oct"), 1);
    EXPECT_TRUE (folder.getChildFile ("Lead.MIDIFXOCT").existsAsFile());
    EXPECT_FALSE (folder.getChildFile ("Lead.MIDIFXOCT.midifxoct").exists());
    EXPECT_TRUE (folder.getChildFile ("Pad.txt.midifxoct").existsAsFile());
    // Line ends are CR LF on whichever platform the test runs.
    EXPECT_TRUE (folder.getChildFile ("Bright.midifxoct").loadFileAsString().contains ("\r\n"));
    EXPECT_TRUE (rig.unit.currentPresetPath.isEmpty()) << "a save does not make the file current";

    // A result that comes after the unit has gone is dropped.
    auto stray = std::make_unique<KwMidiFX_Oct> (rig.model());
    // This unit has neither bound its parameters nor built a menu, so the folder and extension are
    // given to it directly.
    stray->presetFolder = folder.getFullPathName();
    stray->presetExtension = ".midifxoct";
    stray->saveUnitPreset (1001);
    ASSERT_EQ (rig.shell.desktop.callbacks.size(), 2u);
    // The desktop still holds the callback after the unit is destroyed, so the callback has to
    // notice that its unit no longer exists before touching it.
    stray.reset();
    rig.shell.desktop.callbacks[1] (folder.getChildFile ("Late"));
    EXPECT_FALSE (folder.getChildFile ("Late.midifxoct").exists());
}

TEST_F (UnitPresetTest, FailedWriteKeepsTheOldFileAndSaysSo)
{
    // A target the new file cannot replace: a folder with something in it.
    auto target = folder.getChildFile ("Stuck.midifxoct");
    target.createDirectory();
    target.getChildFile ("keep").replaceWithText ("old");
    rig.unit.currentPresetPath = target.getFullPathName();
    // Called directly rather than as a menu command, so no overwrite question comes between and
    // the returned result can be checked.
    const auto result = rig.unit.saveUnitPreset (1000);
    EXPECT_TRUE (result.failed());
    EXPECT_EQ (target.getChildFile ("keep").loadFileAsString(), "old");
    EXPECT_TRUE (message().startsWith ("Preset not saved: "));
    // Nothing half-written is left beside it.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST_F (UnitPresetTest, SteppingWrapsAndStartsAtEitherEnd)
{
    // Each file holds a different octave, so fx_oct alone tells which one was loaded: -2 is a, -1
    // is b and 1 is c. No menu is built here, so stepping has to find the files itself.
    preset ("a.midifxoct", -2);
    preset ("b.midifxoct", -1);
    preset ("c.midifxoct", 1);
    rig.unit.stepUnitPreset (false);
    EXPECT_EQ (rig.value ("fx_oct"), 1.0f) << "backward with none loaded: the last";
    rig.unit.stepUnitPreset (true);
    EXPECT_EQ (rig.value ("fx_oct"), -2.0f) << "forward after the last: the first";
    rig.unit.stepUnitPreset (false);
    EXPECT_EQ (rig.value ("fx_oct"), 1.0f) << "backward before the first: the last";
    rig.unit.stepUnitPreset (false);
    EXPECT_EQ (rig.value ("fx_oct"), -1.0f);

    // A path that is set but not found differs from an empty one: stepping backward gives the
    // first file here, not the last.
    rig.unit.currentPresetPath = folder.getChildFile ("elsewhere.midifxoct").getFullPathName();
    rig.unit.stepUnitPreset (false);
    EXPECT_EQ (rig.value ("fx_oct"), -2.0f) << "a current preset outside the folder: the first";

    // Shares the model with the rig's unit but has its own, still empty, currentPresetPath.
    KwMidiFX_Oct fresh (rig.model());
    fresh.attachOctaveParameters();
    fresh.stepUnitPreset (true);
    EXPECT_EQ (rig.value ("fx_oct"), -2.0f) << "forward with none loaded: the first";
}

TEST_F (UnitPresetTest, FolderChoiceIsStoredInTheSettingsFile)
{
    rig.unit.handleUnitPresetCommand (1003);
    ASSERT_EQ (rig.shell.desktop.requests.size(), 1u);
    EXPECT_EQ (rig.shell.desktop.requests[0].title, "Select Preset Folder");
    EXPECT_EQ (rig.shell.desktop.requests[0].kind, KwDesktopServices::ChooserRequest::Kind::folder);
    // The chooser opens one level up, where the present folder can be seen among its neighbours.
    EXPECT_EQ (rig.shell.desktop.requests[0].start, folder.getParentDirectory());
    const auto chosen = rig.shell.home.documents ("Mine");
    rig.shell.desktop.callbacks[0] (chosen);
    EXPECT_EQ (rig.model().getSettings().midiFxPresetFolders[0], chosen.getFullPathName());
    // The choice must already be on disk when the callback returns, not only in the settings held
    // in memory.
    EXPECT_TRUE (PluginSettingState::getSettingsFile().loadFileAsString().contains ("Mine"));
    rig.shell.desktop.callbacks[0] (juce::File());
    EXPECT_EQ (rig.model().getSettings().midiFxPresetFolders[0], chosen.getFullPathName()) << "cancelled";
}

TEST_F (UnitPresetTest, InitializeResetsTheUnit)
{
    // All four values start away from their reset state, so each check below sees a real change.
    // Power is the one that resets to 1 rather than 0.
    rig.set ("fx_oct", 2.0f);
    rig.set ("fx_oct_modsrc1", 3.0f);
    rig.set ("fx_oct_moddep1", 0.5f);
    rig.set ("fx_oct_onoff", 0.0f);
    rig.unit.handleUnitPresetCommand (1004);
    EXPECT_EQ (rig.value ("fx_oct"), 0.0f);
    EXPECT_EQ (rig.value ("fx_oct_modsrc1"), 0.0f);
    EXPECT_EQ (rig.value ("fx_oct_moddep1"), 0.0f);
    EXPECT_EQ (rig.value ("fx_oct_onoff"), 1.0f);
    EXPECT_TRUE (rig.unit.knob.isEnabled());
}
} // namespace

namespace
{
TEST_F (UnitPresetTest, AnOverwriteAnswerAfterTheUnitHasGoneIsDropped)
{
    const auto up = preset ("Up.midifxoct", 1);
    auto stray = std::make_unique<KwMidiFX_Oct> (rig.model());
    rig.rack.addAndMakeVisible (*stray);
    stray->setBounds (200, 0, 120, 200);
    stray->confirmPresetOverwrite (stray->menuButton);
    auto* question = rig.callOutContent<KwOverWritePresetWndw>();
    ASSERT_NE (question, nullptr);
    // Pointing the unit at a real file gives a late answer something to damage: a write would turn
    // presetname from "x" into "Up".
    stray->currentPresetPath = up.getFullPathName();
    // The call-out box keeps the question window alive, so the pointer to it outlasts the unit.
    stray.reset();
    // The answer as the button gives it, at once, before the framework may close the box.
    question->getOverwriteButton().onClick();
    EXPECT_EQ (juce::XmlDocument::parse (up)->getStringAttribute ("presetname"), "x") << "the file is untouched";
}
} // namespace
