// The looks shown by the gallery, one line each; a sheet per group.

#include "Gallery.h"

#include "editor/PluginEditor.h"
#include "lookandfeel/KwCLAF_BarSliders.h"
#include "lookandfeel/KwCLAF_DirButtons.h"
#include "lookandfeel/KwCLAF_FlatButton.h"
#include "lookandfeel/KwCLAF_FramedButtons.h"
#include "lookandfeel/KwCLAF_HexaKnob.h"
#include "lookandfeel/KwCLAF_IconButtons.h"
#include "lookandfeel/KwCLAF_IconLabels.h"
#include "lookandfeel/KwCLAF_KnobLooks.h"
#include "lookandfeel/KwCLAF_LfoButtons.h"
#include "lookandfeel/KwCLAF_MacroKnob.h"
#include "lookandfeel/KwCLAF_MenuLabels.h"
#include "lookandfeel/KwCLAF_MenuLooks.h"
#include "lookandfeel/KwCLAF_ModKnob3.h"
#include "lookandfeel/KwCLAF_NumberBoxes.h"
#include "lookandfeel/KwCLAF_StepButtons.h"
#include "lookandfeel/KwCLAF_SymbolButtons.h"
#include "lookandfeel/KwCLAF_TextButtons.h"
#include "lookandfeel/KwCLAF_TextLabels.h"
#include "lookandfeel/KwCLAF_ThumbSliders.h"
#include "lookandfeel/KwComboBox.h"
#include "lookandfeel/KwDialogWindows.h"
#include "lookandfeel/KwIcons.h"
#include "lookandfeel/KwMod2_CLAF_Buttons.h"
#include "lookandfeel/KwMod2_CLAF_LabelsMenus.h"
#include "lookandfeel/KwMod2_CLAF_ModPanelLooks.h"
#include "lookandfeel/KwMod2_CLAF_StepLfoButtons.h"
#include "lookandfeel/WaveShapePathLibrary.h"

using namespace kwgallery;

namespace
{
// Every wave of the library in a row of cells.
struct WaveIconStrip : juce::Component
{
    enum Kind { lfoIcons, stepIcons, stepShapes };
    explicit WaveIconStrip (Kind k) : kind (k) {}

    void paint (juce::Graphics& g) override
    {
        const int count = kind == lfoIcons ? WaveShapePathLibrary::numLfoWaves : WaveShapePathLibrary::numStepWaves;
        for (int i = 0; i < count; ++i)
        {
            if (kind == stepShapes)
            {
                const float levels[] = { 0.2f, 0.6f, 1.0f };
                for (int row = 0; row < 3; ++row)
                {
                    const juce::Rectangle<float> cell ((float) i * 40.0f + 4.0f, (float) row * 30.0f + 3.0f, 32.0f, 24.0f);
                    g.setColour (juce::Colour (0xff30343a));
                    g.fillRect (cell);
                    g.setColour (juce::Colour (0xff72bff3));
                    g.strokePath (library->makeStepWaveShape (i, levels[row], cell), juce::PathStrokeType (1.0f));
                }
                continue;
            }
            auto icon = kind == lfoIcons ? library->getLfoWaveIcon (i) : library->getStepWaveIcon (i);
            const juce::Rectangle<float> cell ((float) i * 40.0f + 5.0f, 5.0f, 30.0f, 30.0f);
            g.setColour (juce::Colour (0xff30343a));
            g.fillRect (cell);
            icon.applyTransform (juce::AffineTransform::scale (0.3f).translated (cell.getX(), cell.getY()));
            g.setColour (juce::Colour (0xffdddddd));
            g.strokePath (icon, juce::PathStrokeType (1.2f));
        }
    }

    Kind kind;
    KwShared<WaveShapePathLibrary> library;
};
} // namespace

// The base look, on the framework's widgets it draws for every panel.
KW_GALLERY_LOOK_AS ("base", KwCLAF_Base, "KwCLAF_Base text button", textButton ("Button"));
KW_GALLERY_LOOK_AS ("base", KwCLAF_Base, "KwCLAF_Base toggle", toggleButton ("Toggle"));
KW_GALLERY_LOOK_AS ("base", KwCLAF_Base, "KwCLAF_Base knob", rotaryKnob ("Shuffle"));
KW_GALLERY_LOOK_AS ("base", KwCLAF_Base, "KwCLAF_Base bar slider", barSlider ("Gate", juce::Slider::LinearBar));
KW_GALLERY_LOOK_AS ("base", KwCLAF_Base, "KwCLAF_Base combo box", comboBox ({ "One", "Two", "Three" }));
KW_GALLERY_LOOK_AS ("base", KwCLAF_Base, "KwCLAF_Base label", label ("Label"));
KW_GALLERY_LOOK_AS ("base", KwCLAF_Base, "scroll bar, 12 px", scrollBar (true));
KW_GALLERY_LOOK_AS ("base", KwCLAF_Base, "scroll bar, 4 px", scrollBar (true, 4));
KW_GALLERY_LOOK_AS ("base", KwCLAF_Base, "title bar: close", titleBarButton (juce::DocumentWindow::closeButton));
KW_GALLERY_LOOK_AS ("base", KwCLAF_Base, "title bar: maximise", titleBarButton (juce::DocumentWindow::maximiseButton));
KW_GALLERY_LOOK_AS ("base", KwCLAF_Base, "title bar: minimise", titleBarButton (juce::DocumentWindow::minimiseButton));
KW_GALLERY_LOOK ("base", KwCLAF_FlatButton, textButton ("Overwrite", 75, 33));

// The shared windows, at their sizes in a 1140 by 650 editor.
KW_GALLERY_LOOK_AS ("dialogs", KwCLAF_Base, "message window 195 x 130", single ([] (juce::LookAndFeel&)
{
    return std::make_unique<KwMessageWindow> ("Preset folder not found", juce::Colour (0xff414b64), juce::Colour (0xffccced4));
}, 195, 130));

