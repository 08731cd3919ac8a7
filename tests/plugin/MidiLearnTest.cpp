/*
 * Checks MIDI learn from the processor's side: a window opened by startLearning takes the first
 * controller it hears, and from then on that controller moves its parameter. Each step runs
 * through sendControllers, which plays one audio block and then does the message thread's part by
 * hand, so the results can be read at once and no timer is waited for. The later tests cover the
 * assignment rules, the menu, and what the state, a preset and damaged data do to assignments.
 */
#include "support/ProcessorTestRig.h"

#include "plugin/KwMainPresets.h"

namespace
{
using Processor = Kwmarlune2_freeAudioProcessor;

float learnValueOf (Processor& p, const char* id) { return p.getParameterValueByIndex (p.getParameterIndex (id)); }

// One block carrying controller messages, then the message thread's hand-over.
void sendControllers (Processor& p, std::initializer_list<std::pair<int, int>> ccs, int channel = 1)
{
    // Each controller gets its own sample position, counted up from 0, so the 64-sample block
    // takes the list in the order given.
    juce::AudioBuffer<float> audio (2, 64);
    juce::MidiBuffer midi;
    int pos = 0;
    for (const auto& [number, value] : ccs)
        midi.addEvent (juce::MidiMessage::controllerEvent (channel, number, value), pos++);
    p.processBlock (audio, midi);
    // Assignments and values are read only after this hand-over, as the audio block alone need not
    // have brought them to the parameters.
    p.runPendingMessageThreadWork();
}

juce::MemoryBlock learnStateOf (Processor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}
} // namespace

TEST (MidiLearn, EveryLearnableIdIsAHostParameter)
{
    ProcessorRig rig;
    const auto& ids = rig.proc().getLearnableIds();
    // The sum is 127 IDs; a learnable parameter added or removed has to change it here too.
    EXPECT_EQ (ids.size(), 3 + 16 + 6 + 96 + 6);
    for (const auto& id : ids)
        EXPECT_GE (rig.proc().getParameterIndex (id), 0) << id;
}

TEST (MidiLearn, FirstControllerInTheWindowIsLearnedAndMovesItsParameter)
{
    ProcessorRig rig;
    auto& p = rig.proc();
    EXPECT_FALSE (p.startLearning ("seq_velo"));   // not learnable
    ASSERT_TRUE (p.startLearning ("mod1_lfo_rate"));
    EXPECT_TRUE (p.isLearning());

    // Channel-mode messages are not controllers to learn; the window stays open.
    sendControllers (p, { { 123, 0 } });
    EXPECT_TRUE (p.isLearning());

    // Both controllers arrive in one block, and 74 wins because it comes first. Channel 3 shows
    // that learning is not tied to channel 1, and the value that taught the controller is applied
    // as well: 127 gives 1.0.
    sendControllers (p, { { 74, 127 }, { 75, 0 } }, 3);
    EXPECT_FALSE (p.isLearning());
    EXPECT_EQ (p.findAssignedCc ("mod1_lfo_rate"), 74);
    EXPECT_FLOAT_EQ (learnValueOf (p, "mod1_lfo_rate"), 1.0f);

    // The last value of a block wins; other controllers move nothing.
    sendControllers (p, { { 74, 10 }, { 74, 0 }, { 75, 127 } });
    EXPECT_FLOAT_EQ (learnValueOf (p, "mod1_lfo_rate"), 0.0f);

    // A stepped parameter lands on its steps across the controller's range.
    ASSERT_TRUE (p.startLearning ("mod1_lfo_wave"));
    sendControllers (p, { { 20, 127 } });
    EXPECT_FLOAT_EQ (learnValueOf (p, "mod1_lfo_wave"), 7.0f);
    // 64 / 127 of the top step 7 is about 3.53, so the expected 4 asks for rounding to the nearest
    // step; cutting off would give 3.
    sendControllers (p, { { 20, 64 } });
    EXPECT_FLOAT_EQ (learnValueOf (p, "mod1_lfo_wave"), 4.0f);
}

TEST (MidiLearn, OneControllerPerParameterAndUnlearnRemovesIt)
{
    ProcessorRig rig;
    auto& p = rig.proc();
    ASSERT_TRUE (p.assignController (10, "mod1_lfo_rate", p));
    ASSERT_TRUE (p.assignController (11, "mod1_lfo_rate", p));   // moves to 11
    EXPECT_EQ (p.findAssignedCc ("mod1_lfo_rate"), 11);
    ASSERT_TRUE (p.assignController (11, "mod1_lfo_sync", p));   // 11 now drives the other one
    EXPECT_EQ (p.findAssignedCc ("mod1_lfo_rate"), -1);
    // 120 is the first channel-mode number in MIDI, so the highest controller that can be assigned
    // is 119.
    EXPECT_FALSE (p.assignController (120, "mod1_lfo_rate", p));
    EXPECT_FALSE (p.assignController (-1, "mod1_lfo_rate", p));

    p.handleLearnMenuResult ("mod1_lfo_sync", KwMidiLearnHandler::unlearnItem);
    EXPECT_EQ (p.findAssignedCc ("mod1_lfo_sync"), -1);
    // Read after the unlearn, so that any change seen below could only come from controller 11
    // still being connected.
    const float before = learnValueOf (p, "mod1_lfo_sync");
    sendControllers (p, { { 11, 127 } });
    EXPECT_FLOAT_EQ (learnValueOf (p, "mod1_lfo_sync"), before);
}

