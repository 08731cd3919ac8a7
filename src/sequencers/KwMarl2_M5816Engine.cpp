#include "KwMarl2_M5816Engine.h"
#include <cmath>

namespace
{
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
    if (sub.isRunning (SubStepRun::repeated))
    {
        step = takeMultipliedSubStep();
    }
    else
    {
        const int selected = selectNextStep (R, readStepWindow (view, seqCtrl, modT), t, samplesPerTick,
                                             stepLengthTicks, numSamples);
        if (sub.isRunning (SubStepRun::repeated))
        {
            step = takeMultipliedSubStep();
        }
        else if (sub.isRunning (SubStepRun::divided) && isStep (selected))
        {
            // A divided step draws its chance once, here, for all of its sub-steps.
            if (R.on[selected].load() > 0.5f && rollProbability (R.probability[selected].load()))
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
    if (sub.isRunning (SubStepRun::divided))
    {
        if (! sub.front().on)
        {
            sub.popFront();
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
    int p = 0;
    const auto due = sub.advance (numSamples, p);
    if (due != SubStepRun::Due::nothing)
        stepHeld = true;
    if (due != SubStepRun::Due::sound)
    {
        events.push_back (SeqNoteEvent::rest());
        return;
    }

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
        buildSubSteps (r, v < Record::plainStepCount ? SubStepRun::divided : SubStepRun::repeated, kStepCountTable[v],
                       s, offset, samplesPerTick, stepLengthTicks, numSamples);
    return s;
}

void KwMarl2_M5816Engine::buildSubSteps (const Record& r, int mode, int n, int step, int offset,
                                         double samplesPerTick, double stepLengthTicks, int numSamples) noexcept
{
    sub.start (mode, n, step, offset, samplesPerTick, stepLengthTicks, numSamples);
    n = sub.size();
    for (int i = 0; i < n; ++i)
        sub.entry (i) = { r.subStepOn[step][i].load(), i < n - 1 && r.subStepLink[step][i].load() };
    // A linked sub-step is covered by the note before it.
    for (int i = 0; i < n - 1; ++i)
        if (sub.entry (i).connect)
            sub.entry (i + 1).on = false;
}

int KwMarl2_M5816Engine::takeMultipliedSubStep() noexcept
{
    if (sub.front().on)
        return juce::jlimit (0, Record::numSteps - 1, sub.step);
    sub.popFront();
    return -1;
}

// The note of the first sub-step left: it spans the linked ones after it. A slide survives
// only when nothing sounds after it within the step and every sub-step is linked to the next.
int KwMarl2_M5816Engine::takeSubStepLength (double samplesPerTick, double stepLengthTicks, float gate,
                                            bool& slide) noexcept
{
    const int k = sub.size();
    for (int i = 1; i < k && slide; ++i)
        slide = ! sub.entry (i).on;
    for (int i = 0; i < k - 1 && slide; ++i)
        slide = sub.entry (i).connect;

    const int chain = sub.linkedFromFront();
    sub.popFront();
    return gateLength (samplesPerTick, stepLengthTicks, (slide ? 1.25 : (double) gate) + chain);
}

void KwMarl2_M5816Engine::appendNote (std::vector<SeqNoteEvent>& events, bool& stepTick, const Record& r,
                                      const View& view, const SeqCtrlSnapshotRecord* seqCtrl, int step,
                                      double samplesPerTick, double stepLengthTicks, int offset, bool chanceDrawn)
{
    const int modT = juce::jmax (0, offset);
    const bool plays = r.on[step].load() > 0.5f && (chanceDrawn || rollProbability (r.probability[step].load()));

    const auto n = readStepNote (view, modT, r.pitch[step], r.octave[step], r.velocity[step], r.gate[step], seqCtrl);
    bool slide = r.slide[step].load() > 0.5f;

    // Sub-steps are used up whether or not this one sounds.
    const int length = sub.hasEntries() ? takeSubStepLength (samplesPerTick, stepLengthTicks, n.gate, slide)
                                     : gateLength (samplesPerTick, stepLengthTicks, slide ? 1.25 : (double) n.gate);

    if (plays && n.velocity > 0.0f && length > 0)
    {
        events.push_back ({ -1, offset, slide, length, n.velocity, juce::jlimit (0, 127, buildSeqNote (n.pitch, n.octave, n.shift)) });
        stepTick = true;
    }
    else
    {
        events.push_back (SeqNoteEvent::rest());
    }
}
