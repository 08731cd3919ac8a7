#include "KwMidiFX_MainEngine.h"
#include "KwMidiFX_NoteEchoEngine.h"
#include "RackOrderText.h"
#include <algorithm>

KwMidiFX_MainEngine::KwMidiFX_MainEngine (MidiFxModels& models, juce::Value& value)
{
    for (const auto& unit : midiFxUnitTypes())
        if (unit.makeEngine != nullptr)
            unitEngines[(size_t) unit.type] = unit.makeEngine (models[unit.type]);
    noteEcho = dynamic_cast<KwMidiFX_NoteEchoEngine*> (unitEngines[(size_t) MidiFxType::noteEcho].get());

    addedNotes.reserve (kMaxAddedPerBlock);
    echoNotes.reserve (kMaxAddedPerBlock);
    heldAddedNotes.reserve (kMaxHeldNotes);
    heldEchoNotes.reserve (kMaxHeldNotes);
    pendingReleases.reserve (2 * kMaxHeldNotes);
    currentOrder.reserve (kNumMidiFxTypes);

    orderValue.referTo (value);
    orderValue.addListener (this);

    // A text already published before the engine existed counts as arrived.
    if (! orderValue.toString().isEmpty())
        setOrderText (orderValue.toString());
}

KwMidiFX_MainEngine::~KwMidiFX_MainEngine()
{
    orderValue.removeListener (this);
}

void KwMidiFX_MainEngine::installUnit (MidiFxType type, std::unique_ptr<KwMidiFxProcBase> unit)
{
    unitEngines[(size_t) type] = std::move (unit);
    if (type == MidiFxType::noteEcho)
        noteEcho = dynamic_cast<KwMidiFX_NoteEchoEngine*> (unitEngines[(size_t) type].get());
}

void KwMidiFX_MainEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    for (auto& u : unitEngines)
        if (u != nullptr)
            u->prepare (spec);
}

void KwMidiFX_MainEngine::seedRandom (juce::int64 seed) noexcept
{
    for (size_t type = 0; type < unitEngines.size(); ++type)
        if (unitEngines[type] != nullptr)
            unitEngines[type]->seedRandom (seed + (juce::int64) type);
}

void KwMidiFX_MainEngine::reset()
{
    for (auto& u : unitEngines)
        if (u != nullptr)
            u->reset();

    // Notes already sent still sound: their note-offs go out at the next block start
    // rather than never.
    for (const auto& h : heldAddedNotes)
        if (! h.done && pendingReleases.size() < pendingReleases.capacity())
            pendingReleases.push_back ({ h.id, h.note, h.channel });
    for (const auto& h : heldEchoNotes)
        if (pendingReleases.size() < pendingReleases.capacity())
            pendingReleases.push_back (h);

    heldAddedNotes.clear();
    heldEchoNotes.clear();
}

//==============================================================================
bool KwMidiFX_MainEngine::parseOrderText (const juce::String& text, std::vector<int>& order)
{
    RackOrderText::Units units;
    if (! RackOrderText::read (text, units))
        return false;
    order.clear();
    for (const auto& u : units)
        order.push_back (u.type);
    return true;
}

bool KwMidiFX_MainEngine::setOrderText (const juce::String& text)
{
    std::vector<int> fresh;
    fresh.reserve (kNumMidiFxTypes);
    if (! parseOrderText (text, fresh))
        return false;

    {
        const juce::ScopedLock sl (orderLock);
        std::swap (pendingOrder, fresh);
        orderChanged.store (true);
    }
    // fresh (the order pending before) is freed here, on the message thread.
    return true;
}

void KwMidiFX_MainEngine::valueChanged (juce::Value& v)
{
    setOrderText (v.toString());
}

//==============================================================================
void KwMidiFX_MainEngine::sendNoteOff (juce::MidiBuffer& midiOut, int note, int channel, int pos, int numSamples)
{
    const juce::uint8 bytes[3] = { (juce::uint8) (0x80 | (channel & 0x0F)), (juce::uint8) juce::jlimit (0, 127, note), 0 };
    midiOut.addEvent (bytes, 3, juce::jlimit (0, juce::jmax (1, numSamples) - 1, pos));
}