TEST (MidiLearn, ExpiredWindowLearnsNothing)
{
    ProcessorRig rig;
    auto& p = rig.proc();
    ASSERT_TRUE (p.startLearning ("mod1_lfo_rate"));
    // Called directly in place of waiting for the window to run out.
    p.learnWindowExpired();
    sendControllers (p, { { 74, 127 } });
    EXPECT_EQ (p.findAssignedCc ("mod1_lfo_rate"), -1);

    // UnLearn on an ID without a controller leaves an open window open.
    ASSERT_TRUE (p.startLearning ("mod1_lfo_rate"));
    p.handleLearnMenuResult ("mod1_lfo_rate", KwMidiLearnHandler::unlearnItem);
    EXPECT_TRUE (p.isLearning());
}

TEST (MidiLearn, MenuShowsTheAssignedController)
{
    ProcessorRig rig;
    auto& p = rig.proc();

    // Flattens the menu to one line of text: a separator becomes "|" and a disabled item gets "
    // (off)". The menu is held in a local because the iterator refers to it while it walks.
    auto texts = [&] (const juce::String& id)
    {
        juce::StringArray out;
        const auto menu = p.buildLearnMenu (id);
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            out.add (item.isSeparator ? "|" : item.text + (item.isEnabled ? "" : " (off)"));
        }
        return out.joinIntoString (",");
    };
    EXPECT_EQ (texts ("mod1_lfo_rate"), "Midi Learn,Midi UnLearn,|,Assigned CC: --- (off)");
    p.assignController (74, "mod1_lfo_rate", p);
    EXPECT_EQ (texts ("mod1_lfo_rate"), "Midi Learn,Midi UnLearn,|,Assigned CC: 74 (off)");

    // The part has no ID of its own and finds its parent's, so a click on a piece of a knob still
    // learns the knob. A component whose ID is not learnable gives an empty string.
    juce::Component knob, part, stepKnob;
    knob.setComponentID ("mod1_lfo_rate");
    knob.addChildComponent (part);
    stepKnob.setComponentID ("hexa_pitch1");
    EXPECT_EQ (p.learnIdForComponent (&knob), "mod1_lfo_rate");
    EXPECT_EQ (p.learnIdForComponent (&part), "mod1_lfo_rate");
    EXPECT_EQ (p.learnIdForComponent (&stepKnob), "");
}

// The assignments are the user's set-up in the project: they travel with the host state,
// and a preset load leaves them alone.
TEST (MidiLearn, AssignmentsSurviveTheStateButNotAPreset)
{
    ProcessorRig a;
    ASSERT_TRUE (a.proc().startLearning ("mod1_plfo_rate"));
    sendControllers (a.proc(), { { 21, 64 } });
    ASSERT_EQ (a.proc().findAssignedCc ("mod1_plfo_rate"), 21);

    // This instance starts without assignments, so controller 21 can only have come from the state
    // block.
    ProcessorRig b;
    const auto block = learnStateOf (a.proc());
    b.proc().setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (b.proc().findAssignedCc ("mod1_plfo_rate"), 21);
    sendControllers (b.proc(), { { 21, 127 } });
    EXPECT_FLOAT_EQ (learnValueOf (b.proc(), "mod1_plfo_rate"), 1.0f);

    const auto folder = juce::File::createTempFile ("kwlearn");
    // The preset comes from an instance that learned nothing: if loading it touched the
    // assignments, controller 21 would be gone from b.
    ProcessorRig unlearned;
    ASSERT_TRUE (KwMainPresets::savePresetAs (unlearned.proc(), folder.getChildFile ("Plain")).wasOk());
    ASSERT_TRUE (KwMainPresets::loadPresetFile (b.proc(), folder.getChildFile ("Plain.zip")));
    EXPECT_EQ (b.proc().findAssignedCc ("mod1_plfo_rate"), 21);
    folder.deleteRecursively();
}

TEST (MidiLearn, DamagedAssignmentsAreSkipped)
{
    ProcessorRig rig;
    juce::ValueTree tree ("midilearn");
    // The numbers are stored as text. Of the five entries, 300 is out of range, seq_velo is not
    // learnable, and 9 names a parameter that 7 already has: here the first entry wins, whereas
    // assignController lets the latest one win.
    const std::pair<const char*, const char*> entries[] = {
        { "7", "mod1_lfo_rate" }, { "300", "mod1_lfo_sync" }, { "8", "seq_velo" },
        { "9", "mod1_lfo_rate" }, { "x", "mod1_lfo_wave" },
    };
    for (const auto& [number, param] : entries)
    {
        juce::ValueTree e ("cc");
        e.setProperty ("number", number, nullptr);
        e.setProperty ("param", param, nullptr);
        tree.appendChild (e, nullptr);
    }
    rig.proc().setLearnAssignmentsFromTree (tree, rig.proc());
    EXPECT_EQ (rig.proc().findAssignedCc ("mod1_lfo_rate"), 7);
    EXPECT_EQ (rig.proc().findAssignedCc ("mod1_lfo_sync"), -1);
    EXPECT_EQ (rig.proc().findAssignedCc ("seq_velo"), -1);
    EXPECT_EQ (rig.proc().getLearnAssignmentsTree().getNumChildren(), 2);   // 7 and "x" read as 0
}
