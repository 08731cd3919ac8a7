// The looks shown by the gallery, one line each; a sheet per group.

#include "Gallery.h"

#include "editor/PluginEditor.h"
#include "lookandfeel/KwCLAF_FlatButton.h"
#include "lookandfeel/KwComboBox.h"
#include "lookandfeel/KwDialogWindows.h"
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
