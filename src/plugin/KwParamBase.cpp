/*
 * Creates the host parameters from a table, gives access to them by table index and keeps the undo
 * history of the user's changes. createParameters fills the per-index arrays the other methods
 * rely on; until then a read gives 0 and a write is ignored. A write that changes a value comes
 * back through the parameter's listener to routeParameterChange, on the same thread. Undo steps
 * come either from a widget's gesture or from comparing all values before and after a larger
 * change; both end in the same action, which replays through setParameterByIndex.
 */
#include "KwParamBase.h"
#include "midifx/VeloCurveSampler.h"
#include "midifx/RackOrderText.h"
#include "sequencers/PitchRandomise.h"
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace
{
// Parameter values before and after one user change; the change has happened when the
// action is recorded, so its first perform does nothing.
class ParameterValuesAction final : public juce::UndoableAction
{
public:
    // Plain values rather than 0..1, the form in which setParameterByIndex takes them on undo and
    // redo.
    struct Entry { int index; float before, after; };

    ParameterValuesAction (KwValueTreeHandler& h, std::vector<Entry> e) : handler (h), entries (std::move (e)) {}

    bool perform() override
    {
        // The undo manager calls this as soon as the action is handed over. That call only clears
        // the flag; a redo after an undo then writes the new values.
        if (std::exchange (alreadyDone, false))
            return true;
        for (const auto& e : entries)
            handler.setParameterByIndex (e.index, e.after);
        return true;
    }

    bool undo() override
    {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            handler.setParameterByIndex (it->index, it->before);
        return true;
    }

    // Units count towards the undo manager's storage limit: a reset that changed 500 parameters
    // weighs 500, a single gesture 1.
    int getSizeInUnits() override { return juce::jmax (1, (int) entries.size()); }

private:
    KwValueTreeHandler& handler;
    std::vector<Entry> entries;
    bool alreadyDone = true;
};
} // namespace

KwValueTreeHandler::KwValueTreeHandler (juce::AudioProcessor& processor)
    : valueTreeState (processor, nullptr), owningProcessor (processor)
{
    // The framework's state copies every parameter's value into its own tree on a timer,
    // walking all of them twice a second even when nothing changes: with thousands of
    // parameters, most of what an idle instance costs. Nothing reads that tree (the state
    // document is written from the parameters; copyState flushes before it copies), so
    // the timer stops here, before it can first fire. The timer is a private base of the
    // framework's class: the C-style cast is the one conversion that reaches it.
    static_assert (std::is_base_of_v<juce::Timer, juce::AudioProcessorValueTreeState>);
    ((juce::Timer&) valueTreeState).stopTimer();

    owningProcessor.addListener (&gestureListener);
}

KwValueTreeHandler::~KwValueTreeHandler()
{
    // The listener is a member, so the processor must let go of it before it is destroyed.
    owningProcessor.removeListener (&gestureListener);
}

std::vector<float> KwValueTreeHandler::captureParameterValues() const
{
    std::vector<float> values (rawValuesByIndex.size());
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = getParameterValueByIndex ((int) i);
    return values;
}

void KwValueTreeHandler::recordUserChange (const juce::String& name, const std::vector<float>& before)
{
    std::vector<ParameterValuesAction::Entry> changed;
    // Both sides are copies of the same raw values, so an exact comparison is enough. Before {
    // 0.5, 2, 1 } and now { 0.5, 3, 1 } give one entry, { 1, 2, 3 }: index 1, from 2 to 3.
    for (size_t i = 0; i < before.size() && i < rawValuesByIndex.size(); ++i)
        if (const float now = getParameterValueByIndex ((int) i); now != before[i])
            changed.push_back ({ (int) i, before[i], now });
    if (changed.empty())
        return;

    undoManager.beginNewTransaction (name);
    undoManager.perform (new ParameterValuesAction (*this, std::move (changed)));
    // Closes the step, so that the next recorded action cannot join it.
    undoManager.beginNewTransaction();
}

void KwValueTreeHandler::GestureListener::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    // Gestures are the editor's, on the message thread.
    if (! juce::MessageManager::existsAndIsCurrentThread()
        || ! juce::isPositiveAndBelow (index, (int) owner.rawValuesByIndex.size()))
        return;
    // Sized at the first gesture, since the number of parameters is known only after
    // createParameters.
    if (owner.gestureStart.size() != owner.rawValuesByIndex.size())
        owner.gestureStart.assign (owner.rawValuesByIndex.size(), std::numeric_limits<float>::quiet_NaN());
    // A second begin before the end keeps the older start value, so the step reaches back to the
    // first begin.
    if (std::isnan (owner.gestureStart[(size_t) index]))
        owner.gestureStart[(size_t) index] = owner.getParameterValueByIndex (index);
}