KW_GALLERY_LOOK_AS ("dialogs", KwCLAF_Base, "overwrite question 216 x 114", single ([] (juce::LookAndFeel&)
{
    struct Question : juce::Component
    {
        Question() { addAndMakeVisible (window); }
        void resized() override { window.setBounds (getLocalBounds()); }
        KwMarlune2_GuiBase owner;
        KwOverWritePresetWndw window { owner, "Overwrite existing file?", juce::Colour (0xffd35c37), juce::Colour (0xffdddddd),
                                       juce::Colour (0xff8c3d24), juce::Colour (0xffdd8165), juce::Colour (0xffdddddd),
                                       juce::Colour (0xffdddddd) };
    };
    return std::make_unique<Question>();
}, 216, 114));

KW_GALLERY_LOOK_AS ("dialogs", KwCLAF_Base, "reset count 175 x 90", single ([] (juce::LookAndFeel&)
{
    struct Entry : juce::Component
    {
        Entry() { addAndMakeVisible (window); window.getEntry().setText ("16"); }
        void resized() override { window.setBounds (getLocalBounds()); }
        juce::Slider count;
        KwResetCountWndw window { "Enter the reset count (0~1024)", juce::Colour (0xff1e2123), juce::Colour (0xffdddddd), count };
    };
    return std::make_unique<Entry>();
}, 175, 90));

KW_GALLERY_LOOK_AS ("dialogs", KwCLAF_Base, "document window \"MOD1\"", single ([] (juce::LookAndFeel&)
{
    auto w = std::make_unique<MyDocumentWindow> ("MOD1", juce::Colour (0xff000000));
    w->setTitleBarButtonsRequired (juce::DocumentWindow::allButtons, false);
    return std::unique_ptr<juce::Component> (std::move (w));
}, 300, 120));

// Icon buttons.
KW_GALLERY_LOOK_AS ("buttons-icon", KwCLAF_ArrowButton, "KwCLAF_ArrowButton \"<\"", panelButton ("<", 30, 30));
KW_GALLERY_LOOK_AS ("buttons-icon", KwCLAF_ArrowButton, "KwCLAF_ArrowButton \">\"", panelButton (">", 30, 30));
KW_GALLERY_LOOK ("buttons-icon", KwCLAF_MidiCtrlButton, panelButton ("MidiCtrl", 42, 30));
KW_GALLERY_LOOK_AS ("buttons-icon", KwCLAF_MidiCtrlButton, "KwCLAF_MidiCtrlButton reduce 0.2",
                    dressed (panelButton ("MidiCtrl", 42, 30), [] (juce::Component& c) { c.getProperties().set ("reduce", 0.2); }));
KW_GALLERY_LOOK ("buttons-icon", KwCLAF_LockButton2, panelButton ("Lock", 30, 30));
KW_GALLERY_LOOK_AS ("buttons-icon", KwCLAF_LockButton2, "KwCLAF_LockButton2 reduce 0.25",
                    dressed (panelButton ("Lock", 42, 42), [] (juce::Component& c) { c.getProperties().set ("reduce", 0.25); }));
KW_GALLERY_LOOK ("buttons-icon", KwCLAF_EuclidPowerButton, panelButton ("Power", 30, 30));
KW_GALLERY_LOOK_AS ("buttons-icon", KwCLAF_StepActButton, "KwCLAF_StepActButton \"onoff\"", panelButton ("onoff", 40, 24));
KW_GALLERY_LOOK_AS ("buttons-icon", KwCLAF_StepActButton, "KwCLAF_StepActButton \"connect\"", panelButton ("connect", 40, 24));
KW_GALLERY_LOOK ("buttons-icon", KwCLAF_CloseButton, panelButton ("Close", 30, 30));
KW_GALLERY_LOOK ("buttons-icon", KwCLAF_ModPanelPopupButton, panelButton ("Float", 30, 30));

// Buttons drawn as their background.
KW_GALLERY_LOOK ("buttons-framed", KwCLAF_SyncButton, panelButton ("Sync", 40, 25));
KW_GALLERY_LOOK_AS ("buttons-framed", KwCLAF_FxArrowButton, "KwCLAF_FxArrowButton \"<\"", panelButton ("<", 25, 25));
KW_GALLERY_LOOK_AS ("buttons-framed", KwCLAF_FxArrowButton, "KwCLAF_FxArrowButton \">\"", panelButton (">", 25, 25));
KW_GALLERY_LOOK_AS ("buttons-framed", KwCLAF_RcButton2, "KwCLAF_RcButton2 \"R\"", panelButton ("R", 25, 25));
KW_GALLERY_LOOK_AS ("buttons-framed", KwCLAF_RcButton2, "KwCLAF_RcButton2 \"C\"", panelButton ("C", 25, 25));
KW_GALLERY_LOOK ("buttons-framed", KwCLAF_NoteEchoOnOffButton, panelButton ({}, 20, 20));
KW_GALLERY_LOOK_AS ("buttons-framed", KwCLAF_NoteEchoOnOffButton, "KwCLAF_NoteEchoOnOffButton on",
                    dressed (panelButton ({}, 20, 20), [] (juce::Component& c)
                    { dynamic_cast<juce::Button&> (c).setToggleState (true, juce::dontSendNotification); }));
KW_GALLERY_LOOK ("buttons-framed", KwCLAF_MacroButton, panelButton ("M1", 40, 24));

// Step buttons.
KW_GALLERY_LOOK_AS ("buttons-step", KwCLAF_StepButton, "KwCLAF_StepButton \"Lock\"", panelButton ("Lock", 30, 24));
KW_GALLERY_LOOK_AS ("buttons-step", KwCLAF_StepButton, "KwCLAF_StepButton \"OnOff\"", panelButton ("OnOff", 30, 24));
KW_GALLERY_LOOK_AS ("buttons-step", KwCLAF_StepButton, "KwCLAF_StepButton \"Slide\"", panelButton ("Slide", 30, 24));
KW_GALLERY_LOOK_AS ("buttons-step", KwCLAF_StepButton, "KwCLAF_StepButton \"Skip\"", panelButton ("Skip", 30, 24));
KW_GALLERY_LOOK_AS ("buttons-step", KwCLAF_StepButton, "KwCLAF_StepButton \"Acc\"", panelButton ("Acc", 30, 24));
KW_GALLERY_LOOK ("buttons-step", KwCLAF_StepButton2, panelButton ("Jump", 40, 20));
KW_GALLERY_LOOK_AS ("buttons-step", KwCLAF_StepButton2, "KwCLAF_StepButton2 connected",
                    dressed (panelButton ("On", 40, 20), [] (juce::Component& c)
                    { dynamic_cast<juce::Button&> (c).setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight); }));
