#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include "editor/KwEditorModel.h"

// Stand-in window until the full editor is built: shows the product and keeps the
// default size the settings use. Its panels will read and call the model only.
class Kwmarlune2_freeAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    Kwmarlune2_freeAudioProcessorEditor (juce::AudioProcessor& p, KwEditorModel& model);
    void paint (juce::Graphics& g) override;

    KwEditorModel& getModel() noexcept { return model; }

    static constexpr int kDefaultWidth = 1140, kDefaultHeight = 650;

private:
    KwEditorModel& model;
};
