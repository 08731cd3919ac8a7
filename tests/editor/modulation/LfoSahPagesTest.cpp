/*
 * Tests an LFO unit page and a Sah page built on a model rig, checking pixel layout, the curves
 * they draw and their link to the parameters. Wave checks read the drawn path back: a test sets a
 * control synchronously, has the display render, then turns a vertex's height into a level. One
 * test plays a separate LFO engine with the same settings and compares its samples with that
 * curve. Changes that arrive through clicks or timers need a timer round before they are checked.
 * The Sah trace is stepped by hand, one poll per tick, from values written into the model's
 * published data.
 */
#include "ModPanelTestKit.h"

#include "editor/modulation/KwMod_SahPanel.h"
#include "editor/modulation/LfoUnitPanel.h"
#include "modulation/KwMod_LfoEngine.h"

#include <cmath>

#include <vector>

namespace
{
using modkit::ModelRig;

// Collects the start of each sub-path and the end of each straight segment, in drawing order, so
// an index here is a position along the trace. Curve and close elements add nothing.
std::vector<juce::Point<float>> vertices (const juce::Path& path)
{
    std::vector<juce::Point<float>> v;
    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            v.emplace_back (it.x1, it.y1);
    return v;
}

// The page sits on unit index 2, so its parameters are the mod3_ ones. The rig is declared before
// the page because the page is built from the rig's model and must be destroyed first.
struct LfoPageTest : ::testing::Test
{
    LfoPageTest()
    {
        page.bindLfoUnitPanel (rig.state(), 2);
        page.setBounds (0, 0, 800, 250);
        // Binding and sizing can leave a delayed redraw pending; this wait lets it pass before a
        // test body starts.
        kwtest::afterTimerRound (40);
    }

    // The level 0..1 the trace shows at vertex i.
    float level (size_t i)
    {
        // Renders directly instead of waiting for the display timer, so the path reflects the
        // controls as they are now.
        page.getDisplay().renderLfoWaveDisplay();
        const auto v = vertices (page.getDisplay().getWavePath());
        const auto area = page.getDisplay().drawingArea;
        // An ASSERT cannot be used in a function that returns a value, so a wrong count is
        // recorded here and the next line guards the index, returning -1, which lies outside the
        // level range.
        EXPECT_EQ (v.size(), 128u);
        return i < v.size() ? 1.0f - (v[i].y - area.getY()) / area.getHeight() : -1.0f;
    }

    // Synchronous notification runs the slider's listeners before this returns, so a following
    // level() call sees the new value.
    void set (LfoUnitPanel::Knob k, double value) { page.getSlider (k).setValue (value, juce::sendNotificationSync); }

