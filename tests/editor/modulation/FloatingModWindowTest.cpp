#include "ModPanelTestKit.h"

#include "editor/modulation/ModFloatingWndw.h"
#include "modulation/PlxEnvelopeCurve.h"

#include <algorithm>
#include <functional>

namespace
{
using modkit::ModelRig;

struct FloatingTest : ::testing::Test
{
    FloatingTest()
    {
        window.setBounds (0, 0, 806, 285);
        window.bindFloatingModUnits (rig.state());
    }

    // Which of the unit's five pages are visible, as "01000".
    static juce::String visiblePages (KwModUnitPanel& unit)
    {
        juce::String s;
        for (int i = 0; i < KwModUnitPanel::numPages; ++i)
            s << (unit.getPage (i).isVisible() ? "1" : "0");
        return s;
    }

    ModelRig rig;
    ModFloatingWndw window { rig.model() };
};

TEST_F (FloatingTest, ShowingUnitThreeFramesItInItsColourWithTabThree)
{
    for (int u = 0; u < 4; ++u)
        EXPECT_FALSE (window.getUnitPanel (u).isVisible()) << u;   // nothing until asked

    window.showFloatingModUnit (2);
    EXPECT_EQ (window.getCurrentUnit(), 2);
    EXPECT_EQ (window.getTabs().getCurrentTabName(), "3");
    for (int u = 0; u < 4; ++u)
        EXPECT_EQ (window.getUnitPanel (u).isVisible(), u == 2) << u;
    EXPECT_EQ (window.getTabs().getBounds(), juce::Rectangle<int> (2, 2, 802, 281));
    EXPECT_EQ (window.getTabs().getTabBarDepth(), 0);

    const auto image = kwtest::render (window, 806, 285);
    kwtest::keep (image, "floating_unit3_806x285");
    kwtest::keep (kwtest::render (window, 806, 285, 2.0f), "floating_unit3_806x285_200");
    // The 4-pixel frame, darkened to 0.5555556; half of it lies under the unit editor.
    EXPECT_EQ (kwtest::pixel (image, 0, 0), juce::Colour (0xff645b19));
    EXPECT_EQ (kwtest::pixel (image, 1, 140), juce::Colour (0xff645b19));
    EXPECT_EQ (kwtest::pixel (image, 805, 284), juce::Colour (0xff645b19));
    // The unit editor fills its 1-pixel margin with the unit colour.
    EXPECT_EQ (kwtest::pixel (image, 2, 140), modkit::unitColour[2]);
    EXPECT_EQ (window.getFrameColour(), modkit::unitColour[2]);

    // Every envelope page reloaded its points; every LFO display is redrawn 10 ms later.
    for (int u = 0; u < 4; ++u)
        EXPECT_EQ (window.getUnitPanel (u).getPlxPage().getReloadCount(), 1) << u;
    kwtest::afterTimerRound (40);
    for (int u = 0; u < 4; ++u)
        EXPECT_EQ (window.getUnitPanel (u).getLfoPage().getDisplay().getRefreshCount(), 1) << u;

    // An index without a page shows none.
    window.showFloatingModUnit (7);
    for (int u = 0; u < 4; ++u)
        EXPECT_FALSE (window.getUnitPanel (u).isVisible()) << u;
}

TEST_F (FloatingTest, TabsFollowTheContentSize)
{
    window.setSize (300, 200);
    EXPECT_EQ (window.getTabs().getBounds(), juce::Rectangle<int> (2, 2, 296, 196));
    window.setSize (3, 3);
    EXPECT_EQ (window.getTabs().getBounds(), juce::Rectangle<int> (2, 2, 0, 0));
}

// The unit's kind is its front tab, both ways round, and each editor is its own unit's.
TEST_F (FloatingTest, TypeThreeShowsTheEnvelopePageAndAClickWritesTheType)
{
    rig.automate ("mod_unit2_type", 3.0f);
    auto& unit2 = window.getUnitPanel (1);
    window.showFloatingModUnit (1);
    EXPECT_EQ (unit2.getTabs().getCurrentTabName(), "PLX");
    EXPECT_EQ (visiblePages (unit2), "00010");
    for (int i = 0; i < KwModUnitPanel::numPages; ++i)
        EXPECT_EQ (unit2.getPage (i).isEnabled(), i == 3) << i;
    EXPECT_FALSE (unit2.getLfoPage().isVisible()) << "its phase line is not read";

    const auto image = kwtest::render (window, 806, 285);
    kwtest::keep (kwtest::render (window, 806, 285, 2.0f), "floating_unit2_plx_200");
    // Tab bar int(281 * 0.105) = 29 deep; the front tab in palette 89, the others darker blue.
    EXPECT_EQ (unit2.getTabs().getTabBarDepth(), 29);
    auto* front = unit2.getTabs().getTabbedButtonBar().getTabButton (3);
    auto* back = unit2.getTabs().getTabbedButtonBar().getTabButton (0);
    const auto inWindow = [&] (juce::Component* c) { return window.getLocalPoint (c, juce::Point<int> (3, 8)); };
    EXPECT_EQ (kwtest::pixel (image, inWindow (front).x, inWindow (front).y), modkit::panel);
    EXPECT_EQ (kwtest::pixel (image, inWindow (back).x, inWindow (back).y), juce::Colour (0xff00496b));

    // A click on "S&H" writes unit 2's type and touches no other unit.
    unit2.getTabs().getTabbedButtonBar().getTabButton (4)->triggerClick();
    kwtest::afterTimerRound (40);
    EXPECT_EQ (rig.value ("mod_unit2_type"), 4.0f);
    EXPECT_EQ (rig.value ("mod_unit1_type"), 0.0f);
    EXPECT_EQ (rig.value ("mod_unit3_type"), 0.0f);
    EXPECT_EQ (visiblePages (unit2), "00001");

    // "LFO" shows the page, whose phase line the frames then read.
    unit2.getTabs().getTabbedButtonBar().getTabButton (0)->triggerClick();
    kwtest::afterTimerRound (40);
    EXPECT_EQ (rig.value ("mod_unit2_type"), 0.0f);
    EXPECT_TRUE (unit2.getLfoPage().isVisible());
}

TEST_F (FloatingTest, HostAutomationOfOneUnitsTypeMovesOnlyThatEditor)
{
    std::thread ([this] { rig.automate ("mod_unit2_type", 4.0f); }).join();
    kwtest::afterTimerRound (40);
    EXPECT_EQ (window.getUnitPanel (1).getTabs().getCurrentTabName(), "S&H");
    for (int u : { 0, 2, 3 })
        EXPECT_EQ (window.getUnitPanel (u).getTabs().getCurrentTabName(), "LFO") << u;
    EXPECT_EQ (rig.value ("mod_unit2_type"), 4.0f);
}

TEST_F (FloatingTest, EachUnitEditorIsBoundToItsOwnUnit)
{
    for (int u = 0; u < 4; ++u)
    {
        auto& unit = window.getUnitPanel (u);
        EXPECT_EQ (unit.getUnitIndex(), u);
        EXPECT_EQ (unit.getLfoPage().getUnitIndex(), u);
        EXPECT_EQ (unit.getProbLfoPage().getUnitIndex(), u);
        EXPECT_EQ (unit.getStepLfoPage().getUnitIndex(), u);
        EXPECT_EQ (unit.getPlxPage().getUnitIndex(), u);
        EXPECT_EQ (unit.getSahPage().getUnitIndex(), u);
        EXPECT_EQ (&unit.getLfoPage().record, &rig.model().getModulationRecords().lfo[(size_t) u]);
        EXPECT_EQ (&unit.getPlxPage().record, &rig.model().getModulationRecords().envelope[(size_t) u]);
    }
    // Unit 3's controls move with mod3_* and only with those.
    rig.automate ("mod3_lfo_rate", 0.9f);
    rig.automate ("mod3_sah_smth", 0.3f);
    rig.automate ("mod3_plexen_frate", 0.2f);
    rig.automate ("mod3_lfo_sync", 1.0f);
    EXPECT_NEAR (window.getUnitPanel (2).getLfoPage().getRateKnob().getValue(), 0.9, 1.0e-6);
    EXPECT_NEAR (window.getUnitPanel (2).getSahPage().getKnob (KwMod_SahPanel::smoothing).getValue(), 0.3, 1.0e-6);
    EXPECT_NEAR (window.getUnitPanel (2).getPlxPage().getFreeSpeedSlider().getValue(), 0.2, 1.0e-6);
    EXPECT_TRUE (window.getUnitPanel (2).getLfoPage().isSynced());
    for (int u : { 0, 1, 3 })
    {
        EXPECT_NEAR (window.getUnitPanel (u).getLfoPage().getRateKnob().getValue(), 0.5, 1.0e-6) << u;
        EXPECT_EQ (window.getUnitPanel (u).getSahPage().getKnob (KwMod_SahPanel::smoothing).getValue(), 0.0) << u;
        EXPECT_FALSE (window.getUnitPanel (u).getLfoPage().isSynced()) << u;
    }
}

// A state replaced while the window is closed still reaches every envelope page 30 ms later.
TEST_F (FloatingTest, EnvelopeRefreshFiresOnceThirtyMillisecondsAfterAStateLoad)
{
    auto reloads = [this] (int u) { return window.getUnitPanel (u).getPlxPage().getReloadCount(); };
    window.scheduleEnvelopeRefresh();
    // Not at once: a 30 ms countdown (the framework's timers are too coarse to time it).
    EXPECT_TRUE (window.isTimerRunning (ModFloatingWndw::envelopeRefreshTimer));
    EXPECT_EQ (window.getTimerInterval (ModFloatingWndw::envelopeRefreshTimer), 30);
    for (int u = 0; u < 4; ++u)
        EXPECT_EQ (reloads (u), 0);
    EXPECT_TRUE (kwtest::waitUntil ([&] { return reloads (0) + reloads (1) + reloads (2) + reloads (3) >= 4; }));
    for (int u = 0; u < 4; ++u)
        EXPECT_EQ (reloads (u), 1) << u;
    // Once: the countdown stopped, and a later round brings no second reload.
    EXPECT_FALSE (window.isTimerRunning (ModFloatingWndw::envelopeRefreshTimer));
    kwtest::afterTimerRound (2 * ModFloatingWndw::envelopeRefreshMs);
    EXPECT_EQ (reloads (0), 1);

    window.resetAllEnvelopes();
    for (int u = 0; u < 4; ++u)
    {
        auto& plx = window.getUnitPanel (u).getPlxPage();
        EXPECT_EQ (plx.plxPresetNameValue.toString(), "init*");
        const auto tree = plx.getEnvelopeTree();
        ASSERT_EQ (tree.getNumChildren(), 1);
        EXPECT_EQ ((double) tree.getChild (0)["xfactor"], 0.0);
        EXPECT_EQ ((double) tree.getChild (0)["yfactor"], 1.0);
        // The unit's stored envelope is the one reset.
        EXPECT_EQ (rig.model().getModulationRecords().envelope[(size_t) u].envelopeTree.getNumChildren(), 1);
    }
}

// An envelope edit reaches the unit's tree and the engine at once: opening the window on
// another unit right after it (which reloads every page from its tree) keeps the edit, and
// the engine plays it also from a page that is not showing.
TEST_F (FloatingTest, EnvelopeEditsSurviveAnImmediateReloadAndReachTheEngine)
{
    auto pointsOf = [] (KwPLX_EnvPointsControlField& field)
    {
        juce::StringArray s;
        for (int i = 0; i < field.getNumPoints(); ++i)
        {
            const auto* p = field.getPoint (i);
            s.add (juce::String (p->xFactor, 4) + "," + juce::String (p->yFactor, 4) + (p->breakflag ? "b" : "c"));
        }
        s.sort (false);
        return s.joinIntoString (" ");
    };
    auto rightClick = [] (KwPLX_EnvPointsControlField& field, float x, float y)
    {
        const juce::Point<float> pos (x * (float) field.getWidth(), y * (float) field.getHeight());
        const auto e = modkit::mouseEventAt (field, pos, juce::ModifierKeys::rightButtonModifier);
        field.mouseDown (e);
        field.mouseUp (e);
    };

    struct Case { const char* what; int unit; std::function<void (KwPLX_EnvPointsControlField&)> edit; };
    const Case cases[] = {
        { "right click on the showing unit", 1, [&] (auto& f) { rightClick (f, 0.5f, 0.25f); } },
        { "second right click turns it into a curve point", 1, [&] (auto& f) { rightClick (f, 0.5f, 0.25f); } },
        { "randomize on a hidden unit", 3, [] (auto& f) { f.randomizePlxEnvelope(); } },
        { "shift on a hidden unit", 3, [] (auto& f) { f.shiftPlxEnvelope (false); } },
        { "right click on another unit", 0, [&] (auto& f) { rightClick (f, 0.3f, 0.1f); } },
    };
    window.showFloatingModUnit (1);
    for (const auto& c : cases)
    {
        auto& field = window.getUnitPanel (c.unit).getPlxPage().getField();
        ASSERT_GT (field.getWidth(), 50) << c.what;
        const auto before = pointsOf (field);
        c.edit (field);
        const auto edited = pointsOf (field);
        ASSERT_NE (edited, before) << c.what;

        window.showFloatingModUnit ((c.unit + 1) % 4);
        window.showFloatingModUnit (c.unit);
        EXPECT_EQ (pointsOf (field), edited) << c.what;

        auto& record = rig.model().getModulationRecords().envelope[(size_t) c.unit];
        PlxEnvelopeCurve::Table fromTree {};
        {
            const juce::ScopedLock sl (record.envelopeLock);
            ASSERT_TRUE (PlxEnvelopeCurve::sampleTree (record.envelopeTree, fromTree)) << c.what;
        }
        EXPECT_GT (*std::max_element (fromTree.begin(), fromTree.end()), 0.05f) << c.what;
        for (size_t i = 0; i < fromTree.size(); ++i)
            ASSERT_EQ (record.engineTable[i], fromTree[i]) << c.what << " " << i;
    }

    // Reset reaches the engine of every unit, shown or not.
    window.resetAllEnvelopes();
    for (int u = 0; u < 4; ++u)
        for (float v : rig.model().getModulationRecords().envelope[(size_t) u].engineTable)
            ASSERT_EQ (v, 0.0f) << u;
}

TEST_F (FloatingTest, HidingAUnitEditorHidesItsPagesAndShowingItShowsOnlyTheCurrentOne)
{
    auto& unit = window.getUnitPanel (0);
    window.showFloatingModUnit (0);
    EXPECT_EQ (visiblePages (unit), "10000");
    unit.setVisible (false);
    EXPECT_EQ (visiblePages (unit), "00000");
    unit.setVisible (true);
    EXPECT_EQ (visiblePages (unit), "10000");
}
} // namespace
