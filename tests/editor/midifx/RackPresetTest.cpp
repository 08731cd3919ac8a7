/*
 * Exercises the rack preset menu of a real editor: listing, loading, saving, the folder commands
 * and the initial rack. Commands go in by id just after a menu build, since preset ids are
 * positions in the list that build leaves behind. File choosers never open; the shell's desktop
 * records each request with its callback, and a test answers by calling it. In the order text the
 * last digit tells whether a unit is minimised, and the digits before it are the unit type plus
 * one, so 51 is type 4 minimised and 10 is type 0 open.
 */
#include "EffectRackTestKit.h"
#include "FxPanelTestKit.h"

#include "plugin/PluginSettingState.h"
#include "editor/midifx/KwMidiFX_Oct.h"
#include "lookandfeel/KwDialogWindows.h"

namespace
{
using rackkit::RackRig;

using fxkit::menuItems;

// The effect area of a real editor with its rack preset folder in the test's own home.
struct RackPresetTest : ::testing::Test
{
    // Entry 9 of the folder settings is the one the rack menu uses. The folder must exist and be
    // set before a test builds a menu.
    RackPresetTest()
    {
        folder = rig.shell.home.documents ("KW-Plugins/KW-Fexor/Rack");
        folder.createDirectory();
        rig.shell.model().getSettings().midiFxPresetFolders.set (9, folder.getFullPathName());
    }

    KwMidiFX_MainPanel& area() { return rig.area(); }
    // Writes a preset at a path relative to the folder, creating sub-folders such as Live/Deep on
    // the way. The text is written as given, so a test can also store XML that does not parse.
    juce::File preset (const juce::String& relative, const juce::String& xml)
    {
        auto f = folder.getChildFile (relative);
        f.getParentDirectory().createDirectory();
        f.replaceWithText (xml);
        return f;
    }
    // Builds into a menu of its own, so the result holds the items of this one build.
    juce::StringArray menu()
    {
        juce::PopupMenu m;
        area().buildRackPresetMenu (m);
        return menuItems (m);
    }
    // Save as through the chooser, which answers with chosen.
    juce::File saveAs (const juce::File& chosen)
    {
        area().buildRackPresetMenu (thrownAway);
        area().handleRackPresetCommand (KwMidiFX_MainPanel::kSaveAsId);
        EXPECT_FALSE (rig.shell.desktop.callbacks.empty());
        // The expectation before this only records a failure and goes on, and calling back() on an
        // empty list is undefined. A fatal assertion cannot be used here, because it needs a
        // function returning void.
        if (rig.shell.desktop.callbacks.empty())
            return {};
        const auto& request = rig.shell.desktop.requests.back();
        EXPECT_EQ (request.title, "save preset as...");
        EXPECT_EQ (request.patterns, "*.midifxrack");
        rig.shell.desktop.callbacks.back() (chosen);
        // The path the area now holds, not the one chosen: the save may have added the extension.
        // After a cancelled chooser it is the path from before.
        return juce::File (area().currentPresetPath);
    }
    int presetId (const juce::File& f)
    {
        // The build fills presetFiles, and ids count from there: the first file is 1007, the
        // second 1008. A file the menu leaves out has index -1 and would give 1006, the id of
        // Maximize All, so pass only files the menu lists.
        area().buildRackPresetMenu (thrownAway);
        return KwMidiFX_MainPanel::kFirstPresetId + area().presetFiles.indexOf (f.getFullPathName());
    }

