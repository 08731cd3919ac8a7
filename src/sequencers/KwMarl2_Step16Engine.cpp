/*
 * Adds exactly one event, a note or a rest, on each call that is given an event list. On a tick,
 * generateStep goes on with a running repeated step or has selectNextStep16Step take the next one
 * from playOrder, acting on skips, restarts and turns as it goes; buildStep16Note then makes the
 * event. Between ticks, only a divided step's later sub-steps can sound. Both paths share
 * subSteps, whose front entry has to be popped once for each sub-step, sounding or not, or the run
 * falls out of time.
 */
#include "KwMarl2_Step16Engine.h"

namespace
{
using Step16Rec = Step16SnapshotRecord;

// A muted step counts as playable, since it takes its clock step in silence; only a pattern made
// up entirely of skips and restarts has nowhere to stop.
bool noStepCanPlay (const Step16Rec& r) noexcept
{
    for (int s = 0; s < Step16Rec::numSteps; ++s)
    {
        const int a = r.stepAction[s].load();
        if (a != Step16Rec::skip && a != Step16Rec::restart)
            return false;
    }
    return true;
}
} // namespace

KwMarl2_Step16Engine::KwMarl2_Step16Engine (Step16ParamBlock& block) : params (block) {}

void KwMarl2_Step16Engine::reset()
{
    subSteps.clear();
    playOrder.clear();
    reverseTaken = false;
}

int KwMarl2_Step16Engine::takeRepeatedStep() noexcept
{
    // A sounding entry stays queued because buildStep16Note still has to read its links and pop
    // it; a silent one never gets there, so it is popped here.
    if (subSteps.front().on)
        return Step16Rec::clampStep (subSteps.step);
    subSteps.popFront();
    return -1;
}

int KwMarl2_Step16Engine::selectNextStep16Step (const Step16Rec& r, int offset, double samplesPerTick,
                                                double stepLengthTicks, int numSamples) noexcept
{
    for (;;)
    {
        if (noStepCanPlay (r))
            return -1;

        if (playOrder.empty())
        {
            playOrder.fillAscending (0, Step16Rec::numSteps);
            reverseTaken = false;
        }

        const int c = playOrder.front();
        const int action = r.actionOf (c);
        bool accepted = true;
        switch (action)
        {
            case Step16Rec::skip:
                playOrder.pop();
                accepted = false;
                break;
            case Step16Rec::restart:
                // The next turn of the loop refills the emptied order from step 0, so a restart
                // uses up no clock step.
                playOrder.clear();
                accepted = false;
                break;
            case Step16Rec::div2:
            case Step16Rec::div3:
            case Step16Rec::div4:
            {
                const int mode = juce::jlimit ((int) SubStepRun::divided, (int) SubStepRun::repeated,
                                               r.repeatMode[Step16Rec::clampStep (c)].load() + 1);
                // The index relies on div2, div3 and div4 being numbered 1, 2 and 3: action 3
                // reads divisionTable[2] and asks for 4 sub-steps.
                subSteps.start (mode, divisionTable[action - 1], c, offset, samplesPerTick, stepLengthTicks, numSamples);
                playOrder.pop();
                break;
            }
            case Step16Rec::reverse:
                if (! reverseTaken)
                {
                    // The run back towards step 0 replaces the rest of the pass; a divided
                    // step still sounding goes on.
                    playOrder.clear();
                    // Step 0 is left out because the refill supplies it: a turn at step 4 queues
                    // 3, 2, 1, and the next pass opens with 0.
                    for (int s = c - 1; s >= 1; --s)
                        playOrder.push (s);
                    reverseTaken = true;
                    break;
                }
                [[fallthrough]];
            default:
                subSteps.clear();
                playOrder.pop();
                break;
        }

        // Needed even when some step can play: with restart on step 0 and a plain step 1, each
        // refill leads back to step 0, and only this count ends the loop.
        if (++searchCount > maxSearch)
            return -1;
        if (accepted)
            return c;
    }
}