void KwMidiFX_MainEngine::flushPendingReleases (juce::MidiBuffer& midiOut, int numSamples)
{
    for (const auto& h : pendingReleases)
        sendNoteOff (midiOut, h.note, h.channel, 0, numSamples);
    pendingReleases.clear();
}

bool KwMidiFX_MainEngine::isSounding (int id) const noexcept
{
    if (tracker != nullptr)
        for (const auto& s : tracker->sounding())
            if (s.id == id)
                return true;
    return false;
}

void KwMidiFX_MainEngine::timeBySelf (HeldAdded& h, const std::vector<SeqNoteEvent>& notes, int numSamples) const noexcept
{
    // The source will not sound, so no note-off will name it: the added note keeps the
    // length its source would have had.
    const int minLength = tracker != nullptr ? juce::jmax (1, tracker->minimumLength) : 1;
    int end = h.onPos + minLength;
    for (const auto& e : notes)
        if (e.id == h.id)
        {
            const int pos = juce::jlimit (0, juce::jmax (1, numSamples) - 1, e.samplePos);
            end = juce::jmax (pos + minLength, pos + e.length - 5);
            break;
        }
    h.remaining = juce::jmax (end, h.onPos + 2);
}

void KwMidiFX_MainEngine::processMidiFxBlock (const juce::MidiBuffer& midiIn, juce::MidiBuffer& midiOut,
                                              HeldNoteTracker& heldNotes, std::vector<SeqNoteEvent>& notes,
                                              const juce::dsp::AudioBlock<float>& modBlock,
                                              const std::vector<KeyZoneEvent>& keyZoneEvents,
                                              int channel, double samplesPerBeat, int numSamples)
{
    juce::ignoreUnused (midiIn);
    tracker = &heldNotes;
    channelNibble = juce::jlimit (0, 15, channel - 1);
    const int n = juce::jmax (1, numSamples);

    if (! pendingReleases.empty())
        flushPendingReleases (midiOut, n);

    // Never wait for the message thread: if it holds the lock, the old order runs on.
    if (orderChanged.load())
    {
        const juce::ScopedTryLock sl (orderLock);
        if (sl.isLocked())
        {
            std::swap (currentOrder, pendingOrder);
            orderChanged.store (false);
        }
    }

    addedNotes.clear();
    echoNotes.clear();

    for (const int type : currentOrder)
        if (type >= 0 && type < kNumMidiFxTypes && unitEngines[(size_t) type] != nullptr)
            unitEngines[(size_t) type]->processNotes (midiOut, notes, addedNotes, echoNotes, modBlock,
                                                     keyZoneEvents, samplesPerBeat, channel, numSamples);

    // A note-on of velocity byte 0 is a note-off to every receiver: it would end a sounding
    // note of its key, and its own note-off would be a stray. Such a note is not sent, nor
    // one without room for its note-off.
    for (const auto& a : addedNotes)
    {
        if (a.note < 0 || a.samplePos < 0 || velocityToByte (a.velocity) == 0
            || heldAddedNotes.size() >= heldAddedNotes.capacity())
            continue;

        HeldAdded h;
        h.id = a.id;
        h.note = juce::jlimit (0, 127, a.note);
        h.onPos = juce::jmin (a.samplePos, n - 1);
        h.channel = channelNibble;

        const juce::uint8 bytes[3] = { (juce::uint8) (0x90 | channelNibble), (juce::uint8) h.note, velocityToByte (a.velocity) };
        midiOut.addEvent (bytes, 3, h.onPos);

        // Which note the tracker will make of the source decides how this one ends.
        const SeqNoteEvent* source = nullptr;
        for (const auto& e : notes)
            if (e.id == a.id && e.samplePos >= 0) { source = &e; break; }

        if (source == nullptr || source->note < 0 || source->length < 0)
            timeBySelf (h, notes, n);
        else
            h.sourceNote = juce::jlimit (0, 127, source->note);

        heldAddedNotes.push_back (h);
    }

    for (const auto& a : echoNotes)
    {
        if (a.note < 0 || a.samplePos < 0 || velocityToByte (a.velocity) == 0
            || heldEchoNotes.size() >= heldEchoNotes.capacity())
            continue;
        const int note = juce::jlimit (0, 127, a.note);
        const juce::uint8 bytes[3] = { (juce::uint8) (0x90 | channelNibble), (juce::uint8) note, velocityToByte (a.velocity) };
        midiOut.addEvent (bytes, 3, juce::jmin (a.samplePos, n - 1));
        heldEchoNotes.push_back ({ a.id, note, channelNibble });
    }
}

