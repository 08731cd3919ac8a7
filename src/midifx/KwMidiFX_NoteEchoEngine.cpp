#include "KwMidiFX_NoteEchoEngine.h"
#include "MidiFxNoteEchoData.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr int kEchoIdWrap = 8192;
constexpr int kCounterLimit = 1 << 30;

// Counters of notes that never end must not overflow.
int advanced (int value, int n) noexcept
{
    return value < kCounterLimit - n ? value + n : kCounterLimit;
}

template <typename T, typename Pred>
void eraseIf (std::vector<T>& v, Pred&& pred)
{
    v.erase (std::remove_if (v.begin(), v.end(), pred), v.end());
}
}

KwMidiFX_NoteEchoEngine::KwMidiFX_NoteEchoEngine (MidiFxNoteEchoData& model) : data (model)
{
    sources.reserve (kMaxSources);
    pendingEnds.reserve (kMaxPendingEnds);
    tracked.reserve (kMaxTracked);
}

void KwMidiFX_NoteEchoEngine::reset()
{
    sources.clear();
    pendingEnds.clear();
    tracked.clear();
    echoIdCounter = 0;
}

int KwMidiFX_NoteEchoEngine::delaySamples (double samplesPerBeat) const noexcept
{
    double d = 0.0;
    if (data.sync.load())
    {
        // Whole sixteenths at the host tempo, lengthened by the offset.
        if (std::isfinite (samplesPerBeat) && samplesPerBeat > 0.0)
            d = ((double) data.delay.get() + 1.0) * (samplesPerBeat * 0.25)
                * ((double) data.offset.get() * 0.3333 + 1.0);
    }
    else
    {
        // 0.03 s to about 1 s.
        d = ((double) mapExpCurve20 (data.freeTime.load()) * 9711.0 + 300.0) * 0.0001 * spec.sampleRate;
    }

    if (! std::isfinite (d))
        return kMinDelay;
    return (int) juce::jlimit ((double) kMinDelay, (double) kMaxDelay, d);
}

int KwMidiFX_NoteEchoEngine::echoCount() const noexcept
{
    const float r = juce::jlimit (0.0f, (float) (kMaxEchoes - 1), data.repeat.get());
    return (int) r + 1;
}

bool KwMidiFX_NoteEchoEngine::addSource (int id, float velocity, int note, int position) noexcept
{
    if (sources.size() >= sources.capacity())
        return false;
    sources.push_back ({ id, -1, velocity, note, 0, -position });
    return true;
}

void KwMidiFX_NoteEchoEngine::processNotes (juce::MidiBuffer&, std::vector<SeqNoteEvent>& notes,
                                            std::vector<FxNoteEvent>& addedNotes, std::vector<FxNoteEvent>& echoNotes,
                                            const juce::dsp::AudioBlock<float>&, const std::vector<KeyZoneEvent>&,
                                            double samplesPerBeat, int, int numSamples)
{
    if (! data.enabled.load())
        return;

    const int n = juce::jmax (1, numSamples);

    // A source is only taken when its length can be learned: without a tracked note its
    // echoes could never end.
    for (const auto& e : notes)
    {
        if (e.note < 0 || e.samplePos < 0 || tracked.size() >= tracked.capacity())
            continue;
        if (addSource (e.id, e.velocity, e.note, e.samplePos))
            tracked.push_back ({ -e.samplePos, e.id, e.length, false });
    }

    // An added note shares its source's id, so that note's end is its end too. Its source
    // may have been dropped before this unit: then it is tracked here.
    for (const auto& a : addedNotes)
    {
        if (a.note < 0 || a.id < 0)
            continue;

        const bool known = std::any_of (tracked.begin(), tracked.end(), [&a] (const Tracked& t) { return t.id == a.id; });
        if (! known)
        {
            const auto src = std::find_if (notes.begin(), notes.end(), [&a] (const SeqNoteEvent& e) { return e.id == a.id; });
            if (src == notes.end() || tracked.size() >= tracked.capacity())
                continue;
            if (! addSource (a.id, a.velocity, a.note, a.samplePos))
                continue;
            tracked.push_back ({ -juce::jmax (0, src->samplePos), a.id, src->length, false });
            continue;
        }
        addSource (a.id, a.velocity, a.note, a.samplePos);
    }

    if (sources.empty())
        return;

    const double delay = (double) delaySamples (samplesPerBeat);
    const int count = echoCount();
    const int pitchStep = (int) juce::jlimit (-127.0f, 127.0f, data.pitch.get());

    for (auto& s : sources)
    {
        s.elapsed = advanced (s.elapsed, n);

        // Every echo due in this block, so a long block plays them at their own samples.
        while (s.done < count)
        {
            const int k = s.done;
            const double factor = (double) data.stepShift[(size_t) k].load() * 0.3333 + 1.0;
            const double due = factor == 1.0 ? delay : delay * factor;
            // Due inside this block; one due on the next block's first sample waits for it.
            if ((double) s.elapsed <= due)
                break;

            if (data.stepOn[(size_t) k].load())
            {
                s.note = juce::jlimit (0, 127, s.note + pitchStep);
                const int pos = (int) juce::jlimit (0.0, (double) (n - 1), (double) n + due - (double) s.elapsed);
                const float velocity = juce::jlimit (0.001f, 1.0f, data.stepVelocity[(size_t) k].load() * s.velocity);

                // No room to end it: not sent at all.
                if (pendingEnds.size() < pendingEnds.capacity() && echoNotes.size() < echoNotes.capacity())
                {
                    const int echoId = ++echoIdCounter;
                    if (echoIdCounter >= kEchoIdWrap)
                        echoIdCounter = 0;
                    echoNotes.push_back ({ echoId, pos, velocity, s.note });
                    // Counted from the note-on actually sent, so a late echo still ends after it.
                    pendingEnds.push_back ({ s.id, s.length, echoId, -pos });
                }
            }

            ++s.done;
            s.elapsed -= (int) delay;
        }
    }

    eraseIf (sources, [count] (const Source& s) { return s.done >= count; });
}