KW_GALLERY_LOOK_AS ("buttons-step", KwCLAF_Step16StepActButton, "KwCLAF_Step16StepActButton symbols",
                    panelButtons ({ "x1", "<", "M<", "S<", "R<" }, 40, 20));
KW_GALLERY_LOOK_AS ("buttons-step", KwCLAF_Step16StepActButton, "KwCLAF_Step16StepActButton texts",
                    panelButtons ({ "/2", "/3", "M", "S", "R" }, 40, 20, true));
KW_GALLERY_LOOK ("buttons-step", KwCLAF_MulDivButton, panelButton ({}, 60, 20));

// Text buttons and the LFO option buttons.
KW_GALLERY_LOOK ("buttons-text", KwCLAF_PageButton, panelButton ("1", 30, 20));
KW_GALLERY_LOOK ("buttons-text", KwCLAF_PitchRelativeButton, panelButton ({}, 60, 20));
KW_GALLERY_LOOK ("buttons-text", KwCLAF_RootShiftButton, panelButton ("Root\nShift", 44, 36));
KW_GALLERY_LOOK ("buttons-text", KwCLAF_MidiMapButton, panelButton ("Map Editor", 90, 24));
KW_GALLERY_LOOK_AS ("buttons-text", KwCLAF_MidiMapButton, "KwCLAF_MidiMapButton Regular 0.5",
                    dressed (panelButton ("Map Editor", 90, 24), [] (juce::Component& c)
                    { c.getProperties().set ("fontface", "Regular"); c.getProperties().set ("fontsize", 0.5); }));
KW_GALLERY_LOOK_AS ("buttons-text", KwCLAF_LfoButton, "KwCLAF_LfoButton options", panelButtons ({ "Sync", "Phi", "Exp", "Sat", "SC" }, 40, 30));
KW_GALLERY_LOOK_AS ("buttons-text", KwCLAF_LfoButton, "KwCLAF_LfoButton options on", panelButtons ({ "Sync", "Phi", "Exp", "Sat", "SC" }, 40, 30, true));
KW_GALLERY_LOOK_AS ("buttons-text", KwCLAF_LfoButton, "KwCLAF_LfoButton \"SC\"", panelButton ("SC", 40, 30));
KW_GALLERY_LOOK_AS ("buttons-text", KwCLAF_LfoButton, "KwCLAF_LfoButton \"----\"", panelButton ("----", 40, 30));
KW_GALLERY_LOOK ("buttons-text", KwCLAF_WaveformButton, panelButton ("Tri", 40, 30));
KW_GALLERY_LOOK_AS ("buttons-text", KwCLAF_WaveformButton, "KwCLAF_WaveformButton waves", panelButtons ({ "Sin", "ExpLog", "UpC1", "RectUp", "Rnd" }, 40, 30));
KW_GALLERY_LOOK_AS ("buttons-text", KwCLAF_WaveformButton, "KwCLAF_WaveformButton on", panelButtons ({ "Up", "UpDown", "sin", "Square", "Tri" }, 40, 30, true));

// Text labels, one column per text.
KW_GALLERY_LOOK ("labels", KwCLAF_SeqPitchLabel, panelLabels ({ "C3", "D#4", "G-1", "", "A2" }, 40, 20));
KW_GALLERY_LOOK ("labels", KwCLAF_StepLabel, panelLabels ({ "1", "8", "16", "", "4" }, 40, 20));
KW_GALLERY_LOOK ("labels", KwCLAF_ButtonModLabel, panelLabels ({ "Gate", "Acc", "Slide", "", "Mod" }, 60, 20));
KW_GALLERY_LOOK ("labels", KwCLAF_SecLabel3, panelLabels ({ "Trig", "Slur", "Accent", "", "Prob" }, 60, 20));
KW_GALLERY_LOOK ("labels", KwCLAF_NumbLabel, panelLabels ({ "CC 74", "Rate", "Level", "", "Time" }, 60, 20));
KW_GALLERY_LOOK ("labels", KwCLAF_TwoLinesLabel, panelLabels ({ "Velo\nRange", "Random", "Note\nChance", "", "Curve" }, 60, 30));
KW_GALLERY_LOOK ("labels", KwCLAF_TpLabel, panelLabels ({ "0", "12", "-12", "2.7", "-0.5" }, 60, 20));
KW_GALLERY_LOOK ("labels", KwCLAF_OctLabel, panelLabels ({ "0", "1", "-2", "abc", "3" }, 60, 20));
KW_GALLERY_LOOK ("labels", KwCLAF_SliderLabel, panelLabels ({ "Rate", "Phase", "Offset", "Jitter", "Rate" }, 60, 20));
KW_GALLERY_LOOK ("labels", KwCLAF_MidiTrigLabel, panelLabels ({ "Mono", "Poly", "Gate", "", "Hold" }, 60, 20));
KW_GALLERY_LOOK ("labels", KwCLAF_SnapButtonLabel, panelLabels ({ "Pattern Snapshot", "MIDI Trigger", "Chainer", "", "Size" }, 110, 20));
KW_GALLERY_LOOK ("labels", KwCLAF_EuclidModRangeLabel, panelLabels ({ "", "Other", "Mod Range", "x", "" }, 90, 20));
KW_GALLERY_LOOK ("labels", KwCLAF_TooltipLabel, panelLabels ({ "Sets the rate", "Sets the step trigger probability 0~100%", "Tip", "", "Off" }, 160, 20));
KW_GALLERY_LOOK ("labels", KwCLAF_MultilineLabel, panelLabels ({ "One line", "Line one\nLine two", "A", "", "Off" }, 90, 40));
KW_GALLERY_LOOK_AS ("labels", KwCLAF_MultilineLabel, "KwCLAF_MultilineLabel Regular 0.25",
                    dressed (panelLabels ({ "Play a key\nto map it\nto the slot", "Line one\nLine two", "A", "", "Off" }, 110, 60),
                             [] (juce::Component& c) { c.getProperties().set ("fontface", "Regular"); c.getProperties().set ("fontsize", 0.25); }));
