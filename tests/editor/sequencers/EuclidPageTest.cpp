/*
 * Checks the Euclid page as a whole: how parameter changes, power clicks and the random button
 * reach its four track panels and the ring display, and where everything sits. The page shares the
 * model's parameter block and step value, so display and engine work from the same data. Steps and
 * pulse parameters hold the count minus one, so 7 means eight steps, and track numbers in
 * parameter names are one above the page's index. The last test plays the engine and compares its
 * published ring with the knob texts.
 */
#include "editor/modulation/ModPanelTestKit.h"

#include "editor/sequencers/KwMarl2_EuclidPanel.h"

#include <algorithm>

namespace
{
using modkit::press;
using modkit::ModelRig;

// Turns a readable ring such as "0100" into the vector form getTrackPattern returns; any character
// other than '1' counts as a rest.
std::vector<int> bits (const char* text)
{
    std::vector<int> v;
    for (auto* c = text; *c != 0; ++c)
        v.push_back (*c == '1' ? 1 : 0);
    return v;
}

struct EuclidPageTest : ::testing::Test
{
    EuclidPageTest()
    {
        page.refreshPaletteColours();
        page.setBounds (0, 0, 900, 300);
        page.attachEuclidPageParameters (m.state());
    }

    // Declared before the page, which is built from the model's block and value and must be
    // destroyed before them.
    ModelRig m;
    KwMarl2_EuclidPanel page { m.model().getEuclidBlock(), m.model().published().sequencerStepValue };
};
} // namespace

TEST_F (EuclidPageTest, DisplayShowsTheDefaultTracksPatterns)
{
    auto& d = page.getDisplay();
    EXPECT_EQ (d.getTrackPattern (0), bits ("1000100010001000"));
    EXPECT_EQ (d.getTrackPattern (1), bits ("00100010"));
    EXPECT_EQ (d.getTrackPattern (2), bits ("001000100010"));
    EXPECT_EQ (d.getTrackPattern (3), bits ("11101110"));
}

TEST_F (EuclidPageTest, KnobChangesAndPowerReachTheDisplay)
{
    // Eight steps with three pulses give 10010010; rotating by one moves each pulse a step later,
    // which gives 01001001.
    m.automate ("euclid_trk2_steps", 7.0f);
    m.automate ("euclid_trk2_pulse", 2.0f);
    m.automate ("euclid_trk2_rot", 1.0f);
    EXPECT_EQ (page.getDisplay().getTrackPattern (1), bits ("01001001"));

    m.automate ("euclid_trk3_onoff", 0.0f);
    EXPECT_FALSE (page.getDisplay().isTrackEnabled (2));
    page.getTrack (2).getPowerButton().triggerClick();
    // triggerClick posts the click as a message, so the message loop has to run before the result
    // can be read.
    kwtest::afterTimerRound (30);
    EXPECT_TRUE (page.getDisplay().isTrackEnabled (2));
    EXPECT_EQ (m.value ("euclid_trk3_onoff"), 1.0f);
}

TEST_F (EuclidPageTest, RelativeModeShowsPShiftInsteadOfPitch)
{
    auto& t2 = page.getTrack (1);
    using K = EuclidSeq_TrkCtrlPanel;
    EXPECT_TRUE (t2.getKnob (K::pitch).isVisible());
    EXPECT_FALSE (t2.getKnob (K::pitchShift).isVisible());
    // Both knobs share one place, so exactly one of them may be visible at a time.
    EXPECT_EQ (t2.getKnob (K::pitch).getBounds(), t2.getKnob (K::pitchShift).getBounds());
    m.automate ("euclid_trk2_prelmode", 1.0f);
    EXPECT_FALSE (t2.getKnob (K::pitch).isVisible());
    EXPECT_TRUE (t2.getKnob (K::pitchShift).isVisible());

    // Track 1 has neither the switch nor the shift knob.
    auto& t1 = page.getTrack (0);
    // A null parent means the control was never added to the panel, which is stronger than being
    // hidden.
    EXPECT_EQ (t1.getRelativeButton().getParentComponent(), nullptr);
    EXPECT_EQ (t1.getKnob (K::pitchShift).getParentComponent(), nullptr);
    // Its label and menu sit where the other tracks have theirs.
    EXPECT_EQ (t1.getModRangeLabel().getBounds(), t2.getModRangeLabel().getBounds());
    EXPECT_EQ (t1.getModRangeMenu().getBounds(), t2.getModRangeMenu().getBounds());
}

