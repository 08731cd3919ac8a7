#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "core/KeyZoneEvent.h"
#include "engine/KwDataBlocks.h"
#include "engine/KwEngineInstance.h"
#include "plugin/KwParamBase.h"
#include "core/KwParamOwner.h"
#include "plugin/PluginSettingState.h"
#include "plugin/HostInfo.h"
#include "plugin/KwEditorModel.h"

class KwMarl2_MainEngine;


class Kwmarlune2_freeAudioProcessor : public juce::AudioProcessor,
                                      public KwParamBase,
                                      public PluginSettingState
{
public:
    Kwmarlune2_freeAudioProcessor();
    ~Kwmarlune2_freeAudioProcessor() override;

    const juce::String getName() const override { return "KW-Marlune2_free"; }
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    // Hosts refuse a program without a name.
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override;
    void setStateInformation (const void*, int) override;
    bool isBusesLayoutSupported (const BusesLayout&) const override;

    // Parameter routing (message or audio thread): by host index, no text compared.
    void routeParameterChange (int index, float value) override;
    // The same by ID (a lookup first), for callers that only know the ID.
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void resetSnapshotData() override;
    void recallSnapshot();
    void copySnapshotSlot (int source, int target);

    KwMarl2_MainEngine& getMainEngine() noexcept { return engineSide.engine(); }
    double preparedSampleRate() const noexcept { return engineSide.preparedSampleRate(); }
    int preparedBlockSize() const noexcept { return engineSide.preparedBlockSize(); }

    // What the editor reads and calls; lives as long as the processor.
    KwEditorModel& getEditorModel() noexcept { return editorModel; }

    // The key zones' base notes as the MIDI-map settings set them (129 = zone off).
    struct KeyZoneBases { int transpose, snapshot, trigger; };
    KeyZoneBases getKeyZoneBases() const noexcept;

    // Test seam: every random source of the instance draws a repeatable sequence.
    void seedRandomSources (juce::int64 seed);
    // The poll's work: what the audio thread left, then the published values. The poll runs
    // it; tests without a message loop call it.
    void runPendingMessageThreadWork();

    enum TimerIds { rackOrderTimer = 0, presetMarkTimer = 2, restoreEndTimer = 10, pollTimer = 12 };
    // What the audio thread leaves (key zones, recalls, learnt controllers, a preset mark)
    // and the published values are fetched by one poll: the audio thread must not start a
    // timer, so it stays armed; 20 ms passes unheard after a key-zone note and costs an idle
    // instance next to nothing.
    static constexpr int kPollMs = 20;
    // A rack-order change reaches the engine on the next turn of the message loop, once the
    // edits that made it are done; and once more a second after start-up, for an order set
    // while the processor was being built.
    static constexpr int kRackOrderChangeMs = 10, kRackOrderStartUpMs = 1000;
    // An edit marks the preset modified this much later, so a load that comes right after
    // it (and replaces the sound it belonged to) can still cancel the mark.
    static constexpr int kPresetMarkMs = 300;

private:
    friend struct PluginStateDocument;
    friend class KwEditorModel;
    void timerCallback (int timerID) override;
    // The open editor's frame: the poll's work in the frame's own wake-up, and the poll pushed
    // back by its interval. Frames come more often than the poll, so it wakes only when none do.
    void pollOnDisplayFrame();
    void handleTimer (int timerID);
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void loadMidiMapNotes();
    void handleMidiKeyZones (const juce::MidiBuffer& midi, int numSamples);
    void drainKeyZoneQueue();
    void runRecallRequest();
    // The rack order of the "midifx" tree: published, and handed to the main engine at
    // once, so the next block already runs it.
    void installRackOrder();
    juce::String installedRackOrder; // message thread: the last order text the engine took

    // The data blocks, the parameter routing and the main engine, with the host block cut
    // into the engine's pieces.
    KwEngineInstance engineSide;
    KwDataBlocks& blocks;
    MidiFxTransposeZone transposeZone;
    KwEditorModel editorModel { *this };

    std::vector<KeyZoneEvent> keyZoneEvents;
    // Lock-free single-producer queue: the audio thread never waits for the message thread.
    juce::AbstractFifo keyZoneFifo { 256 };
    std::array<KeyZoneEvent, 256> keyZoneQueue {};
    std::atomic<bool> keyZonesPending { false };

    juce::MidiBuffer blockMidiOut;
    juce::CriticalSection processorLock;
    // Serialises state save and restore with the timers' work (never the audio thread).
    juce::CriticalSection stateLock;
    std::atomic<bool> recallRequested { false };
    std::atomic<bool> presetMarkRequested { false };
    // Counts document loads, so a preset mark already due when a load came marks nothing.
    std::atomic<unsigned> documentLoads { 0 };
    unsigned presetMarkArmedAtLoad = 0;                          // message thread
    bool constructed = false;
    bool bypassing = false;   // audio thread: the last block was a bypassed one
    // Audio thread: the host's notes passed through while bypassed and not yet ended, by
    // channel * 128 + key, and their sum.
    std::array<juce::uint8, 16 * 128> passedNotes {};
    int passedNotesSounding = 0;
    void followPassedNotes (const juce::MidiBuffer& midi) noexcept;
    void endPassedNotes (juce::MidiBuffer& midiOut) noexcept;

    // The key-zone drain and the all-notes-off request need no one-shot timers of their
    // own: the poll drains the queue, and a load asks the engine directly.
    void runQueuedWork();
    // Every restore within this time of the last one counts as the first: hosts often
    // restore twice in a row.
    static constexpr int kRestorePeriodMs = 500;
    double lastRestoreMs = 0.0;                                  // under stateLock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kwmarlune2_freeAudioProcessor)
};