KW_GALLERY_LOOK ("labels", KwCLAF_HexaStepLedLabel, panelLabels ({ "", "", "", "", "" }, 20, 20));
KW_GALLERY_LOOK ("labels", KwCLAF_HexaMsliderLabel, panelLabels ({ ">", "<", "=", "?", "C" }, 40, 20));
KW_GALLERY_LOOK_AS ("labels", KwCLAF_HexaMsliderLabel, "KwCLAF_HexaMsliderLabel \"SVG\"",
                    dressed (panelLabels ({ ">", "<", "=", "?", "C" }, 40, 20), [] (juce::Component& c) { c.getProperties().set ("SVG", 1); }));
KW_GALLERY_LOOK ("labels", KwCLAF_InfoSvgLabel, panelLabels ({ "", "", "", "", "" }, 24, 24));

namespace
{

// A combo box in colours as panels set them; columns: an item, the first of two, empty, another, disabled.
WidgetKind panelCombo (int w, int h)
{
    return dressed (comboBox ({ "1/16", "1/8", "1/4" }, w, h), panelColours);
}

// Pop-up items drawn by the look: plain, highlighted, ticked, sub-menu and shortcut, inactive, separator.
WidgetKind popupItems()
{
    return single ([] (juce::LookAndFeel& look)
    {
        struct Items : juce::Component
        {
            explicit Items (juce::LookAndFeel& l) : lf (l) {}
            void paint (juce::Graphics& g) override
            {
                lf.setColour (juce::PopupMenu::textColourId, juce::Colour (0xffdcdcdc));
                lf.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff0073a8));
                lf.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xffffffff));
                g.fillAll (juce::Colour (0xff30353c));
                struct Row { bool separator, active, highlighted, ticked, sub; const char* text; const char* shortcut; };
                const Row rows[] = { { false, true, false, false, false, "Plain", "" }, { false, true, true, false, false, "Highlighted", "" },
                                     { false, true, false, true, false, "Ticked", "" }, { false, true, false, false, true, "Sub-menu", "" },
                                     { false, true, false, false, false, "Copy", "Ctrl+C" }, { true, true, false, false, false, "", "" },
                                     { false, false, true, false, false, "Inactive", "" } };
                int y = 0;
                for (auto& r : rows)
                {
                    const int h = r.separator ? 10 : 22;
                    juce::Graphics::ScopedSaveState save (g);
                    g.setOrigin (0, y);
                    lf.drawPopupMenuItem (g, { 0, 0, getWidth(), h }, r.separator, r.active, r.highlighted, r.ticked, r.sub,
                                          r.text, r.shortcut, nullptr, nullptr);
                    y += h;
                }
            }
            juce::LookAndFeel& lf;
        };
        return std::make_unique<Items> (look);
    }, 180, 6 * 22 + 10);
}
} // namespace

// Symbol buttons of the icon set.
KW_GALLERY_LOOK_AS ("buttons-symbol", KwCLAF_PresetButton2, "KwCLAF_PresetButton2 icons", panelButtons ({ "<", ">", "Undo", "Redo", "Menu" }, 36, 26));
KW_GALLERY_LOOK_AS ("buttons-symbol", KwCLAF_PresetButton2, "KwCLAF_PresetButton2 toggled", panelButtons ({ "Bottom", "Menu", "<", "Save", "Bottom" }, 36, 26, true));
KW_GALLERY_LOOK_AS ("buttons-symbol", KwCLAF_PresetButton2, "KwCLAF_PresetButton2 \"Bottom\"", panelButton ("Bottom", 36, 26));
KW_GALLERY_LOOK_AS ("buttons-symbol", KwCLAF_PresetButton2, "KwCLAF_PresetButton2 text", panelButton ("Save", 50, 26));
KW_GALLERY_LOOK ("buttons-symbol", KwCLAF_MenuButton, panelButton ("Menu", 30, 22));
KW_GALLERY_LOOK ("buttons-symbol", KwCLAF_UpDownButton, panelButton ("Move", 22, 22));
KW_GALLERY_LOOK ("buttons-symbol", KwCLAF_PowerButton2, panelButton ("Power", 24, 24));
KW_GALLERY_LOOK ("buttons-symbol", KwCLAF_ShowHideArrowButton, panelButton ("Show", 20, 20));
KW_GALLERY_LOOK_AS ("buttons-symbol", KwCLAF_SvgIconButton, "KwCLAF_SvgIconButton 0..3, 7",
                    dressed (panelButtons ({ "0", "1", "2", "3", "7" }, 36, 30), [] (juce::Component& c)
                    { c.getProperties().set ("iconindex", dynamic_cast<juce::Button&> (c).getButtonText()); }));
KW_GALLERY_LOOK_AS ("buttons-symbol", KwCLAF_SvgIconButton, "KwCLAF_SvgIconButton camera",
                    dressed (panelButton ({}, 36, 30), [] (juce::Component& c) { c.getProperties().set ("iconindex", 1); }));
KW_GALLERY_LOOK ("buttons-symbol", KwCLAF_RecButton, panelButton ("Rec", 40, 26));

// Text and toggle buttons.
KW_GALLERY_LOOK ("buttons-toggle", KwCLAF_FlatButton, panelButton ("Save as new", 75, 33));
KW_GALLERY_LOOK ("buttons-toggle", KwCLAF_SeqDirButton, panelButton ("Fwd", 40, 20));
KW_GALLERY_LOOK_AS ("buttons-toggle", KwCLAF_SeqDirButton, "KwCLAF_SeqDirButton \">\"", panelButton (">", 30, 20));
KW_GALLERY_LOOK_AS ("buttons-toggle", KwCLAF_SeqDirButton, "KwCLAF_SeqDirButton connected",
                    dressed (panelButton ("Step", 40, 20), [] (juce::Component& c)
                    { dynamic_cast<juce::Button&> (c).setConnectedEdges (juce::Button::ConnectedOnLeft); }));