    RackRig rig;
    juce::File folder;
    // Takes the items of builds made only to refresh the file list; no test reads it.
    juce::PopupMenu thrownAway;
};

TEST_F (RackPresetTest, MenuHasItsIdsAndSeparatorsAndTicksTheLoadedPresetInSubFolders)
{
    const char* rack = "<MidiFxRack midifx_order=\"MIDIFX:10\"/>";
    preset ("b.midifxrack", rack);
    preset ("A.midifxrack", rack);
    const auto deep = preset ("Live/Deep/z.midifxrack", rack);
    preset ("Live/x.midifxrack", rack);
    preset (".hidden.midifxrack", rack);
    preset ("notes.txt", "text");

    area().buildRackPresetMenu (thrownAway);
    // Loading the deepest file makes it the current preset, which the expected text marks with an
    // asterisk.
    area().handleRackPresetCommand (presetId (deep));
    const juce::StringArray expected { "[Preset]", "  [Live]", "    x=1007", "  [Deep]", "    z=1008*", "  A=1009",
                                       "  b=1010", "--", "Save=1000", "Save as...=1001", "--",
                                       "Open Preset Folder=1002", "Set Preset Folder=1003", "--",
                                       "Minimize All FX Panels=1005", "Maximize All FX Panels=1006", "--",
                                       "Initialize=1004" };
    // Ids follow the order shown, with folders before the loose files: x is 1007, z 1008, A 1009
    // and b 1010. Deep stands beside Live and not inside it, and neither the hidden file nor the
    // text file takes an id.
    EXPECT_EQ (menu(), expected);

    // Without a folder there is no "Preset" menu and no separator above Save.
    rig.shell.model().getSettings().midiFxPresetFolders.set (9, {});
    EXPECT_EQ (menu()[0], "Save=1000");
}

TEST_F (RackPresetTest, SaveAsWritesTheRackInOrderUnderTheFileName)
{
    // Type 4 minimised, then type 0 open. This differs from the default order, so the file must
    // follow the rack and not a fixed sequence.
    rig.setOrder ("MIDIFX:51 10");
    rig.rack().applyRackOrder();
    rig.shell.set ("fx_oct", 2);

    const auto file = saveAs (folder.getChildFile ("MyRack"));
    // The chosen name had no extension, so the save added it.
    EXPECT_EQ (file, folder.getChildFile ("MyRack.midifxrack"));
    auto xml = juce::XmlDocument::parse (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "MidiFxRack");
    EXPECT_EQ (xml->getStringAttribute ("midifx_order"), "MIDIFX:51 10");
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "MyRack");
    // The order is expected as the first attribute, so the sequence in which attributes are
    // written matters too.
    EXPECT_EQ (xml->getAttributeName (0), "midifx_order");
    ASSERT_EQ (xml->getNumChildElements(), 2);
    // Children follow the rack: 51 comes first as Velocity with minimized 1, then Octave.
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "MidiFX_Velocity");
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("minimized"), "1");
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "MidiFX_Octave");
    EXPECT_EQ (xml->getChildElement (1)->getDoubleAttribute ("fx_oct"), 2.0);
    EXPECT_TRUE (file.loadFileAsString().contains ("\r\n"));

    // A name that ends in the extension in capitals keeps it; another extension gets it added.
    EXPECT_EQ (saveAs (folder.getChildFile ("Loud.MIDIFXRACK")).getFileName(), "Loud.MIDIFXRACK");
    EXPECT_EQ (saveAs (folder.getChildFile ("notes.txt")).getFileName(), "notes.txt.midifxrack");
    // Only the extension the save added is left out of the preset name; the chosen .txt stays.
    EXPECT_EQ (juce::XmlDocument::parse (folder.getChildFile ("notes.txt.midifxrack"))->getStringAttribute ("presetname"),
               "notes.txt");
    // A cancelled chooser writes nothing.
    const int files = folder.getNumberOfChildFiles (juce::File::findFiles);
    // An empty file is how the chooser reports a cancel. The count before and after must match.
    saveAs (juce::File());
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), files);
}

