/*
 * Keeps the effect panels and shows the chosen ones in rack order, with insert slots around them.
 * units owns the panels, while placedUnits holds plain pointers to them in display order; the
 * layout relies on there being one slot more than placed units. An edit by the user changes
 * placedUnits, lays the rack out and then writes the order text to the state tree. Loading runs
 * the other way, from the text through applyRackOrder to the panels, and a preset first hands its
 * values to the panels.
 */
#include "KwMidiFX_RackContentPanel.h"

#include "KwMidiFX_CC.h"
#include "KwMidiFX_Harmonizer.h"
#include "KwMidiFX_MainPanel.h"
#include "KwMidiFX_MidiCtrl.h"
#include "KwMidiFX_NoteEcho.h"
#include "KwMidiFX_Oct.h"
#include "KwMidiFX_Scaler.h"
#include "KwMidiFX_Transp.h"
#include "KwMidiFX_TrigChance.h"
#include "KwMidiFX_Velo.h"
#include "midifx/RackOrderText.h"

#include <algorithm>

namespace
{
using UnitFactory = std::unique_ptr<KwMidiFxPanelBase> (*) (KwEditorModel&);

// The attach method is a template argument, so each instance is a plain function that fits
// UnitFactory. The panel is already bound to its parameters when it is returned.
template <class Unit, void (Unit::*attach)()>
std::unique_ptr<KwMidiFxPanelBase> makeUnit (KwEditorModel& model)
{
    auto unit = std::make_unique<Unit> (model);
    ((*unit).*attach)();
    return unit;
}

// treeType is compared with the type names of a preset's children, so renaming one makes existing
// presets pass that unit by.
struct RackEntry
{
    const char* treeType;
    const char* menuText;
    UnitFactory make;   // null: this build has no panel for the type
};

// By effect type (the order text's numbering).
const RackEntry& entry (int type)
{
    // The row index is the effect type, so rows must not be reordered. The index is clamped: a
    // number below 0 reads the Octave row, one past the end the last row.
    static const RackEntry entries[kNumMidiFxTypes] = {
        { "MidiFX_Octave", "Octave", makeUnit<KwMidiFX_Oct, &KwMidiFX_Oct::attachOctaveParameters> },
        { "MidiFX_Transpose", "Transposer", makeUnit<KwMidiFX_Transp, &KwMidiFX_Transp::attachTransposeParameters> },
        { "MidiFX_Harmonizer", "Harmonizer",
          makeUnit<KwMidiFX_Harmonizer, &KwMidiFX_Harmonizer::attachHarmonizerParameters> },
        { "MidiFX_Scale", "Scaler", makeUnit<KwMidiFX_Scaler, &KwMidiFX_Scaler::attachScaleParameters> },
        { "MidiFX_Velocity", "Velocity", makeUnit<KwMidiFX_Velo, &KwMidiFX_Velo::attachVelocityParameters> },
        { "MidiFX_Chance", "Chance", makeUnit<KwMidiFX_TrigChance, &KwMidiFX_TrigChance::attachChanceParameters> },
        { "MidiFX_NoteEcho", "Note Echo", makeUnit<KwMidiFX_NoteEcho, &KwMidiFX_NoteEcho::attachNoteEchoParameters> },
        { "MidiFX_MidiCtrl", "Midi Ctrl", makeUnit<KwMidiFX_MidiCtrl, &KwMidiFX_MidiCtrl::attachMidiCtrlParameters> },
        { "MidiFX_MidiCC", "Midi CC", makeUnit<KwMidiFX_CC, &KwMidiFX_CC::attachMidiCcParameters> },
    };
    return entries[juce::jlimit (0, kNumMidiFxTypes - 1, type)];
}
} // namespace

juce::String KwMidiFX_RackContentPanel::treeTypeName (int type) { return entry (type).treeType; }
juce::String KwMidiFX_RackContentPanel::insertMenuText (int type) { return entry (type).menuText; }

KwMidiFX_RackContentPanel::KwMidiFX_RackContentPanel (KwEditorModel& m, juce::ValueTree tree)
    : model (m), stateTree (std::move (tree))
{
    for (int t = 0; t < kNumMidiFxTypes; ++t)
    {
        if (entry (t).make == nullptr)
            continue;
        auto unit = entry (t).make (model);
        // The factory does not know the type number, so it is set here. Encoding the order depends
        // on it.
        unit->unitType = t;
        unit->setPowered (unit->isPowered());
        units[(size_t) t] = std::move (unit);
    }
    // Holds an order but no children, so applying it as a preset places units without handing them
    // values.
    defaultRackTree.setProperty ("midifx_order", kDefaultOrder, nullptr);
    showScaleTitleFromState();
    setOpaque (true);
    // Has to come after the loop, because it looks the panels up in units.
    applyRackOrder();
}

