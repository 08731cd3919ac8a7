/*
 * Checks the main menu's items, the preset menu built from a folder, and the ids that lead from an
 * item back to a preset file. buildPresetMenu fills the popup menu and the handler's preset list
 * together, and an id is a position in that list counted from 1, so an id means something only for
 * the latest build. Most tests work on a handler alone, reading its finished menus through itemsOf
 * and subMenuOf. The last one goes through an open editor, whose arrows and menu command must load
 * the preset as well as find it.
 */
#include "ShellTestKit.h"

#include "plugin/KwMainPresets.h"

using namespace kwshell;

namespace
{
struct Item
{
    juce::String text;
    int id;
    bool separator, enabled, ticked, submenu;
};

// Reads one level only: the iterator does not descend, so a submenu counts as a single item and
// its contents need a call of their own through subMenuOf.
std::vector<Item> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<Item> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& i = it.getItem();
        items.push_back ({ i.text, i.itemID, i.isSeparator, i.isEnabled, i.isTicked, i.subMenu != nullptr });
    }
    return items;
}

// The result refers into the given menu, which must outlive it. A missing title records a failure
// and returns an empty menu, so the caller goes on without a null check; that menu is static
// because a reference to a local one would dangle.
const juce::PopupMenu& subMenuOf (const juce::PopupMenu& menu, const juce::String& title)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().subMenu != nullptr && it.getItem().text == title)
            return *it.getItem().subMenu;
    static const juce::PopupMenu none;
    ADD_FAILURE() << "no submenu " << title;
    return none;
}

// A preset folder: b.zip, A.zip, live.set.zip, a sub-folder x with c.zip, an empty one, and
// what the menu must leave out (a text file, hidden archives, a hidden folder).
struct PresetFolder
{
    PresetFolder()
    {
        for (const char* name : { "b.zip", "A.zip", "live.set.zip", "x/c.zip", "empty/", "notes.txt", ".hidden.zip",
                                  ".secret/d.zip" })
        {
            // A trailing slash asks for a folder. For files, create() makes missing parent folders
            // too, so "x/c.zip" also brings the folder x.
            const auto f = root.getChildFile (name);
            if (juce::String (name).endsWith ("/"))
                f.createDirectory();
            else
                f.create();
        }
    }

    juce::String path (const char* name) const { return root.getChildFile (name).getFullPathName(); }

    // home stays declared before root, because root's initialiser uses it and members are set up
    // in declaration order.
    ScopedTestHome home;
    juce::File root = home.documents ("Presets");
};
} // namespace

TEST (MainMenu, ItemsIdsAndSeparatorsInOrder)
{
    const auto menu = Menu::buildMainMenu();
    const auto items = itemsOf (menu);
    // An empty text with id 0 stands for a separator. "Resize" also has 0 here, but its id is not
    // compared, since it only opens a submenu.
    const std::vector<std::pair<juce::String, int>> expected = {
        { "Initialize All Param Values", 100000003 }, { "", 0 }, { "Set Preset Folder Location", 100000006 },
        { "Open Preset Folder", 100000007 }, { "", 0 }, { "Resize", 0 }, { "", 0 }, { "Reset Window Size", 100000014 },
        { "", 0 }, { "Visit KW-Plugins", 100000008 }, { "Go to Manual Page", 100000009 }, { "Bug Report", 100000010 },
        { "", 0 }, { "About", 100000013 } };
    // The loop indexes both lists by the same i, so a difference in length has to stop the test
    // here.
    ASSERT_EQ (items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ (items[i].separator, expected[i].first.isEmpty()) << i;
        if (items[i].separator)
            continue;
        EXPECT_EQ (items[i].text, expected[i].first);
        EXPECT_TRUE (items[i].enabled) << items[i].text;
        EXPECT_FALSE (items[i].ticked) << items[i].text;
        EXPECT_EQ (items[i].submenu, expected[i].first == "Resize");
        if (! items[i].submenu)
            EXPECT_EQ (items[i].id, expected[i].second) << items[i].text;
    }

    const auto resize = itemsOf (subMenuOf (menu, "Resize"));
    ASSERT_EQ (resize.size(), 16u);
    for (int i = 0; i < 16; ++i)
    {
        // Both text and id follow from the position: i = 0 is "50%" with 100000019, i = 15 is
        // "200%" with 100000034.
        EXPECT_EQ (resize[(size_t) i].text, juce::String (50 + 10 * i) + "%");
        EXPECT_EQ (resize[(size_t) i].id, 100000019 + i);
    }
}

