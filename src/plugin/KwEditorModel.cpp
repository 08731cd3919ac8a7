/*
 * Gives the editor one access point to the processor's state, parameters, presets and recorder,
 * and carries engine readings into Values the editor can listen to. Most calls pass straight
 * through to the processor, which has to outlive this model and the references it hands out. The
 * readings take a two-stage route: handOverPublishedValues first copies every number into its
 * source, then lets the changed ones tell their listeners. The take folder is the one resource
 * created here, on first request.
 */
#include "KwEditorModel.h"
#include "plugin/KwMainPresets.h"
#include "engine/KwMarl2_MainEngine.h"
#include "plugin/PluginProcessor.h"

namespace
{
// A published Value's source. The hand-over sets it without a message and tells its
// listeners directly: a step shown by the frame that handed it over, not by a message a
// wake-up later. Anyone else setting it tells them asynchronously, as any Value does.
class PublishedValueSource final : public juce::Value::ValueSource
{
public:
    explicit PublishedValueSource (const juce::var& initial) : value (initial) {}

    juce::var getValue() const override { return value; }

    void setValue (const juce::var& newValue) override
    {
        // The type counts as well as the number, so an int 1 replacing a double 1.0 is reported as
        // a change.
        if (! newValue.equalsWithSameType (value))
        {
            value = newValue;
            sendChangeMessage (false);
        }
    }

    // Only a moved number counts, so listeners hear real changes.
    template <typename T>
    void copy (T now)
    {
        // Compares in the type of the incoming number and tests for void first, since a void var
        // would convert to 0 and hide a first 0. Nothing is sent here; the flag waits for
        // tellListeners.
        if (value.isVoid() || static_cast<T> (value) != now)
        {
            value = now;
            changed = true;
        }
    }

    void tellListeners()
    {
        // The flag is cleared before the listeners run, so a change copied in during a callback
        // keeps its own flag and is told next time.
        if (std::exchange (changed, false))
            sendChangeMessage (true);
    }

private:
    juce::var value;
    bool changed = false;
};

// The cast is unchecked. Passing a Value that was not set up by publish would be undefined
// behaviour.
PublishedValueSource& sourceOf (juce::Value& v)
{
    // Every published Value is made on this source, and nothing makes it refer to another.
    return static_cast<PublishedValueSource&> (v.getValueSource());
}

void publish (juce::Value& v, const juce::var& initial)
{
    // referTo swaps the source beneath an existing Value, and the Value then shares ownership of
    // the new source by reference count.
    v.referTo (juce::Value (new PublishedValueSource (initial)));
}

// A new published Value has to be added here as well as to the constructor and the copying in
// handOverPublishedValues. Left out here, it would take new numbers but its listeners would not
// hear of them from the hand-over.
template <typename Fn>
void forEachPublished (KwPublishedValues& v, Fn&& fn)
{
    fn (v.sequencerStepValue);
    fn (v.chainerStepValue);
    fn (v.recordingStateValue);
    for (size_t u = 0; u < (size_t) kNumModUnits; ++u)
    {
        fn (v.lfoPhaseValue[u]);
        fn (v.probLfoLevelValue[u]);
        fn (v.stepLfoStepValue[u]);
        fn (v.envelopePositionValue[u]);
        fn (v.sahDisplayValue[u][0]);
        fn (v.sahDisplayValue[u][1]);
        fn (v.meterValue[u]);
    }
}
} // namespace

KwPublishedValues::KwPublishedValues()
{
    // Starting at -1 makes a first published step of 0 count as a change. The recording state
    // starts at 0, so a first 0 there stays silent.
    publish (sequencerStepValue, -1);
    publish (chainerStepValue, -1);
    publish (recordingStateValue, 0);
    for (size_t u = 0; u < (size_t) kNumModUnits; ++u)
    {
        publish (lfoPhaseValue[u], 0.0);
        publish (probLfoLevelValue[u], 0.0);
        publish (stepLfoStepValue[u], 0);
        publish (envelopePositionValue[u], 0.0);
        for (auto& v : sahDisplayValue[u])
            publish (v, 0.0);
        publish (meterValue[u], 0.0);
    }
}