KwMidiFX_RackContentPanel::~KwMidiFX_RackContentPanel()
{
    // Written first, while placedUnits still holds the rack; after the clear below it would be
    // stored as empty. The panels themselves are destroyed with units.
    encodeRackOrder();
    insertSlots.clear();
    removeAllChildren();
    placedUnits.clear();
}

// Answers null for a number out of range, where entry would clamp it to a valid row.
KwMidiFxPanelBase* KwMidiFX_RackContentPanel::getUnit (int type) const
{
    return type >= 0 && type < kNumMidiFxTypes ? units[(size_t) type].get() : nullptr;
}

KwMidiFX_Scaler* KwMidiFX_RackContentPanel::getScaleUnit() const
{
    return dynamic_cast<KwMidiFX_Scaler*> (getUnit ((int) MidiFxType::scale));
}

KwMidiFX_Velo* KwMidiFX_RackContentPanel::getVelocityUnit() const
{
    return dynamic_cast<KwMidiFX_Velo*> (getUnit ((int) MidiFxType::velocity));
}

void KwMidiFX_RackContentPanel::showScaleTitleFromState()
{
    if (auto* scale = getScaleUnit())
        scale->titleLabel.setText (stateTree.getProperty ("midifx_scalelabel", "Scale").toString(),
                                   juce::dontSendNotification);
}

//==============================================================================
void KwMidiFX_RackContentPanel::encodeRackOrder()
{
    // Writes the units in display order with their minimised state. By the coding (type + 1) * 10
    // + minimised, a minimised Transposer followed by an open Octave gives 21 and 10. The null
    // undo manager keeps the change out of any undo history.
    RackOrderText::Units order;
    for (auto* unit : placedUnits)
        order.push_back ({ unit->unitType, unit->isMinimised() });
    stateTree.setProperty ("midifx_order", RackOrderText::write (order), nullptr);
}

void KwMidiFX_RackContentPanel::applyRackOrder()
{
    // A text the engine refuses leaves its order running: the panels stay as they are too.
    RackOrderText::Units order;
    if (RackOrderText::read (stateTree.getProperty ("midifx_order").toString(), order))
    {
        // No reset here: only places and order change, and the units keep their values.
        takeOutPlacedUnits (false);
        // Types without a panel are skipped, so positions in order may not match those in
        // placedUnits. This list is filled alongside placedUnits to keep each flag with its unit.
        std::vector<bool> minimised;
        for (const auto& u : order)
        {
            auto* unit = getUnit (u.type);
            if (unit == nullptr)
                continue;
            placedUnits.push_back (unit);
            minimised.push_back (u.minimised);
        }
        for (size_t i = 0; i < placedUnits.size(); ++i)
        {
            addAndMakeVisible (*placedUnits[i]);
            // Sends no notification, as the single relayoutRack below covers all units at once.
            placedUnits[i]->minimiseButton.setToggleState (minimised[i], juce::dontSendNotification);
        }
    }
    // Also runs after a refused text. With nothing placed it still makes one slot, so a first unit
    // can be inserted.
    rebuildInsertSlots();
    relayoutRack();
}

// Takes the units off the screen without deleting them, since units keeps ownership. Afterwards
// the slots no longer match, so the caller has to rebuild them before the next layout.
void KwMidiFX_RackContentPanel::takeOutPlacedUnits (bool reset)
{
    for (auto* unit : placedUnits)
    {
        if (reset)
            unit->resetToDefaults();
        removeChildComponent (unit);
    }
    placedUnits.clear();
}

// Three placed units get slots 0 to 3, each carrying the position at which a new unit would go in.
// Clearing the owned array deletes the old slots.
void KwMidiFX_RackContentPanel::rebuildInsertSlots()
{
    insertSlots.clear();
    for (int i = 0; i <= (int) placedUnits.size(); ++i)
        addAndMakeVisible (insertSlots.add (new AddComp (i)));
}

