#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's combo box: its list opens as a pop-up menu inside the editor window,
// sized from the editor's width, in several columns when the list is long.
class KwComboBox : public juce::ComboBox
{
public:
    explicit KwComboBox (const juce::String& tooltip = {});

    void showPopup() override;

    // The framework makes the box's label anew whenever a parent is added anywhere above it;
    // an editor built from the inside out made each one a dozen times. Only another look
    // needs a new label (a colour change still makes one, through lookAndFeelChanged).
    void parentHierarchyChanged() override;
    void lookAndFeelChanged() override;

    struct PopupLayout
    {
        int minColumns, maxColumns, minWidth, itemHeight;
    };
    // For n items (separators not counted) in an editor editorWidth pixels wide.
    static PopupLayout popupLayoutFor (int numItems, int editorWidth) noexcept;

    // Stands for an empty list. Its ID is one no real item uses, so items added later never collide.
    static constexpr int placeholderId = std::numeric_limits<int>::min();
    static constexpr const char* placeholderText = "----";

private:
    int countRealItems() const;
    void dropPlaceholder();

    const juce::LookAndFeel* labelLook = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwComboBox)
};

// A text button that, while momentary, turns itself off when the mouse is released.
// A press does nothing by itself: owners turn it on.
class MomentaryButton : public juce::TextButton
{
public:
    MomentaryButton() = default;
    explicit MomentaryButton (int indexOfButton) : index (indexOfButton) {}

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override;

    int index = 0;
    bool momentary = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MomentaryButton)
};