KW_GALLERY_LOOK ("buttons-toggle", KwCLAF_ReButton, panelButton ("Re-Start", 60, 20));
KW_GALLERY_LOOK ("buttons-toggle", KwCLAF_SeqModeButton2, panelButton ("Hexa", 60, 30));
KW_GALLERY_LOOK ("buttons-toggle", KwCLAF_TickButton, dressed (toggleButton ("Host Sync", 100, 20), panelColours));

// Labels and the step menu.
KW_GALLERY_LOOK ("labels-menus", KwCLAF_MenuLabel, panelLabels ({ "Init", "Acid Walk", "A very long preset name", "", "Init" }, 110, 20));
KW_GALLERY_LOOK ("labels-menus", KwCLAF_FxUnitLabel, panelLabels ({ "Velocity", "Note Echo", "Scale", "", "Octave" }, 80, 18));
KW_GALLERY_LOOK ("labels-menus", KwCLAF_MacroButtonLabel, panelLabels ({ "Clock", "Macro 5", "Toggle", "", "Clock" }, 70, 18));
KW_GALLERY_LOOK ("labels-menus", KwCLAF_ParamLabel, panelLabels ({ "Dir", "Oct", "Range", "", "Dir" }, 50, 18));
KW_GALLERY_LOOK ("labels-menus", KwCLAF_SecLabel4, panelLabels ({ "Length", "Record", "Drag", "", "Length" }, 60, 20));
KW_GALLERY_LOOK ("labels-menus", KwCLAF_SeqStepMenu, panelCombo (60, 20));

// Modulation-panel buttons.
KW_GALLERY_LOOK_AS ("mod-buttons", KwMod2_CLAF_PresetButton, "KwMod2_CLAF_PresetButton", panelButton ("Init", 60, 20));
KW_GALLERY_LOOK_AS ("mod-buttons", KwMod2_CLAF_PresetButton, "KwMod2_CLAF_PresetButton \"<\"", panelButton ("<", 20, 20));
KW_GALLERY_LOOK_AS ("mod-buttons", KwMod2_CLAF_FlatPushButton, "KwMod2_CLAF_FlatPushButton", panelButton ("Preset", 60, 20));
KW_GALLERY_LOOK_AS ("mod-buttons", KwMod2_CLAF_FlatPushButton, "KwMod2_CLAF_FlatPushButton \">\"", panelButton (">", 20, 20));
KW_GALLERY_LOOK_AS ("mod-buttons", KwMod2_CLAF_FlatButton, "KwMod2_CLAF_FlatButton", panelButton ("Loop", 50, 20));
KW_GALLERY_LOOK_AS ("mod-buttons", KwMod2_CLAF_FlatButton, "KwMod2_CLAF_FlatButton \"Sync\"", panelButton ("Sync", 40, 20));
KW_GALLERY_LOOK ("mod-buttons", KwMod2_CLAF_MenuButton, panelButton ("Menu", 30, 20));
KW_GALLERY_LOOK ("mod-buttons", KwMod2_CLAF_PowerButton, panelButton ("On", 24, 24));
KW_GALLERY_LOOK ("mod-buttons", KwCLAF_ModTypeButton, panelButton ("LFO", 50, 20));
KW_GALLERY_LOOK ("mod-buttons", KwCLAF_ModUnitButton, panelButton ("1", 24, 20));

// Modulation-panel labels and menus.
KW_GALLERY_LOOK ("mod-labels", KwMod2_CLAF_SectionLabel, panelLabels ({ "Source", "Clock", "Smooth", "", "Source" }, 80, 20));
KW_GALLERY_LOOK ("mod-labels", KwMod2_CLAF_DescriptLabel, panelLabels ({ "Points", "Double-click adds", "Loop", "", "Points" }, 100, 20));
KW_GALLERY_LOOK ("mod-labels", KwMod2_CLAF_ParamLabel, panelLabels ({ "Rate", "Phase", "Depth", "", "Rate" }, 60, 16));
KW_GALLERY_LOOK ("mod-labels", KwMod2_CLAF_StepLedLabel, panelLabels ({ "", "", "", "", "" }, 20, 10));
KW_GALLERY_LOOK ("mod-labels", KwMod2_CLAF_WaveformLabel, panelLabels ({ "Sin", "Tri", "UpC1", "Square", "Rnd" }, 50, 30));
KW_GALLERY_LOOK ("mod-labels", KwMod2_CLAF_FlatMenu, panelCombo (90, 20));
KW_GALLERY_LOOK_AS ("mod-labels", KwMod2_CLAF_FlatMenu, "KwMod2_CLAF_FlatMenu pop-up items", popupItems());
KW_GALLERY_LOOK ("mod-labels", KwMod2_CLAF_StepLfoFlatMenu, panelCombo (44, 18));

// Step-LFO buttons.
KW_GALLERY_LOOK ("steplfo", KwMod2_CLAF_StepLockButton, panelButton ({}, 30, 18));
KW_GALLERY_LOOK ("steplfo", KwMod2_CLAF_StepOnOffButton, panelButton ({}, 30, 18));
KW_GALLERY_LOOK ("steplfo", KwMod2_CLAF_StepRateModeButton, panelButton ({}, 40, 20));
KW_GALLERY_LOOK ("steplfo", KwMod2_CLAF_SLfoButton2, panelButton ("TriRev", 60, 30));
KW_GALLERY_LOOK_AS ("steplfo", KwMod2_CLAF_SLfoButton2, "KwMod2_CLAF_SLfoButton2 waves 0..4", panelButtons ({ "Sin", "SinRev", "Tri", "TriRev", "Up" }, 60, 30));
KW_GALLERY_LOOK_AS ("steplfo", KwMod2_CLAF_SLfoButton2, "KwMod2_CLAF_SLfoButton2 waves 5..9", panelButtons ({ "Down", "UpC1", "DownC1", "UpC2", "DownC2" }, 60, 30));
KW_GALLERY_LOOK_AS ("steplfo", KwMod2_CLAF_SLfoButton2, "KwMod2_CLAF_SLfoButton2 waves 10..12", panelButtons ({ "RectUp", "RectDown", "Bias", "Square", "Bias" }, 60, 30));

