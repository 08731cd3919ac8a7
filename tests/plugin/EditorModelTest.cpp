#include "support/PanelHarness.h"
#include "editor/PluginEditor.h"
#include "midifx/MidiFxVeloData.h"

namespace
{
// A small panel as the real ones will be: built on the model alone. A row of 16 cells
// with the playing step lit, and a knob with its first modulation depth.
struct StepRowPanel : juce::Component, private juce::Value::Listener
{
    explicit StepRowPanel (KwEditorModel& m, const juce::String& controlId = "hexa_pitch2")
        : model (m), control (m.bindModulatedControl (controlId))
    {
        step.referTo (model.published().sequencerStepValue);
        step.addListener (this);
        addAndMakeVisible (knob);
        addAndMakeVisible (depthKnob);
        knobAttachment = control.attachValue (knob);
        depthAttachment = control.attachDepth (0, depthKnob);
    }

    ~StepRowPanel() override { step.removeListener (this); }

    static constexpr int kCell = 10;

    void resized() override
    {
        knob.setBounds (0, kCell, 80, 20);
        depthKnob.setBounds (80, kCell, 80, 20);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::black);
        for (int i = 0; i < 16; ++i)
        {
            g.setColour (i == litStep ? juce::Colours::orange : juce::Colours::darkgrey);
            g.fillRect (i * kCell, 0, kCell - 1, kCell);
        }
    }

    void valueChanged (juce::Value& v) override
    {
        litStep = (int) v.getValue();
        ++repaints;
        repaint();
    }

    KwEditorModel& model;
    KwModulatedControl control;
    juce::Value step;
    juce::Slider knob, depthKnob;
    std::unique_ptr<juce::SliderParameterAttachment> knobAttachment, depthAttachment;
    int litStep = -1;
    int repaints = 0;
};

bool cellLit (const juce::Image& image, int cell)
{
    return image.getPixelAt (cell * StepRowPanel::kCell + 4, 4) == juce::Colours::orange;
}

int litCells (const juce::Image& image)
{
    int n = 0;
    for (int i = 0; i < 16; ++i)
        n += cellLit (image, i) ? 1 : 0;
    return n;
}

using Harness = PanelHarness<StepRowPanel>;
} // namespace

// The engine's step reaches the panel only through the processor's poll: the audio thread
// writes an atomic, the model's Value changes on the message thread, the panel repaints.
TEST (EditorModel, PanelShowsTheStepHandedOverFromTheEngine)
{
    Harness h ({ 0, 0, 160, 30 });
    h.rig.proc().prepareToPlay (48000.0, 512);
    h.rig.set ("seq_mode", 4);
    h.rig.head.play (0.0);
    h.deliverMessages();
    EXPECT_EQ (litCells (h.render()), 0);

    h.rig.runBlocks (13, 512);   // two steps: the centre, then ring position 1
    EXPECT_EQ (litCells (h.render()), 0) << "no hand-over yet";
    h.handOver();
    const auto image = h.render();
    EXPECT_EQ (litCells (image), 1);
    EXPECT_TRUE (cellLit (image, 1));
    EXPECT_EQ ((int) h.model().published().sequencerStepValue.getValue(), 1);

    // Another hand-over with nothing new tells nobody.
    const int repaints = h.panel.repaints;
    h.handOver();
    EXPECT_EQ (h.panel.repaints, repaints);
}

