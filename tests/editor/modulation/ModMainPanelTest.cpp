#include "ModPanelTestKit.h"

#include "support/PanelHarness.h"
#include "support/gui/EditorRig.h"

#include "editor/modulation/KwMarl2_ModMainPanel.h"
#include "editor/modulation/KwModWindowHost.h"

namespace
{
using modkit::ModelRig;

struct ModPageTest : ::testing::Test
{
    ModPageTest()
    {
        page.setBounds (0, 0, 1000, 200);
        page.bindModMainPanel (rig.state());
    }

    ModelRig rig;
    KwMarl2_ModMainPanel page { rig.model() };
};

TEST_F (ModPageTest, LayoutAt1000By200)
{
    const int xs[] = { 1, 107, 213, 319 };
    for (int u = 0; u < 4; ++u)
        EXPECT_EQ (page.getStrip (u).getBounds(), juce::Rectangle<int> (xs[u], 2, 99, 196)) << "strip " << u;
    EXPECT_EQ (page.getMacroKnobs().getBounds(), juce::Rectangle<int> (425, 2, 316, 196));
    EXPECT_EQ (page.getMacroButtons().getBounds(), juce::Rectangle<int> (746, 2, 254, 196));

    const auto image = kwtest::render (page, 1000, 200);
    kwtest::keep (image, "modpage_1000x200");
    kwtest::keep (kwtest::render (page, 1000, 200, 2.0f), "modpage_1000x200_200");
    // Page background between the strips and beside the macro panels.
    EXPECT_EQ (kwtest::pixel (image, 103, 100), modkit::panel);
    EXPECT_EQ (kwtest::pixel (image, 422, 100), modkit::panel);
    EXPECT_EQ (kwtest::pixel (image, 500, 0), modkit::panel);
}

TEST_F (ModPageTest, StripAt95By100)
{
    auto& strip = page.getStrip (2);
    strip.setBounds (0, 0, 95, 100);
    EXPECT_EQ (strip.getPowerButton().getBounds(), juce::Rectangle<int> (5, 5, 32, 32));
    EXPECT_EQ (strip.getMeter().getBounds(), juce::Rectangle<int> (45, 16, 45, 20));
    EXPECT_EQ (strip.getWindowButton().getBounds(), juce::Rectangle<int> (12, 53, 23, 34));
    EXPECT_EQ (strip.getHandle().getBounds(), juce::Rectangle<int> (59, 53, 24, 34));
    EXPECT_EQ (strip.getHandle().getDescription(), "Mod3");
    EXPECT_EQ (strip.getHandle().getColour(), modkit::unitColour[2]);

    const auto image = kwtest::render (strip, 95, 100);
    kwtest::keep (kwtest::render (strip, 95, 100, 2.0f), "modstrip3_95x100_200");
    // Inside, the strip colour darkened to 0.625 at alpha 0x1a over the panel; along the
    // edge the outline (lightened by 0.7407407, alpha 0x99) half covers the first pixel row.
    const auto inner = modkit::panel.overlaidWith (juce::Colour (0x1a71661c));
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 47, 45), inner, 2)) << kwtest::pixel (image, 47, 45).toString();
    const auto edge = inner.overlaidWith (juce::Colour (0x99c8bb64).withMultipliedAlpha (0.5f));
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 47, 0), edge, 8)) << kwtest::pixel (image, 47, 0).toString();
    // The power symbol and the handle's arrow are drawn in their colours.
    EXPECT_GT (kwtest::countPixels (image, { 5, 5, 32, 32 }, juce::Colour (0xffd5cc8a), 30), 0);
    EXPECT_GT (kwtest::countPixels (image, { 59, 53, 24, 34 }, modkit::unitColour[2], 30), 0);

    // A strip of the 1000 by 200 page: the inset follows the half width, so window button
    // and handle keep a width (from the band height alone both would be 0 wide).
    strip.setBounds (0, 0, 99, 196);
    EXPECT_EQ (strip.getWindowButton().getBounds(), juce::Rectangle<int> (14, 101, 21, 73));
    EXPECT_EQ (strip.getHandle().getBounds(), juce::Rectangle<int> (63, 101, 22, 73));
}