// The compiled-in icon set, each icon fitted into a 40 px square.
KW_GALLERY_LOOK_AS ("icons", KwCLAF_Base, "icon set", single ([] (juce::LookAndFeel&)
{
    struct Icons : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            constexpr int cell = 56, columns = 8;
            for (int i = 0; i < (int) KwIcon::numIcons; ++i)
            {
                const juce::Rectangle<float> box ((float) (i % columns * cell + 8), (float) (i / columns * (cell + 12) + 4), 40, 40);
                g.setColour (juce::Colour (0xff30353c));
                g.fillRect (box);
                auto p = kwicons::load ((KwIcon) i);
                g.setColour (juce::Colour (0xffdddddd));
                g.fillPath (p, p.getTransformToScaleToFit (box, true));
                g.setFont (KwCLAF_Base::styleFont ("Regular", 9.0f, false));
                g.drawFittedText (kwicons::name ((KwIcon) i), box.toNearestInt().translated (0, 41).withHeight (11),
                                  juce::Justification::centred, 1, 0.5f);
            }
        }
    };
    return std::make_unique<Icons>();
}, 8 * 56, 6 * 68));

// The wave pictures of the modulation panels: the icons stroked into 30 px squares, the
// step waves at three levels.
KW_GALLERY_LOOK_AS ("waves", KwCLAF_Base, "LFO wave icons 0..7", single ([] (juce::LookAndFeel&)
{
    return std::make_unique<WaveIconStrip> (WaveIconStrip::lfoIcons);
}, 8 * 40, 40));
KW_GALLERY_LOOK_AS ("waves", KwCLAF_Base, "step wave icons 0..12", single ([] (juce::LookAndFeel&)
{
    return std::make_unique<WaveIconStrip> (WaveIconStrip::stepIcons);
}, 13 * 40, 40));
KW_GALLERY_LOOK_AS ("waves", KwCLAF_Base, "step waves at 0.2, 0.6, 1", single ([] (juce::LookAndFeel&)
{
    return std::make_unique<WaveIconStrip> (WaveIconStrip::stepShapes);
}, 13 * 40, 3 * 30));

//==============================================================================
// Knobs, sliders and number boxes in colours as the panels give them.
namespace
{
using SetUp = std::function<void (juce::Slider&)>;

SetUp all (std::initializer_list<SetUp> steps)
{
    std::vector<SetUp> list (steps);
    return [list] (juce::Slider& s) { for (auto& f : list) if (f) f (s); };
}

SliderColumn col (const char* heading, double value, SetUp more = {}, bool hovered = false)
{
    // Ranges and names first, so the value is not clamped to the default range.
    return { heading, [value, more] (juce::Slider& s)
             {
                 if (more)
                     more (s);
                 s.setValue (value, juce::dontSendNotification);
             }, hovered };
}

SliderColumn over (const char* heading, double value, SetUp more = {}) { return col (heading, value, std::move (more), true); }

SetUp mods (double m1, double m2)
{
    return [m1, m2] (juce::Slider& s) { s.getProperties().set ("Mod1", m1); s.getProperties().set ("Mod2", m2); };
}
SetUp named (const juce::String& n) { return [n] (juce::Slider& s) { s.setName (n); }; }
SetUp suffix (const juce::String& t) { return [t] (juce::Slider& s) { s.setTextValueSuffix (t); }; }
SetUp property (const char* key, juce::var v) { return [key, v] (juce::Slider& s) { s.getProperties().set (key, v); }; }
SetUp range (double lo, double hi) { return [lo, hi] (juce::Slider& s) { s.setRange (lo, hi); }; }
const SetUp disabled = [] (juce::Slider& s) { s.setEnabled (false); };

SetUp colours (std::initializer_list<std::pair<int, juce::uint32>> list)
{
    std::vector<std::pair<int, juce::uint32>> v (list);
    return [v] (juce::Slider& s) { for (auto& [id, argb] : v) s.setColour (id, juce::Colour (argb)); };
}

using S = juce::Slider;
const auto knobColours = colours ({ { S::backgroundColourId, 0xff24272b }, { S::rotarySliderOutlineColourId, 0xff6a7078 },
                                    { S::textBoxHighlightColourId, 0xfff3a372 }, { S::trackColourId, 0xff7ad0a0 },
                                    { S::thumbColourId, 0xff8f98a3 }, { S::textBoxTextColourId, 0xffdddddd },
                                    { S::textBoxOutlineColourId, 0xff9aa3ad }, { S::textBoxBackgroundColourId, 0xff101214 },
                                    { S::rotarySliderFillColourId, 0xff30343a } });
const auto macroColours = all ({ knobColours, colours ({ { S::trackColourId, 0xff72bff3 } }) });
const auto barColours = colours ({ { S::backgroundColourId, 0xff24272b }, { S::trackColourId, 0xff72bff3 },
                                   { S::thumbColourId, 0xff72bff3 }, { S::rotarySliderFillColourId, 0xff30343a },
                                   { S::rotarySliderOutlineColourId, 0xff15171a }, { S::textBoxHighlightColourId, 0xfff3a372 },
                                   { S::textBoxTextColourId, 0xffdddddd }, { S::textBoxOutlineColourId, 0xff9aa3ad } });
const auto boxColours = colours ({ { S::backgroundColourId, 0xff24272b }, { S::textBoxTextColourId, 0xffdddddd },
                                   { S::textBoxOutlineColourId, 0xff56606b }, { S::rotarySliderOutlineColourId, 0xff9aa3ad },
                                   { S::trackColourId, 0xff72bff3 } });

const auto rotary = juce::Slider::RotaryHorizontalVerticalDrag;
const auto vertical = juce::Slider::LinearVertical;
const auto horizontal = juce::Slider::LinearHorizontal;

// The Hexa knob's own arc; the depth knob's arc.
const SetUp hexaArc = [] (juce::Slider& s) { s.setRotaryParameters (4.5553098f, 8.0110617f, true); };
const SetUp depthArc = [] (juce::Slider& s) { s.setRotaryParameters (3.2986722f, 9.2676983f, true); s.setRange (-1.0, 1.0); };
} // namespace

