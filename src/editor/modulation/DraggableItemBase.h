#pragma once

#include "lookandfeel/GuiColourPalette.h"
#include "lookandfeel/KwSharedInstance.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The handle of one modulation source on the Mod page: a four-way arrow that starts a
// drag described "Mod1".."Mod4" or "Macro1".."Macro8". It only starts the drag; the slots
// decide what a drop means. Message thread only.
class DraggableItemBase : public juce::Component,
                          public juce::SettableTooltipClient
{
public:
    DraggableItemBase (const juce::String& description, juce::Colour colour);

    const juce::String& getDescription() const noexcept { return description; }
    juce::Colour getColour() const noexcept { return colour; }
    const juce::Path& getIcon() const noexcept { return icon; }

    // The arrow in its 512 by 512 design box.
    static juce::Path makeArrowIcon();

    void mouseDrag (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override { repaint(); }
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    KwShared<GuiColourPalette> palette;
    const juce::String description;
    const juce::Colour colour;
    juce::Path icon;
    juce::Rectangle<int> bounds;
    juce::Rectangle<float> floatBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DraggableItemBase)
};
