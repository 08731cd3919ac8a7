#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include "engine/MidiRecData.h"
#include "core/KwSnapshotBlock.h"
#include "plugin/KwModulatedControl.h"
#include "midifx/MidiFxRegistry.h"
#include "sequencers/EuclidParamBlock.h"
#include "modulation/ModParamBlocks.h"

class Kwmarlune2_freeAudioProcessor;
class KwMidiLearnHandler;
class PluginSettingState;

// What the audio thread publishes, as Values the editor's panels listen to. Owned by the
// editor model; handOverPublishedValues copies each atomic in when it moved.
struct KwPublishedValues
{
    KwPublishedValues();

    juce::Value sequencerStepValue;   // the selected engine's step or position, -1 none
    juce::Value chainerStepValue;     // -1 while the chainer is off or the transport stands
    juce::Value recordingStateValue;  // 1 while a take is recorded

    // Per modulation unit.
    std::array<juce::Value, kNumModUnits> lfoPhaseValue;       // 0..1
    std::array<juce::Value, kNumModUnits> probLfoLevelValue;   // 0..1
    std::array<juce::Value, kNumModUnits> stepLfoStepValue;    // 0..15
    std::array<juce::Value, kNumModUnits> envelopePositionValue;
    std::array<std::array<juce::Value, 2>, kNumModUnits> sahDisplayValue;
    std::array<juce::Value, kNumModUnits> meterValue;          // the handler's meters
};

// Editor-side Values a module panel shares with its unit, not published by the engines.
struct KwModulePanelValues
{
    KwModulePanelValues();

    std::array<juce::Value, kNumModUnits> stepLfoCommandValue;   // 0 randomise, 1 clear, -1 done
    std::array<juce::Value, kNumModUnits> stepLfoAmountValue;    // 0..1, read with a command
    std::array<juce::Value, kNumModUnits> envelopeCommandValue;  // 0 randomise, 1 clear, -1 done
};

// Everything the editor reads and calls, in one object, on the message thread only. The
// processor makes one for its life and hands it to every editor it creates; panels use
// this and nothing of the processor.
class KwEditorModel
{
public:
    explicit KwEditorModel (Kwmarlune2_freeAudioProcessor& processor);
    ~KwEditorModel();

    //==========================================================================
    // What the editor is handed when it is created.
    juce::ValueTree getUiState() const;        // the "uistate" tree (shared)
    juce::ValueTree getMidiMapState() const;   // the "MidiMapState" tree (shared)
    juce::ValueTree getMidiFxState() const;    // the "midifx" tree (shared): rack order, lock, scroll place, Scale title
    // A sequencer type's block (0..5 in seq_mode order); none while the type has none.
    KwSnapshotBlock* getSequencerBlock (int type) const;
    // The Euclid block, whose published patterns the rhythm display takes.
    EuclidParamBlock* getEuclidBlock() const { return dynamic_cast<EuclidParamBlock*> (getSequencerBlock (5)); }
    ModRecordStore& getModulationRecords() const;   // LFO, Prob LFO, Step LFO, envelope, S&H, meters
    MidiFxModels& getEffectModels() const;          // the nine, by effect type
    template <typename Model>
    Model& getEffectModel() const { return getEffectModels().template get<Model>(); }
    MidiRecData& getRecorderData() const;

    //==========================================================================
    // Parameters.
    juce::AudioProcessorValueTreeState& getParameters() const;
    juce::RangedAudioParameter* getParameter (const juce::String& id) const;
    // A control with its modulation companions.
    KwModulatedControl bindModulatedControl (const juce::String& id) const;
    void undo() const;
    // The undo manager of the parameters' history; the velocity curve's edits join it.
    juce::UndoManager& getUndoManager() const;
    void redo() const;

    //==========================================================================
    // Published values and the other Values panels listen to.
    KwPublishedValues& published() noexcept { return publishedValues; }
    KwModulePanelValues& modulePanels() noexcept { return modulePanelValues; }
    juce::Value& getPresetNameValue() const;
    juce::Value& getPresetLocationValue() const;
    juce::Value& getRackOrderValue() const;

    // Copies what the audio thread published into the Values that changed and tells their
    // listeners at once; the processor's poll calls it.
    void handOverPublishedValues();
    // On each frame of the open editor: the poll's work (the published values and what the
    // audio thread left) in the frame's wake-up.
    void readOnDisplayFrame();

    //==========================================================================
    // Commands.
    // Every block's record of source into target (0..11 each); copied into the snapshot
    // that plays, the controls then show it.
    void copySnapshot (int source, int target);
    void selectSnapshot (int snapshot);                // recalls it
    void resetAllParameters();
    void randomiseSequencerPitch (int sequencerType, int mode);

    bool loadPreset (const juce::File& file);          // becomes the current preset
    bool loadPresetFile (const juce::File& file);      // a dropped archive: the current preset stays
    juce::Result savePresetAs (const juce::File& chosen);
    juce::Result saveCurrentPreset();
    bool stepPreset (bool next);
    juce::Array<juce::File> getPresetFiles() const;
    juce::File getPresetFolder() const;

    KwMidiLearnHandler& getMidiLearn() const;
    PluginSettingState& getSettings() const;

    void setRecorderArmed (bool armed);
    bool isRecorderArmed() const;
    bool isTakeReady() const;
    // The last finished take, tempo event first, 960 ticks per quarter.
    void copyFinishedTake (juce::MidiMessageSequence& out) const;
    // A folder under the temporary folder that only this instance writes into (its
    // dragged takes); made on first use. Invalid when it cannot be made.
    juce::File getTakeFolder();

    // A one-line notice for the info bar (a failed file write); empty when none.
    // The same notice again is told again.
    void showInfoMessage (const juce::String& text);
    juce::Value& getInfoMessageValue() noexcept { return infoMessageValue; }

private:
    Kwmarlune2_freeAudioProcessor& processor;
    KwPublishedValues publishedValues;
    KwModulePanelValues modulePanelValues;
    juce::Value infoMessageValue { juce::var (juce::String()) };
    juce::File takeFolder;

    JUCE_DECLARE_NON_COPYABLE (KwEditorModel)
};