SeqNoteEvent KwMarl2_Step16Engine::buildStep16Note (const Step16Rec& r, int step, double samplesPerTick,
                                                    double stepLengthTicks, int offset, bool decided,
                                                    const juce::dsp::AudioBlock<float>& view,
                                                    const SeqCtrlSnapshotRecord* seqCtrl, bool& stepTick) noexcept
{
    // The range test comes before `decided`, so a divided step outside the range stays silent in
    // its later sub-steps too, and no chance is drawn for it.
    const bool inRange = step >= firstStep && step < stepEnd;
    const bool plays = inRange && (decided || rollProbability (r.probability[Step16Rec::clampStep (step)].load()));

    const int s = Step16Rec::clampStep (step);
    const auto n = readStepNote (view, juce::jmax (0, offset), r.pitch[s], r.octave[s], r.velocity[s], r.gate[s], seqCtrl);

    // The entry is used up before the note is judged, so a failed draw or zero velocity cannot
    // hold up the run. Linked sub-steps lengthen the gate: 0.5 with one link becomes 1.5.
    int chain = 0;
    if (subSteps.mode != SubStepRun::none && subSteps.hasEntries())
    {
        chain = subSteps.linkedFromFront();
        subSteps.popFront();
    }
    const int length = gateLength (samplesPerTick, stepLengthTicks, (double) n.gate + chain);

    if (! plays || n.velocity <= 0.0f || length <= 0)
        return SeqNoteEvent::rest();
    stepTick = true;
    return { -1, offset, false, length, n.velocity, buildSeqNote (n.pitch, n.octave, n.shift) };
}

void KwMarl2_Step16Engine::generateStep (std::vector<SeqNoteEvent>* events, bool& stepTick, bool& stepHeld,
                                         int /*sixteenthIndex*/, double samplesPerTick, int /*cycleCount*/,
                                         std::atomic<int>* stepValue, double stepLengthTicks, int& sampleOffset,
                                         int stepCounter, int resetEvery, int snapshotIndex,
                                         const SeqCtrlSnapshotRecord* seqCtrl, int numSamples)
{
    if (events == nullptr)
        return;

    if (! stepTick)
    {
        // Between ticks only a divided step's later sub-steps sound.
        if (! subSteps.isRunning (SubStepRun::divided))
        {
            events->push_back (SeqNoteEvent::rest());
            return;
        }
        stepHeld = true;
        int p = 0;
        if (subSteps.advance (numSamples, p) != SubStepRun::Due::sound)
        {
            events->push_back (SeqNoteEvent::rest());
            return;
        }
        sampleOffset = p;
        const auto& r = latchedRecord.latch (params.getRecord (snapshotIndex), params.recordWrites);
        // The step's one draw, passed at its first sub-step, holds for all of them.
        events->push_back (buildStep16Note (r, subSteps.step, subSteps.lengthFactor * samplesPerTick, stepLengthTicks,
                                            p, true, blockView (numSamples), seqCtrl, stepTick));
        if (subSteps.mode == SubStepRun::none)
            subSteps.clear();
        return;
    }

    if (resetEveryDue (resetEvery, stepCounter, true))
        reset();

    const auto view = blockView (numSamples);
    const auto& r = latchedRecord.latch (params.getRecord (snapshotIndex), params.recordWrites);
    const int offset = sampleOffset;

    int step = -1;
    bool decided = false;
    if (subSteps.isRunning (SubStepRun::repeated))
    {
        step = takeRepeatedStep();
    }
    else
    {
        // The count is a member, so without this each selection would inherit the turns spent by
        // earlier ones.
        searchCount = 0;
        const int s = selectNextStep16Step (r, offset, samplesPerTick, stepLengthTicks, numSamples);
        if (subSteps.isRunning (SubStepRun::repeated))
        {
            step = takeRepeatedStep();
        }
        else if (subSteps.isRunning (SubStepRun::divided) && s >= firstStep && s < stepEnd)
        {
            // One draw settles the whole divided step. On failure the step is still published, but
            // its run is cleared so that no later call between ticks sounds a sub-step.
            if (! rollProbability (r.probability[Step16Rec::clampStep (s)].load()))
            {
                publishStep (stepValue, s);
                subSteps.clear();
                events->push_back (SeqNoteEvent::rest());
                return;
            }
            step = s;
            decided = true;
        }
        else
        {
            step = s;
        }
    }

    publishStep (stepValue, step);
    if (step < 0)
    {
        events->push_back (SeqNoteEvent::rest());
        return;
    }

    double ticksSamples = samplesPerTick;
    if (subSteps.isRunning (SubStepRun::divided))
    {
        // Only the first sub-step is silent here; the rest of the run stays queued for the calls
        // between ticks.
        if (! subSteps.front().on)
        {
            subSteps.popFront();
            events->push_back (SeqNoteEvent::rest());
            return;
        }
        ticksSamples *= subSteps.lengthFactor;
    }
    else if (r.actionOf (step) == Step16Rec::mute)
    {
        // Unlike a skipped step, a muted one has been published and fills its clock step.
        events->push_back (SeqNoteEvent::rest());
        return;
    }

    events->push_back (buildStep16Note (r, step, ticksSamples, stepLengthTicks, offset, decided, view, seqCtrl, stepTick));
}
