#pragma once
#include "engine/KwMarl2_MainEngine.h"
#include "editor/KwExternalFileDrag.h"
#include "support/ProcessorTestRig.h"

#include <thread>
#include <vector>

namespace kwtest
{
// A press on c's centre, left button unless asked for the right one.
inline juce::MouseEvent pressOn (juce::Component& c, bool rightButton = false)
{
    const auto at = c.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                             rightButton ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, now, at, now, 1, false);
}

// Takes the place of the system's file drag; records what would have been dragged and
// whether the recorder's lock was free by then (asked from another thread, as the audio
// thread would).
struct FileDragStandIn : KwExternalFileDrag
{
    explicit FileDragStandIn (const juce::CriticalSection* recorderLock = nullptr) : lock (recorderLock)
    {
        setStandIn (this);
    }
    ~FileDragStandIn() override { setStandIn (nullptr); }

    bool dragFiles (const juce::StringArray& files, juce::Component&) override
    {
        dragged.push_back (files);
        if (lock != nullptr)
        {
            bool entered = false;
            std::thread ([&] {
                entered = lock->tryEnter();
                if (entered)
                    lock->exit();
            }).join();
            lockFreeDuringDrag = lockFreeDuringDrag && entered;
        }
        return true;
    }

    const juce::CriticalSection* lock;
    std::vector<juce::StringArray> dragged;
    bool lockFreeDuringDrag = true;
};

// A take made by the processor's own recorder from hand-placed output MIDI at 120 BPM,
// 48 kHz (25 samples a tick); published by stopping the transport.
inline void recordTake (ProcessorRig& rig, const std::vector<std::pair<int, juce::MidiMessage>>& eventsAtSamples,
                        int samples)
{
    auto& rec = rig.engine().midiRecorder();
    auto& flags = rig.proc().getEditorModel().getRecorderData();
    rec.setRecorderSampleRate (48000.0);
    rec.setRecorderTempo (120.0);
    flags.recordLength.store (0);
    flags.armed.store (true);
    rec.startRecordingTake();
    double ppq = 0.0;
    for (int pos = 0; pos < samples; pos += 512)
    {
        juce::MidiBuffer block;
        for (const auto& [s, m] : eventsAtSamples)
            if (s >= pos && s < pos + 512)
                block.addEvent (m, s - pos);
        rec.recordMidiBlock (block, nullptr, ppq, 512);
        ppq += 512.0 * 120.0 / (60.0 * 48000.0);
    }
    for (int i = 0; i < 4; ++i)
        rec.recordStoppedBlock (512);
}
} // namespace kwtest