TEST_F (ModPageTest, PowerByClickAndByHostHidesAndShowsMeterHandleAndWindowButton)
{
    auto& strip = page.getStrip (1);
    auto shown = [&strip] {
        juce::String s;
        for (juce::Component* c : { (juce::Component*) &strip.getMeter(), (juce::Component*) &strip.getHandle(),
                                    (juce::Component*) &strip.getWindowButton() })
            s << (c->isVisible() ? "1" : "0");
        return s;
    };
    ASSERT_TRUE (strip.getPowerButton().getToggleState());   // units start on
    EXPECT_EQ (shown(), "111");

    strip.getPowerButton().triggerClick();
    kwtest::afterTimerRound (30);
    EXPECT_EQ (rig.value ("mod_unit2_onoff"), 0.0f);
    EXPECT_EQ (shown(), "000");
    EXPECT_TRUE (strip.getPowerButton().isVisible());

    rig.automate ("mod_unit2_onoff", 1.0f);
    EXPECT_EQ (shown(), "111");

    // From another thread, as host automation arrives: the attachment brings it over.
    std::thread ([this] { rig.automate ("mod_unit2_onoff", 0.0f); }).join();
    kwtest::afterTimerRound (30);
    EXPECT_EQ (shown(), "000");
    // The other strips are not touched.
    EXPECT_TRUE (page.getStrip (0).getMeter().isVisible());
}

TEST (ModSigDispComTest, LevelsAreClampedAndOnlyChangesRender)
{
    kwtest::DefaultLook look;
    ModSigDispCom meter;
    meter.setBackgroundColour (modkit::panel);
    meter.setBarColour (modkit::unitColour[0]);
    meter.setBounds (0, 0, 45, 20);
    const int afterLayout = meter.getRenderCount();

    meter.setLevel (1.5f);
    EXPECT_EQ (meter.getLevel(), 1.0f);
    auto full = kwtest::render (meter);
    // The bar (lightened by 0.8333333, alpha 0xb2) over the faint fill (darkened to 0.625,
    // alpha 0x1a) over the background, to the right edge.
    const auto faint = modkit::panel.overlaidWith (juce::Colour (0x1a004769));
    const auto bar = faint.overlaidWith (juce::Colour (0xb22a8ab6));
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (full, 22, 10), bar, 2)) << kwtest::pixel (full, 22, 10).toString();
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (full, 44, 10), bar, 2));
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (full, 0, 0), bar, 2));
    meter.setLevel (1.0f);   // the shown level: nothing to do
    EXPECT_EQ (meter.getRenderCount(), afterLayout + 1);

    meter.setLevel (-0.2f);
    EXPECT_EQ (meter.getLevel(), 0.0f);
    const auto empty = kwtest::render (meter);
    EXPECT_EQ (kwtest::countPixels (empty, empty.getBounds(), bar, 3), 0);
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (empty, 22, 10), faint, 2)) << kwtest::pixel (empty, 22, 10).toString();

    meter.setLevel (0.5f);
    const auto half = kwtest::render (meter);
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (half, 21, 10), bar, 3));
    EXPECT_FALSE (kwtest::sameColour (kwtest::pixel (half, 24, 10), bar, 3));

    meter.setLevel (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (meter.getLevel(), 0.0f);

    ModSigDispCom tiny;
    tiny.setSize (0, 0);
    tiny.setLevel (0.7f);
    EXPECT_EQ (tiny.getLevel(), 0.7f);
}

// A level change repaints the stretch the bar's end moved over and its soft edges, never
// beyond the meter: outside it the strip would paint its own background again.
TEST (ModSigDispComTest, ALevelChangeRepaintsOnlyWithinTheMeter)
{
    struct Case { float from, to; juce::Rectangle<int> area; };
    const Case cases[] = {
        { 0.0f, 1.0f, { 0, 0, 45, 20 } },     // the whole bar; no pixel outside
        { 1.0f, 0.0f, { 0, 0, 45, 20 } },
        { 0.0f, 0.1f, { 0, 0, 6, 20 } },      // 0..4.5 px: from the left edge on
        { 0.5f, 0.7f, { 21, 0, 12, 20 } },    // 22.5..31.5 px, a pixel more each side
        { 0.9f, 1.0f, { 39, 0, 6, 20 } },     // up to the right edge, not past it
        { 0.3f, 0.3f, { 12, 0, 3, 20 } },     // only the soft edge
    };
    for (const auto& c : cases)
        EXPECT_EQ (ModSigDispCom::changedArea (c.from, c.to, 45, 20), c.area) << c.from << " to " << c.to;
    EXPECT_TRUE (ModSigDispCom::changedArea (0.0f, 1.0f, 0, 0).isEmpty());
}

