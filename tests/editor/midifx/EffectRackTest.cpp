/*
 * Drives the effect rack inside a real editor and checks that three things agree: the order text
 * in the editor's state, the units and insert slots on screen, and the notes the processor plays.
 * To load a rack, a test stores a text with setOrder() and then calls applyRackOrder(), which
 * places the units it names. In the other direction, inserting, removing, moving and clearing
 * change the placed units and write the text back. These calls name a unit by its type number, not
 * by its place in the rack, so a type can stand in the rack once at most.
 */
#include "EffectRackTestKit.h"

#include "editor/midifx/KwMidiFX_Oct.h"
#include "editor/midifx/KwMidiFX_Velo.h"

#include <map>

namespace
{
using rackkit::RackRig;

struct EffectRackTest : ::testing::Test
{
    // Built anew for each test and opens the editor in its constructor, so a test begins with the
    // default rack unless it stores another order.
    RackRig rig;
    KwMidiFX_RackContentPanel& rack() { return rig.rack(); }
};

TEST_F (EffectRackTest, DefaultOrderPlacesTransposeOctaveScaleWithASlotAroundEach)
{
    // A number in the text is (type + 1) * 10, plus 1 when the unit is minimised. So 20 10 40
    // reads as types 1 0 3, and 41 would be type 3 minimised.
    EXPECT_EQ (rig.order(), "MIDIFX:20 10 40");
    EXPECT_EQ (rig.placed(), "1 0 3");
    ASSERT_EQ (rack().getInsertSlots().size(), 4);
    // The index a slot carries is the place where its menu inserts, so it has to match the slot's
    // position from left to right.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (rack().getInsertSlots()[i]->slotIndex, i);
    for (auto* unit : rack().getPlacedUnits())
        EXPECT_EQ (unit->getParentComponent(), &rack());
}

// How stored order texts read back: placed units, and the text the rack then writes.
TEST_F (EffectRackTest, ReadsOrderTextsAndNeverPlacesAPanelTwice)
{
    struct Case { const char* text; const char* placed; const char* written; };
    // The rows run in order on one rack, and the refused text depends on that: it expects the
    // units of the row before it, so moving either row breaks the check. A last digit other than 0
    // means minimised and is written back as 1, so 45 becomes 41 and 79 becomes 71. A repeated
    // type keeps its first place.
    const Case cases[] = {
        { "MIDIFX:41", "3m", "MIDIFX:41" },
        { "MIDIFX:", "", "" },
        { "MIDIFX:20 20 10", "1 0", "MIDIFX:20 10" },
        { "MIDIFX:x 45 -5 10", "0 3m", "MIDIFX:10 41" },        // junk and negatives are Octave
        { "XXXXXXX50\t31\n10", "0 3m", "MIDIFX:10 41" },         // refused: what was placed stays
        { "MIDIFX:50\t31\n10", "4 2m 0", "MIDIFX:50 31 10" },
        { "MIDIFX:60  11", "5 0m", "MIDIFX:60 11" },
        { "MIDIFX:100 11 90 79", "8 0m 6m", "MIDIFX:90 11 71" },   // 100 and more are Midi CC
        { "MIDIFX:11 90", "0m 8", "MIDIFX:11 90" },
    };
    for (const auto& c : cases)
    {
        rig.setOrder (c.text);
        rack().applyRackOrder();
        EXPECT_EQ (rig.placed(), c.placed) << c.text;
        EXPECT_EQ (rack().getInsertSlots().size(), (int) rack().getPlacedUnits().size() + 1) << c.text;
        // With n units there are n + 1 slots, hence 2n + 1 children. A unit or slot left over from
        // the previous row would raise the count.
        EXPECT_EQ (rack().getNumChildComponents(), 2 * (int) rack().getPlacedUnits().size() + 1) << c.text;
        // Writes the text from the units now placed, so a refused or untidy text is replaced by
        // the rack's own form, and a bare prefix by the empty text.
        rack().encodeRackOrder();
        EXPECT_EQ (rig.order(), c.written) << c.text;
    }
    // The empty text is the empty rack, as the engine plays it.
    rig.setOrder ("MIDIFX:50");
    rack().applyRackOrder();
    rig.setOrder ("");
    // Unlike a text with a wrong prefix, which leaves the rack as it was, the empty text takes
    // away the unit placed just before.
    rack().applyRackOrder();
    EXPECT_EQ (rig.placed(), "");
}

TEST_F (EffectRackTest, LaysOutSlotsAndUnitsFromTheAreaSize)
{
    rig.setOrder ("MIDIFX:10 21");
    rack().applyRackOrder();
    // Places run from left to right with 6 pixels between neighbours: the slot covers 6 to 18,
    // Octave 24 to 144, the next slot 150 to 162. The last slot ends at 214, and the returned
    // width adds 15 to that.
    const int width = rack().layoutRackUnits ({ 0, 0, 1000, 200 });
    const auto& slots = rack().getInsertSlots();
    auto* oct = rack().getPlacedUnits()[0];
    auto* tp = rack().getPlacedUnits()[1];
    EXPECT_EQ (slots[0]->getBounds(), juce::Rectangle<int> (6, 6, 12, 188));
    EXPECT_EQ (oct->getBounds(), juce::Rectangle<int> (24, 8, 120, 186));     // 0.12 of 1000
    EXPECT_EQ (slots[1]->getBounds(), juce::Rectangle<int> (150, 6, 12, 188));
    EXPECT_EQ (tp->getBounds(), juce::Rectangle<int> (168, 8, 28, 186));      // minimised: 0.028
    EXPECT_EQ (slots[2]->getBounds(), juce::Rectangle<int> (202, 6, 12, 188));
    EXPECT_EQ (width, 214 + 15);

    rack().maximizeAllRackUnits();
    // The layout is repeated with the same area after each change of state, so the widths stay
    // fractions of 1000: 270 is 0.27 of it, and 28 is the minimised 0.028.
    rack().layoutRackUnits ({ 0, 0, 1000, 200 });
    EXPECT_EQ (tp->getWidth(), 270);
    rack().minimizeAllRackUnits();
    rack().layoutRackUnits ({ 0, 0, 1000, 200 });
    EXPECT_EQ (oct->getWidth(), 28);
    EXPECT_EQ (tp->getWidth(), 28);
    EXPECT_EQ (rig.order(), "MIDIFX:11 21");
}

// Every rack change writes the order, and the processor plays the new order. A scale map
// that sends every key to C against a transpose of +3: Scale after Transpose gives C,
// Transpose after Scale gives D#.
TEST_F (EffectRackTest, RackChangesWriteTheOrderAndArePlayedInIt)
{
    rig.shell.set ("seq_mode", 4);
    rig.shell.set ("fx_tp_onoff", 1);
    rig.shell.set ("fx_tp", 3);
    rig.shell.set ("fx_oct_onoff", 1);
    rig.shell.set ("fx_scale_onoff", 1);
    auto* scale = rack().getScaleUnit();
    ASSERT_NE (scale, nullptr);
    scale->mapEditor.parseScaleMap ("SCALE:0 0 0 0 0 0 0 0 0 0 0 0");

    rackkit::Player player (rig.shell.processor);
    // Gives -1, which is no MIDI pitch, when nothing was played. nextNotes() first lets the timers
    // run so that the new order reaches the engine, so the note has to be asked for after each
    // change and not kept.
    auto lastNote = [&player]
    {
        const auto notes = player.nextNotes();
        return notes.empty() ? -1 : notes.back();
    };
    EXPECT_EQ (lastNote(), 48);                           // Transpose, Octave, Scale

    rack().moveRackUnit (3, 1);                           // Scale onto Transpose
    EXPECT_EQ (rig.order(), "MIDIFX:40 20 10");
    // Scale now runs first and gives 48, then Transpose adds 3, which makes 51.
    EXPECT_EQ (lastNote(), 51);

    rack().getUnit (0)->minimiseButton.triggerClick();    // as a click on the toggle
    // triggerClick() only posts the click, so messages have to run before the minimised state and
    // the text can change.
    kwtest::afterTimerRound (20);
    EXPECT_EQ (rig.order(), "MIDIFX:40 20 11");
    EXPECT_EQ (lastNote(), 51);

    rack().removeRackUnit (1);
    EXPECT_EQ (rig.order(), "MIDIFX:40 11");
    EXPECT_EQ (lastNote(), 48);

    rack().insertRackUnit (1, 0);                         // before Scale again
    EXPECT_EQ (rig.order(), "MIDIFX:20 40 11");
    rig.shell.set ("fx_tp", 3);                           // the removal reset it
    // Scale comes last and brings 51 back to 48, so this would pass without the transpose too. The
    // 3 set above shows only once Scale is gone: the plain note 48 then sounds as 51.
    EXPECT_EQ (lastNote(), 48);

    rack().removeRackUnit (3);
    EXPECT_EQ (rig.order(), "MIDIFX:20 11");
    EXPECT_EQ (lastNote(), 51);
}

TEST_F (EffectRackTest, InsertRemoveAndMoveKeepOrResetUnitsAsTheyShould)
{
    auto* oct = dynamic_cast<KwMidiFX_Oct*> (rack().getUnit (0));
    ASSERT_NE (oct, nullptr);
    rig.shell.set ("fx_oct", 2);
    EXPECT_EQ (oct->knob.getMainKnob().getValue(), 2.0);

    rack().insertRackUnit (0, 0);                          // already placed: only the text
    EXPECT_EQ (rig.placed(), "1 0 3");
    rack().insertRackUnit (5, 99);                         // past the end appends
    EXPECT_EQ (rig.order(), "MIDIFX:20 10 40 60");

    // Both arguments are types. The dragged unit takes the place its target had, and the units
    // between close up: Transpose goes from first to third, while Octave and Scale each move one
    // to the left.
    rack().moveRackUnit (1, 3);                            // the first onto the third
    EXPECT_EQ (rig.order(), "MIDIFX:10 40 20 60");
    rack().moveRackUnit (5, 0);                            // the last onto the first
    EXPECT_EQ (rig.order(), "MIDIFX:60 10 40 20");

    rack().removeRackUnit (0);                             // reset as it leaves
    EXPECT_EQ (rig.shell.value ("fx_oct"), 0.0f);
    // The rack keeps the panel after removing it and just takes it out of the component tree, so
    // this pointer can still be used.
    EXPECT_EQ (oct->getParentComponent(), nullptr);
    EXPECT_EQ (rig.order(), "MIDIFX:60 40 20");
    rack().removeRackUnit (0);                             // not placed: only the text
    EXPECT_EQ (rig.order(), "MIDIFX:60 40 20");

    // Set while Octave is out of the rack. Removing a unit resets its parameters but inserting
    // does not, so the -1 has to survive.
    rig.shell.set ("fx_oct", -1);
    rack().insertRackUnit (0, 1);                          // comes back with its settings
    EXPECT_EQ (rig.order(), "MIDIFX:60 10 40 20");
    EXPECT_EQ (rig.shell.value ("fx_oct"), -1.0f);
}

// A unit inserted into a fresh instance is the unit its menu's Initialize gives: every
// parameter of Chance and of Note Echo, the modulation slots included.
TEST_F (EffectRackTest, FreshChanceAndNoteEchoAreWhatInitializeGives)
{
    auto unitValues = [this] (const juce::String& prefix)
    {
        std::map<std::string, float> values;
        for (auto* p : rig.shell.processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p); ranged != nullptr && ranged->paramID.startsWith (prefix))
                values[ranged->paramID.toStdString()] = rig.shell.value (ranged->paramID.toRawUTF8());
        return values;
    };
    struct Case { const char* what; int type; const char* prefix; size_t count; };
    const Case cases[] = { { "Chance", 5, "fx_chance_", 28 }, { "Note Echo", 6, "fx_necho_", 39 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        rack().insertRackUnit (c.type, 99);
        ASSERT_NE (rack().getUnit (c.type)->getParentComponent(), nullptr);
        const auto fresh = unitValues (c.prefix);
        // Without the count, a prefix that matches no parameter would compare two empty maps and
        // pass.
        EXPECT_EQ (fresh.size(), c.count);
        rack().getUnit (c.type)->resetToDefaults();
        EXPECT_EQ (unitValues (c.prefix), fresh);
    }
}

TEST_F (EffectRackTest, ClearRackResetsPlacedUnitsAndBringsBackTheDefault)
{
    rig.shell.set ("fx_oct", 2);
    rig.shell.set ("fx_vel_rnd", 0.3f);
    // Places Octave and Chance, both minimised. Velocity, which owns the random value set above,
    // stays out of the rack.
    rig.setOrder ("MIDIFX:11 61");
    rack().applyRackOrder();
    rack().clearRack();
    EXPECT_EQ (rig.placed(), "1 0 3");
    EXPECT_EQ (rig.order(), "MIDIFX:20 10 40");
    EXPECT_EQ (rig.shell.value ("fx_oct"), 0.0f);              // was placed: reset
    EXPECT_NEAR (rig.shell.value ("fx_vel_rnd"), 0.3f, 1e-6);  // was not: kept
    // Chance is not in the default rack, so the order text cannot show that clearing also opened
    // it again. The unit itself is asked.
    EXPECT_FALSE (rack().getUnit (5)->isMinimised());
}

TEST_F (EffectRackTest, InsertMenuOffersTheTypesNotPlacedAndPlacesAtItsSlot)
{
    juce::PopupMenu menu;
    rack().getInsertSlots()[1]->buildInsertMenu (menu);
    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // Item ids are 1000 plus the type. The three types of the default rack must be listed but
        // disabled.
        items.add (item.text + "=" + juce::String (item.itemID) + (item.isEnabled ? "" : " off") + (item.isTicked ? "*" : ""));
    }
    EXPECT_EQ (items[0], "Octave=1000 off");
    EXPECT_EQ (items[1], "Transposer=1001 off");
    EXPECT_EQ (items[2], "Harmonizer=1002");
    EXPECT_EQ (items[3], "Scaler=1003 off");
    EXPECT_EQ (items[4], "Velocity=1004");
    EXPECT_EQ (items[5], "Chance=1005");
    EXPECT_EQ (items[6], "Note Echo=1006");
    EXPECT_EQ (items[7], "Midi Ctrl=1007");
    EXPECT_EQ (items[8], "Midi CC=1008");
    EXPECT_EQ (items.size(), kNumMidiFxTypes);