TEST_F (RackPresetTest, LoadingResetsTheOldUnitsAndRestoresThePresetsEvenWhenLocked)
{
    // The lock is on for the whole test, and an explicit load of a rack preset replaces the rack
    // all the same.
    rig.shell.model().getMidiFxState().setProperty ("midifx_lock", 1, nullptr);
    // Transpose stands in the default rack, so the load has to reset it although the new preset
    // has no such unit.
    rig.shell.set ("fx_tp", 5);
    const auto f = preset ("VeloOct.midifxrack",
                           "<MidiFxRack midifx_order=\"MIDIFX:51 10\" presetname=\"VeloOct\">"
                           "<MidiFX_Velocity fx_vel_rnd=\"0.25\" fx_harm_onoff=\"1\" minimized=\"1\"/>"
                           "<MidiFX_Octave fx_oct=\"-2\" fx_harm_onoff=\"0\" minimized=\"0\"/>"
                           "<Unknown fx_tp=\"7\"/></MidiFxRack>");
    const int id = presetId (f);
    area().handleRackPresetCommand (id);
    EXPECT_EQ (rig.placed(), "4m 0");
    EXPECT_EQ (rig.order(), "MIDIFX:51 10");
    EXPECT_EQ (rig.shell.value ("fx_oct"), -2.0f);
    // The power state comes from fx_harm_onoff whatever the unit: 0 in the Octave element switches
    // that unit off.
    EXPECT_FALSE (rig.rack().getUnit (0)->isPowered());
    EXPECT_NEAR (rig.shell.value ("fx_vel_rnd"), 0.25f, 1e-6);
    // The unknown element held 7 for this parameter, so 0 also shows that the element was skipped.
    EXPECT_EQ (rig.shell.value ("fx_tp"), 0.0f);            // Transpose was placed: reset, and out
    EXPECT_EQ (area().currentPresetPath, f.getFullPathName());

    // A preset without an order empties the rack; one that does not parse changes nothing.
    const auto empty = preset ("Empty.midifxrack", "<MidiFxRack/>");
    const auto broken = preset ("Broken.midifxrack", "<MidiFxRack midifx_order=");
    area().handleRackPresetCommand (presetId (broken));
    EXPECT_EQ (rig.placed(), "4m 0");
    // The chosen file becomes the current one even though the rack stayed as it was.
    EXPECT_EQ (area().currentPresetPath, broken.getFullPathName());
    area().handleRackPresetCommand (presetId (empty));
    EXPECT_EQ (rig.placed(), "");
    // An empty rack keeps one insert slot, so there is still a place to add a unit.
    EXPECT_EQ (rig.rack().getInsertSlots().size(), 1);

    // Initialize: the default rack and no ticked preset.
    area().handleRackPresetCommand (KwMidiFX_MainPanel::kInitId);
    EXPECT_EQ (rig.placed(), "1 0 3");
    EXPECT_TRUE (area().currentPresetPath.isEmpty());
    EXPECT_FALSE (menu().joinIntoString ("|").contains ("*"));
}

TEST_F (RackPresetTest, SaveAfterALoadAsksThenOverwritesOrSavesAsNew)
{
    const auto f = preset ("Mine.midifxrack", "<MidiFxRack midifx_order=\"MIDIFX:10\"/>");
    area().handleRackPresetCommand (presetId (f));
    // Adds type 5 at position 1, so the rack differs from the file: MIDIFX:10 on disk, and 10 60
    // once saved.
    rig.rack().insertRackUnit (5, 1);

    area().buildRackPresetMenu (thrownAway);
    area().handleRackPresetCommand (KwMidiFX_MainPanel::kSaveId);
    KwOverWritePresetWndw* question = nullptr;
    // The question appears in a call-out only after messages have run, so the editor's children
    // are polled until a call-out holds the expected window as its first child.
    ASSERT_TRUE (kwtest::waitUntil ([&]
    {
        for (auto* c : rig.shell.editor->getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (c); box != nullptr && box->getNumChildComponents() > 0)
                question = dynamic_cast<KwOverWritePresetWndw*> (box->getChildComponent (0));
        return question != nullptr;
    }));
    // With a current preset, Save must ask first and not open a chooser.
    EXPECT_TRUE (rig.shell.desktop.requests.empty());

    // Choice 0 overwrites the current file and choice 1 saves under a new name. The answers are
    // passed in directly, without clicking the window.
    rig.rack().onOverwriteChoice (0);
    EXPECT_EQ (juce::XmlDocument::parse (f)->getStringAttribute ("midifx_order"), "MIDIFX:10 60");
    EXPECT_EQ (juce::XmlDocument::parse (f)->getStringAttribute ("presetname"), "Mine");
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1);   // no temporary left
    rig.rack().onOverwriteChoice (1);
    EXPECT_EQ (rig.shell.desktop.requests.size(), 1u);
    // JUCE ends the modal state of a component that gets hidden, so an open question cannot hold
    // up the commands that follow.
    for (auto* c : rig.shell.editor->getChildren())
        if (dynamic_cast<juce::CallOutBox*> (c) != nullptr)
            c->setVisible (false);

    // Save with no current preset is Save as.
    area().handleRackPresetCommand (KwMidiFX_MainPanel::kInitId);
    // Initialize cleared the current path, so nothing is left to overwrite. This chooser request
    // is the second, after the one from choice 1.
    area().handleRackPresetCommand (KwMidiFX_MainPanel::kSaveId);
    EXPECT_EQ (rig.shell.desktop.requests.size(), 2u);
}