    ModelRig rig;
    LfoUnitPanel page { rig.model(), 2 };
};

TEST_F (LfoPageTest, LayoutAt800By250)
{
    using R = juce::Rectangle<int>;
    EXPECT_EQ (page.getDisplay().getBounds(), R (28, 25, 292, 130));
    EXPECT_EQ (page.getSelector().getBounds(), R (28, 164, 292, 74));
    // Left edges of four columns 110 pixels apart. A switch starts on the edge and the knob below
    // it 4 pixels further in, so the first knob is at x = 359.
    const int xs[] = { 355, 465, 575, 685 };
    const LfoUnitPanel::Knob knobs[] = { LfoUnitPanel::rate, LfoUnitPanel::offset, LfoUnitPanel::phase, LfoUnitPanel::jitter };
    const LfoUnitPanel::Switch switches[] = { LfoUnitPanel::sync, LfoUnitPanel::invert, LfoUnitPanel::square, LfoUnitPanel::saturate };
    for (int j = 0; j < 4; ++j)
    {
        EXPECT_EQ (page.getSwitch (switches[j]).getBounds(), R (xs[j], 17, 85, 44)) << j;
        EXPECT_EQ (page.getSlider (knobs[j]).getBounds(), R (xs[j] + 4, 83, 76, 98)) << j;
    }
    EXPECT_EQ (page.getSlider (LfoUnitPanel::width).getBounds(), R (428, 195, 233, 41));
    EXPECT_EQ (page.getWidthLabel().getBounds(), R (352, 205, 59, 21));
    EXPECT_EQ (page.getSlider (LfoUnitPanel::smooth).getBounds(), R (687, 193, 87, 44));
    EXPECT_EQ (page.getSelector().getButton (0).getBounds(), R (4, 3, 71, 35));
    // Buttons run in rows of four, 71 by 35 pixels each: index 7 is column 3 of the second row, at
    // x = 4 + 213 = 217 and y = 3 + 35 = 38.
    EXPECT_EQ (page.getSelector().getButton (7).getBounds(), R (4 + 3 * 71, 38, 71, 35));
    EXPECT_EQ (page.getSwitch (LfoUnitPanel::invert).getButtonText(), "Phi");

    // The drawn wave (entry 89) sits inside the display's drawing area.
    const auto image = kwtest::render (page);
    // Trimming 2 pixels from each side leaves a 288 by 126 picture, so the display's edge cannot
    // count as part of the wave.
    const auto wave = kwtest::boundsOf (image.getClippedImage (page.getDisplay().getBounds().reduced (2)), modkit::panel, 40);
    EXPECT_GT (wave.getWidth(), 250);
    EXPECT_GT (wave.getHeight(), 80);
    kwtest::keep (image, "lfo_page_800x250");
    kwtest::keep (kwtest::render (page, 2.0f), "lfo_page_800x250_200");
}

TEST_F (LfoPageTest, WaveShapedByWidthOffsetPhaseAndSwitches)
{
    // Zero width flattens the wave, leaving the offset alone to set the level: 0.5 + 2 * (offset -
    // 0.5), held within 0..1. An offset of 0.6 gives 0.7, while 0.9 would give 1.3 and stops at 1.
    set (LfoUnitPanel::width, 0.0);
    struct Case { double offset; float level; };
    for (const auto& c : { Case { 0.5, 0.5f }, Case { 0.75, 1.0f }, Case { 0.9, 1.0f }, Case { 0.25, 0.0f }, Case { 0.6, 0.7f } })
    {
        set (LfoUnitPanel::offset, c.offset);
        for (size_t i : { 0u, 40u, 127u })
            EXPECT_NEAR (level (i), c.level, 1.0e-4f) << c.offset << " " << i;
    }

    set (LfoUnitPanel::width, 1.0);
    set (LfoUnitPanel::offset, 0.5);
    page.getSelector().getButton (1).triggerClick();   // "Tri"
    kwtest::afterTimerRound (20);
    EXPECT_EQ (page.getSelector().getCurrentIndex(), 1);
    // The triangle starts at its bottom and peaks half a cycle later, so a quarter cycle in it
    // stands at 0.5. The falling side passes 0.5 too; comparing with vertex 1 proves this is the
    // rising one.
    set (LfoUnitPanel::phase, 0.25);
    EXPECT_NEAR (level (0), 0.5f, 0.01f);
    EXPECT_GT (level (1), level (0));

    // The bottom of the triangle first, inverted: 1, which "Sat" makes tanh (2).
    set (LfoUnitPanel::phase, 0.0);
    EXPECT_NEAR (level (0), 0.0f, 1.0e-4f);
    page.getSwitch (LfoUnitPanel::invert).setToggleState (true, juce::sendNotificationSync);
    EXPECT_NEAR (level (0), 1.0f, 1.0e-4f);
    page.getSwitch (LfoUnitPanel::saturate).setToggleState (true, juce::sendNotificationSync);
    EXPECT_NEAR (level (0), std::tanh (2.0f), 1.0e-3f);
    page.getSwitch (LfoUnitPanel::saturate).setToggleState (false, juce::sendNotificationSync);
    // Phi then Exp: (1 - v) squared.
    page.getSwitch (LfoUnitPanel::invert).setToggleState (true, juce::sendNotificationSync);
    // The order of the two steps shows in the result: with v = 0.5, inverting first gives 0.5
    // squared = 0.25, whereas squaring first would give 1 - 0.25 = 0.75.
    page.getSwitch (LfoUnitPanel::square).setToggleState (true, juce::sendNotificationSync);
    set (LfoUnitPanel::phase, 0.25);
    EXPECT_NEAR (level (0), 0.25f, 0.01f);

    // A display of no width keeps its last wave.
    const auto before = page.getDisplay().getWavePath();
    page.getDisplay().setSize (0, 130);
    page.getDisplay().renderLfoWaveDisplay();
    EXPECT_EQ (page.getDisplay().getWavePath().getBounds(), before.getBounds());
}

// What the page shows is what the LFO engine plays: the rate knob's text is the rate the
// engine's phase runs at, and the drawn wave is the engine's output at each phase, with
// the shaping switches on.
TEST_F (LfoPageTest, RateTextAndDrawnWaveAreTheEnginesOwn)
{
    // An engine with its own parameter block, not connected to the page's rig, so a setting must
    // be made on both sides before they are compared. The block is declared before the engine,
    // which is constructed from it.
    struct EngineRig
    {
        EngineRig()
        {
            params.buildLfoParamIds (0);
            set ("mod1_lfo_wid", 1.0f);
            engine.prepare ({ 48000.0, 480, 1 });
            buffer.setSize (1, 480);
        }
        // A failed ASSERT leaves only this helper; the calling test carries on with the parameter
        // unset.
        void set (const juce::String& id, float v) { ASSERT_TRUE (params.setLfoParam (id, v)) << id; }
        // The first sample of a fresh run, and the phase after n samples.
        float play (int n)
        {
            // Restarting makes runs independent of one another. The buffer holds 480 samples, so n
            // must not exceed that.
            engine.reset();
            juce::dsp::AudioBlock<float> block (buffer);
            engine.renderBlock (block.getSubBlock (0, (size_t) n), 0.0f, false, -1, false, n);
            return buffer.getSample (0, 0);
        }
        LfoParamBlock params;
        KwMod_LfoEngine<float> engine { params, 0 };
        juce::AudioBuffer<float> buffer;
    };

    for (double x : { 0.0, 0.25, 0.5, 0.75, 1.0 })
    {
        EngineRig lfo;
        lfo.set ("mod1_lfo_rate", (float) x);
        lfo.play (480);   // a new rate applies from the next block
        lfo.play (480);   // 10 ms: less than one cycle at the fastest rate
        // 480 samples at 48 kHz last 0.01 s, so the phase reached, divided by that time, is the
        // rate: a phase of 0.05 would mean 5 Hz. This relies on the run starting at phase 0 and
        // not wrapping.
        const double hz = lfo.params.getPublishedPhase() / 0.01;
        const auto text = page.getSlider (LfoUnitPanel::rate).getTextFromValue (x);
        ASSERT_TRUE (text.endsWith ("Hz")) << text;
        const double shown = text.dropLastCharacters (2).trim().getDoubleValue();
        // The tolerance is 0.3 percent of the rate, but at least 0.0006 Hz; that floor takes over
        // below 0.2 Hz, where the shown digits are coarser than the percentage.
        EXPECT_NEAR (shown, hz, juce::jmax (0.0006, 0.003 * hz)) << x << " " << text;
    }

    // Sine and triangle with every switch: the drawn trace at vertex i is the engine's
    // output at phase i / 127.
    EngineRig lfo;
    lfo.set ("mod1_lfo_rate", 0.0f);
    struct Shape { int wave; bool invert, square, saturate; };
    for (const auto& c : { Shape { 0, false, false, true }, Shape { 1, false, false, true }, Shape { 1, true, false, true },
                           Shape { 0, false, true, true }, Shape { 1, true, true, false } })
    {
        // triggerClick delivers the click through the message loop, so the timer round must come
        // before the wave is read.
        page.getSelector().getButton (c.wave).triggerClick();
        kwtest::afterTimerRound (20);
        page.getSwitch (LfoUnitPanel::invert).setToggleState (c.invert, juce::sendNotificationSync);
        page.getSwitch (LfoUnitPanel::square).setToggleState (c.square, juce::sendNotificationSync);
        page.getSwitch (LfoUnitPanel::saturate).setToggleState (c.saturate, juce::sendNotificationSync);
        lfo.set ("mod1_lfo_wave", (float) c.wave);
        lfo.set ("mod1_lfo_inv", c.invert ? 1.0f : 0.0f);
        lfo.set ("mod1_lfo_squ", c.square ? 1.0f : 0.0f);
        lfo.set ("mod1_lfo_sat", c.saturate ? 1.0f : 0.0f);
        for (size_t i : { 5u, 20u, 32u, 50u, 80u, 100u, 120u })
        {
            // 0.007874 is 1/127, the spacing of the 128 vertices. Vertex 32 becomes a phase of
            // about 0.252, and the first sample played from there is the value to compare.
            lfo.set ("mod1_lfo_ph", (float) i * 0.007874f);
            EXPECT_NEAR (level (i), lfo.play (1), 0.01f) << c.wave << c.invert << c.square << c.saturate << " at " << i;
        }
    }
}

TEST_F (LfoPageTest, BurstOfKnobChangesGivesOneRender)
{
    // Uses up any refresh still pending from the setup, which would otherwise be counted with the
    // burst.
    kwtest::afterTimerRound (60);
    const int before = page.getDisplay().getRefreshCount();
    for (int i = 0; i < 5; ++i)
        set (LfoUnitPanel::offset, 0.1 * i);
    // Nothing is drawn inside the slider callbacks; the five changes are folded into one delayed
    // refresh.
    EXPECT_EQ (page.getDisplay().getRefreshCount(), before);
    kwtest::afterTimerRound (80);
    EXPECT_EQ (page.getDisplay().getRefreshCount(), before + 1);
}

TEST_F (LfoPageTest, WaveButtonWritesTheParameterAndTheHostSwitchesTheButtons)
{
    auto& selector = page.getSelector();
    selector.getButton (5).setToggleState (true, juce::sendNotificationSync);   // as a click does
    EXPECT_EQ (rig.value ("mod3_lfo_wave"), 5.0f);
    EXPECT_EQ (rig.value ("mod1_lfo_wave"), 0.0f);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (selector.getButton (i).getToggleState(), i == 5) << i;
    // The click has only scheduled the redraw at this point; the parameter and the buttons were
    // already up to date.
    EXPECT_TRUE (page.isTimerRunning (LfoUnitPanel::displayTimer));

    rig.automate ("mod3_lfo_wave", 2.0f);
    kwtest::afterTimerRound (30);
    EXPECT_EQ (selector.getCurrentIndex(), 2);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (selector.getButton (i).getToggleState(), i == 2) << i;
    EXPECT_EQ (selector.getButton (2).getComponentID(), "mod3_lfo_wave");
}

//==============================================================================
TEST (SahPageTest, LayoutAt800By250AndLabelsStayWithNoise)
{
    ModelRig rig;
    KwMod_SahPanel page (rig.model(), 1);
    page.bindSahPanel (rig.state(), 1);
    page.setBounds (0, 0, 800, 250);
    using R = juce::Rectangle<int>;
    EXPECT_EQ (page.getDisplay().getBounds(), R (30, 37, 329, 176));
    EXPECT_EQ (page.getSectionLabel (0).getBounds(), R (405, 22, 357, 23));
    EXPECT_EQ (page.getSectionLabel (1).getBounds(), R (405, 162, 357, 23));
    // Each label is 14 high and starts 17 pixels above its control, leaving a 3-pixel gap: the
    // label at y = 53 belongs to the control at y = 70.
    const R labels[] = { { 405, 53, 156, 14 }, { 606, 53, 94, 14 }, { 405, 108, 156, 14 }, { 606, 108, 156, 14 },
                         { 405, 193, 140, 14 }, { 573, 193, 42, 14 }, { 643, 193, 119, 14 } };
    const char* texts[] = { "Waveform", "Phase", "Rate", "Sync", "Sampling Rate", "Sync", "Smooth" };
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ (page.getLabel (i).getBounds(), labels[i]) << i;
        EXPECT_EQ (page.getLabel (i).getText(), texts[i]);
        EXPECT_TRUE (page.getLabel (i).isVisible()) << i;   // "Noise" is the default
    }
    EXPECT_EQ (page.getSourceWaveBox().getBounds(), R (405, 70, 156, 25));
    EXPECT_EQ (page.getKnob (KwMod_SahPanel::sourcePhase).getBounds(), R (606, 70, 156, 25));
    EXPECT_EQ (page.getKnob (KwMod_SahPanel::sourceRate).getBounds(), R (405, 125, 156, 25));
    EXPECT_EQ (page.getSyncButton (0).getBounds(), R (606, 125, 156, 25));
    EXPECT_EQ (page.getKnob (KwMod_SahPanel::samplingRate).getBounds(), R (405, 210, 140, 25));
    EXPECT_EQ (page.getSyncButton (1).getBounds(), R (573, 210, 42, 25));
    EXPECT_EQ (page.getKnob (KwMod_SahPanel::smoothing).getBounds(), R (643, 210, 119, 25));
    // With the default source the phase knob is hidden although its label stays visible.
    EXPECT_FALSE (page.getKnob (KwMod_SahPanel::sourcePhase).isVisible());