// Knobs.
KW_GALLERY_LOOK ("knobs", KwCLAF_FxKnobFlat, slider (rotary, "Rate", {
    col ("0", 0.0), col ("0.5, rings", 0.5, mods (0.4, -0.6)), col ("ring 2 to end", 0.5, mods (0, 0.75)),
    over ("over", 0.5), col ("\"----\"", 0.5, all ({ named ("----"), mods (0.4, 0.4) })),
    col ("disabled", 0.5, all ({ disabled, mods (0.4, 0.4) })) }, knobColours, 60, 70));
KW_GALLERY_LOOK_AS ("knobs", KwCLAF_FxKnobFlat, "KwCLAF_FxKnobFlat bipolar", slider (rotary, "Shift", {
    col ("0.5", 0.5), over ("over", 0.25, mods (0.3, 0)), col ("disabled", 0.5, disabled),
    col ("\"Oct\" at 1", 1.0, named ("Oct")) }, knobColours, 60, 70));
KW_GALLERY_LOOK ("knobs", KwCLAF_NoLabelKnob, slider (rotary, "Pitch", {
    col ("0", 0.0), col ("0.5, rings", 0.5, mods (0.4, -0.6)), over ("over", 1.0), col ("\"----\"", 0.5, named ("----")),
    col ("disabled", 0.5, disabled), col ("bipolar", 0.5, named ("Oct")) }, knobColours, 50, 50));
static const SetUp twoPlaces = [] (juce::Slider& s) { s.setNumDecimalPlacesToDisplay (2); };
KW_GALLERY_LOOK ("knobs", KwCLAF_SeqCtrlKnob, slider (rotary, "Gate", {
    col ("0", 0.0), col ("0.5, rings", 0.5, mods (0.4, -0.6)), col ("1", 1.0, mods (0.5, 0)), over ("over", 0.5),
    col ("\"----\"", 0.5, named ("----")), col ("disabled", 0.5, disabled), col ("\"Reset\"", 0.3, named ("Reset")),
    col ("\"Shuffle\"", 0.5, named ("Shuffle")) }, all ({ knobColours, twoPlaces }), 60, 70));
KW_GALLERY_LOOK ("knobs", KwCLAF_HexaKnob, slider (rotary, "Pitch", {
    col ("0", 0.0, property ("Pitch", "C3")), col ("0.5, rings", 0.5, all ({ property ("Pitch", "F#3"), mods (0.3, -0.5) })),
    col ("1", 1.0, property ("Pitch", "B3")), over ("over", 0.5, property ("Pitch", "F#3")),
    col ("no note", 0.5), col ("disabled", 0.5, all ({ disabled, property ("Pitch", "F#3") })) },
    all ({ knobColours, hexaArc }), 60, 70));
KW_GALLERY_LOOK ("knobs", KwCLAF_MacroKnob, slider (rotary, "Macro1", {
    col ("0", 0.0), col ("0.5", 0.5), col ("1", 1.0), over ("over", 0.5), col ("\"----\"", 0.5, named ("----")),
    col ("disabled", 0.5, disabled) }, macroColours, 60, 70));
KW_GALLERY_LOOK ("knobs", KwCLAF_ModKnob3, slider (rotary, "Depth", {
    col ("none", 0.0), over ("none, over", 0.0), col ("3 at 0", 0.0, suffix ("3")),
    col ("3 at 1", 1.0, suffix ("3")), col ("12 at -.5", -0.5, suffix ("12")),
    over ("3, over", 0.6, suffix ("3")), col ("disabled", 0.5, all ({ suffix ("3"), disabled })) },
    all ({ knobColours, depthArc }), 40, 30));
KW_GALLERY_LOOK ("knobs", KwCLAF_FlatKnob, slider (rotary, "Rate", {
    col ("0", 0.0), col ("0.5", 0.5), col ("1", 1.0), over ("over", 0.5), col ("disabled", 0.5, disabled),
    col ("0.3", 0.3) }, macroColours, 50, 70));

// Bar and thumb sliders.
KW_GALLERY_LOOK ("sliders", KwCLAF_MSlider, slider (vertical, "Echo", {
    col ("0", 0.0), col ("0.5", 0.5), col ("1", 1.0), over ("over", 0.5), col ("disabled", 0.5, disabled) }, barColours, 24, 70));
KW_GALLERY_LOOK ("sliders", KwCLAF_ProbSlider, slider (rotary, "Prob", {
    col ("0", 0.0), col ("0.5", 0.5), col ("1", 1.0), over ("over", 0.5), col ("disabled", 0.5, disabled),
    over ("disabled, over", 0.5, disabled), col ("1.3 (kept inside)", 1.3, range (0, 2)) }, barColours, 50, 16));
KW_GALLERY_LOOK ("sliders", KwCLAF_ProbLFO_ProbSlider, slider (vertical, "Prob", {
    col ("0", 0.0), col ("0.1 (low bar)", 0.1), col ("0.5", 0.5), col ("1", 1.0), over ("over", 0.5),
    col ("disabled", 0.5, disabled) }, barColours, 24, 70));
KW_GALLERY_LOOK ("sliders", KwCLAF_OctSlider, slider (horizontal, "Oct", {
    col ("-2", -2.0), col ("0", 0.0), col ("2", 2.0), over ("over", 1.0), col ("3: none", 3.0, range (-3, 3)),
    col ("disabled", -1.0, disabled) }, all ({ barColours, range (-2, 2) }), 60, 16));
