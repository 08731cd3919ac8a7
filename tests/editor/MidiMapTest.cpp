/*
 * Covers the choice of MIDI start keys for the transpose, snapshot and trigger zones, from the tab
 * that shows the ranges to the map editor that changes them. Both views share one state tree: a
 * choice in a box writes the key there, and from there it reaches the settings file, the
 * processor's zone bases and the tab's texts. Boxes 0, 1 and 2 stand for the three zones in that
 * order. A box id is the key plus 1, and key 128 means that the zone is off. Each test uses a
 * temporary home, so saved choices do not leak into the next one.
 */
#include "core/ChainerParamBlock.h"
#include "editor/KwMarl2_MidiMapMainPanel.h"
#include "editor/KwZent2_MidiMapPanel.h"
#include "editor/MyDocumentWindowForMap.h"
#include "support/PanelHarness.h"
#include "support/ScopedTestHome.h"
#include "support/gui/ComponentRender.h"
#include "support/gui/EditorRig.h"

#include <gtest/gtest.h>

namespace
{
using kwhostinfo::HostKind;

// Reads one value straight from the settings file and not from memory, so it shows what was really
// saved. A missing or unreadable file and an unknown key all give an empty string.
juce::String storedSetting (const char* key)
{
    if (auto xml = juce::parseXML (PluginSettingState::getSettingsFile()))
        for (auto* e : xml->getChildWithTagNameIterator ("VALUE"))
            if (e->getStringAttribute ("name") == key)
                return e->getStringAttribute ("val");
    return {};
}

// Builds a processor and a map editor panel for one host kind. The home is declared first, so it
// is in place before the processor starts and goes away last.
struct MapEditorRig
{
    explicit MapEditorRig (HostKind host = HostKind::unknown) : rig (host)
    {
        // The override is in force only while the panel is built, which is when the key names are
        // chosen. It is cleared at once because it is global and would otherwise carry over into
        // other tests.
        kwhostinfo::overrideHostKind (host);
        panel = std::make_unique<KwZent2_MidiMapPanel> (tree());
        kwhostinfo::clearHostKindOverride();
        panel->setSize (1000, 350);
        PanelHarness<KwZent2_MidiMapPanel>::deliverMessages();
    }
    juce::ValueTree tree() { return rig.proc().getEditorModel().getMidiMapState(); }
    // The synchronous notification runs the panel's handler before this returns, so callers can
    // check the tree and the file right away.
    void choose (int box, int id) { panel->getBox (box).setSelectedId (id, juce::sendNotificationSync); }

    ScopedTestHome home;   // choices are saved: every rig starts from the defaults
    ProcessorRig rig;
    std::unique_ptr<KwZent2_MidiMapPanel> panel;
};
} // namespace

//==============================================================================
TEST (MidiMapTab, RangeTextsFollowTheTree)
{
    ScopedTestHome home;
    PanelHarness<KwMarl2_MidiMapMainPanel> h ({ 0, 0, 1000, 130 });
    auto& p = h.panel;
    auto tree = h.model().getMidiMapState();
    // The defaults are keys 60, 36 and 48. Transpose spans 25 keys, so 60 to 84 reads "C3 to C5";
    // snapshot spans 12, so 36 to 47 reads "C1 to B1"; the trigger is the single key 48.
    EXPECT_EQ (p.columnRangeText (0), "C3 to C5");
    EXPECT_EQ (p.columnRangeText (1), "C1 to B1");
    EXPECT_EQ (p.columnRangeText (2), "C2");

    kwtest::renderOnEditorRaster (p);   // the editor's raster keeps the picture
    // A juce::Image shares its pixels when copied, so a real copy is needed to compare with the
    // display after it has been redrawn.
    const auto before = p.getDisplayImage().createCopy();
    // Three ways to leave the normal range: 128 is off, a missing property also reads as off, and
    // 120 gives a range up to 144, beyond the last MIDI key 127, which must still get a name
    // (C10).
    tree.setProperty ("midimap_snap", 128, nullptr);
    tree.removeProperty ("midimap_trig", nullptr);
    tree.setProperty ("midimap_tp", 120, nullptr);   // only a settings file can hold it
    EXPECT_EQ (p.columnRangeText (0), "C8 to C10");
    EXPECT_EQ (p.columnRangeText (1), "--------");
    EXPECT_EQ (p.columnRangeText (2), "--------");
    EXPECT_EQ (KwMarl2_MidiMapMainPanel::rangeText (0, -1), "--------");

    // Redrawn once the change is delivered.
    kwtest::renderOnEditorRaster (p);
    // The texts change with the tree at once, but the cached picture does not: it stays the same
    // until the pending change message has been delivered.
    EXPECT_TRUE (kwtest::samePixels (p.getDisplayImage(), before));
    h.deliverMessages();
    kwtest::renderOnEditorRaster (p);
    EXPECT_FALSE (kwtest::samePixels (p.getDisplayImage(), before));
    kwtest::keep (h.render(), "KwMarl2_MidiMapMainPanel_changed");
}

