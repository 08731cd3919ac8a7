#include "KwEditorModel.h"
#include "plugin/KwMainPresets.h"
#include "engine/KwMarl2_MainEngine.h"
#include "plugin/PluginProcessor.h"

namespace
{
// Sets a Value only when the published number moved, so listeners hear real changes.
template <typename T>
void handOver (juce::Value& v, T now)
{
    if (v.getValue().isVoid() || static_cast<T> (v.getValue()) != now)
        v = now;
}
} // namespace

KwPublishedValues::KwPublishedValues()
{
    sequencerStepValue = -1;
    chainerStepValue = -1;
    recordingStateValue = 0;
    for (int u = 0; u < kNumModUnits; ++u)
    {
        lfoPhaseValue[(size_t) u] = 0.0;
        probLfoLevelValue[(size_t) u] = 0.0;
        stepLfoStepValue[(size_t) u] = 0;
        envelopePositionValue[(size_t) u] = 0.0;
        for (auto& v : sahDisplayValue[(size_t) u])
            v = 0.0;
        meterValue[(size_t) u] = 0.0;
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
    return processor.getValueTreeState().getParameter (id);
}

KwModulatedControl KwEditorModel::bindModulatedControl (const juce::String& id) const
{
    return KwModulatedControl (processor.getValueTreeState(), id);
}

void KwEditorModel::undo() const { processor.undoParameterChange(); }
juce::UndoManager& KwEditorModel::getUndoManager() const { return processor.getUndoManager(); }
void KwEditorModel::redo() const { processor.redoParameterChange(); }

juce::Value& KwEditorModel::getPresetNameValue() const     { return processor.presetNameValue; }
juce::Value& KwEditorModel::getPresetLocationValue() const { return processor.presetLocationValue; }
juce::Value& KwEditorModel::getRackOrderValue() const      { return processor.midiFxOrderValue; }

void KwEditorModel::handOverOnDisplayFrame()
{
    processor.handOverOnDisplayFrame();
}

void KwEditorModel::handOverPublishedValues()
{
    auto& v = publishedValues;
    auto& engine = processor.getMainEngine();
    handOver (v.sequencerStepValue, engine.publishedSequencerStep.load (std::memory_order_relaxed));
    handOver (v.chainerStepValue, engine.publishedChainerStep.load (std::memory_order_relaxed));
    handOver (v.recordingStateValue, processor.blocks.recorder.recordingState.load());

    auto& mod = processor.blocks.mod;
    for (size_t u = 0; u < (size_t) kNumModUnits; ++u)
    {
        handOver (v.lfoPhaseValue[u], mod.lfo[u].getPublishedPhase());
        handOver (v.probLfoLevelValue[u], mod.probLfo[u].getPublishedLevel());
        handOver (v.stepLfoStepValue[u], mod.stepLfo[u].getPublishedStep());
        handOver (v.envelopePositionValue[u], mod.envelope[u].getPublishedPosition());
        handOver (v.sahDisplayValue[u][0], (double) mod.sah[u].displayValue1.load());
        handOver (v.sahDisplayValue[u][1], (double) mod.sah[u].displayValue2.load());
        handOver (v.meterValue[u], (double) mod.meters[(int) u].load());
    }
}

//==============================================================================
void KwEditorModel::copySnapshot (int source, int target) { processor.copySnapshotSlot (source, target); }

void KwEditorModel::selectSnapshot (int snapshot)
{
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

KwMidiLearnHandler& KwEditorModel::getMidiLearn() const { return processor; }
PluginSettingState& KwEditorModel::getSettings() const  { return processor; }

void KwEditorModel::setRecorderArmed (bool armed) { processor.blocks.recorder.armed.store (armed); }
bool KwEditorModel::isRecorderArmed() const        { return processor.blocks.recorder.armed.load(); }
bool KwEditorModel::isTakeReady() const            { return processor.blocks.recorder.takeReady.load(); }

void KwEditorModel::copyFinishedTake (juce::MidiMessageSequence& out) const
{
    processor.getMainEngine().midiRecorder().copyFinishedTake (out);
}

juce::File KwEditorModel::getTakeFolder()
{
    if (takeFolder.isDirectory())
        return takeFolder;

    // A random name: other instances, in this process or another, pick their own.
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        const auto folder = temp.getChildFile ("KW-Marlune2_free take "
                                               + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        if (! folder.exists() && folder.createDirectory().wasOk())
            return takeFolder = folder;
    }
    return {};
}

void KwEditorModel::showInfoMessage (const juce::String& text)
{
    infoMessageValue = juce::String();
    infoMessageValue = text;
}
