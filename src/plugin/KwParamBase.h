#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>
#include <vector>
#include "core/KwHostParamTable.h"

// Owns the host parameters (an AudioProcessorValueTreeState without a layout, with an
// undo manager), the host-parameter table, the UI-state trees and index-based access.
class KwValueTreeHandler
{
public:
    explicit KwValueTreeHandler (juce::AudioProcessor& processor);
    virtual ~KwValueTreeHandler();

    virtual juce::AudioProcessorValueTreeState& getValueTreeState() = 0;

    // Sets a parameter by host index from a plain value, as the host would: the value is
    // clamped and snapped by the parameter's range, the host is notified and the listener
    // runs on the calling thread. A bad index is ignored; NaN sets the default.
    void setParameterByIndex (int index, float plainValue);
    // Current plain value (the framework's raw value); 0 for a bad index.
    float getParameterValueByIndex (int index) const noexcept;

    // Host index of an ID (-1 if none), and the ID at an index (empty if none).
    int getParameterIndex (const juce::String& id) const noexcept { return parameterTable.indexOf (id); }
    juce::String getParameterIdByIndex (int index) const;
    int getNumHostParameters() const noexcept { return parameterTable.size(); }

    // One undo / redo step, each only when there is one. The history holds the user's own
    // changes only: a widget's gesture (begin to end), a reset, a randomise. Host
    // automation, state loads and snapshot recalls never enter it.
    void undoParameterChange();
    void redoParameterChange();

    // Brackets a change of many parameters the user asked for, as one undo step named
    // `name`: take the values before, make the change, then record it.
    std::vector<float> captureParameterValues() const;
    void recordUserChange (const juce::String& name, const std::vector<float>& before);

    const HostParameterTable& getParameterTable() const noexcept { return parameterTable; }
    juce::UndoManager& getUndoManager() noexcept { return undoManager; }
    juce::CriticalSection& getHandlerLock() noexcept { return handlerLock; }

    // UI-state trees, built by createParameters; the handles stay, so listeners attached
    // to them before creation stay attached.
    juce::ValueTree uiStateTree;
    juce::ValueTree midiFxTree;
    juce::ValueTree veloCurveTree;
    juce::ValueTree scaleTree;

    // Rack-order text; the state loader and the processor's timer write it, the MIDI-effect
    // main engine listens to it.
    juce::Value midiFxOrderValue;

protected:
    juce::UndoManager undoManager;
    // Without the undo manager: the framework would record every value it flushes into its
    // tree, the host's automation included, as one ever-growing step.
    juce::AudioProcessorValueTreeState valueTreeState;
    const HostParameterTable& parameterTable = HostParameterTable::shared();

    // Filled by createParameters, one slot per table index.
    juce::StringArray parameterIds;
    std::vector<juce::RangedAudioParameter*> parametersByIndex;
    std::vector<std::atomic<float>*> rawValuesByIndex;

    juce::CriticalSection handlerLock;

private:
    // The editor's widgets mark their changes as gestures; each one becomes an undo step.
    struct GestureListener final : juce::AudioProcessorListener
    {
        explicit GestureListener (KwValueTreeHandler& o) noexcept : owner (o) {}
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;
        KwValueTreeHandler& owner;
    };

    juce::AudioProcessor& owningProcessor;
    GestureListener gestureListener { *this };
    std::vector<float> gestureStart;   // by index; NaN while that parameter has no gesture
};

//==============================================================================
// The parameter layer the processor derives from (second base after juce::AudioProcessor).
// The processor implements routeParameterChange (routing to the data blocks by host
// index), timerCallback and resetSnapshotData.
class KwParamBase : public KwValueTreeHandler,
                    public juce::MultiTimer,
                    public juce::AudioProcessorValueTreeState::Listener,
                    public juce::ValueTree::Listener
{
public:
    static constexpr int kMidiChannelIndex = 4;   // `seq_midich`, never reset

    explicit KwParamBase (juce::AudioProcessor& processor);
    ~KwParamBase() override;

    juce::AudioProcessorValueTreeState& getValueTreeState() override { return valueTreeState; }

    // Resets the snapshot records after a reset of all parameters; empty here.
    virtual void resetSnapshotData() {}

    // Every change of a host parameter arrives here with its table index, on the thread
    // that made it. Each parameter has a listener of its own that knows its index, so no
    // text is compared on the way. Here it is handed on to parameterChanged by ID, for
    // layers that route by text.
    virtual void routeParameterChange (int index, float plainValue);

    void timerCallback (int) override {}

    // Creates every host parameter from the table, listens to each, pushes each default
    // once through routeParameterChange, then builds the state tree and the default UI trees.
    // Call once, after the data blocks exist and have built their ID lists.
    void createParameters();

    // Every parameter back to its default, except `seq_midich` and, while the rack is
    // locked ("midifx_lock" > 0), every MIDI-effect parameter (IDs starting "fx_");
    // then resetSnapshotData. Holds the handler lock throughout.
    void resetAllParameters();
    bool isMidiFxLocked() const;
    // True for the parameters of the nine MIDI-effect units (IDs starting "fx_"), which a
    // locked rack keeps through a reset (and a state load).
    bool isMidiFxParameterIndex (int index) const noexcept
    {
        return juce::isPositiveAndBelow (index, (int) isMidiFxParameter.size()) && isMidiFxParameter[(size_t) index];
    }

    // Sequencer type 0 Acid, 1 Dark, 2 M5816, 3 Step16, 4 Hexa, 5 Euclid. Mode 0 draws new
    // pitches, mode 1 clears pitches and their modulation slots, other modes clear pitches.
    void randomiseSequencerPitch (int sequencerType, int mode);

    // Seam for tests: the generator used by randomiseSequencerPitch.
    void setRandomSeed (juce::int64 seed) { random.setSeed (seed); }
    juce::Random& getRandom() noexcept { return random; }

    const juce::String stateTag { "KWMARLUNE2FREE" };

protected:
    juce::Random random;

private:
    void buildDefaultUiTrees();
    void setParameterById (const juce::String& id, float plainValue);

    std::vector<bool> isMidiFxParameter;

    // The framework's listener for one parameter, holding the parameter's index.
    struct IndexListener final : juce::AudioProcessorValueTreeState::Listener
    {
        IndexListener (KwParamBase& o, int i) noexcept : owner (o), index (i) {}
        void parameterChanged (const juce::String&, float value) override { owner.routeParameterChange (index, value); }
        KwParamBase& owner;
        const int index;
    };
    std::vector<std::unique_ptr<IndexListener>> indexListeners;
};
