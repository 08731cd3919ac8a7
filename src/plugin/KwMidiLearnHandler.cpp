/*
 * Binds MIDI controllers to a fixed list of parameters and moves those parameters when the
 * controllers move. startLearning arms a window; the audio thread's scanControllers catches the
 * next controller into one atomic, and handOverMidiLearn assigns it on the message thread. After
 * that, scanControllers stores the newest value of each bound controller and handOverMidiLearn
 * applies it. ccAssignments is the message thread's record and controllerTargets its copy for the
 * audio thread, so a change to the first must be carried into the second.
 */
#include "KwMidiLearnHandler.h"
#include "plugin/KwParamBase.h"

KwMidiLearnHandler::KwMidiLearnHandler()
{
    // Value-initialised atomics hold 0, which is a valid parameter index and a valid controller
    // value, so both arrays need -1 before the first scan.
    for (auto& t : controllerTargets) t.store (-1);
    for (auto& v : pendingValues) v.store (-1);
}

KwMidiLearnHandler::~KwMidiLearnHandler()
{
    learnTimer.stopTimer();
}

const juce::StringArray& KwMidiLearnHandler::learnableIds()
{
    // Built once, on the first call. The order has no effect on lookups, which go by exact text.
    static const juce::StringArray ids = []
    {
        juce::StringArray list;
        for (const char* s : { "mod1_lfo_wave", "mod1_lfo_rate", "mod1_lfo_sync" })
            list.add (s);

        for (int n = 1; n <= 8; ++n)
            list.add ("mod1_plfo_wp" + juce::String (n));
        for (const char* s : { "mod1_plfo_raterngonoff", "mod1_plfo_raterngmin", "mod1_plfo_raterngmax",
                               "mod1_plfo_phrngonoff", "mod1_plfo_phrngmin", "mod1_plfo_phrngmax",
                               "mod1_plfo_rate", "mod1_plfo_sync" })
            list.add (s);

        for (const char* s : { "mod1_slfo_wave", "mod1_slfo_spd", "mod1_slfo_start", "mod1_slfo_size",
                               "mod1_slfo_swg", "mod1_slfo_stepratemode" })
            list.add (s);
        // Adds 96 IDs, "mod1_slfo_w1" through "mod1_slfo_m2_r16".
        for (int n = 1; n <= 16; ++n)
            for (const char* s : { "mod1_slfo_w", "mod1_slfo_vl", "mod1_slfo_lk", "mod1_slfo_on",
                                   "mod1_slfo_m1_r", "mod1_slfo_m2_r" })
                list.add (s + juce::String (n));

        for (const char* s : { "mod1_sah_srcwave", "mod1_sah_srcrate", "mod1_sah_srcsync", "mod1_sah_srcph",
                               "mod1_sah_dstrate", "mod1_sah_dstsync" })
            list.add (s);
        return list;
    }();
    return ids;
}

//==============================================================================
void KwMidiLearnHandler::learnWindowExpired()
{
    endLearnWindow();
}

void KwMidiLearnHandler::endLearnWindow()
{
    learnTimer.stopTimer();
    learning = false;
    learnArmed.store (false);
}

bool KwMidiLearnHandler::startLearning (const juce::String& id)
{
    if (! isLearnable (id))
        return false;
    // The ID is in place before learnArmed is set, because the audio thread may catch a controller
    // as soon as it sees the flag.
    learnParameterId = id;
    learning = true;
    // A controller caught for an earlier window must not land on this ID.
    capturedController.store (-1);
    learnArmed.store (true);
    // On a timer that is already running this restarts the full 5000 ms.
    learnTimer.startTimer (kLearnWindowMs);
    return true;
}

int KwMidiLearnHandler::findAssignedCc (const juce::String& id) const
{
    // Unassigned slots hold empty strings, so searching for an empty ID would return the first
    // free controller.
    return id.isEmpty() ? -1 : ccAssignments.indexOf (id);
}

