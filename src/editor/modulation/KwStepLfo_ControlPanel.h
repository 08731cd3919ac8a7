/*
 * Ties one set of widgets to two stores: plugin parameters, through the attachments, and a
 * ValueTree, which is exchanged with presets. The preset handler keeps this strip's tree as the
 * fifth child of a preset, behind those of the four step rows, and hands it back through
 * readState. The looks, layout areas and widget accessors are public, while the widgets and their
 * attachments stay private.
 */
#pragma once

#include "KwMod_RndRstButton.h"
#include "KwStepLfoWindow.h"
#include "lookandfeel/KwComboBox.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "lookandfeel/KwMod2_CLAF_Buttons.h"
#include "lookandfeel/KwMod2_CLAF_LabelsMenus.h"
#include "lookandfeel/KwMod2_CLAF_ModPanelLooks.h"
#include "lookandfeel/KwMod2_CLAF_StepLfoButtons.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

// The strip along the bottom of the Step LFO editor: the preset menu button, loop speed,
// Start and Size of the loop window, Swing, the step-rate mode switch, randomise/clear per
// row and the two shift buttons. Its global settings form the preset's "numbsliders" tree.
class KwStepLfo_ControlPanel : public KwMarlune2_GuiBase
{
public:
    KwStepLfo_ControlPanel();
    ~KwStepLfo_ControlPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& startId,
                           const juce::String& sizeId, const juce::String& speedId, const juce::String& rateModeId,
                           const juce::String& swingId);

    kwslfo::LoopWindow getLoopWindow() const;

    void writeState();
    // A ValueTree is a shared handle, so a caller who wants to hang the result under another
    // parent has to copy it first, as createPresetXml does.
    juce::ValueTree getState();
    void readState (juce::ValueTree tree);
    void buildDefaultState();

    static juce::StringArray speedItemTexts();

    void paint (juce::Graphics&) override;
    void resized() override;
    void applyMainColour (const juce::Colour&) override;
    void computeLayout() override;
    void buttonClicked (juce::Button*) override {}

    juce::Slider& getStartSlider() noexcept { return startSlider; }
    juce::Slider& getSizeSlider() noexcept { return sizeSlider; }
    juce::Slider& getSwingSlider() noexcept { return swingSlider; }
    KwComboBox& getSpeedMenu() noexcept { return speedMenu; }
    juce::TextButton& getShiftLeftButton() noexcept { return shiftLeftButton; }
    juce::TextButton& getShiftRightButton() noexcept { return shiftRightButton; }
    juce::TextButton& getRateModeButton() noexcept { return rateModeButton; }
    juce::TextButton& getPresetButton() noexcept { return presetButton; }
    // An index outside 0 to 3 is clamped, not refused: -1 gives the first row's buttons and 7 the
    // last row's.
    KwMod_RndRstButton& getRowButtons (int row) { return rowButtons[(size_t) juce::jlimit (0, 3, row)]; }

    // The looks are declared ahead of the widgets. Members are destroyed in reverse order, so the
    // widgets go first.
    KwShared<KwMod2_CLAF_FlatPushButton> pushButtonLook;
    KwShared<KwMod2_CLAF_FlatMenu> menuLook;
    KwShared<KwMod2_CLAF_MenuButton> menuButtonLook;
    KwShared<KwMod2_CLAF_NumbBoxSlider2> numbBoxLook;
    KwShared<KwMod2_CLAF_StepRateModeButton> rateModeLook;

    const juce::StringArray rowNames { "Val", "Wave", "OnOff", "Rate" };

    // The preset defaults are the parameters' own, so an older preset leaves neutral values.
    struct Property
    {
        const char* name;
        double fallback;
    };
    // Each entry pairs a tree property with the value to use when the tree lacks it. A preset
    // without "swing", for example, falls back to 0.5. The names are part of the stored preset
    // format, so renaming one orphans the values already saved under it.
    static constexpr std::array<Property, 5> properties { { { "spd", 9 }, { "start", 0 }, { "size", 15 },
                                                             { "stepratemode", 0 }, { "swing", 0.5 } } };

    juce::Rectangle<int> presetArea, speedCaptionArea, speedArea, startArea, sizeArea, swingArea, modeCaptionArea,
        modeArea, shiftLeftArea, shiftRightArea;
    std::array<juce::Rectangle<int>, 4> rowNameAreas, rowButtonAreas;
    int rowHeight = 0;

private:
    void applyColours (juce::Colour main, bool constructing);
    static void restartWindowRefresh (juce::Component&);

    juce::ValueTree state;
    juce::Slider startSlider, sizeSlider, swingSlider;
    KwComboBox speedMenu;
    juce::TextButton shiftLeftButton, shiftRightButton, rateModeButton, presetButton;
    std::array<KwMod_RndRstButton, 4> rowButtons;
    // The three kinds of attachment are declared after the widgets they listen to, so they are
    // destroyed first and can still deregister from live widgets.
    juce::OwnedArray<juce::SliderParameterAttachment> sliderAttachments;
    // A combo box attachment maps the parameter's range onto the number of items, so the menu must
    // be filled before this is created.
    std::unique_ptr<juce::ComboBoxParameterAttachment> speedAttachment;
    std::unique_ptr<juce::ButtonParameterAttachment> modeAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwStepLfo_ControlPanel)
};