// The meter paints unclipped, for speed inside its strip: what it draws must still stay
// within its own bounds.
TEST (ModSigDispComTest, PaintsNothingOutsideItsBoundsInsideItsStrip)
{
    kwtest::DefaultLook look;
    struct Strip : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::red); }
    } strip;
    ModSigDispCom meter;
    meter.setBackgroundColour (modkit::panel);
    meter.setBarColour (modkit::unitColour[0]);
    strip.setBounds (0, 0, 80, 40);
    meter.setBounds (20, 10, 45, 20);
    strip.addAndMakeVisible (meter);
    meter.setLevel (0.5f);

    for (const float scale : { 1.0f, 2.0f })
    {
        const auto picture = kwtest::render (strip, scale);
        const auto inPixels = [scale] (juce::Rectangle<int> r) { return (r.toFloat() * scale).toNearestInt(); };
        const int redPixels = kwtest::countPixels (picture, picture.getBounds(), juce::Colours::red, 0);
        EXPECT_EQ (redPixels, picture.getWidth() * picture.getHeight() - inPixels (meter.getBounds()).getWidth() * inPixels (meter.getBounds()).getHeight())
            << "scale " << scale;
        EXPECT_EQ (kwtest::countPixels (picture, inPixels (meter.getBounds()), juce::Colours::red, 0), 0) << "scale " << scale;
    }
}

// The meters read the levels the modulation handler publishes on the editor's meter
// frames, while the real processor plays.
TEST (ModPageMeterDesktopTest, MetersFollowAPlayingUnitOnTheMeterFrames)
{
    KW_REQUIRE_DESKTOP();
    using Harness = PanelHarness<KwMarl2_ModMainPanel>;
    kwtest::DefaultLook look;
    Harness h ({ 0, 0, 1000, 200 });
    // The open editor keeps every unit rendering for its meters.
    kwtest::DisplayInEditor shown (h.rig.proc(), h.panel);
    h.panel.bindModMainPanel (h.model().getParameters());
    h.rig.proc().prepareToPlay (48000.0, 512);
    h.rig.set ("mod1_lfo_rate", 1.0f);     // about 20 Hz: a full sweep in a few blocks
    h.rig.set ("mod_unit3_onoff", 0.0f);
    h.rig.head.play (0.0);
    h.rig.runBlocks (8, 512);

    const auto& meters = h.model().getModulationRecords().meters;
    const float published = meters[0].load();
    ASSERT_GT (published, 0.0f);
    EXPECT_EQ (h.panel.getStrip (0).getMeter().getLevel(), 0.0f);   // not read yet
    shown.frames (KwDisplayFrames::kMeterFrames);
    EXPECT_EQ (h.panel.getStrip (0).getMeter().getLevel(), juce::jlimit (0.0f, 1.0f, published));
    EXPECT_EQ (h.panel.getStrip (2).getMeter().getLevel(), meters[2].load());

    // It moves on with the unit.
    const auto before = kwtest::render (h.panel.getStrip (0).getMeter());
    for (int round = 0; round < 20 && h.panel.getStrip (0).getMeter().getLevel() == juce::jlimit (0.0f, 1.0f, published); ++round)
    {
        h.rig.runBlocks (2, 512);
        shown.frames (KwDisplayFrames::kMeterFrames);
    }
    EXPECT_NE (h.panel.getStrip (0).getMeter().getLevel(), juce::jlimit (0.0f, 1.0f, published));
    EXPECT_EQ (h.panel.getStrip (0).getMeter().getLevel(), juce::jlimit (0.0f, 1.0f, meters[0].load()));
    EXPECT_FALSE (kwtest::samePixels (before, kwtest::render (h.panel.getStrip (0).getMeter())));
    kwtest::keep (kwtest::render (h.panel, 2.0f), "modpage_playing_200");
}

