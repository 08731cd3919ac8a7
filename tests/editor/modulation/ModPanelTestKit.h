#pragma once

// Shared set-up of the modulation panel tests: the real processor's editor model, its
// parameters read and written as the host and the widgets see them.

#include "support/ProcessorTestRig.h"
#include "support/WaitUntil.h"
#include "support/gui/ComponentRender.h"
#include "support/gui/Desktop.h"

#include "plugin/KwEditorModel.h"

#include <gtest/gtest.h>

namespace modkit
{
// Palette colours the panels use.
const juce::Colour panel (0xff1e2123), macro (0xffe74236);
const juce::Colour unitColour[] = { juce::Colour (0xff0073a8), juce::Colour (0xff00885a), juce::Colour (0xffb5a42e),
                                    juce::Colour (0xffaf0082) };
const juce::Colour slotColour[] = { juce::Colour (0xff0073a8), juce::Colour (0xff00885a), juce::Colour (0xffbbac41),
                                    juce::Colour (0xffb20c87) };

struct ModelRig
{
    KwEditorModel& model() { return rig.proc().getEditorModel(); }
    juce::AudioProcessorValueTreeState& state() { return model().getParameters(); }

    float value (const juce::String& id)
    {
        auto* raw = state().getRawParameterValue (id);
        EXPECT_NE (raw, nullptr) << id;
        return raw != nullptr ? raw->load() : -1000.0f;
    }

    // As an automation from the host, on the message thread.
    void automate (const juce::String& id, float plain)
    {
        auto* p = state().getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    kwtest::DefaultLook look;
    ProcessorRig rig;
};

// A mouse event on c at its centre, with these buttons down.
inline juce::MouseEvent mouseEventOn (juce::Component& c, juce::ModifierKeys mods = {})
{
    const auto centre = c.getLocalBounds().getCentre().toFloat();
    return { juce::Desktop::getInstance().getMainMouseSource(), centre, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, juce::Time::getCurrentTime(), centre, juce::Time::getCurrentTime(), 1, false };
}
// A mouse event on c at p (c's coordinates), the left button down unless told.
inline juce::MouseEvent mouseEventAt (juce::Component& c, juce::Point<float> p,
                                      juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    return { juce::Desktop::getInstance().getMainMouseSource(), p, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, juce::Time::getCurrentTime(), p, juce::Time::getCurrentTime(), 1, false };
}

// Until the async updates and the timers due within ms have run.
inline void pump (int ms = 30) { kwtest::afterTimerRound (ms); }
// A press as the user makes it: the button reads the mouse buttons from the current modifiers.
inline void press (juce::Component& b, juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
{
    const auto saved = juce::ModifierKeys::currentModifiers;
    juce::ModifierKeys::currentModifiers = mods;
    b.mouseDown (mouseEventOn (b, mods));
    juce::ModifierKeys::currentModifiers = saved;
}
// A click, then the timer round that hands its change on.
inline void click (juce::Button& b)
{
    b.triggerClick();
    kwtest::afterTimerRound (30);
}
} // namespace modkit