void KwMidiFX_RackContentPanel::relayoutRack()
{
    // Inside the effect area the layout is left to that area, with the scroll position stored
    // beforehand. Without such a parent, as in the constructor, the last known area is used, which
    // is empty at first.
    if (auto* area = findParentComponentOfClass<KwMidiFX_MainPanel>())
    {
        area->storeRackScrollPosition();
        area->resized();
    }
    else
        layoutRackUnits (lastLayoutArea);
}

int KwMidiFX_RackContentPanel::layoutRackUnits (juce::Rectangle<int> area)
{
    lastLayoutArea = area;
    const int W = area.getWidth(), H = area.getHeight();
    const int s = juce::jmax (0, (int) (W * 0.012));
    const int e = juce::jmax (2, (int) (H * 0.03));
    const int h = juce::jmax (0, H - 2 * e);

    int right = 0;
    const int n = (int) placedUnits.size();
    // Even steps are slots and odd ones units, so two units give slot, unit, slot, unit, slot. For
    // a 1000 by 200 area, e is 6 and s is 12: the first slot covers 6 to 18, a Note Echo unit 24
    // to 454, and the next slot starts at 460.
    for (int i = 0; i <= 2 * n; ++i)
    {
        const int x = i == 0 ? e : right + e;
        juce::Rectangle<int> r;
        if (i % 2 == 0)
        {
            r = { x, e, s, h };
            // OwnedArray answers null for an index out of range, so a missing slot is skipped.
            if (auto* slot = insertSlots[i / 2])
                slot->setBounds (r);
        }
        else
        {
            auto* unit = placedUnits[(size_t) (i / 2)];
            // A minimised unit gives up its own ratio for the common narrow one, 28 pixels in a
            // width of 1000.
            const double ratio = unit->isMinimised() ? (double) kMinimisedWidthRatio : unit->widthRatio;
            r = { x, e + 2, juce::jmax (0, (int) (W * ratio)), juce::jmax (0, h - 2) };
            unit->setBounds (r);
        }
        right = r.getRight();
    }
    return right + juce::jmax (5, (int) (W * 0.015));
}

//==============================================================================
void KwMidiFX_RackContentPanel::insertRackUnit (int type, int slotIndex)
{
    auto* unit = getUnit (type);
    if (unit != nullptr && std::find (placedUnits.begin(), placedUnits.end(), unit) == placedUnits.end())
    {
        // A slot index beyond the end appends: with two units placed, 7 becomes 2.
        const auto at = (size_t) juce::jlimit (0, (int) placedUnits.size(), slotIndex);
        placedUnits.insert (placedUnits.begin() + (std::ptrdiff_t) at, unit);
        addAndMakeVisible (*unit);
        rebuildInsertSlots();
        relayoutRack();
    }
    encodeRackOrder();
}

void KwMidiFX_RackContentPanel::removeRackUnit (int type)
{
    auto* unit = getUnit (type);
    auto it = std::find (placedUnits.begin(), placedUnits.end(), unit);
    if (unit != nullptr && it != placedUnits.end())
    {
        // Reset while still placed, so a layout triggered by it finds units and slots in step.
        unit->resetToDefaults();
        // The reset may have laid the rack out again; the unit is still at its place.
        it = std::find (placedUnits.begin(), placedUnits.end(), unit);
        removeChildComponent (unit);
        // Only the pointer goes. A later insert brings back the same panel, now at its defaults.
        placedUnits.erase (it);
        rebuildInsertSlots();
        relayoutRack();
    }
    encodeRackOrder();
}

void KwMidiFX_RackContentPanel::moveRackUnit (int draggedType, int targetType)
{
    if (placedUnits.size() >= 2)
    {
        auto position = [this] (int type)
        {
            const auto it = std::find (placedUnits.begin(), placedUnits.end(), getUnit (type));
            // A type that is not placed counts as position 0.
            return it == placedUnits.end() ? 0 : (int) (it - placedUnits.begin());
        };
        const int d = position (draggedType), t = position (targetType);
        if (d != t)
        {
            auto* unit = placedUnits[(size_t) d];
            // The unit takes the index the target had. In A B C D, dragging A onto C gives B C A
            // D, behind the target, while dragging C onto A gives C A B D, in front of it. The
            // number of units stays the same, so the slots need no rebuild.
            placedUnits.erase (placedUnits.begin() + d);
            placedUnits.insert (placedUnits.begin() + t, unit);
            relayoutRack();
        }
    }
    encodeRackOrder();
}

