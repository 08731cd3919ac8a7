#include "SeqPageTestKit.h"

#include "editor/SequencerAreaTestKit.h"
#include "lookandfeel/KwColourShades.h"
#include "editor/KwMarl2_SeqModeMainPanel.h"
#include "editor/sequencers/KwMarl2_HexaPanel.h"

namespace
{
using seqkit::ModelRig;
using seqkit::mouseAt;
using R = juce::Rectangle<int>;

struct HexaPageTest : ::testing::Test
{
    HexaPageTest()
    {
        page.refreshPaletteColours();
        page.setBounds (0, 0, 733, 416);
    }
    ModelRig rig;
    juce::Value position { juce::var (-1) };
    KwMarl2_HexaPanel page { position };
};

TEST_F (HexaPageTest, LayoutAt733By416)
{
    EXPECT_EQ (page.getDisplay().getBounds(), R (317, 0, 416, 416));
    EXPECT_EQ (page.getRow (0).getBounds(), R (4, 19, 87, 294));
    EXPECT_EQ (page.getRow (1).getBounds(), R (97, 19, 121, 294));
    EXPECT_EQ (page.getRow (2).getBounds(), R (224, 19, 87, 294));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (page.getBox (i).getBounds(), R (57 + 75 * i, 345, 50, 66)) << i;

    auto& display = page.getDisplay();
    EXPECT_EQ (display.getKnob (0).getBounds(), R (161, 161, 94, 94));
    EXPECT_EQ (display.getKnob (1).getBounds(), R (161, 31, 94, 94));
    EXPECT_EQ (display.getRandomiseButton().getBounds(), R (378, 8, 31, 31));
    EXPECT_NEAR (display.getLedCircle (0).getWidth(), 23.92f, 1e-3f);
    EXPECT_NEAR (display.getLedCircle (0).getCentreY(), 260.0f, 1e-3f);

    // The ring row: title strip 29, cells 16 wide from x 3, labels and slots below.
    auto& ring = page.getRow (0);
    EXPECT_EQ (ring.getTitleLabel().getBounds(), R (4, 0, 79, 24));
    EXPECT_EQ (ring.getStepSlider (0).getBounds(), R (3, 30, 16, 184));
    EXPECT_EQ (ring.getStepSlider (4).getBounds(), R (67, 30, 16, 184));
    EXPECT_EQ (ring.getStepLabel (1).getBounds(), R (20, 227, 14, 32));
    EXPECT_EQ (ring.getSlot (0).getBounds(), R (-2, 267, 26, 26));
    EXPECT_TRUE (ring.getStepLabel (0).getProperties().contains ("SVG"));
    EXPECT_TRUE (page.getRow (1).getStepLabel (0).getProperties().contains ("SVG"));
    EXPECT_FALSE (page.getRow (1).getStepLabel (1).getProperties().contains ("SVG"));
    EXPECT_FALSE (page.getRow (2).getStepLabel (0).getProperties().contains ("SVG"));

    // Narrower than tall: the display takes the full width, the left area nothing.
    page.setBounds (0, 0, 300, 400);
    EXPECT_EQ (page.getDisplay().getBounds(), R (0, 0, 300, 400));
    EXPECT_EQ (page.getRow (1).getWidth(), 0);
    EXPECT_EQ (page.getBox (2).getWidth(), 0);
}

// The drawn hexagon lives in the image made at the resize: circles ringed, numbers in the
// LED circles, spokes between the knob circles.
TEST_F (HexaPageTest, CachedHexagonImage)
{
    kwtest::DefaultLook look;
    page.resized();
    kwtest::render (page);
    auto& display = page.getDisplay();
    const auto image = display.getCachedImage();
    ASSERT_EQ (image.getWidth(), 416);
    const int s = page.colourSlot;
    const auto bg = seqkit::paletteColour (s + 9);
    EXPECT_EQ (kwtest::pixel (image, 5, 5), bg);
    EXPECT_GT (kwtest::countPixels (image, R (196, 248, 24, 24), seqkit::paletteColour (s + 65), 40), 0);
    EXPECT_GT (kwtest::countPixels (image, R (150, 150, 104, 110), seqkit::paletteColour (s + 69), 30), 0);
    EXPECT_GT (kwtest::countPixels (image, R (203, 135, 10, 10), bg, 0), 0);
    EXPECT_LT (kwtest::countPixels (image, R (203, 135, 10, 10), bg, 0), 100);   // the spoke
    EXPECT_EQ (kwtest::countPixels (image, R (180, 135, 10, 10), bg, 0), 100);
    kwtest::keep (kwtest::render (page, 2.0f), "hexapage_733x416_200");
}

// One drag sets every step slider it crosses to the pointer's height, also past the
// sliders' top and bottom and past both ends of the row.
TEST_F (HexaPageTest, WeightRowDragPaintsPastBothEnds)
{
    page.attachHexaPageParameters (rig.state());
    auto& ring = page.getRow (0);   // cells at 3 + 16 i, sliders from y 30, 184 high
    auto value = [this] (int n) { return rig.value ("hexa_stepact" + juce::String (n)); };

    ring.mouseDown (mouseAt (ring, 27, 30 + 92));
    EXPECT_EQ (ring.getCurrentSlider(), &ring.getStepSlider (1));
    EXPECT_NEAR (value (2), 0.5f, 0.02f);
    for (int x : { 27, 43, 59, 75, 500 })
        ring.mouseDrag (mouseAt (ring, x, -100));
    for (int n = 2; n <= 5; ++n)
        EXPECT_EQ (value (n), 1.0f) << n;
    for (int x : { 75, 59, 43, 27, 11, -50 })
        ring.mouseDrag (mouseAt (ring, x, 400));
    ring.mouseUp (mouseAt (ring, -50, 400));
    EXPECT_EQ (ring.getCurrentSlider(), nullptr);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ (value (n), 0.0f) << n;

    // Each step's one slot is bound to its first companions.
    ring.getSlot (3).setSource (2);
    EXPECT_EQ (rig.value ("hexa_stepact4_modsrc1"), 2.0f);
    page.getBox (1).getNumberBox().getSlot (1).setSource (5);
    EXPECT_EQ (rig.value ("hexa_slurprob_modsrc2"), 5.0f);
}

TEST_F (HexaPageTest, KnobsNameTheirPitches)
{
    page.attachHexaPageParameters (rig.state());
    auto& knob = page.getDisplay().getKnob (3);
    auto pitchName = [&] { return knob.getMainKnob().getProperties()["Pitch"].toString(); };
    EXPECT_EQ (pitchName(), "C");
    rig.automate ("hexa_pitch4", 4.0f);
    EXPECT_EQ (pitchName(), "E");
    rig.automate ("hexa_pitch4", 12.0f);
    EXPECT_EQ (pitchName(), "C");
    rig.automate ("hexa_pitch4", 11.0f);
    knob.getMainKnob().getProperties().set ("Pitch", "?");
    page.refreshHexaPitchNoteNames();
    EXPECT_EQ (pitchName(), "B");
    // Slot 2 of a knob is the second companion pair.
    knob.getSlot (1).setSource (7);
    EXPECT_EQ (rig.value ("hexa_pitch4_modsrc2"), 7.0f);
}

// "R" in the editor: left randomises the seven pitches to whole notes 0..11 and leaves
// their slots; right sets them to 0 and clears their slots.
TEST (HexaPageInEditor, RandomiseAndInitialiseButton)
{
    kwshell::AreaRig rig;
    rig.set ("seq_mode", 4);   // only the shown page is inside the editor
    kwtest::afterTimerRound (20);
    auto* page = rig.area().getHexaPage();
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (rig.area().getSequencerPage (4), page);
    rig.set ("hexa_pitch3_modsrc1", 2.0f);
    rig.set ("hexa_pitch3_moddep1", 0.5f);

    auto& button = page->getDisplay().getRandomiseButton();
    const auto saved = juce::ModifierKeys::currentModifiers;
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    button.mouseDown (mouseAt (button, 3, 3, juce::ModifierKeys::currentModifiers));
    juce::ModifierKeys::currentModifiers = saved;
    bool anyMoved = false;
    for (int n = 1; n <= 7; ++n)
    {
        const float v = rig.value (("hexa_pitch" + juce::String (n)).toRawUTF8());
        EXPECT_EQ (v, std::floor (v));
        EXPECT_GE (v, 0.0f);
        EXPECT_LE (v, 11.0f);
        anyMoved = anyMoved || v != 0.0f;
        EXPECT_EQ (page->getDisplay().getKnob (n - 1).getMainKnob().getValue(), v);
    }
    EXPECT_TRUE (anyMoved);
    EXPECT_EQ (rig.value ("hexa_pitch3_modsrc1"), 2.0f);
    EXPECT_EQ (rig.value ("hexa_pitch3_moddep1"), 0.5f);

    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    button.mouseDown (mouseAt (button, 3, 3, juce::ModifierKeys::currentModifiers));
    juce::ModifierKeys::currentModifiers = saved;
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ (rig.value (("hexa_pitch" + juce::String (n)).toRawUTF8()), 0.0f) << n;
    EXPECT_EQ (rig.value ("hexa_pitch3_modsrc1"), 0.0f);
    EXPECT_EQ (rig.value ("hexa_pitch3_moddep1"), 0.0f);

    // Outside a page the button does nothing.
    ModelRig loose;
    juce::Value v;
    HexaSeq_HexaPanel display (v);
    display.attachHexaPitchKnobs (loose.state());
    display.getRandomiseButton().mouseDown (mouseAt (display.getRandomiseButton(), 3, 3));
    EXPECT_EQ (loose.value ("hexa_pitch1"), 0.0f);
}

// The LED follows the play position while the page shows: -1 makes it transparent where
// it is, out-of-range positions clamp; changes while hidden are ignored.
TEST (HexaPageDesktop, PositionLedFollowsThePlayPosition)
{
    KW_REQUIRE_DESKTOP();
    kwtest::DefaultLook look;
    juce::Value value (juce::var (-1));
    KwMarl2_HexaPanel page (value);
    page.refreshPaletteColours();
    page.setBounds (0, 0, 733, 416);
    page.addToDesktop (0);
    page.setVisible (true);
    kwtest::afterTimerRound (30);
    auto& display = page.getDisplay();
    ASSERT_TRUE (display.isShowing());
    auto& led = display.getPositionLed();
    auto ledAt = [&] (int p) { return display.getLedCircle (p).toNearestInt(); };
    const juce::Colour lit (HexaSeq_HexaPanel::ledOnColour);

    struct Case { int position; int circle; bool lit; };
    const Case cases[] = { { 0, 0, true }, { -1, 0, false }, { 6, 6, true }, { 9, 6, true }, { -5, 0, true } };
    for (const auto& c : cases)
    {
        value = c.position;
        kwtest::afterTimerRound (20);
        EXPECT_EQ (led.getBounds(), ledAt (c.circle)) << c.position;
        EXPECT_EQ (led.findColour (juce::Label::textColourId), c.lit ? lit : juce::Colour (0x00000000)) << c.position;
    }

    page.setVisible (false);
    value = 3;
    kwtest::afterTimerRound (20);
    EXPECT_EQ (led.getBounds(), ledAt (0));
    page.setVisible (true);
    value = 2;
    kwtest::afterTimerRound (20);
    EXPECT_EQ (led.getBounds(), ledAt (2));
    page.removeFromDesktop();
}
} // namespace
