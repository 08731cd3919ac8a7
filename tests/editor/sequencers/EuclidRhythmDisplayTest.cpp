/*
 * Tests the ring display on its own, without the page: the function that turns knob values into a
 * pattern, the dot geometry, the drawn pixels and the handover of patterns from the engine's side.
 * Patterns reach the display either directly through setTrackPattern or through a parameter block,
 * where a published set waits behind a flag until the showing display takes it. The pixel tests
 * use a 400 x 400 panel so that expected positions come out as round numbers.
 */
#include "editor/sequencers/EuclidSeq_RhythmDispPanel.h"

#include "lookandfeel/KwColourShades.h"
#include "support/gui/ComponentRender.h"
#include "support/gui/Desktop.h"
#include "support/gui/EditorRig.h"
#include "support/ProcessorTestRig.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

namespace
{
std::vector<int> ringBits (const char* text)
{
    std::vector<int> v;
    for (auto* c = text; *c != 0; ++c)
        v.push_back (*c == '1' ? 1 : 0);
    return v;
}

std::vector<int> shown (double steps, double pulse, double rotate)
{
    return euclidDisplayPattern (steps, pulse, rotate).toVector();
}

// Gives all four tracks the same pattern, so any difference seen between them comes from the
// rotations. Unlike the knob values, steps and pulses are real counts here: 8 and 3 give 10010010.
EuclidPatternSet uniformSet (int steps, int pulses)
{
    EuclidPatternSet set;
    set.fill (makeEuclidPattern (steps, pulses));
    return set;
}
} // namespace

// Knob values are zero-based counts: 7 means eight steps.
TEST (EuclidDisplayPattern, FollowsTheEngineRuleFromKnobValues)
{
    // For the default third track, 11, 2 and 6 mean twelve steps, three pulses and a rotation of
    // six: pulses at 0, 4 and 8 move to 6, 10 and 14, and 14 wraps to 2.
    struct Case { double steps, pulse, rotate; const char* expected; };
    const Case cases[] = {
        { 7, 2, 0, "10010010" },
        { 7, 2, 1, "01001001" },
        { 7, 3, 0, "10101010" },
        { 7, 6, 0, "11111110" },
        { 7, 0, 0, "10000000" },
        { 7, 12, 0, "11111111" },     // pulses above the steps are clamped
        { 7, 2, 9, "01001001" },      // rotation wraps at the length
        { 7, -1, 0, "10000000" },     // a negative pulse count gives one pulse
        { 0, 0, 0, "1" },
        // Steps outside the knob's range are clamped before anything divides by them.
        { -4, 3, 5, "1" },
        { 40, 15, 0, "1111111111111111" },
        // The default tracks.
        { 15, 3, 0, "1000100010001000" },
        { 7, 1, 2, "00100010" },
        { 11, 2, 6, "001000100010" },
        { 7, 5, 0, "11101110" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (shown (c.steps, c.pulse, c.rotate), ringBits (c.expected))
            << "steps " << c.steps << " pulse " << c.pulse << " rotate " << c.rotate;
}

TEST (EuclidRhythmDisplay, StartsWithSixteenPulsesOnEveryEnabledTrack)
{
    // Block and position are declared before the display, which refers to them and has to be
    // destroyed first. Nothing has been published yet, so the display shows its own starting
    // pattern.
    EuclidParamBlock block;
    juce::Value position;
    EuclidSeq_RhythmDispPanel display (&block, position);
    for (int t = 0; t < 4; ++t)
    {
        EXPECT_EQ (display.getTrackPattern (t), std::vector<int> (16, 1));
        EXPECT_TRUE (display.isTrackEnabled (t));
    }
}

TEST (EuclidRhythmDisplay, RingAndDotGeometry)
{
    kwtest::DefaultLook look;
    EuclidParamBlock block;
    juce::Value position;
    EuclidSeq_RhythmDispPanel display (&block, position);
    display.refreshPaletteColours();
    display.setBounds (0, 0, 400, 400);
    display.setTrackPattern (0, makeEuclidPattern (8, 3));   // 1 0 0 1 0 0 1 0

    EXPECT_FLOAT_EQ (EuclidSeq_RhythmDispPanel::dotDiameter (400.0f), 2.0f * 8.4f);
    // In proportion to the 16.8 at size 400 this would be 0.84, so the dots stop shrinking at a
    // diameter of 2.
    EXPECT_FLOAT_EQ (EuclidSeq_RhythmDispPanel::dotDiameter (20.0f), 2.0f);
    EXPECT_FLOAT_EQ (EuclidSeq_RhythmDispPanel::dotRadius (400.0f, 0), 200.0f - 20.0f);
    // Each track's square is 80 smaller than the one outside it, and its dots are inset by 5 % of
    // that square. Track index 2 has 400 - 160 = 240, so its radius is 200 - 80 - 12 = 108.
    EXPECT_FLOAT_EQ (EuclidSeq_RhythmDispPanel::dotRadius (400.0f, 2), 200.0f - 80.0f - 0.05f * 240.0f);

    // Step 0 at 12 o'clock, step 2 of eight at 3 o'clock.
    const auto top = display.dotCentre (0, 0, 8), right = display.dotCentre (0, 2, 8);
    EXPECT_NEAR (top.x, 200.0f, 1.0e-3f);
    EXPECT_NEAR (top.y, 20.0f, 1.0e-3f);
    EXPECT_NEAR (right.x, 380.0f, 1.0e-3f);
    EXPECT_NEAR (right.y, 200.0f, 1.0e-3f);

    const auto image = kwtest::render (display);
    const auto bg = display.panelColour, t0 = display.trackColour (0);
    // A pulse is a hollow dot: background inside, the track colour on its edge.
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 200, 20), bg, 2));
    // The 21 pixel box is centred on the dot at (200, 20), and the tolerance of 40 takes in edge
    // pixels softened by antialiasing.
    EXPECT_GT (kwtest::countPixels (image, { 190, 10, 21, 21 }, t0, 40), 10);
    // A rest is a small filled dot in the darker track colour.
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 380, 200), kwshade::darken (t0, 0.6666667f), 8));
    // Track 2's dots sit on their own smaller circle (16 pulses by default).
    const auto inner = display.dotCentre (1, 0, 16);
    // Index 1 has a square of 320 starting at 40, so its top dot lies at 40 + 16 = 56.
    EXPECT_NEAR (inner.y, 40.0f + 0.05f * 320.0f, 1.0e-3f);
    EXPECT_GT (kwtest::countPixels (image, juce::Rectangle<int> (21, 21).withCentre (inner.toInt()), display.trackColour (1), 40), 10);
    kwtest::keep (image, "euclid_display");
}

