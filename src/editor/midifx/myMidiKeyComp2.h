#pragma once

#include "lookandfeel/GuiColourPalette.h"
#include "lookandfeel/KwSharedInstance.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

// Two octaves of keys, chromatic positions 0..24; exactly one is lit after any click.
// White keys are laid out first, the black keys on top of them.
class myMidiKeyComp2 : public juce::Component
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

    myMidiKeyComp2();

    // Lights the key at p (0..24) and puts the others out; tells nobody.
    void selectKey (int position);
    keyButton& keyAt (int position);
    void setBackgroundColour (juce::Colour c) { backgroundColour = c; repaint(); }

    // A click on a key: its chromatic position.
    std::function<void (int)> onKeyChosen;

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr std::array<int, 15> whitePositions { 0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24 };
    static constexpr std::array<int, 10> blackPositions { 1, 3, 6, 8, 10, 13, 15, 18, 20, 22 };

    KwShared<GuiColourPalette> palette;
    juce::Array<juce::Rectangle<int>> whiteRects, blackRects;
    juce::Colour backgroundColour { 0xff606060 };

private:
    struct KeyEntry { bool white; int index; };
    std::array<KeyEntry, 25> keyTable {};
    juce::OwnedArray<keyButton> whiteKeys, blackKeys;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (myMidiKeyComp2)
};
