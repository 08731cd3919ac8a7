#pragma once
#include <map>
#include "plugin/KwParamBase.h"
#include "core/SeqCtrlParamBlock.h"
#include "core/ChainerParamBlock.h"

// A processor shell for exercising the parameter layer: owns three data blocks, routes
// every change to them and counts what reaches the listener.
class KwParamTestProcessor : public juce::AudioProcessor,
                             public KwParamBase
{
public:
    explicit KwParamTestProcessor (juce::int64 seed = 1)
        : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
          KwParamBase (static_cast<juce::AudioProcessor&> (*this))
    {
        setRandomSeed (seed);
        seqCtrl.buildParameterIds();
        chainer.buildParameterIds();
        trig.buildParameterIds();
        scaleTree.addListener (&scaleListener);   // attached before creation, as the processor does
        // Called from this constructor's body, where the blocks and maps exist and virtual calls
        // reach the override below. From a base constructor they would not.
        createParameters();
    }

    // The tree belongs to a base and outlives scaleListener, a member here, and a ValueTree keeps
    // plain pointers to its listeners.
    ~KwParamTestProcessor() override { scaleTree.removeListener (&scaleListener); }

    void parameterChanged (const juce::String& id, float value) override
    {
        // Recorded before routing, so an id that no block takes is counted too.
        ++changes[id];
        lastValue[id] = value;
        // The first block to return true ends the search. Only seqCtrl is given a snapshot number.
        if (seqCtrl.handleParameterChange (id, value, routedSnapshot)) return;
        if (chainer.handleParameterChange (id, value)) return;
        trig.handleParameterChange (id, value);
    }

    void resetSnapshotData() override { seqCtrl.resetSnapshots(); }

    float valueOf (const juce::String& id) const { return getParameterValueByIndex (getParameterIndex (id)); }
    // Takes plain values, not the host's 0 to 1 range: 6 means 6.
    void set (const juce::String& id, float v) { setParameterByIndex (getParameterIndex (id), v); }

    struct CountingListener : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++count; }
        int count = 0;
    };

    SeqCtrlParamBlock seqCtrl;
    ChainerParamBlock chainer;
    MidiTrigParamBlock trig;
    // The snapshot record that seqCtrl changes are written to.
    int routedSnapshot = 0;
    // Reading an unknown id with [] yields 0 but also adds an entry, which changes size().
    std::map<juce::String, int> changes;
    std::map<juce::String, float> lastValue;
    CountingListener scaleListener;

    const juce::String getName() const override { return "KwParamTest"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& b, juce::MidiBuffer&) override { b.clear(); }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
