// The effect units on the "fxpanels" sheet, each on a real processor's editor model, at the
// sizes a rack 1000 pixels wide and 160 high gives them.

#include "Gallery.h"

#include "plugin/PluginProcessor.h"
#include "editor/midifx/KwMidiFX_CC.h"
#include "editor/midifx/KwMidiFX_Harmonizer.h"
#include "editor/midifx/KwMidiFX_MidiCtrl.h"
#include "editor/midifx/KwMidiFX_NoteEcho.h"
#include "editor/midifx/KwMidiFX_Oct.h"
#include "editor/midifx/KwMidiFX_Scaler.h"
#include "editor/midifx/KwMidiFX_TrigChance.h"
#include "editor/midifx/KwMidiFX_Velo.h"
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

// Scale, Velocity and Chance units.
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_Scaler 295 x 160, root E, a minor-ish map",
                    unitKind<KwMidiFX_Scaler> ([] (auto& u)
                    {
                        u.unit.attachScaleParameters();
                        u.set ("fx_scale_root", 4.0f);
                        u.unit.mapEditor.parseScaleMap ("SCALE:0 0 2 3 3 5 5 7 8 8 10 -1");
                    }, 295));
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_Scaler off",
                    unitKind<KwMidiFX_Scaler> ([] (auto& u)
                    {
                        u.unit.attachScaleParameters();
                        u.set ("fx_scale_onoff", 0.0f);
                    }, 295));
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_Velo 345 x 160, a bent curve",
                    unitKind<KwMidiFX_Velo> ([] (auto& u)
                    {
                        u.unit.attachVelocityParameters();
                        u.set ("fx_vel_rnd", 0.2f);
                        u.set ("fx_vel_rnghi_modsrc1", 2.0f);
                        juce::ValueTree unit ("MidiFX_Velocity"), curve ("velocurve");
                        const double pts[][3] = { { 0, 1, 1 }, { 0.35, 0.2, 0 }, { 0.7, 0.45, 1 }, { 1, 0, 1 } };
                        for (const auto& p : pts)
                        {
                            juce::ValueTree c ("point1");
                            c.setProperty ("xfactor", p[0], nullptr);
                            c.setProperty ("yfactor", p[1], nullptr);
                            c.setProperty ("breakflag", p[2] != 0.0, nullptr);
                            curve.appendChild (c, nullptr);
                        }
                        unit.appendChild (curve, nullptr);
                        u.unit.refreshFromTree (unit);
                    }, 345));
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_Velo off",
                    unitKind<KwMidiFX_Velo> ([] (auto& u)
                    {
                        u.unit.attachVelocityParameters();
                        u.set ("fx_vel_onoff", 0.0f);
                    }, 345));
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_TrigChance 200 x 160, C and G off",
                    unitKind<KwMidiFX_TrigChance> ([] (auto& u)
                    {
                        u.unit.attachChanceParameters();
                        u.set ("fx_chance_ch", 0.6f);
                        u.set ("fx_chance_tarkey1", 0.0f);
                        u.set ("fx_chance_tarkey8", 0.0f);
                    }, 200));
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_TrigChance 200 x 240, off",
                    unitKind<KwMidiFX_TrigChance> ([] (auto& u)
                    {
                        u.unit.attachChanceParameters();
                        u.set ("fx_chance_onoff", 0.0f);
                    }, 200, 240));
// Midi Ctrl and Midi CC units.
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_MidiCtrl 250 x 160, MW 0.7 on unit 1, PB -0.5",
                    unitKind<KwMidiFX_MidiCtrl> ([] (auto& u)
                    {
                        u.unit.attachMidiCtrlParameters();
                        u.set ("fx_midictrl_mw", 0.7f);
                        u.set ("fx_midictrl_mw_modsrc1", 1.0f);
                        u.set ("fx_midictrl_mw_moddep1", 0.5f);
                        u.set ("fx_midictrl_mwmin", 0.25f);
                        u.set ("fx_midictrl_pb", -0.5f);
                        u.set ("fx_midictrl_atmax", 0.6f);
                    }, 250));
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_MidiCtrl off",
                    unitKind<KwMidiFX_MidiCtrl> ([] (auto& u)
                    {
                        u.unit.attachMidiCtrlParameters();
                        u.set ("fx_midictrl_onoff", 0.0f);
                    }, 250));
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_CC 280 x 160, CC 7 and CC 74",
                    unitKind<KwMidiFX_CC> ([] (auto& u)
                    {
                        u.unit.attachMidiCcParameters();
                        u.set ("fx_ccctrl_target1", 8.0f);
                        u.set ("fx_ccctrl_val1", 0.8f);
                        u.set ("fx_ccctrl_target2", 75.0f);
                        u.set ("fx_ccctrl_val2", 0.3f);
                        u.set ("fx_ccctrl_val2_modsrc1", 5.0f);
                        u.set ("fx_ccctrl_val2_moddep1", -0.6f);
                        u.set ("fx_ccctrl_val3min", 0.2f);
                    }, 280));
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_CC page 2",
                    unitKind<KwMidiFX_CC> ([] (auto& u)
                    {
                        u.unit.attachMidiCcParameters();
                        u.set ("fx_ccctrl_target5", 2.0f);
                        u.unit.pageSelector.pageButtons[1].triggerClick();
                    }, 280));
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_CC off, 280 x 240",
                    unitKind<KwMidiFX_CC> ([] (auto& u)
                    {
                        u.unit.attachMidiCcParameters();
                        u.set ("fx_ccctrl_onoff", 0.0f);
                    }, 280, 240));

// Note Echo: free time, steps 1..3 live with bent velocities, step 2 off and shifted.
void noteEcho (UnitOnModel<KwMidiFX_NoteEcho>& u)
{
    u.unit.attachNoteEchoParameters();
    u.set ("fx_necho_delay_sync", 0.0f);
    u.set ("fx_necho_delay_ftime", 0.35f);
    u.set ("fx_necho_offset", 0.2f);
    u.set ("fx_necho_repeat", 2.0f);
    u.set ("fx_necho_pitch", 12.0f);
    u.set ("fx_necho_stepvel2", 0.6f);
    u.set ("fx_necho_stepvel3", 0.3f);
    u.set ("fx_necho_steponoff2", 0.0f);
    u.set ("fx_necho_stepshift2", 0.5f);
    u.set ("fx_necho_stepshift3", -0.25f);
}

KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_NoteEcho 430 x 160, free time, 3 steps",
                    unitKind<KwMidiFX_NoteEcho> (noteEcho, 430));
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_NoteEcho reset (Sync, 4 steps)",
                    unitKind<KwMidiFX_NoteEcho> ([] (auto& u)
                    {
                        u.unit.attachNoteEchoParameters();
                        u.unit.resetToDefaults();
                    }, 430));
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_NoteEcho off",
                    unitKind<KwMidiFX_NoteEcho> ([] (auto& u) { noteEcho (u); u.set ("fx_necho_onoff", 0.0f); }, 430));
KW_GALLERY_LOOK_AS ("fxpanels", KwCLAF_Base, "KwMidiFX_NoteEcho 430 x 240",
                    unitKind<KwMidiFX_NoteEcho> (noteEcho, 430, 240));
} // namespace
