#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A unit strip's level meter: a bar of the unit's output level, drawn directly; a change
// of the shown level repaints only the stretch the bar's end moved over. Message thread only.
class ModSigDispCom : public juce::Component
{
public:
    ModSigDispCom();

    // Clamped to 0..1 (not a number counts as 0); an unchanged level repaints nothing.
    void setLevel (float level);
    float getLevel() const noexcept { return level; }
    int getRenderCount() const noexcept { return renders; }
    // What a change of the shown level from `from` to `to` repaints: the stretch the bar's
    // end moved over, a pixel more each side for its soft edge, within the meter.
    static juce::Rectangle<int> changedArea (float from, float to, int width, int height);

    void setBarColour (juce::Colour c) { barColour = c; }
    void setBackgroundColour (juce::Colour c) { backgroundColour = c; }

    void paint (juce::Graphics&) override;

private:
    float level = 0.0f;
    juce::Colour barColour { 0x00000000 }, backgroundColour { 0x00000000 };
    int renders = 0;   // level changes that asked for a repaint

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModSigDispCom)
};
