/*
 * A minimal processor that outputs silence, offers one fixed program and has no editor. It
 * declares MIDI in and out, and incoming events leave the block unchanged because processing
 * touches the audio buffer only.
 */
#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

class Kwmarlune2_freeAudioProcessor : public juce::AudioProcessor
{
public:
    Kwmarlune2_freeAudioProcessor();
    const juce::String getName() const override { return "KW-Marlune2_free"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    /* The buffer is cleared because output channels without a matching input may arrive holding
       old data. */
    void processBlock (juce::AudioBuffer<float>& b, juce::MidiBuffer&) override { b.clear(); }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    /* Must agree with createEditor, which returns null: change the two together. */
    bool hasEditor() const override { return false; }
    /* One rather than zero, since some hosts cope badly with a plug-in that has no program. */
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
