#pragma once

#include "lookandfeel/KwCLAF_KnobLooks.h"
#include "lookandfeel/KwCLAF_ModKnob3.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// One modulation slot of a modulatable control: a depth knob bound to `<id>_moddep<k>`
// and a hidden source slider bound to `<id>_modsrc<k>`. A source arrives by a dropped
// handle ("Mod1".."Mod4", "Macro1".."Macro8") or from the right-click menu; the slot
// shows it in the source's colour and hands that colour to the knob it belongs to.
// Message thread only.
class FxModKnob : public KwMarlune2_GuiBase,
                  public juce::DragAndDropTarget
{
public:
    // The depth knob: a right press opens the source menu, other presses drag the depth.
    class PopupSlider : public juce::Slider
    {
    public:
        PopupSlider();
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        // A depth near +0.5 lands on it exactly.
        double snapValue (double attemptedValue, DragMode) override;

    private:
        bool menuPress = false;
    };

    FxModKnob();
    ~FxModKnob() override;

    // Drops earlier attachments, attaches both controls, then shows the source. An ID that
    // is not a parameter leaves its control unattached.
    void bindModSlot (juce::AudioProcessorValueTreeState& state, const juce::String& sourceId,
                      const juce::String& depthId);

    // The owner's accent: fills the slot and is the depth knob's background.
    void setModSlotColour (juce::Colour colour);
    void setModSlotOutlineColour (juce::Colour colour);

    // Label, colours and cursor for the current source; source 0 also zeroes the depth.
    void refreshModSlotSource();

    int getSource() const;
    double getDepth() const { return depthKnob.getValue(); }
    // Both write through the attachments; a source change refreshes the slot.
    void setSource (int source);
    void setDepth (double depth);

    // "Clear", "Mod Unit 1".."Mod Unit 4", "Macro 1".."Macro 8": item id - 1 is the source.
    static juce::PopupMenu buildModSourceMenu();
    // Shown in the editor while the slot and its parent are enabled; the result comes back
    // to this slot only while it still exists.
    void showModSourceMenu();
    // 0 (dismissed) changes nothing; any other id writes source id - 1.
    void applyModSourceMenuResult (int itemId);

    // Texts by source value: none, "1".."4" for the units, "1".."8" for the macros.
    static const juce::StringArray& sourceLabels();

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void computeLayout() override;

    KwShared<KwCLAF_ModKnob3> depthLook;
    KwShared<KwCLAF_ModKnob2> slotLook;
    PopupSlider depthKnob;
    juce::Slider sourceSlider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };   // never shown
    int slotIndex = 0;
    juce::Colour slotColour { 0xff000000 };
    const juce::Colour assignedTextBackground { 0xff303030 };
    std::array<juce::Colour, 4> unitColours;
    juce::Colour macroColour;
    juce::Colour outlineColour;

private:
    void onModSourceChanged();
    void onModDepthChanged();
    juce::Colour hoverColourFor (int source) const;

    std::unique_ptr<juce::SliderParameterAttachment> depthAttachment, sourceAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxModKnob)
};

// The depth knob's set-up: a visible child of the slot in the slot's depth look, rotary
// from 1.05 pi to 2.95 pi, dragged up-down, in the slot's outline colour.
void configureModDepthKnob (FxModKnob& slot, juce::Slider& depthKnob, const juce::String& name,
                            const juce::String& tooltip, juce::Colour trackColour);
