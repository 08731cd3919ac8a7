#pragma once

#include "KwMod2_PlxPanel.h"
#include "KwMod_ProbLfoPanel.h"
#include "KwMod_SahPanel.h"
#include "KwMod_StepLfoPanel.h"
#include "LfoUnitPanel.h"
#include "lookandfeel/KwCLAF_MenuLooks.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include "lookandfeel/KwBareSlider.h"

class KwEditorModel;

// The unit editor's tabs: a change of tab asks the enclosing editor to show that page.
class ModTabComp : public juce::TabbedComponent
{
public:
    ModTabComp() : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop) {}
    void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
};

// One modulation unit's editor: five tabs, one per kind (LFO, Prob LFO, Step LFO,
// envelope, S&H). The tab in front is the unit's kind: a click writes `mod_unit<n>_type`,
// and a change of that parameter from anywhere brings its tab to the front.
class KwModUnitPanel : public KwMarlune2_GuiBase
{
public:
    KwModUnitPanel (KwEditorModel& model, int unitIndex);
    ~KwModUnitPanel() override;

    // Ties the editor and its five pages to its own unit's parameters.
    void bindModUnitPanelToUnit (juce::AudioProcessorValueTreeState& state);
    // Run by the tabs' change hook: the type follows the tab, only that page is shown.
    void showPageForCurrentTab();

    int getUnitIndex() const noexcept { return unitIndex; }
    ModTabComp& getTabs() noexcept { return tabs; }
    const juce::Slider& getTypeSlider() const noexcept { return typeSlider; }
    juce::Component& getPage (int tabIndex);

    LfoUnitPanel& getLfoPage() noexcept { return lfoPage; }
    KwMod_ProbLfoPanel& getProbLfoPage() noexcept { return probLfoPage; }
    KwMod_StepLfoPanel& getStepLfoPage() noexcept { return stepLfoPage; }
    KwMod2_PlxPanel& getPlxPage() noexcept { return plxPage; }
    KwMod_SahPanel& getSahPage() noexcept { return sahPage; }

    static constexpr int numPages = 5;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void computeLayout() override;

private:
    const int unitIndex;
    KwCLAF_TabbedComp tabLook;   // this editor's own, not shared
    LfoUnitPanel lfoPage;
    KwMod_ProbLfoPanel probLfoPage;
    KwMod_StepLfoPanel stepLfoPage;
    KwMod2_PlxPanel plxPage;
    KwMod_SahPanel sahPage;
    ModTabComp tabs;
    KwBareSlider typeSlider;   // carries `mod_unit<n>_type`; never shown
    std::unique_ptr<juce::SliderParameterAttachment> typeAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwModUnitPanel)
};