TEST (MidiMapTab, LayoutAndPicture)
{
    ScopedTestHome home;
    kwtest::DefaultLook look;
    PanelHarness<KwMarl2_MidiMapMainPanel> h ({ 0, 0, 1000, 130 });
    auto& p = h.panel;
    EXPECT_EQ (p.getDescription().getBounds(), juce::Rectangle<int> (1, 3, 254, 124));
    EXPECT_EQ (p.getEditorButton().getBounds(), juce::Rectangle<int> (269, 36, 120, 58));
    EXPECT_EQ (p.displayArea, juce::Rectangle<int> (432, 3, 567, 124));
    // Column areas are relative to the display: three of 189 fill its width of 567. Adding the
    // display's origin (432, 3) gives panel coordinates.
    EXPECT_EQ (p.rowAreas[0], juce::Rectangle<int> (0, 6, 189, 112));
    EXPECT_EQ (p.rowAreas[2], juce::Rectangle<int> (378, 6, 189, 112));

    const auto image = h.render();
    kwtest::keep (image, "KwMarl2_MidiMapMainPanel");
    const auto page = p.palette->getColour (5);
    EXPECT_EQ (kwtest::pixel (image, 0, 0), page);
    // The display's faint rounded face over the page colour, inside its rectangle only.
    const auto face = page.interpolatedWith (juce::Colour (0xffcae3f5), 29.0f / 255.0f);
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 440, 64), face, 2));
    EXPECT_EQ (kwtest::pixel (image, 430, 64), page);
    // Range text drawn in the bottom half of each column.
    EXPECT_GT (kwtest::countPixels (image, { 432, 3 + 6 + 56, 189, 56 }, face, 2), 0);
    // The strip starts at 3 + 6 + 56 = 65: display top, column top and half the column height.
    // Some pixels must be face and some not, which means there is text on a visible face.
    EXPECT_LT (kwtest::countPixels (image, { 432, 3 + 6 + 56, 189, 56 }, face, 2), 189 * 56);
}

