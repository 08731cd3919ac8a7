#pragma once
#include "lookandfeel/KwDialogWindows.h"
#include <optional>

// The record length entry: the reset-count entry's layout and look, for 0..128 bars.
// Return with a number sets the knob (clamped, whole bars); text that is no number is
// ignored rather than read as 0, which would mean 128 bars.
class KwRecLengCountWndw : public KwResetCountWndw
{
public:
    KwRecLengCountWndw (const juce::String& title, juce::Colour background, juce::Colour text, juce::Slider& knob);

    // The entered length clamped to 0..128; none for text that is no number.
    static std::optional<float> parseLength (const juce::String& text);

protected:
    void applyEntry (const juce::String& text) override;
};
