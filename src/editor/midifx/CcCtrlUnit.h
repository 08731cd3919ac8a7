#pragma once

#include "editor/modulation/KwModulatableKnob.h"
#include "lookandfeel/KwCLAF_MenuLooks.h"
#include "lookandfeel/KwCLAF_NumberBoxes.h"
#include "lookandfeel/KwComboBox.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

// One controller channel of the Midi CC unit: the value knob with its two slots, the
// target controller menu, and the "Rng" and "Min" boxes.
class CcCtrlUnit : public KwMarlune2_GuiBase
{
public:
    CcCtrlUnit();
    ~CcCtrlUnit() override;

    // Channel index + 1 names the knob and numbers the eight parameter IDs.
    void setControlIndex (int index);
    void attachCtrlUnitParameters (juce::AudioProcessorValueTreeState& state);
    void resetCtrlUnit();
    // Each property the tree holds; a target with no menu item clears the selection.
    void refreshCtrlUnitFromTree (const juce::ValueTree& unitTree);

    // "----------" (ID 1), then eight sub-menus of sixteen controllers, controller k with
    // ID k + 2: the item's position counted over all items is the target value.
    static void fillTargetMenu (juce::ComboBox& menu);
    // The menu item ID at position p over all items, 0 when there is none.
    static int targetItemIdAt (const juce::ComboBox& menu, int position);

    void paint (juce::Graphics&) override;
    void resized() override { layoutCtrlUnit(); }
    void layoutCtrlUnit();

    KwShared<KwCLAF_CcMenu> menuLook;
    KwShared<KwCLAF_MinMaxNumbBoxSlider> boxLook;
    int controlIndex = 0;
    KwModulatableKnob valueKnob;
    KwComboBox targetMenu;
    juce::Slider rangeKnob, minKnob;
    // Value, depth 1, depth 2, source 1, source 2, range, minimum, target.
    juce::StringArray parameterIds;

private:
    std::unique_ptr<juce::SliderParameterAttachment> rangeAttachment, minAttachment;
    std::unique_ptr<juce::ComboBoxParameterAttachment> targetAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CcCtrlUnit)
};