// The button shows the map editor inside the editor, centred from the editor's width;
// its close button hides it, and it comes back with the choices made.
TEST (MidiMapTab, MapEditorButtonShowsTheWindowInTheEditor)
{
    ScopedTestHome home;
    kwtest::EditorRig rig;
    auto& editor = *rig.editor;
    KwMarl2_MidiMapMainPanel tab (editor.getModel());
    editor.addAndMakeVisible (tab);
    tab.setBounds (0, 500, 1000, 130);

    auto& window = editor.getMidiMapWindow();
    EXPECT_EQ (window.getParentComponent(), nullptr);
    tab.getEditorButton().triggerClick();
    kwtest::afterTimerRound (20);
    EXPECT_EQ (window.getParentComponent(), &editor);
    // In an editor of 1140 x 650 this is the centre: (1140 - 1003) / 2 = 68.5 becomes 69, and (650
    // - 376) / 2 = 137.
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (69, 137, 1003, 376));
    EXPECT_EQ (window.getName(), "Midi Input Map");
    EXPECT_EQ (window.getComponentID(), "midimap");
    EXPECT_EQ (window.getContentComponent(), &editor.getMidiMapPanel());
    EXPECT_FALSE (window.isOnDesktop());

    editor.getMidiMapPanel().getBox (0).setSelectedId (73, juce::sendNotificationSync);
    window.closeButtonPressed();
    EXPECT_EQ (window.getParentComponent(), nullptr);
    // The second click meets a window that is already shown. It must neither hide it nor add it
    // again, hence the count of children below.
    tab.getEditorButton().triggerClick();
    tab.getEditorButton().triggerClick();
    kwtest::afterTimerRound (20);
    EXPECT_EQ (window.getParentComponent(), &editor);
    EXPECT_EQ (editor.getMidiMapPanel().getBox (0).getSelectedId(), 73);
    int windows = 0;
    for (auto* c : editor.getChildren())
        windows += c == &window ? 1 : 0;
    EXPECT_EQ (windows, 1);
    editor.removeChildComponent (&tab);
}

//==============================================================================
TEST (MidiMapEditor, ItemsIdsAndNamesForTheHostNamingGroups)
{
    // The groups differ only in the octave given to key 0: -2, -1 or 0. Key 60 is five octaves
    // higher and so becomes C3, C4 or C5.
    const std::tuple<HostKind, const char*, const char*> cases[] = {
        { HostKind::unknown, "-C2", "C3" }, { HostKind::reaper, "-C1", "C4" }, { HostKind::proTools, "-C1", "C4" },
        { HostKind::flStudio, "C0", "C5" } };
    for (const auto& [host, key0, key60] : cases)
    {
        MapEditorRig r (host);
        auto& tp = r.panel->getBox (0);
        auto& snap = r.panel->getBox (1);
        auto& trig = r.panel->getBox (2);
        // Transpose offers only the C keys 0, 12 up to 96, plus the off entry. With 25 keys the
        // highest start reaches 96 + 24 = 120 and stays inside the MIDI range.
        ASSERT_EQ (tp.getNumItems(), 10);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ (tp.getItemId (i), 12 * i + 1);
        EXPECT_EQ (tp.getItemText (0), key0);
        EXPECT_EQ (tp.getItemText (5), key60);
        EXPECT_EQ (tp.getItemText (9), "----");
        // Ids are shifted by one because a ComboBox uses id 0 for "nothing selected". Key 0
        // therefore has id 1, and off, stored as 128, has id 129.
        EXPECT_EQ (tp.getItemId (9), 129);
        ASSERT_EQ (snap.getNumItems(), 122);
        EXPECT_EQ (snap.getItemId (120), 121);
        EXPECT_EQ (snap.getItemText (60), key60);
        ASSERT_EQ (trig.getNumItems(), 129);
        EXPECT_EQ (trig.getItemId (127), 128);
        EXPECT_EQ (trig.getItemText (61), juce::String (key60).replace ("C", "C#"));
        // The defaults selected.
        EXPECT_EQ (tp.getSelectedId(), 61);
        EXPECT_EQ (snap.getSelectedId(), 37);
        EXPECT_EQ (trig.getSelectedId(), 49);
        EXPECT_EQ (tp.getName(), "Midi Transp");
        EXPECT_EQ (trig.getTextWhenNothingSelected(), "----");
    }
}

