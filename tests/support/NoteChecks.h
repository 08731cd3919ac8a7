#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

// Note bookkeeping shared by the tests that check what was sent or recorded.
namespace kwtest
{
// Note-ons minus note-offs per channel and key over a stream of messages; a note-on of a
// key already sounding counts as retriggered.
struct NoteBalance
{
    void add (const juce::MidiMessage& m)
    {
        if (m.isNoteOn())
        {
            ++ons;
            if (++open[{ m.getChannel(), m.getNoteNumber() }] > 1)
                ++retriggered;
        }
        else if (m.isNoteOff())
        {
            auto& n = open[{ m.getChannel(), m.getNoteNumber() }];
            n = std::max (0, n - 1);
        }
    }

    template <typename Events>
    void addAll (const Events& events)
    {
        for (const auto& e : events)
            add (e.message);
    }

    int hanging() const
    {
        int h = 0;
        for (const auto& [key, n] : open)
            h += n;
        return h;
    }

    std::map<std::pair<int, int>, int> open;
    int ons = 0, retriggered = 0;
};

// Notes of a take still sounding at its end.
inline int openNotes (const juce::MidiMessageSequence& take)
{
    NoteBalance b;
    for (int i = 0; i < take.getNumEvents(); ++i)
        b.add (take.getEventPointer (i)->message);
    return b.hanging();
}

// Timestamps of a take's note-ons (or note-offs).
inline std::vector<double> noteTimes (const juce::MidiMessageSequence& take, bool noteOns = true)
{
    std::vector<double> out;
    for (int i = 0; i < take.getNumEvents(); ++i)
    {
        const auto& m = take.getEventPointer (i)->message;
        if (noteOns ? m.isNoteOn() : m.isNoteOff())
            out.push_back (m.getTimeStamp());
    }
    return out;
}
} // namespace kwtest