void KwMidiLearnHandler::clearCcAssignment (const juce::String& id)
{
    if (const int c = findAssignedCc (id); c >= 0)
    {
        // The slot is blanked, not removed: removal would shift every later ID to the controller
        // number below.
        ccAssignments.set (c, {});
        controllerTargets[(size_t) c].store (-1);
    }
    // Runs even when the ID had no controller, so a pending learn is cancelled as well.
    endLearnWindow();
}

void KwMidiLearnHandler::clearAllCcAssignments()
{
    // An open learn window is left running, unlike in clearCcAssignment.
    ccAssignments.clear();
    for (auto& t : controllerTargets) t.store (-1);
}

bool KwMidiLearnHandler::assignController (int controller, const juce::String& id, const KwValueTreeHandler& params)
{
    if (! juce::isPositiveAndBelow (controller, kNumLearnableControllers) || ! isLearnable (id)
        || params.getParameterIndex (id) < 0)
        return false;

    // One controller per ID, one ID per controller.
    for (int c = ccAssignments.indexOf (id); c >= 0; c = ccAssignments.indexOf (id))
        ccAssignments.set (c, {});
    // Setting past the end of a StringArray only appends, so the gap is filled first. Controller
    // 74 on an empty array needs 75 slots, 0 to 74.
    while (ccAssignments.size() <= controller)
        ccAssignments.add ({});
    ccAssignments.set (controller, id);
    // Refreshes the whole table, which also resets the controller the ID has just left to -1.
    rebuildControllerMap (params);
    return true;
}

void KwMidiLearnHandler::rebuildControllerMap (const KwValueTreeHandler& params)
{
    for (int c = 0; c < kNumLearnableControllers; ++c)
    {
        // Indexing a StringArray out of range yields an empty string, so controllers past the
        // array's end become -1.
        const auto& id = ccAssignments[c];
        controllerTargets[(size_t) c].store (id.isEmpty() ? -1 : params.getParameterIndex (id));
    }
}

//==============================================================================
juce::ValueTree KwMidiLearnHandler::getLearnAssignmentsTree() const
{
    juce::ValueTree tree ("midilearn");
    for (int c = 0; c < ccAssignments.size(); ++c)
    {
        if (ccAssignments[c].isEmpty())
            continue;
        juce::ValueTree entry ("cc");
        entry.setProperty ("number", c, nullptr);
        entry.setProperty ("param", ccAssignments[c], nullptr);
        tree.appendChild (entry, nullptr);
    }
    return tree;
}

void KwMidiLearnHandler::setLearnAssignmentsFromTree (const juce::ValueTree& tree, const KwValueTreeHandler& params)
{
    clearAllCcAssignments();
    for (const auto& entry : tree)
    {
        if (! entry.hasType ("cc") || ! entry.hasProperty ("number"))
            continue;
        // Goes through text because the number is an int in a tree built here but a string in one
        // parsed from XML.
        const int c = entry.getProperty ("number").toString().getIntValue();
        const auto id = entry.getProperty ("param").toString();
        // A document may name one ID twice; the first controller keeps it.
        if (findAssignedCc (id) < 0)
            assignController (c, id, params);
    }
}

//==============================================================================
void KwMidiLearnHandler::scanControllers (const juce::MidiBuffer& midi) noexcept
{
    for (const auto meta : midi)
    {
        // Takes control changes on any channel: the mask drops the channel nibble. Reading the raw
        // bytes avoids building a MidiMessage.
        if (meta.numBytes < 3 || (meta.data[0] & 0xF0) != 0xB0)
            continue;
        const int c = meta.data[1] & 0x7F;
        const int value = meta.data[2] & 0x7F;
        if (c >= kNumLearnableControllers)
            continue;

        // The cheap load spares an atomic exchange per message while nothing is armed; the
        // exchange lets only one message be captured.
        if (learnArmed.load (std::memory_order_relaxed) && learnArmed.exchange (false))
        {
            // Controller 74 at value 100 packs to 74 + 25600 = 25674; masking with 0x7F gives back
            // 74 and shifting right by 8 gives 100. This message is not queued as a value too.
            capturedController.store (c | (value << 8));
            continue;
        }

        if (controllerTargets[(size_t) c].load (std::memory_order_relaxed) >= 0)
        {
            // The value is stored before the flag, while handOverMidiLearn clears the flag before
            // it reads the values. One arriving during that pass raises the flag again and is not
            // lost.
            pendingValues[(size_t) c].store (value);
            valuesPending.store (true);
        }
    }
}

