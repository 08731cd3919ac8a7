/*
 * Drives the Step LFO preset menu against a page placed inside a real editor, and checks the
 * outcome in files, parameters, the page's name and path, and the info message. A test sets
 * parameters by id, sends a menu command or calls the page directly, then reads the results back.
 * File choosers, folder opening and the clipboard go through rig.desktop, which records what was
 * asked and leaves the test to run a chooser's callback with its own answer. Warning and overwrite
 * boxes are real modal windows, so the tests that meet them wait for the box to open.
 */
#include "editor/ShellTestKit.h"

#include "editor/modulation/KwMod_StepLfoPanel.h"

namespace
{
using Handler = KwStepLfo_PresetMenuHandler;

// The Step LFO page of unit 1 inside the real editor, with a preset folder of its own.
struct StepLfoPresetTest : ::testing::Test
{
    StepLfoPresetTest()
    {
        rig.open();
        // A page of unit 1 inside the real editor, which gives it the settings and the info bar.
        page = std::make_unique<KwMod_StepLfoPanel> (rig.model(), 0);
        // The editor does not take ownership: the page stays with the unique_ptr, and the
        // destructor detaches it again.
        rig.editor->addChildComponent (*page);
        page->setBounds (0, 0, 796, 250);
        // Unit index 0 goes with the parameter ids that begin with "mod1_".
        page->bindStepLfoPanel (rig.processor.getValueTreeState(), 0);
        folder = rig.home.documents ("SlfoPresets");
        folder.createDirectory();
        rig.model().getSettings().stepLfoPresetFolder = folder.getFullPathName();
    }

    // Gives the plain value, not the normalised one. getRawParameterValue returns null for an
    // unknown id, so the id has to exist.
    float value (const juce::String& id) { return rig.processor.getValueTreeState().getRawParameterValue (id)->load(); }
    void set (const juce::String& id, float plain) { rig.set (id.toRawUTF8(), plain); }
    // Null when the file is missing or is not valid XML, so a caller has to check the pointer
    // before it reads attributes.
    std::unique_ptr<juce::XmlElement> read (const juce::String& name) { return juce::parseXML (folder.getChildFile (name)); }

    // The menu's items as "text=id", sub-menus as "name[...]".
    static juce::String describe (const juce::PopupMenu& menu)
    {
        // Sub-menus are described by recursion, so nesting shows in the text: a folder B holding
        // one preset x with id 1007 reads "B[x=1007]".
        juce::StringArray t;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            if (item.isSeparator)
                t.add ("|");
            else if (item.subMenu != nullptr)
                t.add (item.text + "[" + describe (*item.subMenu) + "]");
            else
                t.add (item.text + "=" + juce::String (item.itemID));
        }
        return t.joinIntoString (",");
    }

    // The body runs before the members are destroyed, so page and editor both still exist when
    // they are parted.
    ~StepLfoPresetTest() override
    {
        if (page != nullptr && rig.editor != nullptr)
            rig.editor->removeChildComponent (page.get());
    }

    // Declared first so that it is destroyed last: the page is built on rig.model() and must go
    // before it.
    kwshell::ShellRig rig;
    std::unique_ptr<KwMod_StepLfoPanel> page;
    juce::File folder;
};