TEST_F (EuclidPageTest, EveryKnobHasItsOwnPlace)
{
    using K = EuclidSeq_TrkCtrlPanel;
    auto& t = page.getTrack (3);
    // The pitch shift knob is left out because it lies on top of the pitch knob by design and
    // would fail the overlap check.
    const K::Knob shown[] = { K::steps, K::pulse, K::rotate, K::pitch, K::velo, K::gate, K::acc };
    for (size_t i = 0; i < std::size (shown); ++i)
    {
        const auto r = t.getKnob (shown[i]).getBounds();
        EXPECT_FALSE (r.isEmpty()) << i;
        EXPECT_LE (r.getRight(), t.getWidth()) << i;
        // Comparing only with earlier knobs covers each pair once and never a knob with itself.
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE (r.intersects (t.getKnob (shown[j]).getBounds())) << i << " " << j;
        EXPECT_FALSE (r.intersects (t.getModRangeMenu().getBounds())) << i;
    }
}

TEST_F (EuclidPageTest, PageAndTrackLayout)
{
    // 900 x 300: the display is 303 wide at the right, the tracks share the rest.
    EXPECT_EQ (page.getDisplay().getBounds(), juce::Rectangle<int> (598, 1, 301, 298));
    // The display's area starts at 900 - 303 = 597, and its own bounds are inset by one pixel. The
    // tracks end at 592, five pixels before it, and are each a quarter of the 300 high.
    EXPECT_EQ (page.getTrack (0).getBounds(), juce::Rectangle<int> (0, 0, 592, 75));
    EXPECT_EQ (page.getTrack (3).getBounds(), juce::Rectangle<int> (0, 225, 592, 75));
    // H 75: p 20, g 8; power (8, 8, 20, 20), "R" bottom 8 px above the panel's bottom.
    auto& t = page.getTrack (1);
    EXPECT_EQ (t.getPowerButton().getBounds(), juce::Rectangle<int> (8, 8, 20, 20));
    EXPECT_EQ (t.getRandomButton().getBounds(), juce::Rectangle<int> (8, 47, 20, 20));

    // A page narrower than 1.01 x its height is all display.
    page.setBounds (0, 0, 200, 300);
    EXPECT_EQ (page.getDisplay().getBounds(), juce::Rectangle<int> (1, 1, 198, 298));
    EXPECT_EQ (page.getTrack (0).getWidth(), 0);
}