// A choice is stored at once, saved to the settings file and moves the processor's zone;
// "----" switches the zone off.
TEST (MidiMapEditor, ChoiceStoresSavesAndMovesTheZone)
{
    MapEditorRig r;
    r.choose (0, 73);
    EXPECT_EQ ((int) r.tree().getProperty ("midimap_tp"), 72);
    EXPECT_EQ (r.rig.proc().getKeyZoneBases().transpose, 72);
    EXPECT_EQ (storedSetting ("midimap_tp"), "72");

    r.choose (2, 129);
    EXPECT_EQ ((int) r.tree().getProperty ("midimap_trig"), 128);
    // The tree and the file keep 128 for off, while the processor reports its own no-note
    // constant, so the two must not be compared directly.
    EXPECT_EQ (r.rig.proc().getKeyZoneBases().trigger, ChainerParamBlock::kNoNote);
    EXPECT_EQ (storedSetting ("midimap_trig"), "128");
    // Id 1 is key 0, the lowest real key. It must be stored as a valid start and not be taken for
    // "nothing" or "off".
    r.choose (1, 1);
    EXPECT_EQ ((int) r.tree().getProperty ("midimap_snap"), 0);
    EXPECT_EQ (r.rig.proc().getKeyZoneBases().snapshot, 0);
}

// A stored key that a box does not offer stays as it is; the box shows nothing selected.
TEST (MidiMapEditor, StartNoteTheBoxDoesNotListIsKept)
{
    ScopedTestHome home;
    ProcessorRig rig;
    auto tree = rig.proc().getEditorModel().getMidiMapState();
    // 61 is not a C and 125 lies above the snapshot box's last key 120. Both are set before the
    // panel exists, so this tests how it starts up with them.
    tree.setProperty ("midimap_tp", 61, nullptr);
    tree.setProperty ("midimap_snap", 125, nullptr);
    KwZent2_MidiMapPanel panel (tree);
    PanelHarness<KwZent2_MidiMapPanel>::deliverMessages();
    EXPECT_EQ (panel.getBox (0).getSelectedId(), 0);
    EXPECT_EQ (panel.getBox (1).getSelectedId(), 0);
    EXPECT_EQ ((int) tree.getProperty ("midimap_tp"), 61);
    EXPECT_EQ ((int) tree.getProperty ("midimap_snap"), 125);
    // With nothing selected the id is 0, and storing it as id minus 1 would write -1. The call
    // must leave the tree alone, as must the one with a null box.
    panel.storeMidiMapStartKey (&panel.getBox (0));
    panel.storeMidiMapStartKey (nullptr);
    EXPECT_EQ ((int) tree.getProperty ("midimap_tp"), 61);
}

TEST (MidiMapEditor, KeyboardAndMarkerGeometry)
{
    kwtest::DefaultLook look;
    MapEditorRig r;
    auto& p = *r.panel;
    const auto& kb = p.getKeyboard();
    EXPECT_EQ (kb.getBounds(), juce::Rectangle<int> (22, 34, 957, 72));
    EXPECT_FLOAT_EQ (kb.getKeyWidth(), 0.013f * 980.0f);
    EXPECT_EQ (p.getCaption (0).getText(), "Midi Transpose (Uses 25 keys)");
    // A picture: no poll for pressed keys wakes the message thread.
    EXPECT_FALSE (((const juce::Timer&) kb).isTimerRunning());

    r.choose (0, 73);   // C4 under the default naming
    auto image = kwtest::render (p);
    kwtest::keep (image, "KwZent2_MidiMapPanel");
    const float x0 = (float) kb.getX();
    const auto& bracket = p.markerAreas[0];
    EXPECT_NEAR (bracket.getX(), x0 + kb.getKeyStartPosition (72) + 2.0f, 1e-3);
    // The bracket covers the 25 keys 72 to 96, so its right end is measured from the start of key
    // 97, the first one outside. Each side is drawn in by 2.
    EXPECT_NEAR (bracket.getRight(), x0 + kb.getKeyStartPosition (97) - 2.0f, 1e-3);
    EXPECT_NEAR (bracket.getY(), (float) kb.getBottom() + 3.0f, 1e-3);
    EXPECT_NEAR (bracket.getHeight(), 0.45f * (float) kb.getHeight() - 4.0f, 1e-3);
    // Its left side stroked in the line colour; nothing of it left of the bracket.
    const auto line = juce::Colour (0xff737d86);
    const int midY = (int) bracket.getCentreY();
    // A strip 3 wide and 6 high around the given x at the bracket's middle height, wide enough to
    // catch a line that falls between two pixels.
    const auto column = [&] (float x) { return juce::Rectangle<int> ((int) x - 1, midY - 3, 3, 6); };
    EXPECT_GT (kwtest::countPixels (image, column (bracket.getX()), line, 40), 0);
    EXPECT_EQ (kwtest::countPixels (image, column (bracket.getX() - 6.0f), line, 40), 0);

    // The trigger's caption side.
    for (const int key : { 63, 64 })
    {
        r.tree().setProperty ("midimap_trig", key, nullptr);
        // Rendering comes between the change in the tree and the reading of the marker area, since
        // no messages are delivered here.
        kwtest::render (p);
        const float x = x0 + kb.getKeyStartPosition (key) + 0.5f * p.keyWidth;
        const auto& t = p.markerAreas[2];
        // The marker is tied to the middle of its key. Below key 64 the middle is its left edge
        // and the caption extends to the right; from 64 on it is the right edge and the caption
        // extends to the left, towards the centre of the keyboard.
        EXPECT_NEAR (key < 64 ? t.getX() : t.getRight(), x, 1e-3) << key;
        EXPECT_NEAR (t.getWidth(), kb.getKeyStartPosition (18), 1e-3) << key;
    }

    // An off zone draws no marker.
    r.choose (0, 129);
    kwtest::renderOnEditorRaster (p);
    EXPECT_TRUE (p.markerAreas[0].isEmpty());
}