KwModulePanelValues::KwModulePanelValues()
{
    for (int u = 0; u < kNumModUnits; ++u)
    {
        stepLfoCommandValue[(size_t) u] = -1;
        stepLfoAmountValue[(size_t) u] = 0.0;
        envelopeCommandValue[(size_t) u] = -1;
    }
}

//==============================================================================
KwEditorModel::KwEditorModel (Kwmarlune2_freeAudioProcessor& p) : processor (p) {}
KwEditorModel::~KwEditorModel() = default;

// A ValueTree returned by value still refers to the same underlying data, so edits made through it
// change the processor's own state.
juce::ValueTree KwEditorModel::getUiState() const                     { return processor.uiStateTree; }
juce::ValueTree KwEditorModel::getMidiMapState() const                { return processor.midiMapState; }
juce::ValueTree KwEditorModel::getMidiFxState() const                 { return processor.midiFxTree; }
KwSnapshotBlock* KwEditorModel::getSequencerBlock (int type) const     { return processor.blocks.sequencers.block (type); }
ModRecordStore& KwEditorModel::getModulationRecords() const           { return processor.blocks.mod; }
MidiFxModels& KwEditorModel::getEffectModels() const                  { return processor.blocks.midiFx; }
MidiRecData& KwEditorModel::getRecorderData() const                   { return processor.blocks.recorder; }

juce::AudioProcessorValueTreeState& KwEditorModel::getParameters() const { return processor.getValueTreeState(); }

juce::RangedAudioParameter* KwEditorModel::getParameter (const juce::String& id) const
{
    // Gives null for an id the parameter tree does not know, so callers need to check before use.
    return processor.getValueTreeState().getParameter (id);
}

KwModulatedControl KwEditorModel::bindModulatedControl (const juce::String& id) const
{
    return KwModulatedControl (processor.getValueTreeState(), id);
}

// Undo and redo go through the processor's own functions rather than straight to the manager
// returned by getUndoManager.
void KwEditorModel::undo() const { processor.undoParameterChange(); }
juce::UndoManager& KwEditorModel::getUndoManager() const { return processor.getUndoManager(); }
void KwEditorModel::redo() const { processor.redoParameterChange(); }

juce::Value& KwEditorModel::getPresetNameValue() const     { return processor.presetNameValue; }
juce::Value& KwEditorModel::getPresetLocationValue() const { return processor.presetLocationValue; }
juce::Value& KwEditorModel::getRackOrderValue() const      { return processor.midiFxOrderValue; }

void KwEditorModel::readOnDisplayFrame() { processor.pollOnDisplayFrame(); }

void KwEditorModel::handOverPublishedValues()
{
    auto& v = publishedValues;
    auto& engine = processor.getMainEngine();
    // Relaxed loads are enough because each number is shown by itself and none signals that other
    // data is ready. Readings taken in one pass may therefore belong to slightly different
    // moments.
    sourceOf (v.sequencerStepValue).copy (engine.publishedSequencerStep.load (std::memory_order_relaxed));
    sourceOf (v.chainerStepValue).copy (engine.publishedChainerStep.load (std::memory_order_relaxed));
    sourceOf (v.recordingStateValue).copy (processor.blocks.recorder.recordingState.load());

    auto& mod = processor.blocks.mod;
    for (size_t u = 0; u < (size_t) kNumModUnits; ++u)
    {
        sourceOf (v.lfoPhaseValue[u]).copy (mod.lfo[u].getPublishedPhase());
        sourceOf (v.probLfoLevelValue[u]).copy (mod.probLfo[u].getPublishedLevel());
        sourceOf (v.stepLfoStepValue[u]).copy (mod.stepLfo[u].getPublishedStep());
        sourceOf (v.envelopePositionValue[u]).copy (mod.envelope[u].getPublishedPosition());
        // The cast makes the comparison and the stored var double, the type these Values were
        // first published with.
        sourceOf (v.sahDisplayValue[u][0]).copy ((double) mod.sah[u].displayValue1.load());
        sourceOf (v.sahDisplayValue[u][1]).copy ((double) mod.sah[u].displayValue2.load());
        sourceOf (v.meterValue[u]).copy ((double) mod.meters[(int) u].load());
    }
    // Telling listeners only after all copies are done means that a listener reading several
    // Values sees them from the same pass, not a mix of new and old ones.
    forEachPublished (publishedValues, [] (juce::Value& value) { sourceOf (value).tellListeners(); });
}