//==============================================================================
TEST_F (ModPageTest, MacroPanelsAt400By100AndTheButtonUnit)
{
    auto& knobs = page.getMacroKnobs();
    auto& buttons = page.getMacroButtons();
    knobs.setBounds (0, 0, 400, 100);
    buttons.setBounds (0, 0, 400, 100);
    const int xs[] = { 16, 108, 200, 292 };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (knobs.getUnit (i).getBounds(), juce::Rectangle<int> (xs[i], 14, 91, 79)) << i;
        EXPECT_EQ (buttons.getUnit (i).getBounds(), juce::Rectangle<int> (xs[i], 13, 91, 80)) << i;
    }
    auto& unit = buttons.getUnit (1);
    EXPECT_EQ (unit.getLabel().getBounds(), juce::Rectangle<int> (1, 54, 89, 26));
    EXPECT_EQ (unit.getButton().getBounds(), juce::Rectangle<int> (1, 0, 53, 48));
    EXPECT_EQ (unit.getHandle().getBounds(), juce::Rectangle<int> (57, 4, 30, 40));
    EXPECT_EQ (unit.getHandle().getDescription(), "Macro6");
    EXPECT_EQ (unit.getLabel().getText(), "Macro6");
    EXPECT_EQ (knobs.getUnit (3).getHandle().getDescription(), "Macro4");
    EXPECT_EQ (knobs.getUnit (3).getKnob().getName(), "Macro4");

    // The knob unit: knob on the left, handle in the right 29 %.
    EXPECT_EQ (knobs.getUnit (0).getKnob().getBounds(), juce::Rectangle<int> (0, 0, 65, 79));
    EXPECT_EQ (knobs.getUnit (0).getHandle().getBounds(), juce::Rectangle<int> (65, 0, 26, 79));

    const auto knobImage = kwtest::render (knobs, 400, 100);
    kwtest::keep (kwtest::render (knobs, 400, 100, 2.0f), "macroknobs_400x100_200");
    kwtest::keep (kwtest::render (buttons, 400, 100, 2.0f), "macrobuttons_400x100_200");
    // The outline: white at alpha 0x26 over the panel, 2 pixels wide at the edge.
    const auto rim = modkit::panel.overlaidWith (juce::Colours::white.withAlpha ((juce::uint8) 0x26));
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (knobImage, 200, 0), rim, 3)) << kwtest::pixel (knobImage, 200, 0).toString();
    EXPECT_EQ (kwtest::pixel (knobImage, 200, 4), modkit::panel);
    // Every handle in the macro colour.
    EXPECT_GT (kwtest::countPixels (knobImage, { 16 + 65, 14, 26, 79 }, modkit::macro, 30), 0);
}

// Macro knob and button write their parameters; a button held or toggled by its mode.
TEST_F (ModPageTest, MacroButtonsMomentaryOrToggleByTheStoredMode)
{
    page.getMacroKnobs().getUnit (2).getKnob().setValue (0.75, juce::sendNotificationSync);
    EXPECT_EQ (rig.value ("mod_macro3"), 0.75f);

    auto press = [this] (int i, bool right = false)
    {
        auto& unit = page.getMacroButtons().getUnit (i);
        auto& b = unit.getButton();
        const auto mods = right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
        unit.mouseDown (modkit::mouseEventOn (b, mods).getEventRelativeTo (&b));
        return &b;
    };
    auto release = [] (juce::Component* b) { b->mouseUp (modkit::mouseEventOn (*b)); };

    auto ui = rig.model().getUiState();
    ui.setProperty ("macrobutton_mode2", 1, nullptr);
    page.readMacroButtonModes();
    EXPECT_FALSE (page.getMacroButtons().getUnit (1).isMomentary());
    EXPECT_TRUE (page.getMacroButtons().getUnit (0).isMomentary());

    // Toggle: on after the release, off after the next click.
    auto* b6 = press (1);
    EXPECT_EQ (rig.value ("mod_macro6"), 1.0f);
    release (b6);
    EXPECT_EQ (rig.value ("mod_macro6"), 1.0f);
    release (press (1));
    EXPECT_EQ (rig.value ("mod_macro6"), 0.0f);

    // Momentary: on while held.
    auto* b5 = press (0);
    EXPECT_EQ (rig.value ("mod_macro5"), 1.0f);
    release (b5);
    EXPECT_EQ (rig.value ("mod_macro5"), 0.0f);

    // A right click switches the mode and stores it; nothing is pressed by it.
    release (press (0, true));
    EXPECT_FALSE (page.getMacroButtons().getUnit (0).isMomentary());
    EXPECT_EQ ((int) ui.getProperty ("macrobutton_mode1"), 1);
    EXPECT_EQ (rig.value ("mod_macro5"), 0.0f);
    release (press (0, true));
    EXPECT_EQ ((int) ui.getProperty ("macrobutton_mode1"), 0);

    // A state without the modes, or with one that is no number, is all momentary.
    ui.removeProperty ("macrobutton_mode2", nullptr);
    ui.setProperty ("macrobutton_mode3", "toggle", nullptr);
    page.readMacroButtonModes();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (page.getMacroButtons().getUnit (i).isMomentary()) << i;
}

// The window button asks the enclosing host; outside one it does nothing.
TEST_F (ModPageTest, WindowButtonAsksTheEnclosingHost)
{
    struct Host : juce::Component, KwModWindowHost
    {
        void toggleFloatingModWindow (int unitIndex) override { asked.add (unitIndex); }
        juce::Array<int> asked;
    };
    page.getStrip (3).getWindowButton().triggerClick();
    kwtest::afterTimerRound (20);

    Host host;
    host.addAndMakeVisible (page);
    page.getStrip (3).getWindowButton().triggerClick();
    kwtest::afterTimerRound (20);
    ASSERT_EQ (host.asked.size(), 1);
    EXPECT_EQ (host.asked[0], 3);
    host.removeChildComponent (&page);
}
} // namespace
