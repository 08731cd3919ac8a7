#pragma once

#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

// Sixteen toggle buttons under the Step LFO's step columns, edited by a press and a drag
// that paints the pressed button's new state across the row. The buttons ignore the mouse:
// the row finds the button under the pointer. Its state tree holds one switch per step.
class KwStepLfo_StepButtonRow : public KwMarlune2_GuiBase,
                                public juce::SettableTooltipClient
{
public:
    static constexpr int numSteps = 16;

    // Switches are written as booleans or as the integers 0 and 1.
    KwStepLfo_StepButtonRow (const juce::String& treeType, const juce::String& propertyPrefix, bool defaultOn,
                             bool writesBooleans);
    ~KwStepLfo_StepButtonRow() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& idPrefix);

    // The rows' looks are their own members, built after this base: they are put on and
    // taken off by the row.
    void wearButtonLook (juce::LookAndFeel* look);

    void setStep (int step, bool on);
    bool getStep (int step) const;
    juce::TextButton& getButton (int step) { return *buttons[(size_t) juce::jlimit (0, numSteps - 1, step)]; }

    void rotateWindow (bool toRight, int start, int size);
    void dimOutsideWindow (int start, int size);

    void writeState();
    juce::ValueTree getState();
    void readState (juce::ValueTree tree);
    void buildDefaultState();

    void paint (juce::Graphics&) override;
    void resized() override;
    void computeLayout() override {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    juce::Array<juce::Rectangle<int>> stepRects;

protected:
    juce::TextButton* buttonAt (juce::Point<int> p) const;
    // Paints the press's state onto b when the pointer reaches a new button.
    void paintOnto (juce::TextButton* b);
    // Every change of a button's state, from a press, a paint, a loaded tree or the host.
    virtual void stepChanged() {}
    juce::var switchValue (bool on) const { return booleans ? juce::var (on) : juce::var (on ? 1 : 0); }

    std::array<std::unique_ptr<juce::TextButton>, numSteps> buttons;
    juce::TextButton* currentButton = nullptr;
    bool paintState = false;
    juce::ValueTree state;
    const juce::String type, prefix;
    const bool defaultState, booleans;

private:
    std::array<std::unique_ptr<juce::ButtonParameterAttachment>, numSteps> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwStepLfo_StepButtonRow)
};
