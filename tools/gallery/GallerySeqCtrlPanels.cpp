// The six sequencer control panels on the "seqctrl" sheet, bound to a real processor's
// parameters as the sequencer area binds them, at the size the area gives them and larger.

#include "Gallery.h"

#include "plugin/PluginProcessor.h"
#include "editor/sequencers/AcidSeq_CtrlPanel.h"
#include "editor/sequencers/DarkSeq_CtrlPanel.h"
#include "editor/sequencers/EuclidSeq_CtrlPanel.h"
#include "editor/sequencers/HexaSeq_CtrlPanel.h"
#include "editor/sequencers/KwMarl2_M5816Panel.h"
#include "editor/sequencers/M5816Seq_CtrlPanel.h"
#include "editor/sequencers/Step16Seq_CtrlPanel.h"

namespace
{
using namespace kwgallery;

// Each panel names its attach method differently, so the method is a template argument and one
// wrapper serves all six.
template <class Panel, void (Panel::*bind) (juce::AudioProcessorValueTreeState&)>
struct BoundCtrl : juce::Component
{
    BoundCtrl()
    {
        addAndMakeVisible (panel);
        auto& state = processor->getEditorModel().getParameters();
        // The parameters leave their defaults before the panel is bound, so binding has to pick up
        // values already in place. The same list is used for each of the panels, and IDs that a
        // panel does not show make no difference to its picture.
        set ("seq_shuffle", 0.7f);
        set ("seq_reset", 16.0f);
        set ("seq_pshift", -5.0f);
        set ("seq_dir", 2.0f);
        set ("seq_velo_modsrc1", 1.0f);
        set ("seq_velo_moddep1", 0.6f);
        set ("seqctrl_gate_globalstep", 1.0f);
        set ("darkseq_dir2", 2.0f);
        (panel.*bind) (state);
    }
    // Takes plain units and normalises them for the parameter; an unknown ID is ignored.
    void set (const juce::String& id, float plain)
    {
        if (auto* p = processor->getEditorModel().getParameters().getParameter (id))
            p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }
    void resized() override { panel.setBounds (getLocalBounds()); }

    // Declared before the panel so that the parameters outlive the controls attached to them.
    std::unique_ptr<Kwmarlune2_freeAudioProcessor> processor = std::make_unique<Kwmarlune2_freeAudioProcessor>();
    Panel panel;
};

// Needs nothing from C but a default constructor and juce::Component as a base, so it takes
// M5816Page as well as the BoundCtrl aliases.
template <class C>
WidgetKind ctrl (int w, int h)
{
    return single ([] (juce::LookAndFeel&) { return std::unique_ptr<juce::Component> (std::make_unique<C>()); }, w, h);
}

using Acid = BoundCtrl<AcidSeq_CtrlPanel, &AcidSeq_CtrlPanel::attachAcidCtrlParameters>;
using Dark = BoundCtrl<DarkSeq_CtrlPanel, &DarkSeq_CtrlPanel::attachDarkCtrlParameters>;
using M5816 = BoundCtrl<M5816Seq_CtrlPanel, &M5816Seq_CtrlPanel::attachM5816CtrlParameters>;
using Step16 = BoundCtrl<Step16Seq_CtrlPanel, &Step16Seq_CtrlPanel::attachStep16CtrlParameters>;
using Hexa = BoundCtrl<HexaSeq_CtrlPanel, &HexaSeq_CtrlPanel::attachHexaCtrlParameters>;
using Euclid = BoundCtrl<EuclidSeq_CtrlPanel, &EuclidSeq_CtrlPanel::attachEuclidCtrlParameters>;

// The M5816 page with a few steps set and step 5 playing.
struct M5816Page : juce::Component
{
    M5816Page()
    {
        addAndMakeVisible (page);
        auto& model = processor->getEditorModel();
        // The first pair spells out its type, and the list's element type is deduced from it; the
        // bare braces that follow are converted to that. Values are in plain units, as in
        // BoundCtrl::set.
        for (auto [id, v] : { std::pair<const char*, float> { "m5816_pitch3", 7 }, { "m5816_oct2", 1 }, { "m5816_scount4", 1 },
                              { "m5816_step4_subconnect1", 1 }, { "m5816_sld6", 1 }, { "m5816_on9", 0 }, { "m5816_prob5", 0.4f } })
            if (auto* p = model.getParameters().getParameter (id))
                p->setValueNotifyingHost (p->convertTo0to1 (v));
        page.attachM5816PageParameters (model.getParameters(), model.getUiState());
        page.colourSlot = 0;
        page.refreshPaletteColours();
        // The lock is set on the page and on its button separately, because dontSendNotification
        // changes the button's look without calling its listeners. Index 10 must therefore agree
        // in both lines.
        page.setStepLock (10, true);
        page.lockRow.getButton (10).setToggleState (true, juce::dontSendNotification);
    }
    void resized() override { page.setBounds (getLocalBounds()); }

    std::unique_ptr<Kwmarlune2_freeAudioProcessor> processor = std::make_unique<Kwmarlune2_freeAudioProcessor>();
    // Counted from 0, so 4 is step 5. It has to be declared above the page, whose constructor
    // takes it.
    juce::Value position { juce::var (4) };
    KwMarl2_M5816Panel page { position };
};

KW_GALLERY_LOOK_AS ("seqctrl", KwCLAF_Base, "KwMarl2_M5816Panel 800 x 400", ctrl<M5816Page> (800, 400));
KW_GALLERY_LOOK_AS ("seqctrl", KwCLAF_Base, "AcidSeq_CtrlPanel 132 x 414", ctrl<Acid> (132, 414));
KW_GALLERY_LOOK_AS ("seqctrl", KwCLAF_Base, "DarkSeq_CtrlPanel 132 x 414", ctrl<Dark> (132, 414));
KW_GALLERY_LOOK_AS ("seqctrl", KwCLAF_Base, "M5816Seq_CtrlPanel 132 x 414", ctrl<M5816> (132, 414));
KW_GALLERY_LOOK_AS ("seqctrl", KwCLAF_Base, "Step16Seq_CtrlPanel 132 x 414", ctrl<Step16> (132, 414));
KW_GALLERY_LOOK_AS ("seqctrl", KwCLAF_Base, "HexaSeq_CtrlPanel 132 x 414", ctrl<Hexa> (132, 414));
KW_GALLERY_LOOK_AS ("seqctrl", KwCLAF_Base, "EuclidSeq_CtrlPanel 132 x 414", ctrl<Euclid> (132, 414));
// Far larger than the sequencer area, to show how the layout stretches; the types are those of the
// 132 x 414 looks.
KW_GALLERY_LOOK_AS ("seqctrl", KwCLAF_Base, "DarkSeq_CtrlPanel 400 x 600", ctrl<Dark> (400, 600));
KW_GALLERY_LOOK_AS ("seqctrl", KwCLAF_Base, "M5816Seq_CtrlPanel 400 x 600", ctrl<M5816> (400, 600));
} // namespace
