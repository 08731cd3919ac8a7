#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

// The editor reference: about the least a JUCE editor with a few dozen widgets does to
// open and paint, in the framework's own look. Same size as the plug-in's editor.
class MinimalEditor final : public juce::AudioProcessorEditor
{
public:
    explicit MinimalEditor (juce::AudioProcessor& p) : AudioProcessorEditor (p)
    {
        for (int i = 0; i < 16; ++i)
        {
            auto& knob = knobs.emplace_back (std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag,
                                                                            juce::Slider::TextBoxBelow));
            knob->setRange (0.0, 127.0, 1.0);
            addAndMakeVisible (*knob);
            auto& step = steps.emplace_back (std::make_unique<juce::ToggleButton> (juce::String (i + 1)));
            addAndMakeVisible (*step);
        }
        title.setText ("Minimal 16-step generator", juce::dontSendNotification);
        addAndMakeVisible (title);
        mode.addItemList ({ "Forward", "Backward", "Ping-pong", "Random" }, 1);
        mode.setSelectedId (1, juce::dontSendNotification);
        addAndMakeVisible (mode);
        setSize (1140, 650);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    }

    void resized() override
    {
        auto area = getLocalBounds().reduced (20);
        auto top = area.removeFromTop (30);
        title.setBounds (top.removeFromLeft (400));
        mode.setBounds (top.removeFromRight (200));
        const int w = area.getWidth() / 16;
        auto knobRow = area.removeFromTop (120);
        auto stepRow = area.removeFromTop (40);
        for (size_t i = 0; i < knobs.size(); ++i)
        {
            knobs[i]->setBounds (knobRow.removeFromLeft (w).reduced (2));
            steps[i]->setBounds (stepRow.removeFromLeft (w).reduced (2));
        }
    }

private:
    std::vector<std::unique_ptr<juce::Slider>> knobs;
    std::vector<std::unique_ptr<juce::ToggleButton>> steps;
    juce::Label title;
    juce::ComboBox mode;
};
