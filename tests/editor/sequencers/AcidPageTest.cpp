#include "SeqPageTestKit.h"

#include "editor/SequencerAreaTestKit.h"
#include "editor/sequencers/KwMarl2_AcidPanel.h"

namespace
{
using seqkit::ModelRig;
using seqkit::mouseAt;
using R = juce::Rectangle<int>;

struct AcidPageTest : ::testing::Test
{
    AcidPageTest()
    {
        page.refreshPaletteColours();
        page.setBounds (0, 0, 733, 416);
        page.attachAcidPageParameters (rig.state());
        page.setRandomSeed (7);
    }
    float value (const juce::String& id) { return rig.value (id); }

    ModelRig rig;
    juce::Value position { juce::var (-1) };
    KwMarl2_AcidPanel page { position };
};

TEST_F (AcidPageTest, LayoutAt733By416)
{
    // Columns 43 wide, 1 px apart, centred in the 700 px right of the strip (starting 1 px
    // left of it), so the strip ends 1 px left of the first column.
    EXPECT_EQ (page.getRndPanel().getBounds(), R (1, 1, 25, 410));
    EXPECT_EQ (page.getLedStrip().getBounds(), R (27, 2, 703, 22));
    EXPECT_EQ (page.getStepColumns()[0], R (-1, 0, 43, 386));
    EXPECT_EQ (page.getStepColumns()[15], R (659, 0, 43, 386));
    EXPECT_EQ (page.getPitchOctRow().getBounds(), R (28, 25, 700, 158));
    EXPECT_EQ (page.getAccentRow().getBounds(), R (28, 189, 700, 24));
    EXPECT_EQ (page.getSlideRow().getBounds(), R (28, 219, 700, 24));
    EXPECT_EQ (page.getTriggerRow().getBounds(), R (28, 249, 700, 24));
    EXPECT_EQ (page.getProbRow().getBounds(), R (28, 279, 700, 10));
    EXPECT_EQ (page.getButtonModRow().getBounds(), R (28, 291, 700, 99));
    EXPECT_EQ (page.getLockRow().getBounds(), R (28, 391, 700, 20));
    EXPECT_EQ (page.getAccentRow().getButton (1).getBounds(), R (43, 0, 43, 24));

    // Pitch column: knob min(158, 61) less the gap 7 at its top, label 17 less 1, selector
    // the rest less 8 at its top and 1 at its bottom.
    auto& po = page.getPitchOctRow();
    EXPECT_EQ (po.getKnob (1).getBounds(), R (43, 7, 43, 54));
    EXPECT_EQ (po.getNoteLabel (1).getBounds(), R (44, 62, 41, 16));
    EXPECT_EQ (po.getOctSlider (1).getBounds(), R (43, 86, 43, 71));
    // Strip: "R" buttons from x 2, 21 wide, 24 high; the arrows at y 9.
    auto& strip = page.getRndPanel();
    EXPECT_EQ (strip.getRndButton (0).getBounds(), R (2, 53, 21, 24));
    EXPECT_EQ (strip.getRndButton (5).getBounds(), R (2, 278, 21, 24));
    EXPECT_EQ (strip.getShiftLeftButton().getBounds(), R (2, 9, 10, 22));
    EXPECT_EQ (strip.getShiftRightButton().getBounds(), R (12, 9, 10, 22));
    // Button-mod unit 43 x 99: rows 20 high, 3 apart, centred from y 1.
    auto& unit = page.getButtonModRow().getUnit (0);
    EXPECT_EQ (unit.getBounds(), R (-1, 0, 43, 99));
    EXPECT_EQ (unit.getLabel (0).getBounds(), R (2, 5, 15, 20));
    EXPECT_EQ (unit.getPair (3).getBounds(), R (18, 74, 25, 20));
    kwtest::DefaultLook look;
    kwtest::keep (kwtest::render (page, 2.0f), "acidpage_733x416_200");
}

// Left then right gives back every row, both slots of every pitch knob and every
// modulation pair; the pairs travel with their steps.
TEST_F (AcidPageTest, ShiftLeftThenRightRestoresEverything)
{
    juce::Random r (3);
    juce::StringArray ids;
    for (int n = 1; n <= 16; ++n)
    {
        const auto N = juce::String (n);
        rig.automate ("seq_pitch" + N, (float) r.nextInt (13));
        rig.automate ("seq_oct" + N, (float) (r.nextInt (5) - 2));
        for (auto row : { "seq_acc", "seq_sld", "seq_on" })
            rig.automate (row + N, (float) r.nextInt (2));
        rig.automate ("seq_prob" + N, r.nextFloat());
        for (auto row : { "seq_pitch", "seq_oct", "seq_acc", "seq_sld", "seq_on" })
            for (auto k : { "1", "2" })
            {
                const int source = r.nextInt (13);
                rig.automate (row + N + "_modsrc" + k, (float) source);
                rig.automate (row + N + "_moddep" + k, source == 0 ? 0.0f : r.nextFloat() * 2 - 1);
            }
    }
    for (auto* p : rig.state().processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            if (ranged->paramID.startsWith ("seq_") && ranged->paramID.containsAnyOf ("0123456789"))
                ids.add (ranged->paramID);
    std::map<juce::String, float> before;
    for (auto& id : ids)
        before[id] = value (id);

    page.shiftSteps (0);
    EXPECT_EQ (value ("seq_pitch16"), before["seq_pitch1"]);
    EXPECT_EQ (value ("seq_oct3"), before["seq_oct4"]);
    EXPECT_EQ (value ("seq_acc16_modsrc2"), before["seq_acc1_modsrc2"]);
    EXPECT_EQ (value ("seq_on5_moddep1"), before["seq_on6_moddep1"]);
    EXPECT_EQ (value ("seq_pitch7_modsrc2"), before["seq_pitch8_modsrc2"]);
    page.shiftSteps (1);
    for (auto& id : ids)
        EXPECT_NEAR (value (id), before[id], 1e-6f) << id;
}

TEST_F (AcidPageTest, LockFlagsFollowTheLockRowAndGuardRandomise)
{
    auto& lock = page.getLockRow();
    lock.mouseDown (mouseAt (lock, lock.getButton (0).getBounds().getCentreX(), 5));
    lock.mouseUp (mouseAt (lock, lock.getButton (0).getBounds().getCentreX(), 5));
    lock.mouseDown (mouseAt (lock, lock.getButton (5).getBounds().getCentreX(), 5));
    lock.mouseUp (mouseAt (lock, lock.getButton (5).getBounds().getCentreX(), 5));
    EXPECT_TRUE (page.isStepLocked (0));
    EXPECT_TRUE (page.isStepLocked (5));

    page.shiftSteps (0);   // step 1's lock to step 16
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (page.isStepLocked (i), i == 15 || i == 4) << i;
        EXPECT_EQ (lock.getButton (i).getToggleState(), page.isStepLocked (i)) << i;
    }

    // Steps 5 and 16 keep their values through randomising; the others get values within
    // range and whole steps where the parameter has them.
    for (int n = 1; n <= 16; ++n)
        rig.automate ("seq_pitch" + juce::String (n), 5.0f);
    rig.automate ("seq_prob5", 0.25f);
    for (int row = 0; row < 6; ++row)
        page.randomiseOrInitialiseRow (row, 0);
    int changed = 0;
    for (int n = 1; n <= 16; ++n)
    {
        const float pitch = value ("seq_pitch" + juce::String (n));
        if (n == 5 || n == 16)
        {
            EXPECT_EQ (pitch, 5.0f);
        }
        EXPECT_EQ (pitch, std::floor (pitch));
        EXPECT_GE (value ("seq_oct" + juce::String (n)), -2.0f);
        changed += pitch != 5.0f ? 1 : 0;
    }
    EXPECT_GT (changed, 5);
    EXPECT_EQ (value ("seq_prob5"), 0.25f);

    // The "R" button: a right press initialises the whole row, locked steps too, and clears
    // its slots.
    rig.automate ("seq_pitch5_modsrc1", 3.0f);
    rig.automate ("seq_pitch5_moddep1", 0.5f);
    auto& button = page.getRndPanel().getRndButton (0);
    const auto saved = juce::ModifierKeys::currentModifiers;
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    button.mouseDown (mouseAt (button, 2, 2, juce::ModifierKeys::currentModifiers));
    juce::ModifierKeys::currentModifiers = saved;
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ (value ("seq_pitch" + juce::String (n)), 0.0f) << n;
    EXPECT_EQ (value ("seq_pitch5_modsrc1"), 0.0f);
    EXPECT_EQ (value ("seq_pitch5_moddep1"), 0.0f);
}

TEST_F (AcidPageTest, NoteLabelsShowTheirStepsPitch)
{
    auto& po = page.getPitchOctRow();
    EXPECT_EQ (po.getNoteLabel (2).getText(), "C");
    rig.automate ("seq_pitch3", 6.0f);
    EXPECT_EQ (po.getNoteLabel (2).getText(), "F#");
    rig.automate ("seq_pitch3", 12.0f);
    EXPECT_EQ (po.getNoteLabel (2).getText(), "C");
    rig.automate ("seq_pitch3", 11.0f);
    page.getRndPanel().getShiftRightButton().triggerClick();
    kwtest::afterTimerRound (20);
    EXPECT_EQ (value ("seq_pitch4"), 11.0f);
    EXPECT_EQ (po.getNoteLabel (3).getText(), "B");
    EXPECT_EQ (po.getNoteLabel (2).getText(), "C");
}

// On the editor's raster the strip copies its base picture; it must show what drawing it
// shows, the lit step included, at whole and fractional scales.
TEST_F (AcidPageTest, StepStripOnTheEditorRasterShowsWhatDrawingShows)
{
    position = 5;
    page.setBounds (0, 0, 900, 500);   // a resize renders what the value holds
    auto& leds = page.getLedStrip();
    ASSERT_EQ (leds.getShownStep(), 5);
    for (const float scale : { 1.0f, 2.0f, 1.5f })
    {
        const auto copied = kwtest::renderOnEditorRaster (leds, scale);
        EXPECT_TRUE (kwtest::samePixels (copied, kwtest::renderWithFrameworkRenderer (leds, scale))) << "scale " << scale;
        // The lit LED stands out from the unlit one beside it.
        const auto lit = leds.getLed (5), unlit = leds.getLed (6);
        EXPECT_NE (kwtest::pixel (copied, (int) (scale * (float) (lit.getX() + 1)), (int) (scale * (float) (lit.getBottom() - 2))),
                   kwtest::pixel (copied, (int) (scale * (float) (unlit.getX() + 1)), (int) (scale * (float) (unlit.getBottom() - 2))))
            << "scale " << scale;
    }
}

TEST (AcidPageDesktop, StepLedsFollowThePlayPositionWhileShowing)
{
    KW_REQUIRE_DESKTOP();
    kwtest::DefaultLook look;
    juce::Value position (juce::var (-1));
    KwMarl2_AcidPanel page (position);
    page.refreshPaletteColours();
    page.setBounds (0, 0, 733, 416);
    page.addToDesktop (0);
    page.setVisible (true);
    kwtest::afterTimerRound (30);
    auto& leds = page.getLedStrip();
    const auto stopped = leds.getDisplayImage();
    // An LED is lit where its lower corner differs from the stopped picture.
    auto litLeds = [&]
    {
        const auto image = leds.getDisplayImage();
        juce::Array<int> out;
        for (int i = 0; i < 16; ++i)
        {
            const auto led = leds.getLed (i);
            const int x = led.getX() + 1, y = led.getBottom() - 2;
            if (kwtest::pixel (image, x, y) != kwtest::pixel (stopped, x, y))
                out.add (i);
        }
        return out;
    };
    ASSERT_TRUE (stopped.isValid());
    EXPECT_TRUE (litLeds().isEmpty());
    position = 3;
    kwtest::afterTimerRound (20);
    EXPECT_EQ (litLeds(), juce::Array<int> ({ 3 }));
    position = 40;
    kwtest::afterTimerRound (20);
    EXPECT_EQ (litLeds(), juce::Array<int> ({ 15 }));
    position = -1;
    kwtest::afterTimerRound (20);
    EXPECT_TRUE (litLeds().isEmpty());
    EXPECT_EQ (leds.getLed (15).getRight(), leds.getWidth());

    page.setVisible (false);
    position = 7;
    kwtest::afterTimerRound (20);
    EXPECT_EQ (leds.getShownStep(), -1);
    page.setBounds (0, 0, 900, 500);   // a resize renders what the value holds
    EXPECT_EQ (leds.getShownStep(), 7);
    page.removeFromDesktop();
}
} // namespace
