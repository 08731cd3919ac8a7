#pragma once

// The rack and the effect area inside the real editor of a real processor, in a home of
// its own, with a player that runs the processor's blocks as a host does.

#include "editor/ShellTestKit.h"
#include "support/ProcessorTestRig.h"

#include "editor/midifx/KwMidiFX_MainPanel.h"
#include "editor/midifx/KwMidiFX_RackContentPanel.h"
#include "editor/midifx/KwMidiFX_Scaler.h"

#include <vector>

namespace rackkit
{
struct RackRig
{
    RackRig() { shell.open(); }

    KwMidiFX_MainPanel& area() { return shell.main().getRack(); }
    KwMidiFX_RackContentPanel& rack() { return area().getRack(); }
    juce::String order() { return shell.model().getMidiFxState().getProperty ("midifx_order").toString(); }
    void setOrder (const juce::String& text) { shell.model().getMidiFxState().setProperty ("midifx_order", text, nullptr); }

    // The placed types in rack order, a minimised one followed by "m".
    juce::String placed()
    {
        juce::StringArray out;
        for (auto* unit : rack().getPlacedUnits())
            out.add (juce::String (unit->unitType) + (unit->isMinimised() ? "m" : ""));
        return out.joinIntoString (" ");
    }

    kwshell::ShellRig shell;
};

// Plays the processor the editor is open on: Hexa at 120 BPM in 512-sample blocks.
struct Player
{
    explicit Player (Kwmarlune2_freeAudioProcessor& p) : processor (p)
    {
        processor.setPlayHead (&head);
        processor.prepareToPlay (48000.0, 512);
        head.play (0.0);
    }
    ~Player() { processor.setPlayHead (nullptr); }

    // The pitches of the notes started in the next blocks, once the rack order the
    // message thread wrote has reached the engine.
    std::vector<int> nextNotes (int blocks = 24)
    {
        kwtest::afterTimerRound (60);
        std::vector<int> notes;
        for (int i = 0; i < blocks; ++i)
        {
            audio.setSize (2, 512, false, false, true);
            midi.clear();
            processor.processBlock (audio, midi);
            head.advance (512, 48000.0);
            for (const auto m : midi)
                if (m.getMessage().isNoteOn())
                    notes.push_back (m.getMessage().getNoteNumber());
        }
        return notes;
    }

    Kwmarlune2_freeAudioProcessor& processor;
    ManualPlayHead head;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
};
} // namespace rackkit