TEST_F (StepLfoPresetTest, SaveAsWritesTheNamedPresetWithItsFiveChildren)
{
    ASSERT_NE (page, nullptr);
    set ("mod1_slfo_w3", 5.0f);
    set ("mod1_slfo_spd", 4.0f);

    // Through the menu: the chooser opens in the preset folder for the preset files.
    page->handlePresetMenuResult (Handler::cmdSaveAs, *page);
    ASSERT_EQ (rig.desktop.requests.size(), 1u);
    const auto& request = rig.desktop.requests.back();
    EXPECT_EQ (request.title, "save preset as...");
    EXPECT_EQ (request.patterns, "*.kwgrdl3");
    EXPECT_EQ (request.start, folder);
    // Answers the chooser with a name that lacks the extension. The page adds it to the file and
    // keeps "lfo1" as the preset name.
    rig.desktop.callbacks.back() (folder.getChildFile ("lfo1"));

    auto xml = read ("lfo1.kwgrdl3");
    ASSERT_NE (xml, nullptr);
    // Files get the root tag "gradil3", while the clipboard copy uses "steplfo". Reading is not
    // tied to the source: a steplfo file loads and a gradil3 text pastes further down.
    EXPECT_EQ (xml->getTagName(), "gradil3");
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "lfo1");
    juce::StringArray children;
    for (auto* child : xml->getChildIterator())
        children.add (child->getTagName());
    EXPECT_EQ (children.joinIntoString (","), "stepwave,steplock,steprate,steponoff,numbsliders");
    EXPECT_EQ (xml->getChildByName ("numbsliders")->getStringAttribute ("spd"), "4");
    // The declaration and its CRLF are checked on the raw text, since the parsed document no
    // longer shows them.
    EXPECT_TRUE (folder.getChildFile ("lfo1.kwgrdl3").loadFileAsString()
                     .startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_EQ (page->presetNameValue.toString(), "lfo1");
    EXPECT_EQ (page->currentPresetPath, folder.getChildFile ("lfo1.kwgrdl3").getFullPathName());
    EXPECT_EQ (page->lastPresetFolder, folder.getFullPathName());

    struct Case { const char* chosen; const char* written; const char* name; };
    // "a.txt" keeps its foreign extension and gets ".kwgrdl3" after it, so the name is "a.txt".
    // "B.KWGRDL3" already counts as a preset file whatever its case, so it stays as written and
    // the name is "B".
    for (const Case c : { Case { "a.txt", "a.txt.kwgrdl3", "a.txt" }, Case { "B.KWGRDL3", "B.KWGRDL3", "B" } })
    {
        ASSERT_TRUE (page->writeChosenPresetFile (folder.getChildFile (c.chosen)).wasOk()) << c.chosen;
        ASSERT_NE (read (c.written), nullptr) << c.written;
        EXPECT_EQ (read (c.written)->getStringAttribute ("presetname"), c.name);
        EXPECT_EQ (page->presetNameValue.toString(), c.name);
    }
    EXPECT_FALSE (folder.getChildFile ("B.KWGRDL3.kwgrdl3").exists());
}

// A write that cannot complete keeps the file that was there, the page's preset, and says so.
TEST_F (StepLfoPresetTest, FailedWritesKeepTheOldFileAndThePreset)
{
    ASSERT_NE (page, nullptr);
    ASSERT_TRUE (page->writeChosenPresetFile (folder.getChildFile ("Keep")).wasOk());
    const auto kept = folder.getChildFile ("Keep.kwgrdl3");

    // Where the preset would go lies a folder with something in it.
    folder.getChildFile ("Blocked.kwgrdl3").getChildFile ("inside").create();
    // "Blocked" turns into Blocked.kwgrdl3, which is now a folder with content and cannot be
    // replaced by a file.
    page->handlePresetMenuResult (Handler::cmdSaveAs, *page);
    rig.desktop.callbacks.back() (folder.getChildFile ("Blocked"));
    // Name and path may move on only after a successful write; otherwise a later Save would aim at
    // a file that was never written.
    EXPECT_EQ (page->presetNameValue.toString(), "Keep");
    EXPECT_EQ (page->currentPresetPath, kept.getFullPathName());
    EXPECT_TRUE (rig.model().getInfoMessageValue().toString().startsWith ("Could not write")) 
        << rig.model().getInfoMessageValue().toString();

    // Nothing half-written is left beside the old preset.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*").size(), 1);
}