//==============================================================================
void KwEditorModel::copySnapshot (int source, int target) { processor.copySnapshotSlot (source, target); }

void KwEditorModel::selectSnapshot (int snapshot)
{
    // Numbers outside the twelve slots go to the nearest one, so 12 selects slot 11 and -1 selects
    // slot 0. The slot number itself is passed on, not a fraction of the range.
    processor.setParameterByIndex (processor.getParameterIndex ("snapshot_snap"), (float) juce::jlimit (0, 11, snapshot));
}

void KwEditorModel::resetAllParameters() { processor.resetAllParameters(); }
void KwEditorModel::randomiseSequencerPitch (int type, int mode) { processor.randomiseSequencerPitch (type, mode); }

bool KwEditorModel::loadPreset (const juce::File& file)        { return KwMainPresets::loadPresetAsCurrent (processor, file); }
bool KwEditorModel::loadPresetFile (const juce::File& file)    { return KwMainPresets::loadPresetFile (processor, file); }
juce::Result KwEditorModel::savePresetAs (const juce::File& f) { return KwMainPresets::savePresetAs (processor, f); }
juce::Result KwEditorModel::saveCurrentPreset()                { return KwMainPresets::saveCurrentPreset (processor); }
bool KwEditorModel::stepPreset (bool next)                     { return KwMainPresets::stepPreset (processor, next); }
juce::Array<juce::File> KwEditorModel::getPresetFiles() const  { return KwMainPresets::findPresetFiles (processor.getPresetFolder()); }
juce::File KwEditorModel::getPresetFolder() const              { return processor.getPresetFolder(); }

// The processor itself fills both roles, so these two references lead to the same object seen
// through different interfaces.
KwMidiLearnHandler& KwEditorModel::getMidiLearn() const { return processor; }
PluginSettingState& KwEditorModel::getSettings() const  { return processor; }

void KwEditorModel::setRecorderArmed (bool armed) { processor.blocks.recorder.armed.store (armed); }
bool KwEditorModel::isRecorderArmed() const        { return processor.blocks.recorder.armed.load(); }
bool KwEditorModel::isTakeReady() const            { return processor.blocks.recorder.takeReady.load(); }

void KwEditorModel::copyFinishedTake (juce::MidiMessageSequence& out) const
{
    processor.getMainEngine().midiRecorder().copyFinishedTake (out);
}

// Returns the folder already made as long as it still exists on disk, and makes a new one if it
// was deleted meanwhile. When no folder can be made the result is an empty File, which callers
// have to check for before writing.
juce::File KwEditorModel::getTakeFolder()
{
    if (takeFolder.isDirectory())
        return takeFolder;

    // A random name: other instances, in this process or another, pick their own.
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    // The number of tries is limited so that a temp directory that cannot be written to ends in
    // failure instead of an endless loop.
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        const auto folder = temp.getChildFile ("KW-Marlune2_free take "
                                               + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        // The exists test is needed because createDirectory also reports success for a folder that
        // is already there, which would let two instances share one. The member is set only on
        // success, so a failed call leaves the next one free to try again.
        if (! folder.exists() && folder.createDirectory().wasOk())
            return takeFolder = folder;
    }
    return {};
}

void KwEditorModel::showInfoMessage (const juce::String& text)
{
    // Setting a Value to what it already holds notifies nobody. Clearing it first makes the same
    // message count as a change when it is shown twice in a row.
    infoMessageValue = juce::String();
    infoMessageValue = text;
}
