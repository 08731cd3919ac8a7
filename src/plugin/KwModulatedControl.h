#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <memory>

// A modulatable control as a panel sees it: its parameter and the companions of its one
// or two modulation slots (`<id>_modsrc1/2`, `<id>_moddep1/2`). Sources are 0 (none),
// 1..4 the modulation units, 5..12 the macros; depths -1..1. Message thread only.
class KwModulatedControl
{
public:
    static constexpr int kMaxSlots = 2;

    // Looks the parameters up once; a control that is not a parameter gives an empty
    // binding (isValid false), one without companions a binding with no slots.
    KwModulatedControl (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

    bool isValid() const noexcept { return valueParam != nullptr; }
    const juce::String& getId() const noexcept { return id; }
    int numSlots() const noexcept;

    juce::RangedAudioParameter* value() const noexcept { return valueParam; }
    juce::RangedAudioParameter* source (int slot) const noexcept;
    juce::RangedAudioParameter* depth (int slot) const noexcept;

    // Plain values, as the panel shows them.
    float getValue() const;
    int getSource (int slot) const;
    float getDepth (int slot) const;
    // True while a slot has a source and a non-zero depth.
    bool isModulated() const;

    // Each set is one gesture the host records: begin, set, end.
    void setValue (float plain);
    void setSource (int slot, int source);
    void setDepth (int slot, float depth);

    // A slider that follows and moves the value, or a slot's depth.
    std::unique_ptr<juce::SliderParameterAttachment> attachValue (juce::Slider& slider) const;
    std::unique_ptr<juce::SliderParameterAttachment> attachDepth (int slot, juce::Slider& slider) const;

private:
    static void setPlain (juce::RangedAudioParameter* p, float plain);
    static float plainOf (const juce::RangedAudioParameter* p);

    juce::String id;
    juce::RangedAudioParameter* valueParam = nullptr;
    std::array<juce::RangedAudioParameter*, kMaxSlots> sources {}, depths {};
};