    page.getSourceWaveBox().setSelectedId (1, juce::sendNotificationSync);
    kwtest::keep (kwtest::render (page), "sah_page_800x250");
    kwtest::keep (kwtest::render (page, 2.0f), "sah_page_800x250_200");
}

// A constant output of 0.5 is a line at half the area's height; the sweep of 130 points
// takes 65 ticks, then starts again at the left on an empty trace.
TEST (SahPageTest, ConstantOutputDrawsAMidHeightLineThatRestartsAfter65Ticks)
{
    ModelRig rig;
    KwMod_SahPanel page (rig.model(), 0);
    auto& display = page.getDisplay();
    display.setSize (329, 176);
    // Fills every published value of unit 0, so whichever entries a poll reads, the result is the
    // same.
    for (auto& v : rig.model().published().sahDisplayValue[0])
        v = 0.5;
    const auto area = display.getTraceArea();
    for (int tick = 0; tick < 65; ++tick)
        display.pollSahOutput();
    // Two points are added per tick, 130 in all, and the count ends at 129, the index of the last
    // one.
    EXPECT_EQ (display.getPointCount(), 129u);
    auto b = display.getTracePath().getBounds();
    EXPECT_NEAR (b.getY(), area.getCentreY(), 1.0e-3f);
    EXPECT_NEAR (b.getHeight(), 0.0f, 1.0e-3f);
    EXPECT_NEAR (b.getX(), area.getX(), 1.0e-3f);
    // Points are 1/128 of the width apart, so point 129 lies one step beyond the right edge.
    EXPECT_NEAR (b.getRight(), area.getX() + 129.0f / 128.0f * area.getWidth(), 1.0e-2f);

    display.pollSahOutput();
    b = display.getTracePath().getBounds();
    EXPECT_NEAR (b.getX(), area.getX(), 1.0e-3f);
    // One tick after the restart the trace holds points 0 and 1, a single step wide.
    EXPECT_NEAR (b.getWidth(), area.getWidth() / 128.0f, 1.0e-3f);

    // The line in the picture: entry 89 at half height, the display colour above it.
    const auto image = kwtest::render (display);
    const int y = juce::roundToInt (area.getCentreY());
    // The restarted trace is under 3 pixels long, so the sample is taken 1 pixel from its left
    // end.
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, juce::roundToInt (area.getX()) + 1, y), modkit::panel, 40));
    EXPECT_FALSE (kwtest::sameColour (kwtest::pixel (image, juce::roundToInt (area.getX()) + 1, y - 20), modkit::panel, 40));

    // A value outside 0..1 is drawn outside the area; a resize restarts the sweep.
    for (auto& v : rig.model().published().sahDisplayValue[0])
        v = 1.5;
    // Values are not clamped: 1 would lie on the top edge, so 1.5 must come out above it.
    display.pollSahOutput();
    EXPECT_LT (display.getTracePath().getBounds().getY(), area.getY());
    display.setSize (300, 100);
    display.pollSahOutput();
    EXPECT_NEAR (display.getTracePath().getBounds().getX(), display.getTraceArea().getX(), 1.0e-3f);
}
} // namespace
