/*
 * Sets up step widgets and connects buttons with the sliders that hold their values. A click
 * writes a slider with synchronous notification, and the slider's change handler lights the
 * matching button silently, so the two directions cannot set each other off in a loop. The
 * handlers keep bare pointers or references, so the widgets they name must live as long as the
 * handlers can be called. Each installation replaces the callback the widget had before.
 */
#include "KwSeqPageServices.h"

#include "editor/KwMarlune2_MainPanel.h"
#include "lookandfeel/KwSharedInstance.h"

#include <cmath>

void setupStepProbSlider (juce::Component& row, juce::Slider& slider, const juce::String& name,
                          juce::LookAndFeel* probSliderLook)
{
    row.addAndMakeVisible (slider);
    slider.setName (name);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    kwWearLook (slider, probSliderLook);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // From 216 to 504 degrees clockwise from the top: a sweep of 288 degrees with its middle
    // straight up, stopping at both ends.
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.2f, juce::MathConstants<float>::pi * 2.8f, true);
    slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    slider.getProperties().set ("fontsize", 2.5);
    slider.setTooltip ("Sets the step trigger probability 0~100%");
    slider.setOpaque (true);
}

void setupMSliderTitleLabel (juce::Component& mslider, juce::Label& label, const juce::String& text,
                             juce::LookAndFeel* titleLook)
{
    mslider.addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    kwWearLook (label, titleLook);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setOpaque (true);
}

std::unique_ptr<KwPairOfModKnobs> makeButtonUnitModPair() { return std::make_unique<KwPairOfModKnobs> (true); }

void installStepStateHandlers (const std::array<juce::Button*, 6>& buttons, juce::Slider& stateSlider,
                               juce::Slider& typeSlider)
{
    // The index splits into slider and value: button 4 writes 1 to the type slider. Clicking the
    // value already set sends nothing.
    for (int i = 0; i < 6; ++i)
    {
        auto* slider = i < 3 ? &stateSlider : &typeSlider;
        const int value = i % 3;
        buttons[(size_t) i]->onClick = [slider, value]
        {
            if ((int) slider->getValue() != value)
                slider->setValue (value, juce::sendNotificationSync);
        };
    }

    // Only switches a button on; the other two go out only if the three share a radio group.
    // Values outside 0..2 light nothing, and nothing is lit until the slider first changes after
    // installation.
    auto follow = [] (juce::Slider* slider, std::array<juce::Button*, 3> group)
    {
        slider->onValueChange = [slider, group]
        {
            const int v = (int) slider->getValue();
            if (juce::isPositiveAndBelow (v, 3) && ! group[(size_t) v]->getToggleState())
                group[(size_t) v]->setToggleState (true, juce::dontSendNotification);
        };
    };
    follow (&stateSlider, { buttons[0], buttons[1], buttons[2] });
    follow (&typeSlider, { buttons[3], buttons[4], buttons[5] });
}

void installStepActHandlers (const std::array<juce::Button*, 8>& actionButtons, juce::Slider& actionSlider,
                             juce::Button& mulDivToggle, std::function<void()> relabel)
{
    // No comparison is needed here, as a JUCE slider notifies only when its value really changes.
    for (int i = 0; i < 8; ++i)
        actionButtons[(size_t) i]->onClick = [&actionSlider, i] { actionSlider.setValue (i, juce::sendNotificationSync); };
    mulDivToggle.onClick = [relabel = std::move (relabel)]
    {
        if (relabel)
            relabel();
    };
}

void relabelMulDivButtons (const std::array<juce::Button*, 3>& dividers, bool multiply)
{
    for (int i = 0; i < 3; ++i)
        dividers[(size_t) i]->setButtonText ((multiply ? "x" : "/") + juce::String (i + 2));
}

// Changing a property does not redraw a component, hence the explicit repaint.
void showPitchNoteName (juce::Slider& pitchKnob)
{
    pitchKnob.getProperties().set ("Pitch", KwMarlune2_MainPanel::pitchStepNoteName (pitchKnob.getValue(), &pitchKnob));
    pitchKnob.repaint();
}

// Installing does not fill in the name of the present value; that takes a call of
// showPitchNoteName.
void installPitchNameHandler (juce::Slider& pitchKnob)
{
    pitchKnob.onValueChange = [&pitchKnob] { showPitchNoteName (pitchKnob); };
}

bool lockRowKeepsFlags (int rowKind) noexcept { return rowKind == 0 || rowKind == 2 || rowKind == 3; }

void installLockRowHandler (juce::Button& button, int rowKind, int step)
{
    if (! lockRowKeepsFlags (rowKind))
        return;
    // The page is looked up at the click, so the button may get its handler before it has a
    // parent. Without a matching page the click changes no flag.
    button.onClick = [&button, rowKind, step]
    {
        if (auto* page = KwStepLockPage::findEnclosing (&button, rowKind))
            page->setStepLock (step, button.getToggleState());
    };
}