TEST_F (RackPresetTest, AFailedWriteKeepsWhatStoodThereAndIsReported)
{
    // A folder stands where the preset should go: it cannot be replaced.
    const auto target = folder.getChildFile ("Held.midifxrack");
    target.createDirectory();
    // A file inside makes the folder non-empty and lets the test prove that its content survived.
    target.getChildFile ("inside").replaceWithText ("kept");
    area().currentPresetPath = target.getFullPathName();
    // Called directly, not through the command, because the returned result is part of what is
    // checked.
    const auto result = area().saveRackPreset (KwMidiFX_MainPanel::kSaveId);
    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (target.isDirectory());
    EXPECT_EQ (target.getChildFile ("inside").loadFileAsString(), "kept");
    // The held folder is not counted, since only files directly in the preset folder are; zero
    // means that the failed save left nothing beside it.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 0);   // no temporary left
    KwMessageWindow* message = nullptr;
    ASSERT_TRUE (kwtest::waitUntil ([&]
    {
        for (auto* c : rig.shell.editor->getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (c); box != nullptr && box->getNumChildComponents() > 0)
                message = dynamic_cast<KwMessageWindow*> (box->getChildComponent (0));
        return message != nullptr;
    }));
    // Only the start of the message is fixed; what follows is left open.
    EXPECT_TRUE (message->messageText.startsWith ("Preset not saved"));
    // The parent is the call-out, and hiding it closes the message before the editor goes.
    message->getParentComponent()->setVisible (false);
}

TEST_F (RackPresetTest, FolderCommandsGoThroughTheDesktopAndTheSettings)
{
    area().buildRackPresetMenu (thrownAway);
    area().handleRackPresetCommand (KwMidiFX_MainPanel::kOpenFolderId);
    // Fatal, because the next line indexes the list.
    ASSERT_EQ (rig.shell.desktop.folders.size(), 1);
    EXPECT_EQ (rig.shell.desktop.folders[0], folder);

    area().handleRackPresetCommand (KwMidiFX_MainPanel::kSetFolderId);
    ASSERT_EQ (rig.shell.desktop.requests.size(), 1u);
    EXPECT_EQ (rig.shell.desktop.requests[0].title, "Select Preset Folder");
    const auto other = rig.shell.home.documents ("Elsewhere");
    other.createDirectory();
    // Answers the chooser by hand; the new folder must then stand in entry 9, where the menu looks
    // for it.
    rig.shell.desktop.callbacks[0] (other);
    EXPECT_EQ (rig.shell.model().getSettings().midiFxPresetFolders[9], other.getFullPathName());

    area().handleRackPresetCommand (KwMidiFX_MainPanel::kMinimiseAllId);
    // The default rack 20 10 40 keeps its types and order; only the last digit of each code turns
    // from 0 to 1, and back again below.
    EXPECT_EQ (rig.order(), "MIDIFX:21 11 41");
    area().handleRackPresetCommand (KwMidiFX_MainPanel::kMaximiseAllId);
    EXPECT_EQ (rig.order(), "MIDIFX:20 10 40");
}
} // namespace
