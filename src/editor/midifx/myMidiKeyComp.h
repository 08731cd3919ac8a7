#pragma once

#include "lookandfeel/GuiColourPalette.h"
#include "lookandfeel/KwSharedInstance.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// One octave of keys, C..B, each an independent toggle (any set may be on); the Chance
// unit's target keys. White keys first, the black keys on top of them.
class myMidiKeyComp : public juce::Component
{
public:
    class keyButton : public juce::TextButton
    {
    public:
        keyButton (bool isWhite, int chromaticPosition);
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

        const bool white;
        const int position;
        juce::Colour offColour, onColour, frameColour;
    };

    myMidiKeyComp();
    ~myMidiKeyComp() override;

    // Key p (0 C .. 11 B) to "<stem><p + 1>"; earlier attachments go first.
    void attachKeys (juce::AudioProcessorValueTreeState& state, const juce::String& stem);
    keyButton& keyAt (int position);
    void setBackgroundColour (juce::Colour c) { backgroundColour = c; repaint(); }

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr std::array<int, 7> whitePositions { 0, 2, 4, 5, 7, 9, 11 };
    static constexpr std::array<int, 5> blackPositions { 1, 3, 6, 8, 10 };

    KwShared<GuiColourPalette> palette;
    juce::Array<juce::Rectangle<int>> whiteRects, blackRects;
    juce::Colour backgroundColour { 0xff606060 };

private:
    juce::OwnedArray<keyButton> whiteKeys, blackKeys;
    std::array<keyButton*, 12> byPosition {};
    std::vector<std::unique_ptr<juce::ButtonParameterAttachment>> keyAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (myMidiKeyComp)
};