TEST (MainMenu, PresetTreeHasSubfoldersFirstAndLeavesOutOtherAndHiddenFiles)
{
    PresetFolder dir;
    Menu handler;
    juce::PopupMenu menu;
    handler.buildPresetMenu (menu, dir.root.getFullPathName(), dir.path ("b.zip"));

    const auto top = itemsOf (menu);
    ASSERT_EQ (top.size(), 5u);
    EXPECT_TRUE (top[0].submenu && top[0].text == "empty" && top[0].enabled) << top[0].text;
    EXPECT_TRUE (top[1].submenu && top[1].text == "x" && top[1].enabled) << top[1].text;
    EXPECT_TRUE (itemsOf (subMenuOf (menu, "empty")).empty());
    const auto x = itemsOf (subMenuOf (menu, "x"));
    ASSERT_EQ (x.size(), 1u);
    EXPECT_EQ (x[0].text, "c");
    // Ids run on through the whole tree in the order of the list: the submenu's c takes 1, so the
    // folder's own files start at 2. The empty folder uses up no id.
    EXPECT_EQ (x[0].id, 1);

    const std::tuple<const char*, int, bool> own[] = { { "A", 2, false }, { "b", 3, true }, { "live.set", 4, false } };
    for (size_t i = 0; i < 3; ++i)
    {
        // The two submenus come first, hence i + 2. Only the last extension is dropped, so
        // live.set.zip shows as "live.set".
        EXPECT_EQ (top[i + 2].text, std::get<0> (own[i]));
        EXPECT_EQ (top[i + 2].id, std::get<1> (own[i]));
        EXPECT_EQ (top[i + 2].ticked, std::get<2> (own[i])) << top[i + 2].text;
    }
    juce::StringArray expectedList;
    for (const char* name : { "x/c.zip", "A.zip", "b.zip", "live.set.zip" })
        expectedList.add (dir.path (name));
    EXPECT_EQ (handler.getPresetList(), expectedList);

    // The same order the core's preset arrows walk.
    juce::StringArray core;
    for (const auto& f : KwMainPresets::findPresetFiles (dir.root))
        core.add (f.getFullPathName());
    EXPECT_EQ (core, handler.getPresetList());

    // A rebuild starts the list afresh; a missing or relative folder gives an empty menu.
    juce::PopupMenu again, missing, relative;
    handler.buildPresetMenu (again, dir.root.getFullPathName(), {});
    // The same handler has now built twice; a list that was added to would hold 8.
    EXPECT_EQ (handler.getPresetList().size(), 4);
    for (const auto& i : itemsOf (again))
        EXPECT_FALSE (i.ticked);
    handler.buildPresetMenu (missing, dir.path ("nowhere"), {});
    EXPECT_TRUE (itemsOf (missing).empty());
    EXPECT_TRUE (handler.getPresetList().isEmpty());
    handler.buildPresetMenu (relative, "Presets", {});
    EXPECT_TRUE (itemsOf (relative).empty());
}

TEST (MainMenu, PresetFileForMenuIdOnlyForListedFilesThatStillExist)
{
    PresetFolder dir;
    Menu handler;
    juce::PopupMenu menu;
    handler.buildPresetMenu (menu, dir.root.getFullPathName(), {});

    // A marker no preset path can equal: it shows that the path is written only when a file is
    // found.
    juce::String out = "untouched";
    EXPECT_EQ (handler.presetFileForMenuId (2, out), dir.root.getChildFile ("A.zip"));
    EXPECT_EQ (out, dir.path ("A.zip"));
    // 0 is what a dismissed popup menu returns, 5 is one past the four presets, and 100000003 is a
    // command of the main menu.
    for (int id : { 0, -1, 5, 100000003 })
    {
        out = "untouched";
        EXPECT_EQ (handler.presetFileForMenuId (id, out), juce::File()) << id;
        EXPECT_EQ (out, "untouched");
    }
    ASSERT_TRUE (dir.root.getChildFile ("A.zip").deleteFile());
    // The list still holds A.zip at position 2, so the file's existence has to be checked at the
    // time of the call, not of the build.
    EXPECT_EQ (handler.presetFileForMenuId (2, out), juce::File());
    EXPECT_EQ (out, "untouched");
    // A folder where the file was is no preset either.
    ASSERT_TRUE (dir.root.getChildFile ("A.zip").createDirectory());
    EXPECT_EQ (handler.presetFileForMenuId (2, out), juce::File());
}

