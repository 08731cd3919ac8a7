/*
 * Stacks the top bar, the sequencer area and the bottom area, splitting the height anew on a
 * resize. The "bottompanel" property of the UI state tree, which the top bar writes, decides
 * whether the rack and the info bar take part. A Scale change arrives through setScaleMirror,
 * which keeps a clamped copy and starts a timer; when that fires, the sequencer area refreshes its
 * note names. pitchStepNoteName reads the copy.
 */
#include "KwMarlune2_MainPanel.h"
#include "editor/KwLayoutPart.h"
#include "plugin/PluginSettingState.h"

namespace
{
// A fraction of a length, truncated as every length of the layout is.
using kwlayout::part;
} // namespace

KwMarlune2_MainPanel::KwMarlune2_MainPanel (KwEditorModel& m)
    : model (m), rack (m), topBar (m.getUiState()), uiState (m.getUiState())
{
    addAndMakeVisible (rack);
    addAndMakeVisible (infoBar);
    addAndMakeVisible (topBar);
    topBar.attachPresetNameValue (model.getPresetNameValue());
    infoBar.applyMainColour (mainColour);
    infoBar.attachNoticeValue (model.getInfoMessageValue());

    sequencerArea = std::make_unique<KwMarl2_SeqModeMainPanel> (model, model.getSettings().colourMode);
    addAndMakeVisible (*sequencerArea);
}

KwMarlune2_MainPanel::~KwMarlune2_MainPanel()
{
    stopTimer (noteNameTimer);
}

void KwMarlune2_MainPanel::paint (juce::Graphics& g) { g.fillAll (palette->getColour (1)); }

bool KwMarlune2_MainPanel::isBottomAreaShown() const
{
    // A state without the property counts as shown, the same rule the top bar uses for its toggle.
    return ! uiState.hasProperty ("bottompanel") || (int) uiState.getProperty ("bottompanel") == 1;
}

void KwMarlune2_MainPanel::computeLayout()
{
    const int w = getWidth(), h = getHeight();
    const bool shown = isBottomAreaShown();
    // With the bottom shown and a height of 1000, top is 37, seq 642 of the other 963, the rack
    // 288 of the last 321 and the info bar 32, which leaves one pixel below it.
    const int top = juce::jmin (h, part (shown ? 0.0375f : 0.052875f, h));
    const int seq = juce::jmin (h - top, part (shown ? 0.667f : 0.983f, h - top));

    topBarArea = { 0, 1, w, juce::jmax (0, top - 1) };
    sequencerAreaBounds = { 0, top, w, seq };
    topBar.setBounds (topBarArea);
    if (sequencerArea != nullptr)
        sequencerArea->setBounds (sequencerAreaBounds);

    // The info bar goes with the rack: hidden, it is never left over the sequencer area.
    rack.setVisible (shown);
    infoBar.setVisible (shown);
    if (! shown)
        return;

    const int rest = h - top - seq;
    const int rackHeight = juce::jmin (rest, part (0.9f, rest));
    const int info = juce::jmax (0, rest - rackHeight - 1);
    rackArea = { 0, top + seq, w, rackHeight };
    rack.setBounds (rackArea);
    infoBar.setBounds (0, top + seq + rackHeight, w, info);
}

void KwMarlune2_MainPanel::timerCallback (int timerId)
{
    if (timerId != noteNameTimer)
        return;
    // The timer would go on repeating; stopping it here makes it a single shot.
    stopTimer (noteNameTimer);
    if (sequencerArea != nullptr)
        sequencerArea->refreshSequencerNoteNames();
}

void KwMarlune2_MainPanel::setScaleMirror (bool rootShift, int root, const std::array<int, 12>& map)
{
    // Kept in range here, so a name lookup never reads outside its table.
    mirrorRootShift = rootShift;
    mirrorRoot = juce::jlimit (0, 11, root);
    for (size_t i = 0; i < map.size(); ++i)
        mirrorMap[i] = juce::jlimit (-1, 11, map[i]);
    // Starting a running timer restarts its countdown, so a burst of changes ends in one refresh.
    startTimer (noteNameTimer, 100);
}

juce::String KwMarlune2_MainPanel::pitchStepNoteName (double step, const juce::Component* asking)
{
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B", "C" };
    const int s = (int) step;
    int n = s;
    if (auto* main = asking != nullptr ? asking->findParentComponentOfClass<KwMarlune2_MainPanel>() : nullptr)
    {
        const int r = main->mirrorRoot;
        const auto pitchClass = [] (int x) { return (size_t) (((x % 12) + 12) % 12); };
        // With root 2 and an unchanged map, step 4 gives 2 + 4 = 6, "F#", when the root shifts;
        // otherwise entry 4 - 2 + 12, wrapped to 2, gives 2 + 2 = 4, "E".
        const int d = main->mirrorRootShift ? main->mirrorMap[pitchClass (s)]
                                            : main->mirrorMap[pitchClass (juce::jmax (0, s - r + 12))];
        n = (r + d) % 12;
    }
    return n < 0 ? juce::String ("--") : juce::String (names[juce::jmin (n, 12)]);
}
