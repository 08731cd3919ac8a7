#pragma once

#include "HexaSeq_Knob.h"
#include "KwRndRstButton.h"
#include "lookandfeel/KwCLAF_FramedButtons.h"
#include "lookandfeel/KwCLAF_HexaKnob.h"
#include "lookandfeel/KwCLAF_IconLabels.h"
#include "render/KwPicture.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The hexagon of the Hexa page: seven pitch knobs on the centre and the six corners, the
// numbered position circles, the LED on the playing position and the "R" button that
// randomises (left) or initialises (right) the pitches. The drawn hexagon is kept as a
// picture, so a position change only moves the LED.
class HexaSeq_HexaPanel : public KwMarlune2_GuiBase
{
public:
    static constexpr int numPositions = 7;

    explicit HexaSeq_HexaPanel (const juce::Value& playPosition);
    ~HexaSeq_HexaPanel() override;

    void attachHexaPitchKnobs (juce::AudioProcessorValueTreeState& state);
    void refreshHexaPitchNoteNames();

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;
    void valueChanged (juce::Value&) override;

    HexaSeq_Knob& getKnob (int position) noexcept { return knobs[(size_t) juce::jlimit (0, 6, position)]; }
    juce::Label& getPositionLed() noexcept { return positionLed; }
    KwRndRstButton& getRandomiseButton() noexcept { return rndRstButton; }
    juce::Rectangle<float> getKnobCircle (int i) const noexcept { return knobCircles[(size_t) juce::jlimit (0, 6, i)]; }
    juce::Rectangle<float> getLedCircle (int i) const noexcept { return ledCircles[(size_t) juce::jlimit (0, 6, i)]; }
    // The hexagon as last copied from its picture.
    const juce::Image& getCachedImage() const noexcept { return hexagon.getImage(); }

    static constexpr juce::uint32 ledOnColour = 0xfffff352;

    KwShared<KwCLAF_HexaKnob> knobLook;
    KwShared<KwCLAF_HexaStepLedLabel> ledLook;
    KwShared<KwCLAF_RcButton2> buttonLook;
    juce::Colour backgroundColour;

private:
    void drawHexagon (juce::Graphics& g) const;
    void randomiseOrInitialisePitches (int mode);

    std::array<juce::Rectangle<float>, numPositions> knobCircles, ledCircles;
    std::array<HexaSeq_Knob, numPositions> knobs;
    juce::Label positionLed;
    KwRndRstButton rndRstButton;
    kwpaint::Picture hexagon;
    juce::Value stepValue;
    bool circlesLaidOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HexaSeq_HexaPanel)
};
