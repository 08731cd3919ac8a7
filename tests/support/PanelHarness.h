#pragma once
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "plugin/KwEditorModel.h"
#include "support/ProcessorTestRig.h"
#include "support/WaitUntil.h"

// A panel built on the editor model of a real processor, sized and rendered into an image
// without a window. The panel gets the model and nothing else of the processor; the rig is
// there to drive the processor the way a host would.
template <typename Panel>
class PanelHarness
{
public:
    template <typename... Args>
    explicit PanelHarness (juce::Rectangle<int> bounds, Args&&... args)
        : panel (rig.proc().getEditorModel(), std::forward<Args> (args)...)
    {
        panel.setBounds (bounds);
    }

    KwEditorModel& model() { return rig.proc().getEditorModel(); }

    // The processor's poll once, then the message loop long enough for the
    // Values to tell their listeners.
    void handOver()
    {
        rig.proc().runPendingMessageThreadWork();
        deliverMessages();
    }

    static void deliverMessages (int ms = 20) { kwtest::afterTimerRound (ms); }

    juce::Image render() { return panel.createComponentSnapshot (panel.getLocalBounds(), true, 1.0f); }

    ProcessorRig rig;
    Panel panel;
};