void KwMidiFX_NoteEchoEngine::giveLength (int id, int length) noexcept
{
    for (auto& p : pendingEnds)
        if (p.id == id && p.length < 0)
            p.length = length;
    for (auto& s : sources)
        if (s.id == id && s.length < 0)
            s.length = length;
}

void KwMidiFX_NoteEchoEngine::followSources (const std::vector<SoundingNote>& sounding, int minimumLength,
                                             const std::vector<NoteOffEvent>& noteOffs) noexcept
{
    for (auto& t : tracked)
    {
        const int id = t.id;
        if (std::any_of (noteOffs.begin(), noteOffs.end(), [id] (const NoteOffEvent& o) { return o.id == id; }))
            continue; // learned from its own note-off
        if (std::any_of (sounding.begin(), sounding.end(), [id] (const SoundingNote& s) { return s.id == id; }))
        {
            t.sounded = true;
            continue;
        }

        // Gone without a note-off: it sounded up to this block, or it never sounded and
        // its echoes take the length the tracker would have given it.
        const int length = t.sounded ? t.samples : juce::jmax (minimumLength, t.nominal - 5) - 1;
        giveLength (id, juce::jmax (2, length));
        t.id = -1;
    }
    eraseIf (tracked, [] (const Tracked& t) { return t.id < 0; });
}

void KwMidiFX_NoteEchoEngine::releaseEndedNotes (juce::MidiBuffer&, const std::vector<NoteOffEvent>& noteOffs,
                                                 std::vector<EchoNoteEnd>& echoEnds, int, int numSamples)
{
    const int n = juce::jmax (1, numSamples);

    // Time runs on here rather than in processNotes, so echoes end also while the unit
    // is out of the rack.
    for (auto& t : tracked)
        t.samples = advanced (t.samples, n);
    for (auto& p : pendingEnds)
        p.samples = advanced (p.samples, n);

    for (const auto& off : noteOffs)
        for (auto& t : tracked)
            if (t.id >= 0 && t.id == off.id)
            {
                // At least two samples, so the echo's note-off falls after its note-on.
                giveLength (t.id, juce::jmax (2, off.sampleOffset + t.samples - n));
                t.id = -1;
            }
    eraseIf (tracked, [] (const Tracked& t) { return t.id < 0; });

    // Due once its end lies inside this block; an end on the next block's first sample
    // waits for that block.
    const bool enabled = data.enabled.load();
    for (auto& p : pendingEnds)
    {
        if (echoEnds.size() >= echoEnds.capacity())
            break; // the rest next block
        if (p.length >= 0 && p.samples > p.length)
        {
            echoEnds.push_back ({ juce::jlimit (0, n - 1, n + p.length - p.samples), p.echoId });
            p.echoId = -1;
        }
        else if (! enabled)
        {
            echoEnds.push_back ({ 0, p.echoId });
            p.echoId = -1;
        }
    }
    eraseIf (pendingEnds, [] (const PendingEnd& p) { return p.echoId < 0; });
}
