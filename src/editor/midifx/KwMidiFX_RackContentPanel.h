#pragma once

#include "AddComp.h"
#include "midifx/RackOrderText.h"
#include "KwMidiFxPanelBase.h"
#include "KwMidiFxRackHost.h"
#include "KwMidiFxRackQuery.h"

#include <array>
#include <memory>
#include <vector>

class KwMidiFX_Scaler;
class KwMidiFX_Velo;

// The MIDI-effect rack: one unit panel per effect type, kept for the rack's life; the
// placed ones shown left to right in rack order with an insert slot before, between and
// after them. The order lives in "midifx_order" of the state's "midifx" tree, as
// "MIDIFX:" and one code (type + 1) * 10 + minimised per unit, separated by spaces; an
// empty rack is the empty text. The effect area around it lays it out.
// Message thread only.
class KwMidiFX_RackContentPanel : public KwMarlune2_GuiBase,
                                  public juce::DragAndDropContainer,
                                  public KwMidiFxRackHost,
                                  public KwMidiFxRackQuery
{
public:
    // stateTree: the state's "midifx" tree.
    KwMidiFX_RackContentPanel (KwEditorModel& model, juce::ValueTree stateTree);
    ~KwMidiFX_RackContentPanel() override;

    // KwMidiFxRackHost
    void relayoutRack() override;
    void encodeRackOrder() override;
    void moveRackUnit (int draggedType, int targetType) override;
    void removeRackUnit (int type) override;
    void storeScaleUnitLabel (const juce::String& text) override;
    // KwMidiFxRackQuery
    bool hasPoweredUnit (MidiFxType type) const override;

    // Rebuilds units and slots from the stored order; an empty text keeps the units.
    void applyRackOrder();
    // A type already placed only rewrites the order.
    void insertRackUnit (int type, int slotIndex);
    // Every placed unit reset and out, then the default rack.
    void clearRack();
    void minimizeAllRackUnits();
    void maximizeAllRackUnits();
    // A rack preset: units reset and out, its order stored, each known child to its unit.
    void applyRackPreset (const juce::ValueTree& preset);
    // Places slots and units inside an area of that size; returns the content width.
    int layoutRackUnits (juce::Rectangle<int> area);
    // After the state was replaced: curve, map and Scale title from the trees, then the order.
    void refreshRackUnitDisplays();

    // Forwarded to the effect area: 0 saves over the current rack preset, 1 saves as new.
    void onOverwriteChoice (int choice) override;

    void paint (juce::Graphics&) override;
    void resized() override {}
    void mouseDown (const juce::MouseEvent&) override {}
    // The wheel over the rack never scrolls the viewport.
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}

    // Null for a type whose panel this build lacks.
    KwMidiFxPanelBase* getUnit (int type) const;
    const std::vector<KwMidiFxPanelBase*>& getPlacedUnits() const noexcept { return placedUnits; }
    const juce::OwnedArray<AddComp>& getInsertSlots() const noexcept { return insertSlots; }
    KwMidiFX_Scaler* getScaleUnit() const;
    KwMidiFX_Velo* getVelocityUnit() const;
    juce::ValueTree getStateTree() const { return stateTree; }
    juce::ValueTree buildRackPresetTree();

    static juce::String treeTypeName (int type);
    static juce::String insertMenuText (int type);

    static constexpr float kMinimisedWidthRatio = 0.028f;
    static inline const juce::String kDefaultOrder { RackOrderText::kDefaultOrder };

private:
    void takeOutPlacedUnits (bool reset);
    void rebuildInsertSlots();
    void setAllMinimised (bool minimised);
    void showScaleTitleFromState();

    KwEditorModel& model;
    juce::ValueTree stateTree;
    juce::ValueTree defaultRackTree { "midifx" };
    std::array<std::unique_ptr<KwMidiFxPanelBase>, kNumMidiFxTypes> units;
    std::vector<KwMidiFxPanelBase*> placedUnits;
    juce::OwnedArray<AddComp> insertSlots;
    juce::Rectangle<int> lastLayoutArea;
    juce::CriticalSection rackLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMidiFX_RackContentPanel)
};
