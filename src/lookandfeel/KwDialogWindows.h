#pragma once

#include "KwCLAF_FlatButton.h"
#include "KwMarlune2_GuiBase.h"
#include "KwSharedInstance.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A message in a coloured box on black: in a call-out box, or over the whole editor
// (the editor's overlay), which a click takes away.
class KwMessageWindow : public KwMarlune2_GuiBase
{
public:
    KwMessageWindow (const juce::String& text, juce::Colour boxColour, juce::Colour textColour);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Rectangle<int> textArea, boxArea;
    juce::String messageText;
    juce::Colour boxColour, textColour;
};

// "Overwrite existing file?" with "Overwrite" (answer 0) and "Save as new" (answer 1),
// answered to the owner's onOverwriteChoice; closes the call-out box around it.
class KwOverWritePresetWndw : public juce::Component
{
public:
    KwOverWritePresetWndw (KwMarlune2_GuiBase& owner, const juce::String& question, juce::Colour background,
                           juce::Colour text, juce::Colour button, juce::Colour buttonOn,
                           juce::Colour buttonTextOff, juce::Colour buttonTextOn);

    void mouseDown (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::TextButton& getOverwriteButton() noexcept { return overwriteButton; }
    juce::TextButton& getSaveAsNewButton() noexcept { return saveAsNewButton; }

    KwShared<KwCLAF_FlatButton> flatButtonLook;
    juce::Rectangle<int> textArea, fullArea;
    juce::Array<juce::Rectangle<int>> buttonAreas;
    juce::String questionText;
    juce::Colour backgroundColour, textColour, buttonColour, buttonOnColour, buttonTextOffColour, buttonTextOnColour;

private:
    void answer (int choice);

    juce::TextButton overwriteButton, saveAsNewButton;
    // The panel may go while the question is open; its answer then goes nowhere.
    juce::Component::SafePointer<KwMarlune2_GuiBase> owner;
    bool closing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwOverWritePresetWndw)
};

// Number entry for a reset count: Return sets the slider to the number (0..1024) and
// closes the call-out box; an empty entry only closes it.
class KwResetCountWndw : public juce::Component
{
public:
    KwResetCountWndw (const juce::String& prompt, juce::Colour background, juce::Colour text, juce::Slider& countSlider);

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::TextEditor& getEntry() noexcept { return entry; }

    // Leading blanks skipped, optional sign, digits as far as they go; not a number reads 0.
    static float parseCount (const juce::String& text);

    juce::Rectangle<int> promptArea, entryArea;
    juce::String promptText;
    juce::Colour backgroundColour, textColour;

protected:
    // Return with text in the entry; the call-out closes after it.
    virtual void applyEntry (const juce::String& text);
    // Null once the slider has gone.
    juce::Slider* getTarget() noexcept { return owner.getComponent(); }

private:
    void returnPressed();

    juce::TextEditor entry;
    juce::Component::SafePointer<juce::Slider> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwResetCountWndw)
};

// Holds the floating modulation panel inside the editor; its close button takes it out again.
class MyDocumentWindow : public juce::DocumentWindow
{
public:
    MyDocumentWindow (const juce::String& name, juce::Colour background);
    void closeButtonPressed() override;
};

// Dismisses the call-out box among c's parents; false when there is none.
bool kwDismissEnclosingCallOut (juce::Component& c);

// The framework's asynchronous call-out: it owns content, deletes both when dismissed, and
// dismisses itself while the process is not in front. Off a real desktop the framework
// cannot tell whether it is in front, so a test may answer that question instead.
juce::CallOutBox& kwLaunchCallOut (std::unique_ptr<juce::Component> content, juce::Rectangle<int> area,
                                   juce::Component* parent);
// A call-out inside the editor, pointing at origin: it scales with the editor and stays
// within its window, as a pop-up on the desktop does not.
juce::CallOutBox& kwLaunchCallOutInEditor (std::unique_ptr<juce::Component> content, juce::Component& origin,
                                           juce::Component& editor);
// Tests: every later call-out asks inFront, asked as often as the framework asks (every
// 200 ms); an empty function gives back the framework's launcher.
void kwSetCallOutForegroundStandIn (std::function<bool()> inFront);

// A pop-up on the desktop outlives the panel that opened it unless told otherwise: when
// owner goes, popup is hidden at once and its modal state ends (which deletes a pop-up
// the framework owns). Nothing happens when the pop-up goes first.
void kwCloseWithOwner (juce::Component& popup, juce::Component& owner);
