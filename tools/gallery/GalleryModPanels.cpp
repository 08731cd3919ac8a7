// The modulation panels on the "modpanels" sheet, built on a real processor's editor
// model as the editor builds them, at the sizes the sequencer area gives them.

#include "Gallery.h"

#include "plugin/PluginProcessor.h"
#include "editor/modulation/KwMarl2_ModMainPanel.h"
#include "editor/modulation/KwModulatableKnob.h"
#include "editor/modulation/KwModulatableNumbBox.h"
#include "editor/modulation/KwStepLfo_StepPanel.h"
#include "editor/modulation/KwStepLfo_WaveSelectPanel2.h"
#include "editor/modulation/ModFloatingWndw.h"

namespace
{
using namespace kwgallery;

// A panel with the processor it is bound to; the processor is made first and goes last.
struct WithModel {};

// Owns a processor and one panel and makes the panel fill whatever size the wrapper is given.
// Panels that need the editor model at construction go through the WithModel constructor. The
// others take plain arguments and are bound afterwards through state(), so both kinds can share
// the same sheet code.
template <class Panel>
struct Bound : juce::Component
{
    // Forwards its arguments to the panel's own constructor. An empty pack is allowed too, which
    // gives Bound a default constructor for panels such as KwModulatableKnob.
    template <class... Args>
    explicit Bound (Args&&... args) : panel (std::forward<Args> (args)...)
    {
        addAndMakeVisible (panel);
    }
    // For a WithModel argument both constructors match equally well, and C++ then prefers the
    // non-template one, so the tag reaches this constructor and is not forwarded to the panel.
    explicit Bound (WithModel) : panel (processor->getEditorModel())
    {
        addAndMakeVisible (panel);
    }
    void resized() override { panel.setBounds (getLocalBounds()); }

