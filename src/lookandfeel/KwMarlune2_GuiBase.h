#pragma once

#include "CentreSnapKnobNames.h"
#include "GuiColourPalette.h"
#include "KwSharedInstance.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Common base of every editor panel: the framework bases a panel needs, the shared
// palette and knob-name list, the panel's colour state and layout rectangles, and
// the operations owners call on panels. Message thread only.
class KwMarlune2_GuiBase : public juce::Component,
                           public juce::AsyncUpdater,
                           public juce::MultiTimer,
                           public juce::Slider::Listener,
                           public juce::Button::Listener,
                           public juce::ComboBox::Listener,
                           public juce::Value::Listener
{
public:
    KwMarlune2_GuiBase();
    ~KwMarlune2_GuiBase() override;

    // Listener and timer hooks: nothing here, panels override what they use.
    void handleAsyncUpdate() override {}
    void timerCallback (int) override {}
    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override {}
    void sliderDragEnded (juce::Slider*) override {}
    void buttonClicked (juce::Button*) override {}
    void buttonStateChanged (juce::Button*) override {}
    void comboBoxChanged (juce::ComboBox*) override {}
    void valueChanged (juce::Value&) override {}

    // Stores the colour, then always hands it to applyMainColour.
    virtual void setMainColour (const juce::Colour& colour);
    virtual void attachToEditorHook() {}
    // The overwrite question's answer: 0 overwrite the existing file, 1 save as a new one.
    virtual void onOverwriteChoice (int choice) { juce::ignoreUnused (choice); }
    // Reads palette entries at group base + colourSlot, passes colourSlot to child panels, repaints.
    virtual void refreshPaletteColours() {}
    virtual void applyMainColour (const juce::Colour& colour) { juce::ignoreUnused (colour); }
    virtual void computeLayout() {}
    virtual void setupRotarySlider (juce::Slider& slider, juce::LookAndFeel* look,
                                    juce::String name, juce::String tooltip);

    // A message in a call-out box inside the editor pointing at origin, sized from the
    // editor's height; nothing outside an editor.
    void showMessage (const juce::String& text, juce::Component& origin);
    // "Preset folder not found", as showMessage.
    void showPresetFolderNotFound (juce::Component& origin);
    // "Overwrite existing file?"; the answer comes back through onOverwriteChoice. The box
    // around the question, or null outside an editor.
    juce::CallOutBox* confirmPresetOverwrite (juce::Component& origin);

    juce::Rectangle<int> layoutBounds;
    juce::Rectangle<double> layoutArea;
    KwShared<GuiColourPalette> palette;
    KwShared<CentreSnapKnobNames> bipolarKnobNames;
    juce::Colour mainColour { 0xffffffff };
    juce::Colour panelColour { 0xff202020 };
    juce::Colour accentColour { 0xff0068b7 };
    int colourSlot = 0;
    int unitColourIndex = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarlune2_GuiBase)
};

// Rotary knob set-up shared by panels and the modulatable knob: adds the slider to
// parent, names it, wears look (only if not already worn), arc 1.2 pi .. 2.8 pi, range 0..1.
void kwSetupRotaryKnob (juce::Component& parent, juce::Slider& slider, juce::LookAndFeel* look,
                        const juce::String& name, const juce::String& tooltip);
