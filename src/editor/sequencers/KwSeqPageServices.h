#pragma once

#include "editor/modulation/KwModulatableNumbBox.h"
#include "KwStepLockPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

// Set-up routines and handlers the sequencer pages install on their widgets. Message
// thread only; handlers capture only their widget and an index.

// One of a probability row's sixteen sliders: a rotary with no text box, named, wearing the
// row's probability look.
void setupStepProbSlider (juce::Component& row, juce::Slider& slider, const juce::String& name,
                          juce::LookAndFeel* probSliderLook);

// The title label of a multi-slider: left and vertically centred, wearing its label look.
void setupMSliderTitleLabel (juce::Component& mslider, juce::Label& label, const juce::String& text,
                             juce::LookAndFeel* titleLook);

// The two modulation slots of a button unit, one above the other.
std::unique_ptr<KwPairOfModKnobs> makeButtonUnitModPair();

// The step-state selector of a step button: buttons 0..2 ("On", "Off", "Skip") write the
// state slider, buttons 3..5 ("Cont", "Jump", "Stop") the type slider, each only when its
// value changes; a slider change lights its button without notification.
void installStepStateHandlers (const std::array<juce::Button*, 6>& buttons, juce::Slider& stateSlider,
                               juce::Slider& typeSlider);

// The eight action buttons of a step-action unit set the action slider to their index; the
// multiply/divide toggle calls relabel.
void installStepActHandlers (const std::array<juce::Button*, 8>& actionButtons, juce::Slider& actionSlider,
                             juce::Button& mulDivToggle, std::function<void()> relabel);
// "x2", "x3", "x4" while multiplying, "/2", "/3", "/4" otherwise.
void relabelMulDivButtons (const std::array<juce::Button*, 3>& dividers, bool multiply);

// On each change of the knob's value its property "Pitch" holds the note name of the value
// (with the scale the main panel shows) and the knob repaints.
void installPitchNameHandler (juce::Slider& pitchKnob);
void showPitchNoteName (juce::Slider& pitchKnob);

// Row kinds (numbered like seq_mode) whose lock row keeps flags: Acid, M5816, Step16.
bool lockRowKeepsFlags (int rowKind) noexcept;
// Button `step` of a "Lock" row of rowKind: a click stores its toggle state as the step's
// lock flag of the enclosing page of that type. Other kinds get no handler.
void installLockRowHandler (juce::Button& button, int rowKind, int step);

// "<" and ">" of a randomise column: the first enclosing Page among the button's parents
// gets shiftSteps (0) (left) or shiftSteps (1) (right); without one nothing happens.
template <typename Page>
void installShiftHandlers (juce::Button& left, juce::Button& right)
{
    auto shift = [] (juce::Button* b, int direction)
    {
        if (auto* page = b->findParentComponentOfClass<Page>())
            page->shiftSteps (direction);
    };
    left.onClick = [&left, shift] { shift (&left, 0); };
    right.onClick = [&right, shift] { shift (&right, 1); };
}
