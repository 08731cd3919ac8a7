#include "KwMarl2_M5816Engine.h"
#include <cmath>

namespace
{
float finiteOr (float x, float fallback) noexcept { return std::isfinite (x) ? x : fallback; }
bool isStep (int s) noexcept { return juce::isPositiveAndBelow (s, M5816SnapshotRecord::numSteps); }
} // namespace

void KwMarl2_M5816Engine::reset()
{
    sub.clear();
    walker.restart();
}

void KwMarl2_M5816Engine::generateStep (std::vector<SeqNoteEvent>* events, bool& stepTick, bool& stepHeld,
                                        int /*sixteenthIndex*/, double samplesPerTick, int /*cycleCount*/,
                                        std::atomic<int>* stepValue, double stepLengthTicks, int& sampleOffset,
                                        int stepCounter, int resetEvery, int snapshotIndex,
                                        const SeqCtrlSnapshotRecord* seqCtrl, int numSamples)
{
    if (events == nullptr)
        return;
    if (! stepTick)
    {
        continueDividedStep (*events, stepTick, stepHeld, samplesPerTick, stepLengthTicks, sampleOffset,
                             snapshotIndex, seqCtrl, numSamples);
        return;
    }

    if (resetEveryDue (resetEvery, stepCounter, true))
        reset();

    const auto view = blockView (numSamples);
    const auto& R = latchedRecord.latch (params.getRecord (snapshotIndex), params.recordWrites);
    const int t = sampleOffset;
    // A negative offset would ask for the block maximum; read the block's first sample instead.
    const int modT = juce::jmax (0, t);

    // A multiplied step holds the pattern on itself for its clock steps.
    int step = -1;
    if (sub.running (multiplied))
    {
        step = takeMultipliedSubStep();
    }
    else
    {
        const int selected = selectNextStep (R, readStepWindow (view, seqCtrl, modT), t, samplesPerTick,
                                             stepLengthTicks, numSamples);
        if (sub.running (multiplied))
        {
            step = takeMultipliedSubStep();
        }
        else if (sub.running (divided) && isStep (selected))
        {
            // A divided step draws its chance once, here, for all of its sub-steps.
            if (R.on[selected].load() > 0.5f && rollProbability (R, selected))
            {
                step = selected;
            }
            else
            {
                publishStep (stepValue, selected);
                sub.clear();
                events->push_back (SeqNoteEvent::rest());
                return;
            }
        }
        else
        {
            step = selected;
        }
    }
    publishStep (stepValue, step);

    if (! isStep (step))
    {
        events->push_back (SeqNoteEvent::rest());
        return;
    }

    double ticksScale = samplesPerTick;
    bool chanceDrawn = false;
    if (sub.running (divided))
    {
        if (! sub.front().on)
        {
            sub.pop();
            events->push_back (SeqNoteEvent::rest());
            return;
        }
        ticksScale *= sub.lengthFactor;
        chanceDrawn = true;
    }
    appendNote (*events, stepTick, R, view, seqCtrl, step, ticksScale, stepLengthTicks, t, chanceDrawn);
}

// Between step boundaries only a divided step has something to play: at most one sub-step
// a call, at its own sample, or at the block's first when its time has passed already.
void KwMarl2_M5816Engine::continueDividedStep (std::vector<SeqNoteEvent>& events, bool& stepTick, bool& stepHeld,
                                               double samplesPerTick, double stepLengthTicks, int& sampleOffset,
                                               int snapshotIndex, const SeqCtrlSnapshotRecord* seqCtrl,
                                               int numSamples)
{
    if (! sub.running (divided))
    {
        events.push_back (SeqNoteEvent::rest());
        return;
    }

    stepHeld = true;
    const int due = sub.due;
    sub.due -= numSamples;
    // Due at the next block's first sample: wait for that block, so where a sub-step sounds
    // does not depend on how the host cuts its blocks.
    if (sub.due >= 0)
    {
        events.push_back (SeqNoteEvent::rest());
        return;
    }
    // Counted from the sub-step's own time, so a late one does not push the others later.
    if (sub.count > 1)
        sub.due += sub.subStepLength + 1;

    if (! sub.front().on)
    {
        sub.pop();
        events.push_back (SeqNoteEvent::rest());
        return;
    }

    const int p = juce::jmax (0, juce::jmin (numSamples - 1, due));
    sampleOffset = p;
    const auto view = blockView (numSamples);
    const auto& R = latchedRecord.latch (params.getRecord (snapshotIndex), params.recordWrites);
    appendNote (events, stepTick, R, view, seqCtrl, sub.step, samplesPerTick * sub.lengthFactor, stepLengthTicks, p, true);
}

int KwMarl2_M5816Engine::selectNextStep (const Record& r, const StepWindow& w, int offset, double samplesPerTick,
                                         double stepLengthTicks, int numSamples)
{
    const int s = walker.next (w.direction, w.start, w.count, random, kMaxDraws,
                               [&r] (int step) { return r.skip[step].load() > 0.5f; });
    if (! isStep (s))
        return -1;

    // A new step replaces what is left of the last one.
    const int v = juce::jlimit (0, Record::maxStepCount, r.stepCount[s].load());
    if (v == Record::plainStepCount)
        sub.clear();
    else
        buildSubSteps (r, v < Record::plainStepCount ? divided : multiplied, kStepCountTable[v], s, offset,
                       samplesPerTick, stepLengthTicks, numSamples);
    return s;
}

