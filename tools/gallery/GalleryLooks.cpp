// The looks shown by the gallery, one line each; a sheet per group.

#include "Gallery.h"

#include "editor/PluginEditor.h"
#include "lookandfeel/KwCLAF_FlatButton.h"
#include "lookandfeel/KwComboBox.h"
#include "lookandfeel/KwDialogWindows.h"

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
