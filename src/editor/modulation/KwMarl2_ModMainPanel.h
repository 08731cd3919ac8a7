#pragma once

#include "editor/KwDisplayFrames.h"

#include "DraggableItemBase.h"
#include "KwMarl2_MacroPanels.h"
#include "ModSigDispCom.h"
#include "lookandfeel/KwCLAF_IconButtons.h"
#include "lookandfeel/KwCLAF_SymbolButtons.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "render/KwPicture.h"
#include "modulation/ModParamBlocks.h"

#include <juce_audio_processors/juce_audio_processors.h>

class KwEditorModel;

// One modulation unit on the Mod page: its power switch, the meter of its output, the
// button that shows it in the floating window and its source handle "Mod1".."Mod4".
// Meter, handle and window button show only while the unit is on.
class KwMarl2_ModUnitPanel : public KwMarlune2_GuiBase
{
public:
    explicit KwMarl2_ModUnitPanel (int unitIndex);
    ~KwMarl2_ModUnitPanel() override;

    // Binds the power switch to `mod_unit<n>_onoff` and shows the strip's state at once.
    void bindModUnitPowerButton (juce::AudioProcessorValueTreeState& state);
    void setModUnitLevel (float level) { meter.setLevel (level); }

    int getUnitIndex() const noexcept { return unitIndex; }
    juce::Colour getStripColour() const { return palette->getColour (94 + unitIndex); }
    juce::TextButton& getPowerButton() noexcept { return powerButton; }
    juce::TextButton& getWindowButton() noexcept { return windowButton; }
    DraggableItemBase& getHandle() noexcept { return handle; }
    ModSigDispCom& getMeter() noexcept { return meter; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void computeLayout() override;

    KwShared<KwCLAF_PowerButton2> powerLook;
    KwShared<KwCLAF_ModPanelPopupButton> windowLook;
    const int unitIndex;
    juce::Rectangle<int> powerArea, windowArea, handleArea;
    juce::Path backgroundPath;

private:
    void applyPowerState();
    void drawBackground (juce::Graphics& g) const;

    kwpaint::Picture background { juce::Image::RGB };
    juce::TextButton powerButton { "Power" }, windowButton;
    DraggableItemBase handle;
    ModSigDispCom meter;
    std::unique_ptr<juce::ButtonParameterAttachment> powerAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_ModUnitPanel)
};

// The "Mod" page of the sequencer area: the four unit strips at the left, the macro
// knobs and buttons at the right; the meters follow the units' published levels on the
// editor's meter frames (a meter repaints only when its level changed, and not at all while
// hidden).
class KwMarl2_ModMainPanel : public KwMarlune2_GuiBase
{
public:
    // uiState: the plug-in's "uistate" tree (the macro button modes live there); levels:
    // the four published unit levels, read without a lock.
    KwMarl2_ModMainPanel (juce::ValueTree uiState, const ModMeterValues& levels);
    // The same from the editor model.
    explicit KwMarl2_ModMainPanel (KwEditorModel& model);
    ~KwMarl2_ModMainPanel() override;

    // Binds every power switch, macro knob and macro button; once, after construction.
    void bindModMainPanel (juce::AudioProcessorValueTreeState& state);
    // After a new plug-in state: the macro buttons take their stored modes again.
    void readMacroButtonModes();

    KwMarl2_ModUnitPanel& getStrip (int unitIndex) { return *strips[(size_t) juce::jlimit (0, 3, unitIndex)]; }
    KwMarl2_MacroKnobPanel& getMacroKnobs() noexcept { return macroKnobs; }
    KwMarl2_MacroButtonPanel& getMacroButtons() noexcept { return macroButtons; }

    // One frame: each meter takes its unit's level.
    void followMeters();

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Array<juce::Rectangle<int>> stripRects;

private:
    std::array<std::unique_ptr<KwMarl2_ModUnitPanel>, 4> strips;
    KwMarl2_MacroKnobPanel macroKnobs;
    KwMarl2_MacroButtonPanel macroButtons;
    const ModMeterValues& levels;
    KwDisplayFrames::Subscription frames { *this, KwDisplayFrames::kMeterFrames, [this] { followMeters(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_ModMainPanel)
};
