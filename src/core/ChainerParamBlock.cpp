/*
 * Turns parameter changes for the snapshot chainer and the MIDI trigger into atomics, and works
 * out the chainer's position and snapshot from them. handleParameterChange finds an ID's place in
 * the list and hands it to storeParameter, so buildParameterIds must run first and add the IDs in
 * the order storeParameter expects.
 */
#include "ChainerParamBlock.h"

using namespace kwblock;

// List positions: 0 on/off, 1 size, 2 step increment, 3..18 steps 1..16, 19 snapshot MIDI.
namespace
{
constexpr int kPosOnOff = 0, kPosSize = 1, kPosStepInc = 2, kPosFirstStep = 3,
              kPosSnapMidi = kPosFirstStep + ChainerParamBlock::kNumSteps;
}

ChainerParamBlock::ChainerParamBlock() noexcept
{
    // Snapshot 0 for every step matches the default in the host table.
    for (auto& s : steps)
        s.store (0);
}

void ChainerParamBlock::buildParameterIds()
{
    ids.clear();
    ids.add ("snapshot_chainer_onoff");
    ids.add ("snapshot_chainer_size");
    ids.add ("snapshot_chainer_stepinc");
    for (int n = 1; n <= kNumSteps; ++n)
        ids.add ("snapshot_chainer_step" + juce::String (n));
    // Last here, though the host table puts it ahead of the chainer, so list positions are not
    // host indices.
    ids.add ("snapshot_snapmidi");
    jassert (ids.size() == 20);
}

bool ChainerParamBlock::handleParameterChange (const juce::String& id, float value, int) noexcept
{
    const int pos = ids.find (id);
    if (pos < 0) return false;
    storeParameter (pos, value, 0);
    return true;
}

void ChainerParamBlock::storeParameter (int pos, float value, int) noexcept
{
    // While the list is still empty this drops every position. It also keeps the last branch to
    // 3..18, an index of 0..15.
    if (pos < 0 || pos >= ids.size()) return;

    // Values are kept inside their host ranges; chainer steps keep 12..15 as set.
    if (pos == kPosOnOff)          put (enabled, isOn (value));
    else if (pos == kPosSize)      put (size, truncClamped (value, 0, kNumSteps - 1));
    else if (pos == kPosStepInc)   put (stepIncrement, truncClamped (value, 0, 4));
    else if (pos == kPosSnapMidi)  put (snapshotMidi, isOn (value));
    else                           put (steps[(size_t) (pos - kPosFirstStep)], truncClamped (value, 0, 15));
}

int ChainerParamBlock::snapshotForPosition (int position) const noexcept
{
    const int entry = steps[(size_t) juce::jlimit (0, kNumSteps - 1, position)].load();
    return clampSnapshot (entry);
}

int ChainerParamBlock::positionForPlayedSteps (juce::int64 playedSteps) const noexcept
{
    if (playedSteps < 0) playedSteps = 0;
    // size is the last position, not a count, so the length is at least 1. With size 3 and 16
    // steps per move, step 70 gives 70 / 16 = 4, then 4 % 4 = 0.
    const juce::int64 length = juce::jlimit (0, kNumSteps - 1, size.load()) + 1;
    return (int) ((playedSteps / stepsPerMove()) % length);
}

//==============================================================================
void MidiTrigParamBlock::buildParameterIds()
{
    ids.clear();
    ids.add ("miditrig_onoff");
    ids.add ("miditrig_mode");
}

bool MidiTrigParamBlock::handleParameterChange (const juce::String& id, float value, int) noexcept
{
    const int pos = ids.find (id);
    if (pos < 0) return false;
    storeParameter (pos, value, 0);
    return true;
}

void MidiTrigParamBlock::storeParameter (int pos, float value, int) noexcept
{
    // Positions other than 0 and 1 are ignored.
    if (pos == 0)      put (enabled, isOn (value));
    else if (pos == 1) put (mode, truncClamped (value, startStop, step));
}
