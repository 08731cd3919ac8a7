#pragma once

// Widgets dressed as the panels dress them, for the look tests.

#include "support/gui/ComponentRender.h"
#include "support/gui/DrawRecorder.h"

#include "lookandfeel/KwIcons.h"
#include "lookandfeel/KwSharedInstance.h"

#include <gtest/gtest.h>

namespace lookkit
{
// Four distinct button colours, so each pixel tells which slot drew it.
const juce::Colour base (0xff202428), on (0xff0073a8), textOff (0xff8a8d90), textOn (0xfff2f2f2);

inline void colourButton (juce::Button& b)
{
    b.setColour (juce::TextButton::buttonColourId, base);
    b.setColour (juce::TextButton::buttonOnColourId, on);
    b.setColour (juce::TextButton::textColourOffId, textOff);
    b.setColour (juce::TextButton::textColourOnId, textOn);
}

enum class Press { none, over, down };

// A text button wearing Look (a shared instance, as panels take it).
template <class Look>
struct ButtonRig
{
    explicit ButtonRig (const juce::String& text = {}, int w = 40, int h = 20)
    {
        button.setButtonText (text);
        colourButton (button);
        button.setLookAndFeel (&look.get());
        button.setSize (w, h);
    }
    ~ButtonRig() { button.setLookAndFeel (nullptr); }

    ButtonRig& toggled (bool t = true) { button.setToggleState (t, juce::dontSendNotification); return *this; }
    ButtonRig& pressed (Press p)
    {
        button.setState (p == Press::down ? juce::Button::buttonDown : p == Press::over ? juce::Button::buttonOver
                                                                                         : juce::Button::buttonNormal);
        return *this;
    }
    ButtonRig& enabled (bool e) { button.setEnabled (e); return *this; }
    ButtonRig& property (const juce::Identifier& id, const juce::var& v) { button.getProperties().set (id, v); return *this; }

    kwtest::DrawOps ops() { return kwtest::record (button, button.getWidth(), button.getHeight()); }
    juce::Image image (float scale = 1.0f) { return kwtest::render (button, scale); }

    kwtest::DefaultLook defaultLook;
    KwShared<Look> look;
    juce::TextButton button;
};

// A label wearing Look.
template <class Look>
struct LabelRig
{
    explicit LabelRig (const juce::String& text = {}, int w = 60, int h = 20)
    {
        label.setText (text, juce::dontSendNotification);
        label.setColour (juce::Label::backgroundColourId, base);
        label.setColour (juce::Label::textColourId, textOn);
        label.setLookAndFeel (&look.get());
        label.setSize (w, h);
    }
    ~LabelRig() { label.setLookAndFeel (nullptr); }

    kwtest::DrawOps ops() { return kwtest::record (label, label.getWidth(), label.getHeight()); }
    juce::Image image (float scale = 1.0f) { return kwtest::render (label, scale); }

    kwtest::DefaultLook defaultLook;
    KwShared<Look> look;
    juce::Label label;
};

inline void expectRect (juce::Rectangle<float> got, juce::Rectangle<float> want, float tolerance = 0.01f)
{
    EXPECT_NEAR (got.getX(), want.getX(), tolerance) << got.toString() << " vs " << want.toString();
    EXPECT_NEAR (got.getY(), want.getY(), tolerance) << got.toString() << " vs " << want.toString();
    EXPECT_NEAR (got.getWidth(), want.getWidth(), tolerance) << got.toString() << " vs " << want.toString();
    EXPECT_NEAR (got.getHeight(), want.getHeight(), tolerance) << got.toString() << " vs " << want.toString();
}

// The box an outline of the given proportions fills when fitted, centred, into box.
inline juce::Rectangle<float> fittedBox (juce::Rectangle<float> design, juce::Rectangle<float> box)
{
    const float s = juce::jmin (box.getWidth() / design.getWidth(), box.getHeight() / design.getHeight());
    return juce::Rectangle<float> (design.getWidth() * s, design.getHeight() * s).withCentre (box.getCentre());
}

inline juce::Rectangle<float> iconDesign (KwIcon icon) { return kwicons::load (icon).getBounds(); }
} // namespace lookkit