// The map window inside a shown editor: shown, it is the active window, so its own close
// button works at the first click and hides it.
TEST (MidiMapEditorDesktop, CloseButtonHidesTheWindowInsideTheEditor)
{
    KW_REQUIRE_DESKTOP();
    ScopedTestHome home;
    kwtest::EditorRig rig;
    rig.showOnDesktop();
    auto& window = rig.editor->getMidiMapWindow();
    rig.editor->showMidiMapWindow();
    kwtest::afterTimerRound (50);
    EXPECT_EQ (window.getParentComponent(), rig.editor.get());
    EXPECT_TRUE (window.isShowing());
    EXPECT_FALSE (window.isOnDesktop());
    // The content is 2 narrower than the window, one pixel of border on each side.
    EXPECT_EQ (window.getContentComponent()->getBounds().getWidth(), 1003 - 2);
    auto* close = window.getCloseButton();
    ASSERT_NE (close, nullptr);
    EXPECT_TRUE (close->isShowing());
    EXPECT_TRUE (close->isEnabled());
    close->triggerClick();
    // The click is only posted, so the test waits for the window to leave the editor instead of
    // checking at once.
    EXPECT_TRUE (kwtest::waitUntil ([&window] { return window.getParentComponent() == nullptr; }));
}

// A zone switched off in the map editor stays off through the settings file.
TEST (MidiMapEditor, ZoneOffSurvivesTheSettingsFile)
{
    // Both processors use the same home. The inner block destroys the first one together with its
    // tree before the second starts, so the 128 found later can only have come through the
    // settings file.
    ScopedTestHome home;
    {
        ProcessorRig first;
        KwZent2_MidiMapPanel panel (first.proc().getEditorModel().getMidiMapState());
        panel.getBox (1).setSelectedId (KwZent2_MidiMapPanel::kOffId, juce::sendNotificationSync);
    }
    ProcessorRig rig;
    EXPECT_EQ ((int) rig.proc().midiMapState.getProperty ("midimap_snap"), 128);
    EXPECT_EQ (rig.proc().getKeyZoneBases().snapshot, ChainerParamBlock::kNoNote);
    KwMarl2_MidiMapMainPanel tab (rig.proc().getEditorModel());
    EXPECT_EQ (tab.columnRangeText (1), "--------");
}