TEST_F (StepLfoPresetTest, LoadingTakesOnlyStepLfoPresetsKeptWithinRange)
{
    ASSERT_NE (page, nullptr);
    folder.getChildFile ("broken.kwgrdl3").replaceWithText ("not xml at all <");
    folder.getChildFile ("foreign.kwgrdl3").replaceWithText ("<plx1><poinst0 xfactor=\"0\"/></plx1>");
    folder.getChildFile ("clip.kwgrdl3").replaceWithText (
        "<steplfo presetname=\"clip\"><stepwave/><steplock lock_step2=\"yes\"/>"
        "<steprate rate_mode1_step1=\"27\" rate_mode1_step2=\"8.0\" rate_mode2_step1=\"5\" junk=\"1\"/>"
        "<steponoff onoff_step1=\"no\"/>"
        "<numbsliders spd=\"99\" start=\"40\" size=\"-3\" swing=\"abc\" stepratemode=\"yes\"/></steplfo>");
    juce::PopupMenu menu;
    // Filling the menu also numbers the presets. Their ids start at 1006 in name order, so broken,
    // clip and foreign are the indexes 0, 1 and 2 of the loadPresetAt calls that follow.
    page->fillPresetMenu (menu);
    EXPECT_EQ (describe (menu), "Save=1000,Save as...=1001,Copy to Clipboard=1002,Paste From Clipboard=1003,|,"
                                "broken=1006,clip=1007,foreign=1008,|,Open Preset Folder=1004,Set Preset Folder=1005");

    set ("mod1_slfo_m1_r1", 4.0f);
    // Index 0 is not XML and index 2 is XML with another root tag; both must fail before a
    // parameter or the path is touched.
    for (int index : { 0, 2 })
    {
        EXPECT_TRUE (page->loadPresetAt (index).failed()) << index;
        EXPECT_EQ (value ("mod1_slfo_m1_r1"), 4.0f);
        EXPECT_TRUE (page->currentPresetPath.isEmpty());
    }
    // Id 1006 is index 0 again, now by way of the menu, where the failure ends up in the info
    // message instead of a returned result.
    page->handlePresetMenuResult (1006, *page);
    EXPECT_TRUE (rig.model().getInfoMessageValue().toString().contains ("not a Step LFO preset"));

    ASSERT_TRUE (page->loadPresetAt (1).wasOk());
    rig.processor.runPendingMessageThreadWork();
    EXPECT_EQ (page->presetNameValue.toString(), "clip");
    EXPECT_EQ (value ("mod1_slfo_m1_r1"), 0.0f);   // 27 is no item: "Slave"
    // Items are stored counting from 1 and the parameter counts from 0, so item 8 becomes 7.
    EXPECT_EQ (value ("mod1_slfo_m1_r2"), 7.0f);   // "8.0" reads as item 8
    // Mode 2 does not share that minus-one step: a stored 5 ends as 1, not 4.
    EXPECT_EQ (value ("mod1_slfo_m2_r1"), 1.0f);
    EXPECT_EQ (value ("mod1_slfo_lk2"), 1.0f);
    EXPECT_EQ (value ("mod1_slfo_on1"), 0.0f);
    EXPECT_EQ (value ("mod1_slfo_spd"), 9.0f);
    EXPECT_EQ (page->getControlPanel().getSpeedMenu().getText(), "1/4");
    // Start 40 is clamped to 15 and size -3 to 0. The defaults are the other way round, 0 for
    // start and 15 for size, so these results are clamping and not a fallback.
    EXPECT_EQ (value ("mod1_slfo_start"), 15.0f);
    EXPECT_EQ (value ("mod1_slfo_size"), 0.0f);
    EXPECT_NEAR (value ("mod1_slfo_swg"), 0.5f, 1.0e-6f);
    EXPECT_EQ (value ("mod1_slfo_stepratemode"), 1.0f);
    EXPECT_EQ (page->getRateRow().getRateMode(), 1);

    // What the readers do not know is not saved again.
    ASSERT_TRUE (page->writeChosenPresetFile (folder.getChildFile ("again")).wasOk());
    EXPECT_FALSE (read ("again.kwgrdl3")->getChildByName ("steprate")->hasAttribute ("junk"));
}

