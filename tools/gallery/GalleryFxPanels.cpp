// The effect units on the "fxpanels" sheet, each on a real processor's editor model, at the
// sizes a rack 1000 pixels wide and 160 high gives them.

#include "Gallery.h"

#include "core/PluginProcessor.h"
#include "editor/midifx/KwMidiFX_Harmonizer.h"
#include "editor/midifx/KwMidiFX_Oct.h"
#include "editor/midifx/KwMidiFX_Transp.h"

namespace
{
using namespace kwgallery;

template <class Unit>
struct UnitOnModel : juce::Component
{
    explicit UnitOnModel (const std::function<void (UnitOnModel&)>& setUp)
    {
        addAndMakeVisible (unit);
        setUp (*this);
    }
    void resized() override { unit.setBounds (getLocalBounds()); }
    void set (const juce::String& id, float plain)
    {
        if (auto* p = processor->getEditorModel().getParameters().getParameter (id))
            p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    std::unique_ptr<Kwmarlune2_freeAudioProcessor> processor = std::make_unique<Kwmarlune2_freeAudioProcessor>();
    Unit unit { processor->getEditorModel() };
};

template <class Unit>
WidgetKind unitKind (std::function<void (UnitOnModel<Unit>&)> setUp, int w, int h = 160)
{
    return single ([setUp] (juce::LookAndFeel&)
    {
        auto c = std::make_unique<UnitOnModel<Unit>> (setUp);
        // The key strip follows the knob one message later.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        return std::unique_ptr<juce::Component> (std::move (c));
    }, w, h);
}

void octave (UnitOnModel<KwMidiFX_Oct>& u)
{
    u.unit.attachOctaveParameters();
    u.set ("fx_oct", 1.0f);
    u.set ("fx_oct_modsrc1", 2.0f);
    u.set ("fx_oct_moddep1", 0.6f);
}

KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_Oct 120 x 160, +1 oct, unit 2 on slot 1",
                    unitKind<KwMidiFX_Oct> (octave, 120));
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_Oct off",
                    unitKind<KwMidiFX_Oct> ([] (auto& u) { octave (u); u.set ("fx_oct_onoff", 0.0f); }, 120));
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_Oct minimised 28 x 160",
                    unitKind<KwMidiFX_Oct> ([] (auto& u)
                    {
                        octave (u);
                        u.unit.minimiseButton.setToggleState (true, juce::sendNotificationSync);
                    }, 28));
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_Transp 270 x 160, +5 st, MidiCtrl on",
                    unitKind<KwMidiFX_Transp> ([] (auto& u)
                    {
                        u.set ("fx_tp_midictrl", 1.0f);
                        u.unit.attachTransposeParameters();
                        u.set ("fx_tp", 5.0f);
                        u.set ("fx_tp_modsrc2", 7.0f);
                        u.set ("fx_tp_moddep2", -0.4f);
                    }, 270));
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_Transp off, -3 st",
                    unitKind<KwMidiFX_Transp> ([] (auto& u)
                    {
                        u.unit.attachTransposeParameters();
                        u.set ("fx_tp", -3.0f);
                        u.set ("fx_tp_onoff", 0.0f);
                    }, 270));
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_Harmonizer 300 x 160",
                    unitKind<KwMidiFX_Harmonizer> ([] (auto& u)
                    {
                        u.unit.attachHarmonizerParameters();
                        u.set ("fx_harm_pshift1", 7.0f);
                        u.set ("fx_harm_pshift1_modsrc1", 1.0f);
                        u.set ("fx_harm_pshift1_moddep1", 0.5f);
                        u.set ("fx_harm_vel2", 0.5f);
                        u.set ("fx_harm_vel2_modsrc2", 8.0f);
                        u.set ("fx_harm_vel2_moddep2", 0.8f);
                    }, 300));
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_Harmonizer 300 x 240",
                    unitKind<KwMidiFX_Harmonizer> ([] (auto& u) { u.unit.attachHarmonizerParameters(); }, 300, 240));
} // namespace