void KwMidiFX_RackContentPanel::minimizeAllRackUnits() { setAllMinimised (true); }
void KwMidiFX_RackContentPanel::maximizeAllRackUnits() { setAllMinimised (false); }

void KwMidiFX_RackContentPanel::setAllMinimised (bool minimised)
{
    if (! placedUnits.empty())
    {
        // Set without notification, so the rack is laid out once and not once per unit.
        for (auto* unit : placedUnits)
            unit->minimiseButton.setToggleState (minimised, juce::dontSendNotification);
        relayoutRack();
    }
    encodeRackOrder();
}

void KwMidiFX_RackContentPanel::clearRack()
{
    if (! placedUnits.empty())
    {
        takeOutPlacedUnits (true);
        rebuildInsertSlots();
        relayoutRack();
    }
    // The rack is empty by now, so the preset code skips its own removal and only places the
    // default order.
    applyRackPreset (defaultRackTree);
}

void KwMidiFX_RackContentPanel::applyRackPreset (const juce::ValueTree& preset)
{
    const juce::ScopedLock sl (rackLock);
    // A preset whose order the engine would refuse changes nothing: the rack shown stays
    // the rack played.
    const auto order = preset.getProperty ("midifx_order", juce::String()).toString();
    // Parsed here only as a check; applyRackOrder reads the text again from the state.
    if (RackOrderText::Units units; ! RackOrderText::read (order, units))
        return;
    if (! placedUnits.empty())
    {
        // The reset gives a placed unit its defaults, so settings the preset leaves out do not
        // linger from the old rack.
        takeOutPlacedUnits (true);
        rebuildInsertSlots();
        relayoutRack();
    }
    // applyRackOrder reads the order from stateTree and not from the preset, so it must be stored
    // before that call.
    stateTree.setProperty ("midifx_order", order, nullptr);
    for (const auto& child : preset)
        for (int t = 0; t < kNumMidiFxTypes; ++t)
            if (auto* unit = getUnit (t); unit != nullptr && child.getType().toString() == treeTypeName (t))
            {
                // Matched by type name, whatever the order of the children; a child of unknown
                // type is ignored. The unit takes its values before it is shown.
                unit->refreshFromTree (child);
                break;
            }
    applyRackOrder();
}

juce::ValueTree KwMidiFX_RackContentPanel::buildRackPresetTree()
{
    juce::ValueTree tree ("MidiFxRack");
    // Only placed units add their state; panels outside the rack are left out of the preset.
    for (auto* unit : placedUnits)
        unit->storeStateToTree (tree);
    // Brings the stored text up to date first, so that the copy below matches the units just
    // written.
    encodeRackOrder();
    tree.setProperty ("midifx_order", stateTree.getProperty ("midifx_order").toString(), nullptr);
    return tree;
}

void KwMidiFX_RackContentPanel::refreshRackUnitDisplays()
{
    if (auto* velo = getVelocityUnit())
        velo->getCurveField().rebuildPointsFromTree();
    if (auto* scale = getScaleUnit())
        scale->mapEditor.refreshScaleMapFromTree();
    showScaleTitleFromState();
    applyRackOrder();
}

void KwMidiFX_RackContentPanel::storeScaleUnitLabel (const juce::String& text)
{
    // JUCE asserts when a property is set on an invalid tree.
    if (stateTree.isValid())
        stateTree.setProperty ("midifx_scalelabel", text, nullptr);
}

// Panels exist for types outside the rack too, so being powered is not enough: the unit must also
// be placed.
bool KwMidiFX_RackContentPanel::hasPoweredUnit (MidiFxType type) const
{
    auto* unit = getUnit ((int) type);
    return unit != nullptr && unit->isPowered()
           && std::find (placedUnits.begin(), placedUnits.end(), unit) != placedUnits.end();
}

void KwMidiFX_RackContentPanel::onOverwriteChoice (int choice)
{
    // Any choice other than 0 saves as new, and without an effect area around the rack nothing
    // happens.
    if (auto* area = findParentComponentOfClass<KwMidiFX_MainPanel>())
        area->saveRackPreset (choice == 0 ? KwMidiFX_MainPanel::kSaveId : KwMidiFX_MainPanel::kSaveAsId);
}

void KwMidiFX_RackContentPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (5));
}
