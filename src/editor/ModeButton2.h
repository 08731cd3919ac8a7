#pragma once
#include "KwButtonSelector.h"
#include "lookandfeel/KwCLAF_DirButtons.h"

// The sequencer-type selector: six buttons in a 3 x 2 grid over seq_mode. A click or a new
// parameter value lights the type's button and shows its page in the sequencer area.
class ModeButton2 : public KwButtonSelector
{
public:
    ModeButton2();

    // Binds seq_mode and shows its type's page, also when the value is the slider's first one.
    void attachSeqMode (juce::AudioProcessorValueTreeState& state);

    void paint (juce::Graphics& g) override;
    void computeLayout() override;
    void refreshPaletteColours() override;
    void sliderValueChanged (juce::Slider*) override;

    const juce::StringArray& getCaptions() const noexcept { return captions; }

private:
    void selectByClick (int i) override;
    void showPage();

    KwShared<KwCLAF_SeqModeButton2> look;
    juce::StringArray captions { "ACID", "DARK", "M5816", "STEP16", "HEXA", "EUCLID" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModeButton2)
};
