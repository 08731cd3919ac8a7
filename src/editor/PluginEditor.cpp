#include "PluginEditor.h"

Kwmarlune2_freeAudioProcessorEditor::Kwmarlune2_freeAudioProcessorEditor (juce::AudioProcessor& p, KwEditorModel& m)
    : AudioProcessorEditor (p), model (m)
{
    setResizable (true, true);
    setResizeLimits (kDefaultWidth / 2, kDefaultHeight / 2, kDefaultWidth * 2, kDefaultHeight * 2);
    setSize (kDefaultWidth, kDefaultHeight);
}

void Kwmarlune2_freeAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1e2126));
    g.setColour (juce::Colours::white.withAlpha (0.85f));
    g.setFont (24.0f);
    g.drawFittedText ("KW-Marlune2_free", getLocalBounds(), juce::Justification::centred, 1);
}