TEST (MainMenu, NeighbourPresetIdWrapsAndHandlesMissingCases)
{
    PresetFolder dir;
    Menu handler;
    const auto folder = dir.root.getFullPathName();
    struct Case { const char* current; bool forward; int expected; };
    // The ids are those of the list: x/c 1, A 2, b 3, live.set 4. A current file that is not
    // listed gives 1 in both directions, whereas no current file at all gives 4 when stepping
    // back.
    const Case cases[] = {
        { "", true, 1 },               // no current preset: the first
        { "", false, 4 },              // ... or the last
        { "x/c.zip", true, 2 },
        { "x/c.zip", false, 4 },       // wraps to the last
        { "live.set.zip", true, 1 },   // wraps to the first
        { "A.zip", false, 1 },
        { "gone.zip", true, 1 },       // not in the folder: the first
        { "gone.zip", false, 1 },
        { ".hidden.zip", true, 1 },    // not listed either
    };
    for (const auto& c : cases)
        EXPECT_EQ (handler.neighbourPresetId (c.forward, *c.current ? dir.path (c.current) : juce::String(), folder),
                   c.expected) << c.current << " " << c.forward;
    EXPECT_EQ (handler.getPresetList().size(), 4) << "the list is rebuilt";

    // An empty or missing folder gives nothing to step to.
    for (auto empty : { dir.path ("empty"), dir.path ("nowhere") })
        for (bool forward : { true, false })
        {
            // 0 is free to mean "no preset", since list ids start at 1.
            EXPECT_EQ (handler.neighbourPresetId (forward, dir.path ("b.zip"), empty), 0);
            EXPECT_EQ (handler.neighbourPresetId (forward, {}, empty), 0);
        }

    // One preset: both arrows give it.
    for (bool forward : { true, false })
    {
        EXPECT_EQ (handler.neighbourPresetId (forward, dir.path ("x/c.zip"), dir.path ("x")), 1);
        EXPECT_EQ (handler.neighbourPresetId (forward, {}, dir.path ("x")), 1);
    }
}

// The arrows of the top bar step through the folder and load what they reach.
TEST (MainMenu, PresetArrowsLoadTheNeighbourAndMakeItCurrent)
{
    ShellRig rig;
    auto& editor = rig.open();
    const auto folder = rig.home.documents ("Steps");
    int n = 0;
    for (const char* name : { "one", "two", "three" })
    {
        // Each preset stores its own value, 0.1, 0.2 and 0.3 in the order of saving, so the
        // parameter shows which one was really loaded.
        rig.set ("seq_velo", 0.1f * (float) ++n);
        // The names are given without an extension; saving adds the .zip that the checks below
        // look for.
        ASSERT_TRUE (rig.model().savePresetAs (folder.getChildFile (name)).wasOk());
    }
    rig.model().getPresetLocationValue() = folder.getFullPathName();
    // With no current preset the next arrow has to start at the first file.
    rig.processor.setCurrentPresetFile ({});

    auto& bar = rig.topBar();
    ShellRig::click (bar.getButton (KwMarlune2_MenuPanel::nextPreset));   // one, three, two: the first
    EXPECT_EQ (rig.processor.currentPresetFile, folder.getChildFile ("one.zip").getFullPathName());
    EXPECT_FLOAT_EQ (rig.value ("seq_velo"), 0.1f);
    ShellRig::click (bar.getButton (KwMarlune2_MenuPanel::previousPreset));   // wraps to "two"
    EXPECT_EQ (rig.processor.currentPresetFile, folder.getChildFile ("two.zip").getFullPathName());
    EXPECT_FLOAT_EQ (rig.value ("seq_velo"), 0.2f);
    // The path and the parameter are checked straight after the click, but the button's text only
    // once a round of timers has run.
    kwtest::afterTimerRound (50);
    EXPECT_EQ (bar.getButton (KwMarlune2_MenuPanel::presetName).getButtonText(), "two");

    // A preset id of the last build loads that preset.
    editor.handleMainMenuCommand (2);
    // Id 2 is "three", because the list is sorted by name and not by the order of saving.
    EXPECT_EQ (rig.processor.currentPresetFile, folder.getChildFile ("three.zip").getFullPathName());
    ASSERT_TRUE (folder.getChildFile ("one.zip").deleteFile());
    editor.handleMainMenuCommand (1);   // gone since the build: nothing
    // Id 1 still names the deleted one.zip, and the failed look-up must leave the current preset
    // as it was.
    EXPECT_EQ (rig.processor.currentPresetFile, folder.getChildFile ("three.zip").getFullPathName());
}
