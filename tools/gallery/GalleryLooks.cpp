// The looks shown by the gallery, one line each; a sheet per group.

#include "Gallery.h"

#include "editor/PluginEditor.h"
#include "lookandfeel/KwCLAF_FlatButton.h"
#include "lookandfeel/KwCLAF_FramedButtons.h"
#include "lookandfeel/KwCLAF_IconButtons.h"
#include "lookandfeel/KwCLAF_IconLabels.h"
#include "lookandfeel/KwCLAF_LfoButtons.h"
#include "lookandfeel/KwCLAF_StepButtons.h"
#include "lookandfeel/KwCLAF_TextButtons.h"
#include "lookandfeel/KwCLAF_TextLabels.h"
#include "lookandfeel/KwComboBox.h"
#include "lookandfeel/KwDialogWindows.h"
#include "lookandfeel/KwIcons.h"

using namespace kwgallery;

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