void KwMidiLearnHandler::setFromController (KwValueTreeHandler& params, int index, int value)
{
    const auto& range = params.getParameterTable().getRange (index);
    // The parameter is set in its own units: 0 gives the low end of the range, 127 the high end,
    // and 64 the point at about 0.504.
    params.setParameterByIndex (index, range.convertFrom0to1 ((float) value / 127.0f));
}

void KwMidiLearnHandler::handOverMidiLearn (KwValueTreeHandler& params)
{
    if (const int captured = capturedController.exchange (-1); captured >= 0)
    {
        const int c = captured & 0x7F;
        // A refused assignment moves no parameter, but the window closes either way. On success
        // the index is known to be valid, since assignController has checked it.
        if (assignController (c, learnParameterId, params))
            // The controller's position is where the user left it: the parameter follows at once.
            setFromController (params, params.getParameterIndex (learnParameterId), captured >> 8);
        endLearnWindow();
    }

    if (! valuesPending.exchange (false))
        return;
    for (int c = 0; c < kNumLearnableControllers; ++c)
    {
        // Taking the value resets the slot, so each one is applied once, and several changes
        // between two calls collapse into the latest.
        const int value = pendingValues[(size_t) c].exchange (-1);
        if (value < 0)
            continue;
        // The binding may have been removed since the scan; the value is then dropped.
        if (const int index = controllerTargets[(size_t) c].load(); index >= 0)
            setFromController (params, index, value);
    }
}

//==============================================================================
juce::String KwMidiLearnHandler::learnIdForComponent (const juce::Component* component) const
{
    if (component == nullptr)
        return {};
    if (const auto id = component->getComponentID(); isLearnable (id))
        return id;
    // Looks one level up only, not through the whole chain of parents.
    if (auto* parent = component->getParentComponent())
        if (const auto id = parent->getComponentID(); isLearnable (id))
            return id;
    return {};
}

juce::PopupMenu KwMidiLearnHandler::buildLearnMenu (const juce::String& id) const
{
    juce::PopupMenu menu;
    menu.addItem (learnItem, "Midi Learn");
    menu.addItem (unlearnItem, "Midi UnLearn");
    menu.addSeparator();
    const int c = findAssignedCc (id);
    // Disabled, so this line only informs and cannot be picked.
    menu.addItem (assignedItem, "Assigned CC: " + (c >= 0 ? juce::String (c) : juce::String ("---")), false);
    return menu;
}

void KwMidiLearnHandler::handleLearnMenuResult (const juce::String& id, int item)
{
    // A dismissed menu returns 0 and matches neither branch.
    if (item == learnItem)
        startLearning (id);
    else if (item == unlearnItem && findAssignedCc (id) >= 0)
        clearCcAssignment (id);
}

void KwMidiLearnHandler::showLearnMenu (const juce::MouseEvent& event)
{
    // The component that was actually clicked, which may be a child of the one this listener is
    // attached to.
    auto* clicked = event.originalComponent;
    const auto id = learnIdForComponent (clicked);
    if (id.isEmpty())
        return;

    juce::WeakReference<KwMidiLearnHandler> self (this);
    buildLearnMenu (id).showMenuAsync (juce::PopupMenu::Options()
                                           .withTargetComponent (clicked)
                                           .withMinimumWidth (78)
                                           .withStandardItemHeight (35)
                                           .withMaximumNumColumns (4),
                                       [self, id, control = juce::Component::SafePointer<juce::Component> (clicked)] (int result)
                                       {
                                           // A menu may close after its control (the editor) or its processor has gone.
                                           if (auto* handler = self.get(); handler != nullptr && control != nullptr)
                                               handler->handleLearnMenuResult (id, result);
                                       });
}