TEST_F (EuclidPageTest, RandomiseChangesTheRhythmAndInitialiseRestoresDefaults)
{
    m.automate ("euclid_trk1_steps_modsrc1", 3.0f);
    auto& t = page.getTrack (0);
    bool changed = false;
    // A draw may happen to give the default 15 and 3 again, so up to five presses are allowed
    // before the test calls the rhythm unchanged.
    for (int i = 0; i < 5 && ! changed; ++i)
    {
        press (t.getRandomButton());
        changed = m.value ("euclid_trk1_steps") != 15.0f || m.value ("euclid_trk1_pulse") != 3.0f;
    }
    EXPECT_TRUE (changed);
    // The random button leaves the pitch at its default.
    EXPECT_EQ (m.value ("euclid_trk1_pitch"), 60.0f);
    EXPECT_EQ (page.getDisplay().getTrackPattern (0).size(), (size_t) m.value ("euclid_trk1_steps") + 1);

    // A right click initialises. It also has to clear the modulation source set at the start, not
    // only the values.
    press (t.getRandomButton(), juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (m.value ("euclid_trk1_steps"), 15.0f);
    EXPECT_EQ (m.value ("euclid_trk1_pulse"), 3.0f);
    EXPECT_EQ (m.value ("euclid_trk1_steps_modsrc1"), 0.0f);
    EXPECT_EQ (page.getDisplay().getTrackPattern (0), bits ("1000100010001000"));
}

TEST (EuclidNoteNames, FollowTheHostsOctaveNumbering)
{
    kwtest::DefaultLook look;
    kwhostinfo::overrideHostKind (kwhostinfo::HostKind::flStudio);
    EuclidSeq_TrkCtrlPanel fl (0);
    // Cleared before the names are read: the panel must keep the numbering of the host it was
    // constructed under. FL Studio counts octaves from 0, so note 60 is 60 / 12 = 5.
    kwhostinfo::clearHostKindOverride();
    EXPECT_EQ (fl.noteName (0), "C0");
    EXPECT_EQ (fl.noteName (60), "C5");
    EXPECT_EQ (fl.noteName (127), "G10");

    kwhostinfo::overrideHostKind (kwhostinfo::HostKind::cubase);
    // Cubase numbering lies two octaves lower: 60 / 12 - 2 = 3. For negative octaves the sign goes
    // in front of the name, so 23 reads "-B1".
    EuclidSeq_TrkCtrlPanel plain (0);
    kwhostinfo::clearHostKindOverride();
    EXPECT_EQ (plain.noteName (0), "-C2");
    EXPECT_EQ (plain.noteName (23), "-B1");
    EXPECT_EQ (plain.noteName (24), "C0");
    EXPECT_EQ (plain.noteName (60), "C3");
    // The Pitch knob reads as its note.
    EXPECT_EQ (plain.getKnob (EuclidSeq_TrkCtrlPanel::pitch).getMainKnob().getTextFromValue (60.0), "C3");
}

// Steps and Pulse read as the ring the engine plays: a fresh instance before its engine has
// run, and after host changes, including more pulses than steps (every step a pulse). The
// engine's published ring is the reference.
TEST (EuclidKnobTexts, StepsAndPulseReadTheRingThatPlays)
{
    // steps and pulse are parameter values, one below the count; a negative value leaves the track
    // at its defaults.
    struct Case { const char* what; int track; float steps, pulse; const char* stepsText; const char* pulseText; };
    const Case cases[] = {
        { "fresh track 1", 0, -1.0f, -1.0f, "16", "4" },
        { "fresh track 2", 1, -1.0f, -1.0f, "8", "2" },
        { "fresh track 4", 3, -1.0f, -1.0f, "8", "6" },
        { "one step", 0, 0.0f, 0.0f, "1", "1" },
        { "8 / 3", 0, 7.0f, 2.0f, "8", "3" },
        { "more pulses than steps", 0, 3.0f, 10.0f, "4", "4" },
        { "full ring", 2, 15.0f, 15.0f, "16", "16" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case needs its own rig, because "fresh" means that its engine has not run yet.
        ModelRig m;
        KwMarl2_EuclidPanel page { m.model().getEuclidBlock(), m.model().published().sequencerStepValue };
        page.refreshPaletteColours();
        page.setBounds (0, 0, 900, 300);
        page.attachEuclidPageParameters (m.state());

        const auto id = "euclid_trk" + juce::String (c.track + 1);
        if (c.steps >= 0.0f)
        {
            // Pulse is set before steps, so its text has to follow the later change of length:
            // value 10 asks for eleven pulses, and four steps cut that to "4".
            m.automate (id + "_pulse", c.pulse);
            m.automate (id + "_steps", c.steps);
        }
        auto text = [&] (EuclidSeq_TrkCtrlPanel::Knob k)
        {
            auto& knob = page.getTrack (c.track).getKnob (k).getMainKnob();
            return knob.getTextFromValue (knob.getValue());
        };
        // Both texts are taken before the engine is prepared, so they cannot depend on anything it
        // publishes.
        const auto stepsText = text (EuclidSeq_TrkCtrlPanel::steps), pulseText = text (EuclidSeq_TrkCtrlPanel::pulse);
        EXPECT_EQ (stepsText, juce::String (c.stepsText));
        EXPECT_EQ (pulseText, juce::String (c.pulseText));

        // What the engine then plays.
        m.rig.proc().prepareToPlay (48000.0, 512);
        m.rig.set ("seq_mode", 5.0f);
        m.rig.head.play (0.0);
        m.rig.runBlocks (2, 512);
        EuclidPatternSet played;
        // An ASSERT, since without a published set the comparison below would read a ring the
        // engine never made.
        ASSERT_TRUE (m.model().getEuclidBlock()->takePublishedPatterns (played));
        const auto& ring = played[(size_t) c.track];
        // Counts only up to ring.length; entries beyond it are not part of the ring.
        const auto pulses = std::count (ring.steps.begin(), ring.steps.begin() + ring.length, (std::uint8_t) 1);
        EXPECT_EQ (stepsText, juce::String (ring.length));
        EXPECT_EQ (pulseText, juce::String ((int) pulses));
    }
}