KW_GALLERY_LOOK ("sliders", KwCLAF_Step16StepSlider, slider (vertical, "Step", {
    col ("0", 0.0), col ("0.5, marks", 0.5, mods (0.3, -0.4)), col ("1", 1.0, mods (-0.5, 0)), over ("over", 0.5),
    col ("disabled", 0.5, all ({ disabled, mods (0.3, -0.4) })) }, barColours, 24, 90));
KW_GALLERY_LOOK ("sliders", KwCLAF_HoriSlider, slider (horizontal, "Width", {
    col ("0", 0.0), col ("0.5", 0.5), col ("1", 1.0), over ("over", 0.5), col ("disabled", 0.5, disabled) },
    all ({ barColours, colours ({ { S::rotarySliderOutlineColourId, 0xff3a3f45 } }) }), 80, 20));
KW_GALLERY_LOOK ("sliders", KwCLAF_MixLevSlider, slider (vertical, "Mix", {
    col ("0", 0.0), col ("0.5", 0.5), col ("1", 1.0), over ("over", 0.5), col ("disabled", 0.5, disabled) },
    all ({ barColours, colours ({ { S::rotarySliderOutlineColourId, 0xff3a3f45 } }) }), 30, 80));
KW_GALLERY_LOOK ("sliders", KwMod2_CLAF_WaveSlider, slider (vertical, "Step", {
    col ("no wave", 0.6), col ("\"0\" Sin 0.6", 0.6, suffix ("0")), col ("\"1\" SinRev 1", 1.0, suffix ("1")),
    col ("\"8\" UpC2 0.5", 0.5, suffix ("8")), col ("\"12\" Bias 0.3", 0.3, suffix ("12")), col ("at 0", 0.0, suffix ("4")),
    col ("\"13\": none", 0.6, suffix ("13")) }, barColours, 30, 70));
KW_GALLERY_LOOK ("sliders", KwMod2_CLAF_ProbLFO_ProbSlider, slider (vertical, "Prob", {
    col ("0", 0.0), col ("0.5", 0.5), col ("1", 1.0), over ("over", 0.5), col ("disabled", 0.5, disabled) }, barColours, 24, 70));

// Number boxes.
KW_GALLERY_LOOK ("numberboxes", KwCLAF_NoteEchoNumbBox, slider (rotary, "Shift", {
    col ("0", 0.0), col ("5", 5.0), over ("over", 3.0), col ("disabled", 2.0, disabled) },
    all ({ boxColours, range (-12, 12), [] (juce::Slider& s) { s.setNumDecimalPlacesToDisplay (0); } }), 50, 22));
KW_GALLERY_LOOK ("numberboxes", KwCLAF_SmthSlider, slider (rotary, "Smooth", {
    col ("0", 0.0), col ("0.5", 0.5), col ("0.999", 0.999), over ("over", 0.07), col ("disabled", 0.5, disabled) },
    boxColours, 60, 40));
KW_GALLERY_LOOK ("numberboxes", KwCLAF_MinMaxNumbBoxSlider, slider (rotary, "Min", {
    col ("0", 0.0), col ("64", 64.0), over ("over", 64.0), col ("disabled", 64.0, disabled) },
    all ({ boxColours, range (0, 127), [] (juce::Slider& s) { s.setNumDecimalPlacesToDisplay (0); } }), 50, 22));
KW_GALLERY_LOOK ("numberboxes", KwCLAF_ChainerStepNumbBoxSliderl, slider (rotary, "Step", {
    col ("0", 0.0), col ("11", 11.0), over ("over", 4.0), col ("disabled", 4.0, disabled) },
    all ({ boxColours, range (0, 11) }), 44, 26));
KW_GALLERY_LOOK ("numberboxes", KwCLAF_NumbBoxSliderNoLabel, slider (rotary, "Gate", {
    col ("Gate 0.5", 0.5), col ("PitchShift -3", -3.0, all ({ named ("PitchShift"), range (-12, 12) })),
    col ("Velo 1", 1.0, named ("Velo")), col ("Oct 1", 1.0, all ({ named ("Oct"), range (-2, 2) })),
    col ("VeloRatio 0.4", 0.4, named ("VeloRatio")), over ("over", 0.25), col ("disabled", 0.5, disabled) },
    boxColours, 50, 22));
KW_GALLERY_LOOK ("numberboxes", KwMod2_CLAF_NumbBoxSlider, slider (rotary, "Rate", {
    col ("nosync 0.5", 0.5, suffix ("nosync")), col ("SAH nosync 0.5", 0.5, all ({ named ("SAH Rate"), suffix ("nosync") })),
    col ("sync 0", 0.0, suffix ("sync")), col ("sync 0.5", 0.5, suffix ("sync")), col ("sync 1", 1.0, suffix ("sync")),
    col ("Percent 0.5", 0.5, named ("Percent")), over ("over", 0.5, suffix ("sync")) }, boxColours, 60, 20));
KW_GALLERY_LOOK ("numberboxes", KwMod2_CLAF_NumbBoxSlider2, slider (rotary, "Swing", {
    col ("Swing 0.5", 0.5), col ("Swing 0.75", 0.75), col ("Swing 0.25", 0.25), col ("Start 0", 0.0, named ("Start ")),
    col ("rate 0.75", 0.75, named ("stepratemode2")), col ("loop 0.5", 0.5, named ("loopSpdHz")),
    over ("over", 0.25, named ("stepratemode2")) }, boxColours, 80, 22));

// Menus and tabs.
KW_GALLERY_LOOK ("menus", KwCLAF_CcMenu, comboBox ({ "CC 1 Modulation", "CC 7 Volume", "CC 74 a long controller name" }, 100, 30));
KW_GALLERY_LOOK_AS ("menus", KwCLAF_TabbedComp, "KwCLAF_TabbedComp tabs at the top", tabBar (juce::TabbedButtonBar::TabsAtTop));
KW_GALLERY_LOOK_AS ("menus", KwCLAF_TabbedComp, "KwCLAF_TabbedComp tabs at the bottom", tabBar (juce::TabbedButtonBar::TabsAtBottom));
