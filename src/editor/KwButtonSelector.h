#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "lookandfeel/KwBareSlider.h"

// A discrete host parameter shown as a row of radio buttons over a slider that is never
// shown: the slider carries the attachment, a click writes it, and a change from outside
// lights its button 100 ms after the last change of a burst (a one-shot timer).
class KwButtonSelector : public KwMarlune2_GuiBase
{
public:
    explicit KwButtonSelector (const juce::String& sliderName);
    ~KwButtonSelector() override;

    // Binds id to the hidden slider (replacing an earlier binding) and lights the
    // button of its value at once, also when that is the index already held.
    void attach (juce::AudioProcessorValueTreeState& state, const juce::String& id);

    juce::Slider& getHiddenSlider() noexcept { return hiddenSlider; }
    int getCurrentIndex() const noexcept { return currentIndex; }
    int getNumButtons() const noexcept { return buttons.size(); }
    juce::TextButton& getButton (int i) noexcept { return *buttons[juce::jlimit (0, buttons.size() - 1, i)]; }

    void paint (juce::Graphics& g) override { g.fillAll (panelColour); }
    void resized() override { computeLayout(); }

    void sliderValueChanged (juce::Slider*) override;
    void timerCallback (int id) override;

    static constexpr int kRadioGroup = 1000;

protected:
    // Adds b visible in the radio group with the shared colours, wearing look; its click
    // selects index buttons.size() at the time of adding.
    juce::TextButton& addSelectorButton (std::unique_ptr<juce::TextButton> b, juce::LookAndFeel* look,
                                         juce::Colour buttonColour);
    // Connected edges of a single row.
    void connectRow();
    // The parameter moved (or was bound): light index i when it is new and not negative.
    // Returns true when it was taken.
    bool showIndex (int i, bool force = false);
    // A click switched button i on.
    virtual void selectByClick (int i);
    void layoutRow (float widthFactor);

    KwBareSlider hiddenSlider;
    juce::OwnedArray<juce::TextButton> buttons;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    int currentIndex = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwButtonSelector)
};
