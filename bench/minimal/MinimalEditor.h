#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cmath>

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

// The same editor with what the plug-in's editor keeps moving while it plays, drawn the
// plainest way: four level meters polled every 40 ms and a strip of sixteen step LEDs, each
// repainting only the area that changed. It tells what any editor of this framework pays
// for a live display, beside the static one above.
class MinimalMeterEditor final : public juce::AudioProcessorEditor,
                                 private juce::Timer
{
public:
    // step: the step the processor plays, -1 none; written by the audio thread.
    // single: only the first meter moves and no LED: the least live display there is.
    MinimalMeterEditor (juce::AudioProcessor& p, const std::atomic<int>& step, bool single = false)
        : AudioProcessorEditor (p), base (p), playedStep (step), movingMeters (single ? 1 : meters.size()),
          ledsMove (! single)
    {
        addAndMakeVisible (base);
        for (auto& m : meters)
            addAndMakeVisible (m);
        addAndMakeVisible (leds);
        setSize (1140, 650);
        startTimer (40);
    }

    void resized() override
    {
        base.setBounds (getLocalBounds());
        // Where the plug-in's unit meters and Acid step LEDs sit.
        for (size_t i = 0; i < meters.size(); ++i)
            meters[i].setBounds (464 + 73 * (int) i, 387, 38, 11);
        leds.setBounds (239, 35, 879, 17);
    }

private:
    struct Meter final : juce::Component
    {
        Meter() { setOpaque (true); }
        void setLevel (float x)
        {
            const int from = (int) std::floor (juce::jmin (x, level) * (float) getWidth());
            const int to = (int) std::ceil (juce::jmax (x, level) * (float) getWidth());
            level = x;
            repaint (juce::Rectangle<int> (from - 1, 0, to - from + 2, getHeight()).getIntersection (getLocalBounds()));
        }
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::darkgrey);
            g.setColour (juce::Colours::lightblue);
            g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth() * level, (float) getHeight()));
        }
        float level = 0.0f;
    };

    struct Leds final : juce::Component
    {
        Leds() { setOpaque (true); }
        juce::Rectangle<int> cell (int i) const { return { i * 55, 2, 54, getHeight() - 2 }; }
        void show (int step)
        {
            if (step == shown)
                return;
            for (const int s : { shown, step })
                if (s >= 0)
                    repaint (cell (s));
            shown = step;
        }
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::black);
            for (int i = 0; i < 16; ++i)
            {
                g.setColour (i == shown ? juce::Colours::orange : juce::Colours::darkgrey);
                g.fillRect (cell (i));
            }
        }
        int shown = -1;
    };

    void timerCallback() override
    {
        phase += 0.04;
        for (size_t i = 0; i < movingMeters; ++i)
            meters[i].setLevel (0.5f + 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * (phase + 0.25 * (double) i)));
        if (ledsMove)
            leds.show (playedStep.load (std::memory_order_relaxed));
    }

    MinimalEditor base;
    std::array<Meter, 4> meters;
    Leds leds;
    const std::atomic<int>& playedStep;
    const size_t movingMeters;
    const bool ledsMove;
    double phase = 0.0;
};