void KwMidiFX_MainEngine::releaseEndedNotes (juce::MidiBuffer& midiOut, const std::vector<NoteOffEvent>& noteOffs,
                                             std::vector<EchoNoteEnd>& echoEnds, int channel, int numSamples)
{
    channelNibble = juce::jlimit (0, 15, channel - 1);
    const int n = juce::jmax (1, numSamples);

    // Echo sources the tracker merged, never started or pushed out get no note-off of
    // their own; the echo unit gives their echoes an end anyway.
    if (noteEcho != nullptr && tracker != nullptr)
        noteEcho->followSources (tracker->sounding(), tracker->minimumLength, noteOffs);
    // The units that add notes of their own (Note Echo) release theirs first.
    for (auto& u : unitEngines)
        if (u != nullptr)
            u->releaseEndedNotes (midiOut, noteOffs, echoEnds, channel, numSamples);

    auto endsThisBlock = [&noteOffs] (int id)
    {
        for (const auto& off : noteOffs)
            if (off.id == id)
                return true;
        return false;
    };

    auto release = [&] (HeldAdded& h, int pos)
    {
        // Strictly after its own note-on: at one sample the core puts note-offs first, so
        // an off beside its on would leave the note hanging. No room left: next block.
        pos = juce::jmax (pos, 0);
        if (h.onPos >= 0 && pos <= h.onPos)
            pos = h.onPos + 1;
        if (pos > n - 1 && pendingReleases.size() < pendingReleases.capacity())
            pendingReleases.push_back ({ h.id, h.note, h.channel });
        else
            sendNoteOff (midiOut, h.note, h.channel, pos, n);
        h.done = true;
    };

    // 1. Sources sent this block: the tracker may have merged one into an earlier note
    //    (tie, or the same key twice in a step); follow the note that carries it on.
    for (auto& h : heldAddedNotes)
    {
        if (h.checked || h.remaining >= 0)
            continue;
        h.checked = true;
        if (isSounding (h.id) || endsThisBlock (h.id))
            continue;

        bool found = false;
        if (tracker != nullptr)
            for (const auto& s : tracker->sounding())
                if (s.note == h.sourceNote) { h.id = s.id; found = true; break; }
        if (! found)
            for (const auto& off : noteOffs)
                if (off.note == h.sourceNote) { h.id = off.id; found = true; break; }
        if (! found)
            release (h, 0);
    }

    // 2. Source notes that end here: one sample before the source's own note-off.
    for (const auto& off : noteOffs)
        for (auto& h : heldAddedNotes)
            if (! h.done && h.remaining < 0 && h.id == off.id)
                release (h, off.sampleOffset - 1);

    // 3. Sources that vanished from the tracker without a note-off (pushed out of a full
    //    list): release now.
    if (tracker != nullptr)
        for (auto& h : heldAddedNotes)
            if (! h.done && h.remaining < 0 && ! isSounding (h.id))
                release (h, 0);

    // 4. Notes whose source never sounded run out on their own.
    for (auto& h : heldAddedNotes)
    {
        if (h.done || h.remaining < 0)
            continue;
        const int old = h.remaining;
        h.remaining = old - n;
        if (h.remaining <= 0)
            release (h, old - 1);
    }

    heldAddedNotes.erase (std::remove_if (heldAddedNotes.begin(), heldAddedNotes.end(),
                                          [] (const HeldAdded& h) { return h.done; }),
                          heldAddedNotes.end());
    for (auto& h : heldAddedNotes)
        h.onPos = -1;

    // 5. Echo notes that end here.
    for (const auto& end : echoEnds)
    {
        const int pos = juce::jlimit (0, n - 1, end.samplePos - 1);
        for (auto it = heldEchoNotes.begin(); it != heldEchoNotes.end();)
        {
            if (it->id == end.id)
            {
                sendNoteOff (midiOut, it->note, it->channel, pos, n);
                it = heldEchoNotes.erase (it);
            }
            else
                ++it;
        }
    }
}