// Missing settings take the parameters' defaults; a missing child leaves its row alone.
TEST_F (StepLfoPresetTest, PartialPresetsLeaveNeutralValues)
{
    ASSERT_NE (page, nullptr);
    // These start away from their defaults, so the values checked below can only come from the
    // paste.
    set ("mod1_slfo_spd", 2.0f);
    set ("mod1_slfo_swg", 0.9f);
    set ("mod1_slfo_on4", 0.0f);
    // The five children are present but empty. A child that is found gets read, and its missing
    // attributes are replaced by defaults.
    ASSERT_TRUE (page->pasteFromText ("<gradil3><stepwave/><steplock/><steprate/><steponoff/><numbsliders/></gradil3>")
                     .wasOk());
    rig.processor.runPendingMessageThreadWork();
    EXPECT_EQ (value ("mod1_slfo_spd"), 9.0f);
    EXPECT_NEAR (value ("mod1_slfo_swg"), 0.5f, 1.0e-6f);
    EXPECT_EQ (value ("mod1_slfo_start"), 0.0f);
    EXPECT_EQ (value ("mod1_slfo_size"), 15.0f);
    EXPECT_EQ (value ("mod1_slfo_on4"), 1.0f);
    EXPECT_EQ (value ("mod1_slfo_w1"), 12.0f);
    EXPECT_EQ (page->getControlPanel().getSpeedMenu().getText(), "1/4");

    set ("mod1_slfo_spd", 2.0f);
    set ("mod1_slfo_on4", 0.0f);
    // With no numbsliders and no steponoff child, speed 2 and the switched-off step 4 stay as set.
    ASSERT_TRUE (page->pasteFromText ("<gradil3><stepwave/><steplock/></gradil3>").wasOk());
    EXPECT_EQ (value ("mod1_slfo_spd"), 2.0f);
    EXPECT_EQ (value ("mod1_slfo_on4"), 0.0f);
}

TEST_F (StepLfoPresetTest, CopyAndPasteGoThroughTheClipboard)
{
    ASSERT_NE (page, nullptr);
    set ("mod1_slfo_m1_r6", 11.0f);
    set ("mod1_slfo_lk7", 1.0f);
    // Set without a file, so the copied presetname has to come from this value and not from a
    // path.
    page->presetNameValue = "mine";
    page->handlePresetMenuResult (Handler::cmdCopy, *page);
    auto copied = juce::parseXML (rig.desktop.clipboard);
    ASSERT_NE (copied, nullptr);
    EXPECT_EQ (copied->getTagName(), "steplfo");
    EXPECT_EQ (copied->getStringAttribute ("presetname"), "mine");
    EXPECT_TRUE (rig.desktop.clipboard.startsWith ("<?xml"));

    set ("mod1_slfo_m1_r6", 0.0f);
    set ("mod1_slfo_lk7", 0.0f);
    page->presetNameValue = "other";
    page->handlePresetMenuResult (Handler::cmdPaste, *page);
    EXPECT_EQ (value ("mod1_slfo_m1_r6"), 11.0f);
    EXPECT_EQ (value ("mod1_slfo_lk7"), 1.0f);
    EXPECT_EQ (page->presetNameValue.toString(), "mine");
    EXPECT_TRUE (page->currentPresetPath.isEmpty());

    // Text that is no preset, or a preset of another kind, changes nothing and says so.
    for (const char* text : { "hello", "<plx1><poinst0/></plx1>", "<gradil3><numbsliders/></gradil3>", "<steplfo/>" })
    {
        rig.desktop.clipboard = text;
        // Clears the previous round's message, so each text has to raise its own.
        rig.model().showInfoMessage ({});
        // Were the third text applied, its empty numbsliders would put the speed back to the
        // default 9. A speed still at 3 shows that the text was refused before that child was
        // read.
        set ("mod1_slfo_spd", 3.0f);
        page->handlePresetMenuResult (Handler::cmdPaste, *page);
        EXPECT_EQ (value ("mod1_slfo_spd"), 3.0f) << text;
        EXPECT_EQ (page->presetNameValue.toString(), "mine") << text;
        EXPECT_EQ (rig.model().getInfoMessageValue().toString(), "The clipboard holds no Step LFO preset") << text;
    }
}