void KwMarl2_M5816Engine::buildSubSteps (const Record& r, int mode, int n, int step, int offset,
                                         double samplesPerTick, double stepLengthTicks, int numSamples) noexcept
{
    sub.clear();
    n = juce::jlimit (1, Record::numSubSteps, n);
    sub.mode = mode;
    sub.step = step;
    sub.lengthFactor = 1.0 / n;
    if (mode == divided)
    {
        // The length is truncated; the one sample each sub-step adds keeps a quarter of a
        // step of 5998.8 samples at 1500 apart rather than 1499.
        sub.subStepLength = gateLength (samplesPerTick, stepLengthTicks, sub.lengthFactor);
        sub.due = sub.subStepLength - numSamples + offset + 1;
    }

    sub.count = n;
    for (int i = 0; i < n; ++i)
        sub.entries[(size_t) i] = { r.subStepOn[step][i].load(), i < n - 1 && r.subStepLink[step][i].load() };
    // A linked sub-step is covered by the note before it.
    for (int i = 0; i < n - 1; ++i)
        if (sub.entries[(size_t) i].connect)
            sub.entries[(size_t) i + 1].on = false;
}

int KwMarl2_M5816Engine::takeMultipliedSubStep() noexcept
{
    if (sub.front().on)
        return juce::jlimit (0, Record::numSteps - 1, sub.step);
    sub.pop();
    return -1;
}

// The note of the first sub-step left: it spans the linked ones after it. A slide survives
// only when nothing sounds after it within the step and every sub-step is linked to the next.
int KwMarl2_M5816Engine::takeSubStepLength (double samplesPerTick, double stepLengthTicks, float gate,
                                            bool& slide) noexcept
{
    const int k = sub.count;
    for (int i = 1; i < k && slide; ++i)
        slide = ! sub[i].on;
    for (int i = 0; i < k - 1 && slide; ++i)
        slide = sub[i].connect;

    int chain = 0;
    while (chain < k && sub[chain].connect)
        ++chain;

    sub.pop();
    return gateLength (samplesPerTick, stepLengthTicks, (slide ? 1.25 : (double) gate) + chain);
}

void KwMarl2_M5816Engine::appendNote (std::vector<SeqNoteEvent>& events, bool& stepTick, const Record& r,
                                      const View& view, const SeqCtrlSnapshotRecord* seqCtrl, int step,
                                      double samplesPerTick, double stepLengthTicks, int offset, bool chanceDrawn)
{
    const int modT = juce::jmax (0, offset);
    const bool plays = r.on[step].load() > 0.5f && (chanceDrawn || rollProbability (r, step));

    using C = SeqCtrlSnapshotRecord;
    // Velocity and gate come from the step or, unless its switch says so, from the controls.
    auto level = [&] (C::Control control, const kwblock::ModControl<1>& own, bool fromStep)
    {
        float v = 0.0f;
        if (fromStep)
            v = finiteOr (own.value.load(), 0.0f) + (own.modActive.load() ? modOffset (view, own, modT) : 0.0f);
        else
        {
            const auto c = readControl (seqCtrl, control, 0.5f);
            v = c.value + controlOffset (view, c, modT);
        }
        return juce::jlimit (0.0f, 1.0f, v);
    };
    const float velocity = level (C::seqVelo, r.velocity[step], seqCtrl != nullptr && seqCtrl->veloGlobalStep.load());
    const float gate = level (C::seqGate, r.gate[step], seqCtrl != nullptr && seqCtrl->gateGlobalStep.load());

    const auto& pitchRow = r.pitch[step];
    const auto& octaveRow = r.octave[step];
    const float pitch = modulatedWholeValue (view, pitchRow, finiteOr (pitchRow.value.load(), 0.0f), modT, 12.0f, 0.0f, 12.0f);
    const float octave = modulatedWholeValue (view, octaveRow, finiteOr (octaveRow.value.load(), 0.0f), modT, 2.0f, -2.0f, 2.0f);
    const int shift = modulatedWholeControl (view, readControl (seqCtrl, C::seqPShift, 0.0f), modT, 24.0, -24, 24);
    bool slide = r.slide[step].load() > 0.5f;

    // Sub-steps are used up whether or not this one sounds.
    const int length = sub.count > 0 ? takeSubStepLength (samplesPerTick, stepLengthTicks, gate, slide)
                                     : gateLength (samplesPerTick, stepLengthTicks, slide ? 1.25 : (double) gate);

    if (plays && velocity > 0.0f && length > 0)
    {
        events.push_back ({ -1, offset, slide, length, velocity, juce::jlimit (0, 127, buildSeqNote (pitch, octave, shift)) });
        stepTick = true;
    }
    else
    {
        events.push_back (SeqNoteEvent::rest());
    }
}
