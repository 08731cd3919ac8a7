#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

// A control bound to several parameters: listens to each, keeps the last value of
// each in an atomic slot, and puts values into the control on the message thread only.
class MultiValueAttachedControlBase : public juce::AudioProcessorValueTreeState::Listener,
                                      public juce::AsyncUpdater
{
public:
    MultiValueAttachedControlBase (juce::AudioProcessorValueTreeState& state, const juce::StringArray& parameterIds);
    ~MultiValueAttachedControlBase() override;

    // Any thread: off the message thread the value only waits for the async update.
    void parameterChanged (const juce::String& parameterId, float newValue) override;
    virtual void applyValueToControl (const juce::String& parameterId, float newValue) = 0;
    void handleAsyncUpdate() override;

protected:
    void sendInitialValues();
    void removeParameterListeners();
    void writeParameterValue (const juce::String& parameterId, float plainValue);
    void beginGesture (const juce::String& parameterId);
    void endGesture (const juce::String& parameterId);

    juce::AudioProcessorValueTreeState& state;
    const juce::StringArray ids;

private:
    std::unique_ptr<std::atomic<float>[]> lastValues;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiValueAttachedControlBase)
};

// Binds a two-value slider: the low thumb to the minimum parameter, the high thumb to
// the maximum one, in both directions, with the host's change gestures around drags.
// A right-button move writes nothing. An ID the state lacks leaves its thumb unbound.
class TwoValueSliderAttachment
{
public:
    TwoValueSliderAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& minParameterId,
                              const juce::String& maxParameterId, juce::Slider& slider);
    ~TwoValueSliderAttachment();

    class Pimpl;

private:
    std::unique_ptr<Pimpl> pimpl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwoValueSliderAttachment)
};