// Sub-folders at any depth side by side (hidden ones left out, hidden files in them kept),
// then the folder's own presets without hidden ones; the ids count up in that order.
TEST_F (StepLfoPresetTest, FolderScanListsSubFoldersThenTheFolder)
{
    ASSERT_NE (page, nullptr);
    for (const char* path : { "y.kwgrdl3", ".hidden.kwgrdl3", "notes.txt", "B/x.kwgrdl3", "B/.h.kwgrdl3",
                              "B/C/z.kwgrdl3", ".D/w.kwgrdl3" })
    {
        folder.getChildFile (path).getParentDirectory().createDirectory();
        folder.getChildFile (path).replaceWithText ("<gradil3/>");
    }
    juce::PopupMenu menu;
    page->scanPresetFolder (menu, folder.getFullPathName());
    // C lies inside B on disk but is listed beside it. The hidden folder .D is skipped with its
    // contents, and so are .hidden and notes.txt, while B's hidden .h stays.
    EXPECT_EQ (describe (menu), "B[.h=1006,x=1007],C[z=1008],y=1009");
    ASSERT_EQ (page->presetPathList.size(), 4);
    // An item's place in the list is its id minus 1006, so id 1007 is entry 1.
    EXPECT_EQ (page->presetPathList[1], folder.getChildFile ("B/x.kwgrdl3").getFullPathName());
    EXPECT_EQ (page->presetFileAt (3), folder.getChildFile ("y.kwgrdl3"));
    EXPECT_EQ (page->presetFileAt (4), juce::File());
    EXPECT_EQ (page->presetFileAt (-1), juce::File());

    // With no folder set there are no preset items.
    rig.model().getSettings().stepLfoPresetFolder = {};
    // The list still holds four paths from the scan above, so filling the menu has to empty it.
    // The separator that would follow the presets goes too.
    juce::PopupMenu empty;
    page->fillPresetMenu (empty);
    EXPECT_EQ (describe (empty), "Save=1000,Save as...=1001,Copy to Clipboard=1002,Paste From Clipboard=1003,|,"
                                 "Open Preset Folder=1004,Set Preset Folder=1005");
    EXPECT_TRUE (page->presetPathList.isEmpty());
}

TEST_F (StepLfoPresetTest, PresetFolderIsOpenedAndChosenThroughTheDesktop)
{
    ASSERT_NE (page, nullptr);
    page->handlePresetMenuResult (Handler::cmdOpenFolder, *page);
    ASSERT_EQ (rig.desktop.folders.size(), 1);
    EXPECT_EQ (rig.desktop.folders[0], folder);

    page->handlePresetMenuResult (Handler::cmdSetFolder, *page);
    ASSERT_EQ (rig.desktop.requests.size(), 1u);
    EXPECT_EQ (rig.desktop.requests[0].title, "Select Preset Folder");
    EXPECT_EQ (rig.desktop.requests[0].kind, KwDesktopServices::ChooserRequest::Kind::folder);
    EXPECT_EQ (rig.desktop.requests[0].start, folder.getParentDirectory());
    const auto chosen = rig.home.documents ("Elsewhere");
    rig.desktop.callbacks[0] (chosen);
    EXPECT_EQ (rig.model().getSettings().stepLfoPresetFolder, chosen.getFullPathName());
    // The same callback is run again with an empty File, and the setting must keep the folder
    // chosen before.
    rig.desktop.callbacks[0] (juce::File());   // cancelled
    EXPECT_EQ (rig.model().getSettings().stepLfoPresetFolder, chosen.getFullPathName());
}

