#pragma once

#include "Session.h"
#include "../../src/engine/MidiRecorder.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace kwhost
{

// The recorder take of a rendered session. The plug-in's recorder is armed from its
// editor, which a host cannot reach through the plug-in's interface, so the host runs
// the plug-in's own recorder code over the MIDI the plug-in hands out, block by block,
// with the transport the plug-in saw: the same tick conversion, take length, note
// closing and file writer. The record length is also given to the plug-in
// (`record_leng`) so its own recorder would make the same take.
class TakeRecorder
{
public:
    // recordBars 1..128, 0 for 128 bars. Arms at once: the take opens at the next
    // transport start (a transport already playing counts as starting with the first block).
    TakeRecorder (Session& session, int recordBars);

    // One block of the session, then its output into the take.
    void runBlock (int numSamples);
    // Ends a take the render stops in the middle of, as a transport stop would.
    void finish();

    bool takeReady() const                          { return flags.takeReady.load(); }
    bool armed() const                              { return flags.armed.load(); }
    juce::MidiMessageSequence take() const;
    bool write (const juce::File& file, juce::String& error) const;

private:
    Session& session;
    MidiRecFlags flags;
    MidiRecorder recorder { flags };
    bool wasRunning = false;
    double lastTempo = -1.0;
    size_t nextOutput = 0;
    juce::MidiBuffer block;
};

} // namespace kwhost