void KwValueTreeHandler::GestureListener::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    if (! juce::MessageManager::existsAndIsCurrentThread()
        || ! juce::isPositiveAndBelow (index, (int) owner.gestureStart.size())
        || std::isnan (owner.gestureStart[(size_t) index]))
        return;

    // Taking the start value also closes the gesture: a second end without a new begin stops at
    // the NaN test above.
    const float before = std::exchange (owner.gestureStart[(size_t) index], std::numeric_limits<float>::quiet_NaN());
    const float after = owner.getParameterValueByIndex (index);
    // A move from 0.3 to 0.8 and back to 0.3 leaves no step. Nothing is recorded while an undo or
    // redo is itself running.
    if (before == after || owner.undoManager.isPerformingUndoRedo())
        return;

    owner.undoManager.beginNewTransaction (owner.getParameterIdByIndex (index));
    owner.undoManager.perform (new ParameterValuesAction (owner, { { index, before, after } }));
    owner.undoManager.beginNewTransaction();
}

juce::String KwValueTreeHandler::getParameterIdByIndex (int index) const
{
    return juce::isPositiveAndBelow (index, parameterIds.size()) ? parameterIds[index] : juce::String();
}

void KwValueTreeHandler::setParameterByIndex (int index, float plainValue)
{
    if (! juce::isPositiveAndBelow (index, (int) parametersByIndex.size()))
        return;

    auto* param = parametersByIndex[(size_t) index];
    if (param == nullptr)
        return;

    // Infinities take the default too. A finite value out of range is left to convertTo0to1, which
    // limits it first: in a range of 0..10, 12 becomes 10.
    if (! std::isfinite (plainValue))
        plainValue = parameterTable.getDefault (index);

    // No gesture is opened here, so values written by an undo, a redo or a reset do not reach
    // GestureListener and are not recorded a second time.
    param->setValueNotifyingHost (param->convertTo0to1 (plainValue));
}

float KwValueTreeHandler::getParameterValueByIndex (int index) const noexcept
{
    if (! juce::isPositiveAndBelow (index, (int) rawValuesByIndex.size()) || rawValuesByIndex[(size_t) index] == nullptr)
        return 0.0f;
    return rawValuesByIndex[(size_t) index]->load();
}

void KwValueTreeHandler::undoParameterChange()
{
    if (undoManager.canUndo())
        undoManager.undo();
}

void KwValueTreeHandler::redoParameterChange()
{
    if (undoManager.canRedo())
        undoManager.redo();
}

//==============================================================================
KwParamBase::KwParamBase (juce::AudioProcessor& processor)
    : KwValueTreeHandler (processor)
{
}

KwParamBase::~KwParamBase()
{
    // The state lives in the base class and outlives indexListeners, so it must drop these
    // pointers first.
    for (int i = 0; i < (int) indexListeners.size() && i < parameterIds.size(); ++i)
        valueTreeState.removeParameterListener (parameterIds[i], indexListeners[(size_t) i].get());
}

void KwParamBase::routeParameterChange (int index, float plainValue)
{
    // A class whose parameterChanged routes back by index must override this method as well, or
    // the two would call each other without end.
    parameterChanged (getParameterIdByIndex (index), plainValue);
}