// A control and its modulation companions, through the model: the knob moves the
// parameter the block stores, the parameter moves the knob.
TEST (EditorModel, ModulatedControlBindsValueAndSlots)
{
    Harness h ({ 0, 0, 160, 30 });
    auto& c = h.panel.control;
    ASSERT_TRUE (c.isValid());
    EXPECT_EQ (c.numSlots(), 2);
    EXPECT_FALSE (c.isModulated());

    h.panel.knob.setValue (7.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (c.getValue(), 7.0f);
    EXPECT_FLOAT_EQ (h.model().getParameters().getRawParameterValue ("hexa_pitch2")->load(), 7.0f);

    c.setValue (3.0f);
    Harness::deliverMessages();
    EXPECT_DOUBLE_EQ (h.panel.knob.getValue(), 3.0);

    c.setSource (0, 5);
    EXPECT_FALSE (c.isModulated()) << "a source without depth";
    h.panel.depthKnob.setValue (-0.5, juce::sendNotificationSync);
    EXPECT_TRUE (c.isModulated());
    EXPECT_EQ (c.getSource (0), 5);
    EXPECT_FLOAT_EQ (c.getDepth (0), -0.5f);

    // The Hexa block follows: record 0 holds the slot and is modulated.
    juce::ValueTree saved ("s");
    h.model().getSequencerBlock (4)->writeSnapshot (0, saved);
    EXPECT_EQ ((int) saved["hexa_pitch2_modsrc1"], 5);
    EXPECT_FLOAT_EQ ((float) (double) saved["hexa_pitch2_moddep1"], -0.5f);
    EXPECT_TRUE ((bool) saved["hexa_pitch_modactivestate2"]);

    // One slot, and none.
    EXPECT_EQ (h.model().bindModulatedControl ("hexa_stepact3").numSlots(), 1);
    EXPECT_EQ (h.model().bindModulatedControl ("seq_mode").numSlots(), 0);
    EXPECT_FALSE (h.model().bindModulatedControl ("no_such_id").isValid());
}

// Every published modulation value reaches its Value through the hand-over on the message
// thread, never from the audio thread: each kind running in a unit of the processor.
TEST (EditorModel, ModulationValuesAreHandedOverOnTheMessageThread)
{
    ProcessorRig rig;
    rig.proc().prepareToPlay (48000.0, 512);
    for (int u = 1; u <= 4; ++u)
    {
        rig.set (("mod_unit" + juce::String (u) + "_onoff").toRawUTF8(), 1.0f);
        rig.set (("mod_unit" + juce::String (u) + "_type").toRawUTF8(), (float) (u - 1));   // LFO, Prob LFO, Step LFO, envelope
    }
    rig.set ("mod1_lfo_rate", 0.8f);
    rig.set ("mod3_slfo_spd", 0.0f);   // the fastest steps

    // No slot reads the units: they render for the displays, as while an editor is open.
    auto& model = rig.proc().getEditorModel();
    auto& records = model.getModulationRecords();
    const ModMeterValues::Watch displays { records.meters };
    rig.head.play (0.0);
    rig.runBlocks (40, 512);

    auto& v = model.published();
    struct Published { const char* what; juce::Value& value; double engine; };
    const Published moving[] = {
        { "LFO phase", v.lfoPhaseValue[0], records.lfo[0].getPublishedPhase() },
        { "Prob LFO level", v.probLfoLevelValue[1], records.probLfo[1].getPublishedLevel() },
        { "Step LFO step", v.stepLfoStepValue[2], (double) records.stepLfo[2].getPublishedStep() },
        { "envelope position", v.envelopePositionValue[3], records.envelope[3].getPublishedPosition() },
        { "meter", v.meterValue[0], (double) records.meters[0].load() },
    };
    for (const auto& p : moving)
    {
        EXPECT_NE (p.engine, 0.0) << p.what << " never moved in the engine";
        EXPECT_EQ ((double) p.value.getValue(), 0.0) << p.what << ": the audio thread never writes it";
    }
    rig.proc().runPendingMessageThreadWork();
    for (const auto& p : moving)
        EXPECT_EQ ((double) p.value.getValue(), p.engine) << p.what;

    // Sample and hold in unit 1.
    rig.set ("mod_unit1_type", 4.0f);
    rig.runBlocks (40, 512);
    const double held[] = { (double) records.sah[0].displayValue1.load(), (double) records.sah[0].displayValue2.load() };
    rig.proc().runPendingMessageThreadWork();
    for (int k = 0; k < 2; ++k)
    {
        EXPECT_NE (held[k], 0.0) << "display " << k;
        EXPECT_EQ ((double) v.sahDisplayValue[0][(size_t) k].getValue(), held[k]) << "display " << k;
    }
}

// The Euclid page takes the patterns the playing engine published through the model's
// block: each track turned by its rotation, a new set once a pattern changed.
TEST (EditorModel, EuclidPatternsReachTheModelsBlock)
{
    ProcessorRig rig;
    rig.proc().prepareToPlay (48000.0, 512);
    rig.set ("seq_mode", 5);
    auto* block = rig.proc().getEditorModel().getEuclidBlock();
    ASSERT_NE (block, nullptr);
    EuclidPatternSet set {};
    EXPECT_FALSE (block->takePublishedPatterns (set)) << "nothing before the first step";

    rig.head.play (0.0);
    rig.runBlocks (2, 512);
    ASSERT_TRUE (block->takePublishedPatterns (set));
    const std::vector<int> expected[] = { { 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0 },
                                          { 0, 0, 1, 0, 0, 0, 1, 0 },
                                          { 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0 },
                                          { 1, 1, 1, 0, 1, 1, 1, 0 } };
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ (set[(size_t) t].toVector(), expected[t]) << "track " << t + 1;

    rig.runBlocks (24, 512);
    EXPECT_FALSE (block->hasNewPatterns()) << "nothing changed";
    rig.set ("euclid_trk1_pulse", 1.0f);
    rig.runBlocks (12, 512);
    ASSERT_TRUE (block->takePublishedPatterns (set));
    EXPECT_EQ (set[0].toVector(), (std::vector<int> { 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0 }));
}

// What the editor is handed, and the editor gets the model.
TEST (EditorModel, CarriesWhatTheEditorIsHanded)
{
    ProcessorRig rig;
    auto& model = rig.proc().getEditorModel();
    EXPECT_EQ (model.getUiState().getType().toString(), "uistate");
    EXPECT_EQ (model.getMidiMapState().getType().toString(), "MidiMapState");
    ASSERT_NE (model.getEuclidBlock(), nullptr);
    EXPECT_EQ (model.getEuclidBlock(), model.getSequencerBlock (5));
    EXPECT_EQ (model.getEuclidBlock()->snapshotTree.getType().toString(), "Euclid_Snapshot");
    ASSERT_NE (model.getSequencerBlock (4), nullptr);
    EXPECT_EQ (model.getSequencerBlock (4)->snapshotTree.getType().toString(), "Hexa_Snapshot");
    EXPECT_EQ (model.getEffectModels()[MidiFxType::velocity].getParameterIds()[0], "fx_vel_onoff");
    EXPECT_EQ (&model.getEffectModel<MidiFxVeloData>(), &model.getEffectModels()[MidiFxType::velocity]);
    EXPECT_EQ (model.getRecorderData().getParameterIds()[0], "record_leng");

    std::unique_ptr<juce::AudioProcessorEditor> editor (rig.proc().createEditor());
    auto* ours = dynamic_cast<Kwmarlune2_freeAudioProcessorEditor*> (editor.get());
    ASSERT_NE (ours, nullptr);
    EXPECT_EQ (&ours->getModel(), &model);
}

// The commands act on the processor as its own operations do.
TEST (EditorModel, SnapshotCommands)
{
    ProcessorRig rig;
    auto& model = rig.proc().getEditorModel();
    rig.set ("seq_mode", 4);
    rig.set ("hexa_pitch3", 9);
    rig.set ("seq_velo", 0.9f);

    model.copySnapshot (0, 6);
    model.selectSnapshot (6);
    rig.proc().runPendingMessageThreadWork();   // the recall
    EXPECT_EQ (rig.proc().getParameterValueByIndex (rig.proc().getParameterIndex ("snapshot_snap")), 6.0f);
    EXPECT_EQ (rig.proc().getParameterValueByIndex (rig.proc().getParameterIndex ("hexa_pitch3")), 9.0f);

    rig.set ("hexa_pitch3", 2);   // into snapshot 6
    model.selectSnapshot (0);
    rig.proc().runPendingMessageThreadWork();
    EXPECT_EQ (rig.proc().getParameterValueByIndex (rig.proc().getParameterIndex ("hexa_pitch3")), 9.0f);
}