    juce::AudioProcessorValueTreeState& state() { return processor->getEditorModel().getParameters(); }
    // Takes the value in the parameter's own units and converts it to the 0..1 that
    // setValueNotifyingHost expects. An ID the processor does not have is skipped silently, so a
    // misspelt one shows up as an unchanged picture.
    void set (const juce::String& id, float plain)
    {
        if (auto* p = state().getParameter (id))
            p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    // Must stay declared above panel: members are built in this order, and the WithModel
    // constructor dereferences processor while it initialises panel. Destruction runs the other
    // way, so the panel goes while its parameters still exist.
    std::unique_ptr<Kwmarlune2_freeAudioProcessor> processor = std::make_unique<Kwmarlune2_freeAudioProcessor>();
    Panel panel;
};

// The knob in one of its layouts, with a unit on slot 1 and a macro on slot 2.
WidgetKind modKnob (int mode, bool compact, int w, int h)
{
    // Captures by value because the factory can run after modKnob has returned, when references to
    // mode and compact would dangle.
    return single ([=] (juce::LookAndFeel&)
    {
        auto c = std::make_unique<Bound<KwModulatableKnob>>();
        auto& knob = c->panel;
        knob.layoutMode = mode;
        knob.compactLayout = compact;
        // The knob looks share this one parameter, so their pictures differ by layout and size
        // alone.
        knob.bindModulatableKnob (c->state(), "hexa_trigprob");
        knob.getMainKnob().setName ("Prob");
        knob.setModKnobAccentColour (juce::Colour (0xff1e2123));
        knob.setModKnobAndSlotValues ({ -0.5, 7.0, 0.6, 2.0, 0.6 });
        // The lambda's return type is deduced, so the conversion to a base class pointer is
        // written out here.
        return std::unique_ptr<juce::Component> (std::move (c));
    }, w, h);
}

WidgetKind numbBox (int slots, int w, int h)
{
    return single ([=] (juce::LookAndFeel&)
    {
        // The two arguments pass through the forwarding constructor to the box itself; the looks
        // below use 2 slots and 1.
        auto c = std::make_unique<Bound<KwModulatableNumbBox>> ("PitchShift", slots);
        c->panel.attachToParameters (c->state(), "hexa_pitch2");
        c->panel.setModNumbBoxAndSlotValues ({ 0.3, 9.0, 0.5, 1.0, 5.0 });
        return std::unique_ptr<juce::Component> (std::move (c));
    }, w, h);
}

struct ModPage : Bound<KwMarl2_ModMainPanel>
{
    ModPage() : Bound<KwMarl2_ModMainPanel> (WithModel {})
    {
        // The panel is bound first, so the values set below reach it as parameter changes.
        // FloatingWindow does it the other way round.
        panel.bindModMainPanel (state());
        set ("mod_unit2_onoff", 0.0f);
        set ("mod_macro2", 0.7f);
        set ("mod_macro6", 1.0f);
        // Meters as a playing page shows them.
        const float levels[] = { 0.8f, 0.0f, 0.35f, 1.0f };
        // getStrip counts from 0: the second strip gets 0.0 and the fourth 1.0. The loop bound has
        // to match the number of levels.
        for (int u = 0; u < 4; ++u)
            panel.getStrip (u).setModUnitLevel (levels[u]);
    }
};

struct FloatingWindow : Bound<ModFloatingWndw>
{
    // The unit counts from 0, while the parameter IDs count from 1: unit 2 sets "mod_unit3_type".
    // By the titles below, type 0 is the LFO, 1 the Prob LFO, 2 the Step LFO, 3 the envelope and 4
    // S&H.
    explicit FloatingWindow (int unit, int type = 3) : Bound<ModFloatingWndw> (WithModel {})
    {
        // The type is set before binding, so the window already finds the wanted kind of unit when
        // it binds and shows it.
        set ("mod_unit" + juce::String (unit + 1) + "_type", (float) type);
        panel.bindFloatingModUnits (state());
        panel.showFloatingModUnit (unit);
    }
};

// A unit's step waveforms and values, as a playing unit shows them.
struct StepRow : Bound<KwStepLfo_StepPanel>
{
    StepRow()
    {
        panel.attachParameters (state(), "mod1_slfo_w", "mod1_slfo_vl");
        panel.setMainColour (juce::Colour (0xff0073a8));
        for (int k = 0; k < 16; ++k)
        {
            // Steps 0 to 12 take waves 0 to 12, and the last three steps start again at 0, 1 and
            // 2.
            panel.setStepWave (k, k % 13);
            // Because 7 and 16 share no factor, k * 7 % 16 gives each of 0 to 15 once, so the
            // sixteen heights all differ and look scattered. They run from 0.25 to 1.0: step 0
            // gives 0.25, step 1 gives 0.25 + 0.75 * 7 / 15 = 0.6, and step 9 gives 1.0.
            panel.setStepValue (k, 0.25 + 0.75 * ((k * 7) % 16) / 15.0);
        }
        panel.dimOutsideWindow (0, 11);
    }
};

struct WavePalette : Bound<KwStepLfo_WaveSelectPanel2>
{
    WavePalette()
    {
        panel.attachParameters (state(), "mod1_slfo_wave");
    }
};

KW_GALLERY_LOOK_AS ("modpanels", KwCLAF_Base, "KwModulatableKnob 40 x 100", modKnob (0, false, 40, 100));
KW_GALLERY_LOOK_AS ("modpanels", KwCLAF_Base, "KwModulatableKnob compact 40 x 60", modKnob (0, true, 40, 60));
KW_GALLERY_LOOK_AS ("modpanels", KwCLAF_Base, "KwModulatableKnob side 60 x 60", modKnob (1, false, 60, 60));
KW_GALLERY_LOOK_AS ("modpanels", KwCLAF_Base, "KwModulatableNumbBox 2 slots", numbBox (2, 100, 20));
KW_GALLERY_LOOK_AS ("modpanels", KwCLAF_Base, "KwModulatableNumbBox 1 slot", numbBox (1, 100, 20));
KW_GALLERY_LOOK_AS ("modpanels", KwCLAF_Base, "KwMarl2_ModMainPanel 1000 x 200",
                    single ([] (juce::LookAndFeel&) { return std::unique_ptr<juce::Component> (std::make_unique<ModPage>()); },
                            1000, 200));
KW_GALLERY_LOOK_AS ("modpanels", KwCLAF_Base, "KwMarl2_ModMainPanel 1100 x 104",
                    single ([] (juce::LookAndFeel&) { return std::unique_ptr<juce::Component> (std::make_unique<ModPage>()); },
                            1100, 104));
KW_GALLERY_LOOK_AS ("modpanels", KwCLAF_Base, "ModFloatingWndw unit 3, envelope",
                    single ([] (juce::LookAndFeel&) { return std::unique_ptr<juce::Component> (std::make_unique<FloatingWindow> (2)); },
                            600, 300));
KW_GALLERY_LOOK_AS ("modpanels", KwCLAF_Base, "ModFloatingWndw unit 1, Prob LFO",
                    single ([] (juce::LookAndFeel&)
                    {
                        // These values are set once the window is built, bound and showing, so
                        // they arrive as changes to a live panel.
                        auto w = std::make_unique<FloatingWindow> (0, 1);
                        w->set ("mod1_plfo_raterngonoff", 1.0f);
                        w->set ("mod1_plfo_raterngmin", 0.25f);
                        w->set ("mod1_plfo_raterngmax", 0.5f);
                        w->set ("mod1_plfo_wp2", 0.9f);
                        w->set ("mod1_plfo_wp7", 0.1f);
                        return std::unique_ptr<juce::Component> (std::move (w));
                    },
                            600, 300));
KW_GALLERY_LOOK_AS ("modpanels", KwCLAF_Base, "KwStepLfo_WaveSelectPanel2 660 x 30",
                    single ([] (juce::LookAndFeel&) { return std::unique_ptr<juce::Component> (std::make_unique<WavePalette>()); },
                            660, 30));
KW_GALLERY_LOOK_AS ("modpanels", KwCLAF_Base, "KwStepLfo_StepPanel 800 x 120",
                    single ([] (juce::LookAndFeel&) { return std::unique_ptr<juce::Component> (std::make_unique<StepRow>()); },
                            800, 120));
KW_GALLERY_LOOK_AS ("modpanels", KwCLAF_Base, "ModFloatingWndw unit 1, Step LFO",
                    single ([] (juce::LookAndFeel&) { return std::unique_ptr<juce::Component> (std::make_unique<FloatingWindow> (0, 2)); },
                            806, 285));
KW_GALLERY_LOOK_AS ("modpanels", KwCLAF_Base, "ModFloatingWndw unit 3, LFO",
                    single ([] (juce::LookAndFeel&) { return std::unique_ptr<juce::Component> (std::make_unique<FloatingWindow> (2, 0)); },
                            600, 300));
KW_GALLERY_LOOK_AS ("modpanels", KwCLAF_Base, "ModFloatingWndw unit 2, S&H",
                    single ([] (juce::LookAndFeel&) { return std::unique_ptr<juce::Component> (std::make_unique<FloatingWindow> (1, 4)); },
                            600, 300));
} // namespace
