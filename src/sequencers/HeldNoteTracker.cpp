#include "HeldNoteTracker.h"
#include <cmath>

juce::uint8 velocityToByte (float v) noexcept
{
    if (! std::isfinite (v)) return 0;
    return (juce::uint8) juce::jlimit (0, 127, (int) std::nearbyint (v * 127.0f));
}

HeldNoteTracker::HeldNoteTracker()
{
    soundingNotes.reserve (kCapacity);
}

void HeldNoteTracker::startHeldNotes (juce::MidiBuffer& midiOut, std::vector<SeqNoteEvent>& events,
                                      bool triggerEnabled, int triggerMode, bool triggerGateOpen, int numSamples)
{
    const int n = juce::jmax (1, numSamples);
    const int ch = juce::jlimit (0, 15, channel - 1);

    for (auto& e : events)
    {
        const int position = juce::jlimit (0, n - 1, e.samplePos);

        if (e.note < 0 || e.length < 0)
        {
            // A rest holds the last tied note: it sounds until a note ends or continues it.
            // A sixteenth added per rest would do so only over blocks shorter than that.
            const bool holds = ! triggerEnabled || (triggerMode != 2 && triggerGateOpen);
            if (holds && ! soundingNotes.empty() && soundingNotes.back().tie)
                soundingNotes.back().held = true;
            continue;
        }

        // A note-on with velocity 0 is a note-off to every receiver, and its own note-off
        // would then be a stray: a silent note is not sent at all.
        if (velocityToByte (e.velocity) == 0)
            continue;

        int note = juce::jlimit (0, 127, e.note);
        makeRoomForNote (note, e.length, position, e.tie, n);
        if (note < 0)
            continue;

        // The list is bounded; the oldest note gives way (its note-off goes out now).
        if ((int) soundingNotes.size() >= kCapacity)
        {
            const auto& oldest = soundingNotes.front();
            midiOut.addEvent (juce::MidiMessage::noteOff (juce::jlimit (1, 16, oldest.channel), oldest.note, (juce::uint8) 0), position);
            soundingNotes.erase (soundingNotes.begin());
        }

        midiOut.addEvent (juce::MidiMessage::noteOn (ch + 1, note, velocityToByte (e.velocity)), position);
        soundingNotes.push_back ({ note, e.velocity,
                                   juce::jmax (position + minimumLength, position + e.length - 5),
                                   e.tie, channel, e.id, position });
    }
}

void HeldNoteTracker::makeRoomForNote (int& note, int length, int position, bool tie, int n)
{
    for (auto& s : soundingNotes)
    {
        // Notes of the same step (chords) leave each other alone; a repeated key in
        // the same step is played once.
        if (s.startPos == position)
        {
            if (s.note == note)
                note = -1;
            continue;
        }

        if (! s.tie)
        {
            const int old = s.remaining;
            const int cut = juce::jmax (position - 8, 0);
            s.remaining = (old - n > 0) ? juce::jmin (n - 5, cut) : juce::jmin (old, cut);
        }
        else if (s.held)
        {
            // Held, it has no length of its own left: the note that takes it over counts
            // from where it starts, not from where the host's block does.
            if (s.note == note)
            {
                note = -1;
                s.remaining = position + length;
                s.tie = tie;
            }
            else
            {
                s.remaining = position + (int) (length * 0.25);
            }
            s.held = false;
        }
        else if (s.note == note)
        {
            note = -1;
            s.remaining = length;
            s.tie = tie;
        }
        else if (s.remaining >= length)
        {
            s.remaining = (int) (length * 0.25);
        }
    }
}

void HeldNoteTracker::endTiedNotes() noexcept
{
    for (auto& s : soundingNotes)
        if (s.tie)
        {
            s.tie = s.held = false;
            s.remaining = 1;   // its note-off at the block's first sample
        }
}

void HeldNoteTracker::advanceHeldNotes (std::vector<NoteOffEvent>& noteOffs, int numSamples)
{
    const int n = juce::jmax (1, numSamples);
    for (auto& s : soundingNotes)
    {
        if (s.held)
        {
            s.startPos = -1;
            continue;
        }
        const int old = s.remaining;
        s.remaining = old - n;
        if (s.remaining <= 0)
        {
            int offset = juce::jmax (old - 1, 0);
            // A note-off never lands at or before its own note-on: push it one sample
            // later, or into the next block when this one has no room left.
            if (s.startPos >= 0 && offset <= s.startPos)
            {
                if (s.startPos + 1 < n)
                    offset = s.startPos + 1;
                else
                {
                    s.remaining = 1;
                    s.startPos = -1;
                    continue;
                }
            }
            noteOffs.push_back ({ s.note, offset, s.id, s.channel });
        }
        s.startPos = -1;
    }

    soundingNotes.erase (std::remove_if (soundingNotes.begin(), soundingNotes.end(),
                                         [] (const SoundingNote& s) { return s.remaining <= 0; }),
                         soundingNotes.end());
}

void HeldNoteTracker::sendAllNotesOff (juce::MidiBuffer& midiOut, int samplePosition) const
{
    // The channel may have changed while a note sounded: every channel a note is on gets
    // its 128 keys, as the current one does.
    juce::uint32 channels = 1u << juce::jlimit (0, 15, channel - 1);
    for (const auto& s : soundingNotes)
        channels |= 1u << juce::jlimit (0, 15, s.channel - 1);

    for (int ch = 0; ch < 16; ++ch)
        if ((channels & (1u << ch)) != 0)
            for (int key = 0; key < 128; ++key)
                midiOut.addEvent (juce::MidiMessage::noteOff (ch + 1, key, (juce::uint8) 0), samplePosition);
}

void HeldNoteTracker::sendNoteOffsOfSoundingNotes (juce::MidiBuffer& midiOut) const
{
    for (const auto& s : soundingNotes)
        midiOut.addEvent (juce::MidiMessage::noteOff (juce::jlimit (1, 16, s.channel), s.note & 0x7F, (juce::uint8) 0), 0);
}
