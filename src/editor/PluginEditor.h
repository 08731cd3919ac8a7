#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_audio_processors/juce_audio_processors.h>

// Stand-in window until the full editor is built: shows the product and keeps the
// default size the settings use.
class Kwmarlune2_freeAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit Kwmarlune2_freeAudioProcessorEditor (juce::AudioProcessor& p);
    void paint (juce::Graphics& g) override;

    static constexpr int kDefaultWidth = 1140, kDefaultHeight = 650;
};
