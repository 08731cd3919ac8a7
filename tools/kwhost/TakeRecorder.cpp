/*
 * Runs a session block by block and hands the events of each block to a MIDI recorder as
 * block-relative messages. The transport state is read before the session runs, so those events
 * are recorded against the position the block started from. Call finish() after the last block and
 * before take() or write(), so that a take still open is closed.
 */
#include "TakeRecorder.h"
#include "../../src/engine/MidiFileWriter.h"

#include <cmath>

namespace kwhost
{

TakeRecorder::TakeRecorder (Session& s, int recordBars) : session (s)
{
    recordBars = juce::jlimit (0, 128, recordBars);
    flags.recordLength.store (recordBars);
    flags.armed.store (true);
    session.setParameterText ("record_leng", juce::String (recordBars));
    block.ensureSize (8192);
}

void TakeRecorder::runBlock (int numSamples)
{
    const auto state = session.transport().state();
    // As the plug-in's engine sees it: no position before zero, no tempo keeps the last one.
    const bool running = state.playing && state.ppq >= 0.0;
    // lastTempo starts at -1, so the first block always passes a tempo on, 120 if the transport
    // reports none.
    const double tempo = state.bpm.has_value() && *state.bpm > 0.0 ? *state.bpm
                                                                   : (lastTempo > 0.0 ? lastTempo : 120.0);
    recorder.setRecorderSampleRate (session.sampleRate());
    if (tempo != lastTempo)
    {
        recorder.setRecorderTempo (tempo);
        lastTempo = tempo;
    }
    if (running && ! wasRunning)
        recorder.startRecordingTake();
    wasRunning = running;

    const auto blockStart = session.samplePosition();
    session.runBlock (numSamples);

    block.clear();
    const auto& out = session.outputEvents();
    // nextOutput carries over between blocks, so an event is recorded once; this relies on the
    // session only appending to its list.
    for (; nextOutput < out.size(); ++nextOutput)
    {
        const auto& e = out[nextOutput];
        // With blockStart 1024, an event at sample 1100 lands at 76.
        block.addEvent (e.message, (int) juce::jlimit<juce::int64> (0, juce::jmax (0, numSamples - 1), e.sample - blockStart));
    }

    if (running)
        recorder.recordMidiBlock (block, nullptr, state.ppq, numSamples);
    else
        recorder.recordStoppedBlock (numSamples);
}

void TakeRecorder::finish()
{
    if (recorder.isActive() || recorder.isPublishPending())
        recorder.finishRecordingTake();
}

juce::MidiMessageSequence TakeRecorder::take() const
{
    juce::MidiMessageSequence seq;
    recorder.copyFinishedTake (seq);
    return seq;
}

bool TakeRecorder::write (const juce::File& file, juce::String& error) const
{
    if (! takeReady())
    {
        error = "no recorder take: the transport never played while armed";
        return false;
    }
    if (! midirecfile::writeMidiRecFile (take(), file))
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }
    return true;
}

} // namespace kwhost
