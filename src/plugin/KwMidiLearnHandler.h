#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <atomic>

class KwValueTreeHandler;

// MIDI learn: which parameters may follow a MIDI controller, which controller each one
// follows, and the short window in which the next incoming controller is learned.
//
// Threads: the audio thread only calls scanControllers, which reads and writes atomics.
// Everything else runs on the message thread; handOverMidiLearn (called from the
// processor's message-thread poll) turns what the audio thread saw into assignments and
// parameter changes.
class KwMidiLearnHandler
{
public:
    static constexpr int kLearnWindowMs = 5000;
    // Controllers 120..127 are channel-mode messages (all notes off and friends), which
    // hosts send by themselves on stop; they are neither learned nor followed.
    static constexpr int kNumLearnableControllers = 120;

    enum MenuItem { learnItem = 1, unlearnItem = 2, assignedItem = 3 };

    KwMidiLearnHandler();
    virtual ~KwMidiLearnHandler();

    // The learn window's end.
    void learnWindowExpired();

    // Right-click on a control: the menu for the control's parameter (its component ID),
    // or its parent's when the control itself is not learnable; no menu otherwise.
    virtual void showLearnMenu (const juce::MouseEvent& event);

    // The learnable ID a click on this component refers to, or empty.
    juce::String learnIdForComponent (const juce::Component* component) const;
    juce::PopupMenu buildLearnMenu (const juce::String& id) const;
    void handleLearnMenuResult (const juce::String& id, int item);

    bool isLearnable (const juce::String& id) const { return isLearnableId (id); }
    const juce::StringArray& getLearnableIds() const noexcept { return learnableIds(); }
    // The same list without a handler: a control binding to one of these takes the ID as
    // its component ID, which is what a right-click looks up.
    static bool isLearnableId (const juce::String& id) { return learnableIds().contains (id); }

    // Opens (or restarts) the learn window for a learnable ID; false for any other ID.
    bool startLearning (const juce::String& id);
    bool isLearning() const noexcept { return learning; }
    const juce::String& getLearnParameterId() const noexcept { return learnParameterId; }

    // Removes the ID's controller (if any) and closes the learn window.
    void clearCcAssignment (const juce::String& id);
    void clearAllCcAssignments();
    // The controller number the ID follows, or -1.
    int findAssignedCc (const juce::String& id) const;
    // Binds a controller to a learnable ID; the ID leaves any controller it had, and the
    // controller leaves any ID it had. False for a bad controller or ID.
    bool assignController (int controller, const juce::String& id, const KwValueTreeHandler& params);

    // The assignments as a "midilearn" tree (children "cc" with `number` and `param`),
    // and back; entries naming a bad controller or an unlearnable ID are skipped.
    juce::ValueTree getLearnAssignmentsTree() const;
    void setLearnAssignmentsFromTree (const juce::ValueTree& tree, const KwValueTreeHandler& params);

    // Audio thread: notes the controller messages of a block. Allocation- and lock-free.
    void scanControllers (const juce::MidiBuffer& midi) noexcept;

    // Message thread: learns a captured controller and moves the parameters of the
    // controllers that arrived since the last call (the latest value of each).
    void handOverMidiLearn (KwValueTreeHandler& params);

private:
    static const juce::StringArray& learnableIds();
    void endLearnWindow();
    void rebuildControllerMap (const KwValueTreeHandler& params);
    static void setFromController (KwValueTreeHandler& params, int index, int value);

    // A timer of its own rather than a base: the processor already is a multi-timer.
    struct LearnTimer : juce::Timer
    {
        explicit LearnTimer (KwMidiLearnHandler& h) : handler (h) {}
        void timerCallback() override { handler.learnWindowExpired(); }
        KwMidiLearnHandler& handler;
    };

    LearnTimer learnTimer { *this };
    juce::String learnParameterId;
    bool learning = false;
    juce::StringArray ccAssignments;   // index = controller number

    // Audio-thread view of the assignments: host-parameter index per controller, or -1.
    std::array<std::atomic<int>, kNumLearnableControllers> controllerTargets {};
    // Latest value (0..127) of each followed controller not yet handed over, or -1.
    std::array<std::atomic<int>, kNumLearnableControllers> pendingValues {};
    std::atomic<bool> valuesPending { false };
    std::atomic<bool> learnArmed { false };
    // Controller number | value << 8 of the message caught in the learn window, or -1.
    std::atomic<int> capturedController { -1 };

    JUCE_DECLARE_WEAK_REFERENCEABLE (KwMidiLearnHandler)
    JUCE_DECLARE_NON_COPYABLE (KwMidiLearnHandler)
};