//==============================================================================
struct StepLfoPresetDesktopTest : StepLfoPresetTest
{
    // The framework's box that is open now, or null.
    static juce::AlertWindow* openBox()
    {
        // Index 0 is the modal component in front. The cast also gives null when that one is not
        // an AlertWindow, so null covers both cases.
        return dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
    }
};

TEST_F (StepLfoPresetDesktopTest, SaveAsksBeforeItOverwritesAndKeepsTheName)
{
    KW_REQUIRE_DESKTOP();
    ASSERT_NE (page, nullptr);
    ASSERT_TRUE (page->writeChosenPresetFile (folder.getChildFile ("lfo1")).wasOk());
    const auto file = folder.getChildFile ("lfo1.kwgrdl3");
    const auto before = file.loadFileAsString();
    // Makes the new content differ from the old; without it the wait for a changed file further
    // down would never succeed.
    set ("mod1_slfo_spd", 1.0f);

    page->handlePresetMenuResult (Handler::cmdSave, *page);
    ASSERT_TRUE (kwtest::waitUntil ([] { return openBox() != nullptr; }));
    EXPECT_TRUE (openBox()->getDescription().endsWith ("Overwrite existing file?")) << openBox()->getDescription();
    EXPECT_EQ (openBox()->getNumButtons(), 2);
    openBox()->triggerButtonClick ("Cancel");
    ASSERT_TRUE (kwtest::waitUntil ([] { return openBox() == nullptr; }));
    // Leaves time for a late write, so that an unchanged file really means Cancel was obeyed.
    kwtest::afterTimerRound (30);
    EXPECT_EQ (file.loadFileAsString(), before);

    page->handlePresetMenuResult (Handler::cmdSave, *page);
    ASSERT_TRUE (kwtest::waitUntil ([] { return openBox() != nullptr; }));
    openBox()->triggerButtonClick ("OK");
    ASSERT_TRUE (kwtest::waitUntil ([&] { return file.loadFileAsString() != before; }));
    auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getChildByName ("numbsliders")->getStringAttribute ("spd"), "1");
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "lfo1");
    EXPECT_EQ (page->presetNameValue.toString(), "lfo1");
}

TEST_F (StepLfoPresetDesktopTest, NoPresetFolderWarns)
{
    KW_REQUIRE_DESKTOP();
    ASSERT_NE (page, nullptr);
    // An empty setting and a path that does not exist must lead to the same warning.
    for (const auto& setting : { juce::String(), folder.getChildFile ("gone").getFullPathName() })
    {
        rig.model().getSettings().stepLfoPresetFolder = setting;
        page->handlePresetMenuResult (Handler::cmdOpenFolder, *page);
        ASSERT_TRUE (kwtest::waitUntil ([] { return openBox() != nullptr; })) << setting;
        EXPECT_TRUE (openBox()->getDescription().endsWith ("Preset folder not found"));
        openBox()->triggerButtonClick ("OK");
        // The next round must not find this box still open, or openBox() would report the old one.
        ASSERT_TRUE (kwtest::waitUntil ([] { return openBox() == nullptr; }));
    }
    EXPECT_TRUE (rig.desktop.folders.isEmpty());

    // Save as with no folder to start in says the same and opens no chooser.
    rig.model().getSettings().stepLfoPresetFolder = {};
    page->handlePresetMenuResult (Handler::cmdSaveAs, *page);
    ASSERT_TRUE (kwtest::waitUntil ([] { return openBox() != nullptr; }));
    EXPECT_TRUE (openBox()->getDescription().endsWith ("Preset folder not found"));
    openBox()->triggerButtonClick ("OK");
    EXPECT_TRUE (rig.desktop.requests.empty());
}
} // namespace
