#pragma once
#include "lookandfeel/KwCLAF_FlatButton.h"
#include "lookandfeel/KwSharedInstance.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One snapshot button: a click selects, a press held over 200 ms and dragged onto another
// snapshot button asks whether to copy this snapshot into that one.
class SnapButtonBase : public juce::TextButton,
                       public juce::DragAndDropContainer,
                       public juce::DragAndDropTarget
{
public:
    explicit SnapButtonBase (int index);

    void mouseDrag (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    int getIndex() const noexcept { return index; }
    // The drag description's snapshot (0..11), -1 for anything else.
    int sourceOf (const SourceDetails&) const;

    // The question shown in a call-out box beside the drop target; "OK" copies.
    class KwConfirmWndw : public juce::Component
    {
    public:
        KwConfirmWndw (int source, int target, juce::Component& owningButton, const juce::String& message,
                       juce::Colour background, juce::Colour text, juce::Colour button, juce::Colour buttonOn,
                       juce::Colour buttonTextOff, juce::Colour buttonTextOn);
        ~KwConfirmWndw() override;

        void resized() override;
        void paint (juce::Graphics&) override;
        void performSnapshotCopy();

        juce::Rectangle<int> getTextArea() const noexcept { return textArea; }
        juce::TextButton& getOkButton() noexcept { return okButton; }
        juce::TextButton& getCancelButton() noexcept { return cancelButton; }
        const juce::String& getMessage() const noexcept { return message; }

    private:
        KwShared<KwCLAF_FlatButton> look;
        juce::Rectangle<int> textArea, localBounds;
        juce::Array<juce::Rectangle<int>> buttonAreas;
        juce::String message;
        juce::Colour backgroundColour, textColour, buttonColour, buttonOnColour, buttonTextOffColour, buttonTextOnColour;
        juce::TextButton okButton, cancelButton;
        int sourceIndex, targetIndex;
        juce::Component::SafePointer<juce::Component> owner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwConfirmWndw)
    };

    // The confirmation of the last drop, while it is shown (tests and the editor read it).
    juce::Component::SafePointer<KwConfirmWndw> lastConfirmation;

private:
    int index;
    juce::StringArray names;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SnapButtonBase)
};