// Left to the derived class's constructor to call: during this class's own constructor the virtual
// routeParameterChange would not yet reach the derived version.
void KwParamBase::createParameters()
{
    const int count = parameterTable.size();
    parameterIds.clearQuick();
    parameterIds.ensureStorageAllocated (count);
    // Null slots let code called by the pushes below ask for an index not yet created: it reads as
    // 0 and ignores writes.
    parametersByIndex.assign ((size_t) count, nullptr);
    rawValuesByIndex.assign ((size_t) count, nullptr);
    isMidiFxParameter.assign ((size_t) count, false);
    indexListeners.clear();
    indexListeners.reserve ((size_t) count);

    const auto& nonAutomatable = parameterTable.getNonAutomatableIndices();

    for (int i = 0; i < count; ++i)
    {
        const auto& id = parameterTable.getId (i);
        const auto& name = parameterTable.getName (i);
        const float def = parameterTable.getDefault (i);

        auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                              .withLabel (name)
                              .withMeta (false)
                              .withAutomatable (! nonAutomatable.contains (i));

        // Version hint 1: the wrappers require a non-zero hint.
        auto* param = valueTreeState.createAndAddParameter (
            std::make_unique<juce::AudioProcessorValueTreeState::Parameter> (
                juce::ParameterID { id, 1 }, name, parameterTable.getRange (i), def, attributes));
        jassert (param != nullptr);   // a duplicate ID would leave a hole

        indexListeners.push_back (std::make_unique<IndexListener> (*this, i));
        valueTreeState.addParameterListener (id, indexListeners.back().get());
        parameterIds.add (id);
        parametersByIndex[(size_t) i] = param;
        // The framework's atomic stays put as long as the parameter lives, so later reads need no
        // lookup by ID and no lock.
        rawValuesByIndex[(size_t) i] = valueTreeState.getRawParameterValue (id);
        isMidiFxParameter[(size_t) i] = id.startsWith ("fx_");

        // The listener hears of changes only, not of the value a parameter is created with, so the
        // default is pushed by hand. Slot i is complete by now, and its ID and value can already
        // be looked up.
        routeParameterChange (i, def);
    }

    // Comes after the loop because the framework expects its parameters to be created before its
    // state tree is valid.
    valueTreeState.state = juce::ValueTree (juce::Identifier (stateTag));
    buildDefaultUiTrees();

    // Building the state is not a user action.
    undoManager.clearUndoHistory();
}

void KwParamBase::buildDefaultUiTrees()
{
    auto renew = [] (juce::ValueTree& handle, const char* type)
    {
        // Assigning a new tree sends listeners a redirect, not a removal per child, so the old
        // children are taken out first.
        if (handle.isValid())
            handle.removeAllChildren (nullptr);
        handle = juce::ValueTree (type);   // assigning keeps the handle's listeners
    };

    // These writes pass no undo manager, so the defaults do not enter the history.
    renew (veloCurveTree, "velocurve");
    VeloCurveSampler::writeDefaultCurve (veloCurveTree);

    renew (scaleTree, "scale");
    scaleTree.setProperty ("scale_map", juce::String(), nullptr);

    renew (midiFxTree, "midifx");
    midiFxTree.setProperty ("midifx_order", RackOrderText::kDefaultOrder, nullptr);
    midiFxTree.setProperty ("viewposfactorx", 0.0, nullptr);
    midiFxTree.setProperty ("midifx_lock", 0, nullptr);
    midiFxTree.setProperty ("midifx_scalelabel", "Scale", nullptr);

    renew (uiStateTree, "uistate");
    uiStateTree.setProperty ("modsnapwndw", 0, nullptr);
    uiStateTree.setProperty ("bottompanel", 1, nullptr);
    for (int k = 1; k <= 4; ++k)
        uiStateTree.setProperty ("macrobutton_mode" + juce::String (k), 0, nullptr);
}

bool KwParamBase::isMidiFxLocked() const
{
    // Absent or not numeric counts as unlocked.
    return midiFxTree.getProperty ("midifx_lock", 0).toString().getIntValue() > 0;
}

void KwParamBase::resetAllParameters()
{
    const juce::ScopedLock sl (handlerLock);

    // The whole reset is one undo step.
    const auto before = captureParameterValues();

    // Read once before the loop, so the whole reset follows one answer even if a listener touches
    // the tree meanwhile.
    const bool rackLocked = isMidiFxLocked();
    // The channel is skipped by position, so moving it in the table means changing
    // kMidiChannelIndex too. Debug builds stop here if they disagree.
    jassert (parameterTable.getId (kMidiChannelIndex) == "seq_midich");

    for (int i = 0; i < (int) parametersByIndex.size(); ++i)
    {
        if (i == kMidiChannelIndex)
            continue;
        if (rackLocked && isMidiFxParameterIndex (i))
            continue;
        setParameterByIndex (i, parameterTable.getDefault (i));
    }

    // The undo step below holds parameter values only; the snapshot records cleared here are not
    // part of it.
    resetSnapshotData();
    recordUserChange ("Reset", before);
}

void KwParamBase::setParameterById (const juce::String& id, float plainValue)
{
    // An unknown ID gives index -1, which setParameterByIndex ignores.
    setParameterByIndex (getParameterIndex (id), plainValue);
}

void KwParamBase::randomiseSequencerPitch (int sequencerType, int mode)
{
    const auto before = captureParameterValues();
    // Values are set one by one without a gesture, so the comparison below gathers them into a
    // single undo step, or into none if every value came out unchanged.
    PitchRandomise::forEachValue (sequencerType, mode, random,
                                  [this] (const juce::String& id, float value) { setParameterById (id, value); });
    recordUserChange ("Randomise pitch", before);
}