TEST (EuclidRhythmDisplay, DisabledTrackIsNotDrawnAndOthersKeepTheirSize)
{
    kwtest::DefaultLook look;
    EuclidParamBlock block;
    juce::Value position;
    EuclidSeq_RhythmDispPanel display (&block, position);
    display.refreshPaletteColours();
    display.setBounds (0, 0, 400, 400);
    const auto before = kwtest::render (display);

    display.setTrackEnabled (1, false);
    const auto after = kwtest::render (display);
    // 16 is the length of the starting pattern, which is what these tracks still show.
    const auto c1 = display.dotCentre (1, 0, 16).toInt();
    const auto c0 = display.dotCentre (0, 0, 16).toInt();
    EXPECT_EQ (kwtest::countPixels (after, juce::Rectangle<int> (21, 21).withCentre (c1), display.trackColour (1), 40), 0);
    // Track 1's ring keeps its dots where they were.
    const juce::Rectangle<int> box = juce::Rectangle<int> (21, 21).withCentre (c0);
    EXPECT_EQ (kwtest::countPixels (after, box, display.trackColour (0), 40), kwtest::countPixels (before, box, display.trackColour (0), 40));
    // Guards the comparison above, which would also hold if the dot were drawn in neither image.
    EXPECT_GT (kwtest::countPixels (after, box, display.trackColour (0), 40), 10);
}

TEST (EuclidRhythmDisplay, RendersAgainOnResizeAndColourChange)
{
    EuclidParamBlock block;
    juce::Value position;
    EuclidSeq_RhythmDispPanel display (&block, position);
    display.setBounds (0, 0, 100, 100);
    const int r0 = display.getRenderCount();
    display.setBounds (0, 0, 200, 200);
    EXPECT_GT (display.getRenderCount(), r0);
    const int r1 = display.getRenderCount();
    // Changing the slot alone is not enough; the colours are looked up again in
    // refreshPaletteColours(), and that has to draw the image anew.
    display.colourSlot = 1;
    display.refreshPaletteColours();
    EXPECT_GT (display.getRenderCount(), r1);
    // The corner lies outside every ring, so it shows the plain panel colour.
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (kwtest::render (display), 1, 1), display.panelColour));
}

TEST (EuclidRhythmDisplayDesktop, TakesPublishedPatternsOnlyWhileShowing)
{
    KW_REQUIRE_DESKTOP();
    ProcessorRig rig;
    EuclidParamBlock block;
    juce::Value position;
    EuclidSeq_RhythmDispPanel display (&block, position);
    display.setBounds (0, 0, 300, 300);
    // This object hides the helper function shown() for the rest of the test.
    kwtest::DisplayInEditor shown (rig.proc(), display);
    display.setVisible (false);
    constexpr int frames = EuclidSeq_RhythmDispPanel::handOverFrames;

    // The second argument is one rotation per track. Only the first is turned, so track 0 must
    // read 01001001 while track 1 keeps 10010010.
    block.publishEuclidPatterns (uniformSet (8, 3), { 1, 0, 0, 0 });
    // Hidden: the set waits.
    shown.frames (3 * frames);
    EXPECT_TRUE (block.hasNewPatterns());
    EXPECT_EQ (display.getTrackPattern (0), std::vector<int> (16, 1));

    // Shown: its next counted frame takes it and clears the flag.
    display.setVisible (true);
    shown.frames (frames);
    EXPECT_FALSE (block.hasNewPatterns());
    EXPECT_EQ (display.getTrackPattern (0), ringBits ("01001001"));
    EXPECT_EQ (display.getTrackPattern (1), ringBits ("10010010"));

    // A later publication arrives through the window's own frames alone.
    block.publishEuclidPatterns (uniformSet (4, 4), { 0, 0, 0, 0 });
    // No frames are stepped by hand here; waiting on the pattern proves that the window's own
    // refresh drives the handover.
    EXPECT_TRUE (kwtest::waitUntil ([&] { return display.getTrackPattern (3) == ringBits ("1111"); }));
    EXPECT_FALSE (block.hasNewPatterns());
}
