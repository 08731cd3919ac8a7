#pragma once
#include "editor/BottomModSelPanel.h"
#include "editor/ClockSetPanel.h"
#include "editor/CtrlPanel.h"
#include "plugin/KwEditorModel.h"
#include "editor/KwMarl2_MidiMapMainPanel.h"
#include "editor/KwMarl2_MidiTrigMainPanel.h"
#include "editor/KwMarl2_SnapMainPanel.h"
#include "editor/KwPanelPlaceholder.h"
#include "editor/ModeButton2.h"
#include "editor/modulation/KwMarl2_ModMainPanel.h"
#include "editor/modulation/KwModWindowHost.h"
#include "editor/modulation/ModFloatingWndw.h"
#include "editor/sequencers/KwMarl2_AcidPanel.h"
#include "editor/sequencers/KwMarl2_DarkPanel.h"
#include "editor/sequencers/KwMarl2_EuclidPanel.h"
#include "editor/sequencers/KwMarl2_HexaPanel.h"
#include "editor/sequencers/KwMarl2_M5816Panel.h"
#include "editor/sequencers/KwMarl2_Step16Panel.h"
#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwDialogWindows.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "render/KwPicture.h"

// The sequencer area below the top bar: the control and clock panels, the six sequencer
// pages, the type selector, the bottom-page selector and the bottom pages, and the floating
// modulation window. Every binding is made here once; seq_mode only picks the page shown.
class KwMarl2_SeqModeMainPanel : public KwMarlune2_GuiBase,
                                 public juce::DragAndDropContainer,
                                 public KwModWindowHost
{
public:
    KwMarl2_SeqModeMainPanel (KwEditorModel& model, int colourSlot);
    ~KwMarl2_SeqModeMainPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

    // Shows page type (0 Acid .. 5 Euclid) and its control panel; out of range shows no page.
    void selectSequencerPage (int type);
    // Makes bottom page index (clamped to 0..3: "Mod", "Snap", "Trig Mode", "Midi Map") the
    // shown one and keeps it in the UI state as "modsnapwndw".
    void selectBottomPage (int index);
    int getShownBottomPage() const noexcept { return shownBottomPage; }
    int getShownSequencerPage() const { return pageTabs.getCurrentTabIndex(); }

    // The floating modulation window: shows unit (0..3, as the strips number them), switches
    // to it, or hides it when it already shows that unit.
    void toggleFloatingModWindow (int unit) override;
    void closeFloatingModWindow();
    MyDocumentWindow& getFloatingModWindow() noexcept { return floatingWindow; }
    int getFloatingModUnit() const noexcept { return floatingUnit; }
    juce::Rectangle<int> getFloatingWindowDefaultBounds() const noexcept { return floatingDefault; }

    // Hooks of the editor shell:
    // the Hexa page's pitch knobs name their steps again (after a scale change or a page
    // switch);
    void refreshSequencerNoteNames()
    {
        if (hexaPage != nullptr)
            hexaPage->refreshHexaPitchNoteNames();
        if (acidPage != nullptr)
            acidPage->refreshAcidNoteNames();
        if (m5816Page != nullptr)
            m5816Page->refreshPitchNoteNames();
        if (step16Page != nullptr)
            step16Page->refreshNoteNames();
        if (darkPage != nullptr)
            darkPage->refreshNoteNames();
    }
    // the floating modulation editors clear their envelopes (initialise-all);
    void resetFloatingUnitEnvelopes() { floatingContent.resetAllEnvelopes(); }
    // after a state load: the floating modulation editors refresh 30 ms later and the macro
    // buttons read their modes again.
    void refreshAfterStateLoad()
    {
        floatingContent.scheduleEnvelopeRefresh();
        modPage.readMacroButtonModes();
    }

    KwEditorModel& getModel() noexcept { return model; }
    CtrlPanel& getCtrlPanel() noexcept { return ctrlPanel; }
    ModeButton2& getSelector() noexcept { return selector; }
    ClockSetPanel& getClockPanel() noexcept { return clockPanel; }
    KwMarl2_SnapMainPanel& getSnapPanel() noexcept { return snapPanel; }
    KwMarl2_MidiTrigMainPanel& getTrigPanel() noexcept { return trigPanel; }
    KwMarl2_MidiMapMainPanel& getMidiMapPanel() noexcept { return midiMapPage; }
    BottomModSelPanel& getBottomSelector() noexcept { return bottomSelector; }
    juce::TabbedComponent& getPageTabs() noexcept { return pageTabs; }
    juce::TabbedComponent& getBottomTabs() noexcept { return bottomTabs; }
    juce::Component* getSequencerPage (int type) const { return pageTabs.getTabContentComponent (type); }
    KwMarl2_ModMainPanel& getModPage() noexcept { return modPage; }
    ModFloatingWndw& getFloatingContent() noexcept { return floatingContent; }
    // The background as last copied from its picture.
    const juce::Image& getBackgroundImage() const noexcept { return background.getImage(); }

    static constexpr const char* floatingWindowId = "floatmodwndw";

    KwMarl2_HexaPanel* getHexaPage() const noexcept { return hexaPage; }
    KwMarl2_AcidPanel* getAcidPage() const noexcept { return acidPage; }
    KwMarl2_M5816Panel* getM5816Page() const noexcept { return m5816Page; }

private:
    juce::Component* makeSequencerPage (int type, juce::AudioProcessorValueTreeState& state);
    void layoutSequencerArea();
    void drawBackground (juce::Graphics& g) const;

    KwEditorModel& model;
    KwShared<KwCLAF_Base> defaultLook;
    CtrlPanel ctrlPanel;
    ModeButton2 selector;
    juce::TabbedComponent pageTabs { juce::TabbedButtonBar::TabsAtTop };
    juce::OwnedArray<juce::Component> pages;   // seq_mode order
    KwMarl2_HexaPanel* hexaPage = nullptr;     // owned by pages
    KwMarl2_AcidPanel* acidPage = nullptr;     // owned by pages
    KwMarl2_M5816Panel* m5816Page = nullptr;   // owned by pages
    KwMarl2_Step16Panel* step16Page = nullptr; // owned by pages
    KwMarl2_DarkPanel* darkPage = nullptr;     // owned by pages
    ClockSetPanel clockPanel;
    KwMarl2_SnapMainPanel snapPanel;
    KwMarl2_ModMainPanel modPage;
    KwMarl2_MidiTrigMainPanel trigPanel;
    KwMarl2_MidiMapMainPanel midiMapPage;
    juce::TabbedComponent bottomTabs { juce::TabbedButtonBar::TabsAtTop };
    BottomModSelPanel bottomSelector;
    kwpaint::Picture background;
    MyDocumentWindow floatingWindow { "Test", juce::Colour (0xff000000) };
    ModFloatingWndw floatingContent;
    juce::StringArray unitTitles { "MOD1", "MOD2", "MOD3", "MOD4" };
    juce::ValueTree uiState;
    const juce::Identifier bottomPageProperty { "modsnapwndw" };

    juce::Colour backgroundColour;
    juce::Rectangle<float> leftColumn, leftBottom, pagesArea, bottomStrip, selectorCell, bottomSelCell;
    juce::Rectangle<int> ctrlBounds, clockBounds, pageBounds, bottomBounds, selectorBounds, bottomSelBounds, floatingDefault;
    int shownBottomPage = 0;
    int floatingUnit = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_SeqModeMainPanel)
};