    // 1004 is type 4, Velocity. Slot 1 lies between the first two units, so 50 lands after 20. The
    // slots are fetched again for the next call because a rack change rebuilds them.
    AddComp::applyInsertChoice (rack().getInsertSlots()[1], 1004);
    EXPECT_EQ (rig.order(), "MIDIFX:20 50 10 40");
    AddComp::applyInsertChoice (rack().getInsertSlots()[0], 0);   // dismissed
    EXPECT_EQ (rig.order(), "MIDIFX:20 50 10 40");

    // A slot rebuilt away while its menu was open drops the answer.
    juce::Component::SafePointer<AddComp> stale (rack().getInsertSlots()[0]);
    rack().removeRackUnit (4);
    ASSERT_EQ (stale.getComponent(), nullptr);
    // Had the choice been taken, Harmonizer would appear in the text as 30.
    AddComp::applyInsertChoice (stale, 1002);
    EXPECT_EQ (rig.order(), "MIDIFX:20 10 40");
}

TEST_F (EffectRackTest, SlotPaintsItsPlusBrighterWhileHovered)
{
    auto* slot = rack().getInsertSlots()[0];
    slot->setSize (12, 188);
    const auto bg = juce::Colour (0xff1e2123);
    auto centre = [slot]
    {
        const auto image = slot->createComponentSnapshot (slot->getLocalBounds(), true, 1.0f);
        return image.getPixelAt (6, 94);
    };
    const auto idle = centre();
    slot->hovered = true;
    const auto hovered = centre();
    slot->hovered = false;
    // The formula of juce::Colour::brighter(). For a red of 30, 0.48 gives 255 - 225 / 1.48, about
    // 102, and 2.5 gives 255 - 225 / 3.5, about 190. The checks allow 1 for rounding.
    auto lighten = [bg] (float a)
    {
        return (juce::uint8) (int) (255.0f - (255.0f - (float) bg.getRed()) / (1.0f + a));
    };
    EXPECT_NEAR (idle.getRed(), lighten (0.48f), 1);
    EXPECT_NEAR (hovered.getRed(), lighten (2.5f), 1);
    // Above and below the plus the slot shows the rack's colour.
    const auto image = slot->createComponentSnapshot (slot->getLocalBounds(), true, 1.0f);
    // The plus fills a 12 pixel square around y = 94, so y = 2 lies well outside it.
    EXPECT_EQ (image.getPixelAt (6, 2), bg);
    const auto icon = AddComp::makeInsertIcon().getBounds();
    EXPECT_EQ (icon, juce::Rectangle<float> (0, 0, 1100, 1100));
}

TEST_F (EffectRackTest, RefreshAfterAStateLoadRereadsTitleAndOrder)
{
    auto state = rig.shell.model().getMidiFxState();
    state.setProperty ("midifx_scalelabel", "Dorian", nullptr);
    state.setProperty ("midifx_order", "MIDIFX:41 10", nullptr);
    // The properties were set directly, as a state load does, so title and rack change through
    // this call.
    rig.area().refreshRackUnitDisplays();
    EXPECT_EQ (rack().getScaleUnit()->titleLabel.getText(), "Dorian");
    EXPECT_EQ (rig.placed(), "3m 0");
    rig.shell.set ("fx_scale_onoff", 1);
    rig.shell.set ("fx_tp_onoff", 1);
    // Needs both the unit in the rack and its switch on. The lines below take away one condition
    // at a time.
    EXPECT_TRUE (rack().hasPoweredUnit (MidiFxType::scale));
    EXPECT_FALSE (rack().hasPoweredUnit (MidiFxType::transpose));   // on, but not placed
    rig.shell.set ("fx_scale_onoff", 0);
    EXPECT_FALSE (rack().hasPoweredUnit (MidiFxType::scale));
}
} // namespace
