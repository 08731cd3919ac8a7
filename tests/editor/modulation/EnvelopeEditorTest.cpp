#include "ModPanelTestKit.h"
#include "editor/ShellTestKit.h"

#include "support/ScopedTestHome.h"
#include "support/gui/EditorRig.h"

#include "plugin/PluginSettingState.h"
#include "editor/KwDesktopServices.h"
#include "editor/modulation/KwMod2_PlxPanel.h"
#include "modulation/PlxEnvelopeCurve.h"
#include "support/gui/XPointer.h"

#include <set>
#include <vector>

namespace
{
using modkit::ModelRig;

// The shell's desktop stand-in with a clipboard of its own and answers the test prepares.
struct EnvelopeDesktop : kwshell::DesktopStandIn
{
    void copyTextToClipboard (const juce::String& text) override { clipboard = text; }
    juce::String getTextFromClipboard() override { return clipboard; }
    // The answer comes inside the call, so a command that asks has finished by the time it returns
    // and the test can check the file at once.
    void askOkCancel (const juce::String& message, juce::Component*, std::function<void (bool)> onAnswer) override
    {
        questions.add (message);
        onAnswer (answer);
    }
    void showWarning (const juce::String& message, juce::Component*) override { warnings.add (message); }

    juce::String clipboard;
    // OK by default; a test sets it to false to play Cancel.
    bool answer = true;
    juce::StringArray questions, warnings;
};

// Writes the points in list order as "x,y" with b for a break point and c for a curve point, such
// as "0.00,1.00b 0.50,0.25c". Two decimals hide small rounding errors, so tests of fine shifts
// compare the factors directly.
juce::String pointsOf (KwPLX_EnvPointsControlField& field)
{
    juce::StringArray s;
    for (int i = 0; i < field.getNumPoints(); ++i)
    {
        const auto* p = field.getPoint (i);
        s.add (juce::String (p->xFactor, 2) + "," + juce::String (p->yFactor, 2) + (p->breakflag ? "b" : "c"));
    }
    return s.joinIntoString (" ");
}

// A field of 400 x 200 on its own record.
struct FieldTest : ::testing::Test
{
    FieldTest()
    {
        // The tree has to be there before the field is made, because the field writes its first
        // point into it on construction.
        record.envelopeTree = juce::ValueTree ("plx2");
        field = std::make_unique<KwPLX_EnvPointsControlField> (record);
        field->setMainColour (modkit::unitColour[0]);
        // At this size a factor of 0.5 is 200 pixels across or 100 down.
        field->setBounds (0, 0, 400, 200);
    }

    // Paints (which builds the curve) and samples, as the 100 ms timer does.
    const std::vector<float>& sample()
    {
        kwtest::render (*field);
        field->sampleEnvelopeTable();
        // The caller gets a reference to the field's own table, so another sample() changes what
        // an earlier result shows.
        return field->getEnvelopeTable();
    }

    kwtest::DefaultLook look;
    // Declared before the field, which refers to it, so that the record is destroyed after the
    // field.
    PlxEnvTableShare record;
    std::unique_ptr<KwPLX_EnvPointsControlField> field;
};

TEST_F (FieldTest, StartsWithOneBreakPointAtTheBottomAndWritesTheTree)
{
    EXPECT_EQ (pointsOf (*field), "0.00,1.00b");
    ASSERT_EQ (record.envelopeTree.getNumChildren(), 1);
    const auto child = record.envelopeTree.getChild (0);
    // Points are stored under "poinst" and their number, counted from 1. The test pins this
    // spelling, which is part of the stored tree.
    EXPECT_EQ (child.getType().toString(), "poinst1");
    EXPECT_EQ ((double) child["yfactor"], 1.0);
    EXPECT_TRUE ((bool) child["breakflag"]);
    // Writing the points leaves the tree's own type as it was.
    EXPECT_EQ (record.envelopeTree.getType().toString(), "plx2");

    // A new point has the same factors and flag as the one an empty envelope starts with.
    EnvControlPoint fresh;
    EXPECT_TRUE (fresh.breakflag);
    EXPECT_EQ (fresh.xFactor, 0.0f);
    EXPECT_EQ (fresh.yFactor, 1.0f);
    EXPECT_EQ (fresh.colour, juce::Colour (0xffb3e7ff));

    // The initial envelope is a flat line at the bottom.
    for (float v : sample())
        ASSERT_EQ (v, 0.0f);
    // Sampling also marks the record's table as changed, besides copying the values into it.
    EXPECT_TRUE (record.tableDirty.load());
    EXPECT_EQ (record.engineTable[500], 0.0f);
}

TEST_F (FieldTest, SampledTablesOfConstantTriangleAndLateStart)
{
    // The element names are arbitrary here and in the documents below: loading goes by the
    // attributes.
    juce::XmlElement top ("any");
    auto* p = top.createNewChildElement ("x");
    p->setAttribute ("xfactor", 0.0);
    p->setAttribute ("yfactor", 0.0);
    p->setAttribute ("breakflag", 1);
    field->loadPointsFromXml (&top);
    // With an odd size of 23 the centre lies half a pixel below the point's nominal place, so a
    // point at the very top samples 1 - 0.5 / 200 = 0.9975 and not 1.
    ASSERT_EQ (field->getPointSize() % 2, 1);   // 23: the centre sits half a pixel low
    for (float v : sample())
        ASSERT_NEAR (v, 1.0f - 0.5f / 200.0f, 1.0e-5f);
    EXPECT_NEAR (record.engineTable[0], 1.0f - 0.5f / 200.0f, 1.0e-5f);

    // Break points at (0, 1) and (0.5, 0): up to half width, down again at the right.
    const auto triangle = juce::parseXML ("<plx1><a xfactor='0' yfactor='1' breakflag='1'/>"
                                          "<b xfactor='0.5' yfactor='0' breakflag='1'/></plx1>");
    field->loadPointsFromXml (triangle.get());
    const auto& t = sample();
    // The table's entries lie 400 / 1029 pixels apart and start two steps in, so entry 0 is at x =
    // 0.78 and entry 1023 at x = 398.4, just inside both edges.
    const float e = 400.0f / 1029.0f;
    for (int i : { 0, 100, 300, 500, 700, 900, 1023 })
    {
        const float x = 2.0f * e + (float) i * e;
        const float cy = 200.0f + 0.5f, ty = 0.5f;   // the two centres' heights
        // After the last point the line returns to the first point's height, which closes the
        // loop. For entry 100, x is 39.65 and y is 200.5 - 39.65 = 160.85, so the value is about
        // 0.196.
        const float y = x <= 200.0f ? cy + (ty - cy) * x / 200.0f : ty + (cy - ty) * (x - 200.0f) / 200.0f;
        EXPECT_NEAR (t[(size_t) i], juce::jlimit (0.0f, 1.0f, 1.0f - y / 200.0f), 0.01f) << i;
    }
    // Entry 510 lies at x = 199, a pixel before the peak.
    EXPECT_GT (t[510], 0.98f);

    // A first point away from the left edge: the loop starts and ends at 0.
    const auto late = juce::parseXML ("<plx1><a xfactor='0.25' yfactor='0' breakflag='1'/></plx1>");
    field->loadPointsFromXml (late.get());
    const auto& l = sample();
    EXPECT_NEAR (l[0], 0.0f, 0.01f);
    EXPECT_NEAR (l[1023], 0.0f, 0.01f);
    // Entry 256 lies at x = 100.3, right at the point: 0.25 * 400 = 100.
    EXPECT_GT (l[256], 0.9f);
}

// A field of the size the engine side places stored points in samples the same table as
// the engine side builds from the tree alone, point for point: an envelope plays the same
// whether or not its editor was ever opened.
TEST_F (FieldTest, EditorAndEngineSideSampleTheSameTable)
{
    // The tables are compared for exact equality, and points are placed on whole pixels, so the
    // field needs the very size the engine side assumes. Another size would round the points
    // differently.
    field->setBounds (0, 0, PlxEnvelopeCurve::kFieldWidth, PlxEnvelopeCurve::kFieldHeight);
    // A triangle, a late start, a mix of break and curve points, and points listed out of x order.
    const char* documents[] = {
        "<plx1><a xfactor='0' yfactor='1' breakflag='1'/><b xfactor='0.5' yfactor='0' breakflag='1'/></plx1>",
        "<plx1><a xfactor='0.25' yfactor='0' breakflag='1'/></plx1>",
        "<plx1><a xfactor='0.01' yfactor='0.3' breakflag='1'/><b xfactor='0.3' yfactor='0.9' breakflag='0'/>"
        "<c xfactor='0.45' yfactor='0.1' breakflag='0'/><d xfactor='0.8' yfactor='0.6' breakflag='1'/>"
        "<e xfactor='0.97' yfactor='0.2' breakflag='0'/></plx1>",
        "<plx1><b xfactor='0.7' yfactor='0.2' breakflag='1'/><a xfactor='0.2' yfactor='0.8' breakflag='0'/></plx1>",
    };
    auto check = [this] (const juce::String& what)
    {
        const auto& drawn = sample();
        PlxEnvelopeCurve::Table fromTree {};
        ASSERT_TRUE (PlxEnvelopeCurve::sampleTree (record.envelopeTree, fromTree)) << what;
        for (size_t i = 0; i < fromTree.size(); ++i)
            ASSERT_EQ (drawn[i], fromTree[i]) << what << " " << i;
    };
    for (auto* d : documents)
    {
        const auto xml = juce::parseXML (d);
        field->loadPointsFromXml (xml.get());
        check (d);
    }
    // Random envelopes add shapes that the fixed documents don't cover.
    for (int round = 0; round < 10; ++round)
    {
        field->randomizePlxEnvelope();
        check ("random " + juce::String (round));
    }
}

TEST_F (FieldTest, LoadingKeepsAPointAndRefusesBadFactors)
{
    const auto before = pointsOf (*field);
    // Unreadable text and a null element change nothing.
    field->loadPointsFromText ("this is no xml");
    field->loadPointsFromXml (nullptr);
    EXPECT_EQ (pointsOf (*field), before);

    juce::XmlElement empty ("plx4");
    empty.setAttribute ("presetname", "Empty");
    field->loadPointsFromXml (&empty);
    // A readable element without points is different: it replaces the envelope with the single
    // start point and brings its preset name along.
    EXPECT_EQ (pointsOf (*field), "0.00,1.00b");
    EXPECT_EQ (record.envelopeTree.getNumChildren(), 1);
    EXPECT_EQ (record.envelopeTree["presetname"].toString(), "Empty");

    const auto odd = juce::parseXML ("<plx1><a xfactor='1.7' yfactor='-2' breakflag='0'/>"
                                     "<b xfactor='nan' yfactor='0.5' breakflag='1'/><c/></plx1>");
    field->loadPointsFromXml (odd.get());
    // The first point is clamped from (1.7, -2) to (1, 0). The second is dropped because its x is
    // not a number, and the third, without attributes, becomes a curve point at (0, 0).
    EXPECT_EQ (pointsOf (*field), "1.00,0.00c 0.00,0.00c");
    EXPECT_EQ (record.envelopeTree.getNumChildren(), 2);
    // The numbering follows the points that were kept, so the third element is stored as number 2.
    EXPECT_EQ (record.envelopeTree.getChild (1).getType().toString(), "poinst2");
    sample();   // nothing breaks with points on the edges
}

TEST_F (FieldTest, ShiftWrapsAndClamps)
{
    const auto xml = juce::parseXML ("<plx1><a xfactor='0.005' yfactor='0' breakflag='1'/>"
                                     "<b xfactor='1.0' yfactor='1' breakflag='1'/></plx1>");
    field->loadPointsFromXml (xml.get());
    field->shiftPlxEnvelope (true);
    // One step to the left is 0.01. 0.005 - 0.01 falls below 0 and wraps by adding 1, which gives
    // 0.995.
    EXPECT_NEAR (field->getPoint (0)->xFactor, 0.995f, 1.0e-6f);
    EXPECT_NEAR (field->getPoint (1)->xFactor, 0.99f, 1.0e-6f);
    // A shift also pulls y off the edges: 0 becomes 0.00001 and 1 becomes 0.9999.
    EXPECT_EQ (field->getPoint (0)->yFactor, 0.00001f);
    EXPECT_EQ (field->getPoint (1)->yFactor, 0.9999f);

    field->loadPointsFromXml (xml.get());
    field->shiftPlxEnvelope (false);
    EXPECT_NEAR (field->getPoint (0)->xFactor, 0.015f, 1.0e-6f);
    // 1.0 + 0.01 passes the end and wraps to 0.01.
    EXPECT_NEAR (field->getPoint (1)->xFactor, 0.01f, 1.0e-6f);
    // The component follows its factors.
    EXPECT_EQ (field->getPoint (1)->getX(), (int) (400.0f * field->getPoint (1)->xFactor) - field->getPointSize() / 2);
}

TEST_F (FieldTest, RightClicksAddTurnAndRemovePoints)
{
    using M = juce::ModifierKeys;
    auto clickAt = [this] (float x, float y)
    {
        // The event is built by hand and passed straight to the field, so neither a window nor a
        // message loop is needed. Positions are pixels: (200, 50) stands for the factors 0.5 and
        // 0.25.
        const juce::Point<float> pos (x, y);
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), pos, M (M::rightButtonModifier),
                                  0.0f, 0.0f, 0.0f, 0.0f, 0.0f, field.get(), field.get(), juce::Time::getCurrentTime(),
                                  pos, juce::Time::getCurrentTime(), 1, false);
        field->mouseDown (e);
        field->mouseUp (e);
    };
    // The only point stays what it is.
    clickAt (0.0f, 199.0f);
    // Removing or changing the last point is refused, so the field is never left without one by a
    // click.
    EXPECT_EQ (pointsOf (*field), "0.00,1.00b");

    clickAt (200.0f, 50.0f);
    EXPECT_EQ (pointsOf (*field), "0.00,1.00b 0.50,0.25b");
    // One pixel off the centre still hits the point. Right clicks on a spot go round in a circle:
    // first a break point, then a curve point, then none.
    clickAt (201.0f, 51.0f);   // on it: now a curve point
    EXPECT_EQ (pointsOf (*field), "0.00,1.00b 0.50,0.25c");
    clickAt (200.0f, 50.0f);   // again: gone
    EXPECT_EQ (pointsOf (*field), "0.00,1.00b");

    // A left press on the empty field does nothing.
    const juce::MouseEvent left (juce::Desktop::getInstance().getMainMouseSource(), { 100.0f, 100.0f },
                                 M (M::leftButtonModifier), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, field.get(), field.get(),
                                 juce::Time::getCurrentTime(), { 100.0f, 100.0f }, juce::Time::getCurrentTime(), 1, false);
    field->mouseDown (left);
    // Only the start point is left, so the press added none.
    EXPECT_EQ (field->getNumPoints(), 1);
}

TEST_F (FieldTest, RandomizeGivesBreakAndCurvePointsAndKeepsTheName)
{
    field->getPresetNameValue() = "Mine";
    // The result is random, so the limits are checked over many rounds.
    for (int round = 0; round < 30; ++round)
    {
        field->randomizePlxEnvelope();
        int breaks = 0, curves = 0;
        for (int i = 0; i < field->getNumPoints(); ++i)
        {
            const auto* p = field->getPoint (i);
            (p->breakflag ? breaks : curves)++;
            // Both factors stay below 1, the end itself excluded.
            ASSERT_TRUE (p->xFactor >= 0.0f && p->xFactor < 1.0f);
            ASSERT_TRUE (p->yFactor >= 0.0f && p->yFactor < 1.0f);
        }
        ASSERT_GE (breaks, 2);
        ASSERT_GE (curves, 1);
        ASSERT_LE (breaks + curves, 22);
    }
    EXPECT_EQ (field->getPresetNameValue().toString(), "Mine");
    field->resetPlxEnvelopeToInit();
    EXPECT_EQ (pointsOf (*field), "0.00,1.00b");
    // A reset, unlike randomising, does replace the preset name.
    EXPECT_EQ (field->getPresetNameValue().toString(), "init*");
}

//==============================================================================
struct PlxPanelTest : ::testing::Test
{
    PlxPanelTest()
    {
        // The unit index counts from 0 and the parameter names from 1, so index 1 is bound to
        // "mod2_plexen_sync" and the like.
        page.bindPlxPanel (rig.state(), 1);
        page.setBounds (0, 0, 800, 250);
    }

    EnvelopeDesktop desktop;
    ScopedTestHome home;
    ModelRig rig;
    KwMod2_PlxPanel page { rig.model(), 1 };
};

TEST_F (PlxPanelTest, SpeedControlsStartInTheMiddleAndSwapWithSync)
{
    EXPECT_DOUBLE_EQ (page.getFreeSpeedSlider().getValue(), 0.5);
    EXPECT_TRUE (page.getFreeSpeedSlider().isVisible());
    EXPECT_FALSE (page.getSyncSpeedBox().isVisible());
    EXPECT_EQ (page.getSyncSpeedBox().getText(), "1/4");
    // The two speed controls share one place, so just one of them may be visible at a time.
    EXPECT_EQ (page.getSyncSpeedBox().getBounds(), page.getFreeSpeedSlider().getBounds());

    page.getSyncButton().triggerClick();
    kwtest::afterTimerRound (20);
    EXPECT_EQ (rig.value ("mod2_plexen_sync"), 1.0f);
    EXPECT_TRUE (page.getSyncSpeedBox().isVisible());
    EXPECT_FALSE (page.getFreeSpeedSlider().isVisible());
    // A change from the parameter side swaps the controls too, and here no message round is needed
    // before the check.
    rig.automate ("mod2_plexen_sync", 0.0f);
    EXPECT_FALSE (page.getSyncSpeedBox().isVisible());
    EXPECT_TRUE (page.getFreeSpeedSlider().isVisible());

    // Every item says what the engine plays: the last one loops as long as the one before.
    EXPECT_EQ (page.getSyncSpeedBox().getNumItems(), 28);
    EXPECT_EQ (page.getSyncSpeedBox().getItemText (27), page.getSyncSpeedBox().getItemText (26));
    page.getSyncSpeedBox().setSelectedItemIndex (27, juce::sendNotificationSync);
    // The parameter holds the index of the chosen item.
    EXPECT_EQ (rig.value ("mod2_plexen_srate"), 27.0f);
}

TEST_F (PlxPanelTest, CommandValueResetsOrRandomisesThenReturnsToMinusOne)
{
    auto& command = rig.model().modulePanels().envelopeCommandValue[1];
    command = 0;
    kwtest::afterTimerRound (30);
    // Command 0 randomises, which gives at least two break points and one curve point.
    EXPECT_GE (page.getField().getNumPoints(), 3);
    // The value goes back to -1 so that the same command can be given again: a juce::Value reports
    // only changes, and a second 0 after a 0 would be none.
    EXPECT_EQ ((int) command.getValue(), -1);

    command = 1;
    kwtest::afterTimerRound (30);
    EXPECT_EQ (pointsOf (page.getField()), "0.00,1.00b");
    EXPECT_EQ (page.getPresetBar().getPresetButton().getButtonText(), "init*");
    EXPECT_EQ ((int) command.getValue(), -1);

    command = 7;   // not a command
    kwtest::afterTimerRound (30);
    // An unknown number is left as it is and not reset to -1.
    EXPECT_EQ ((int) command.getValue(), 7);
    // Another unit's panel is not touched.
    EXPECT_EQ (rig.model().modulePanels().envelopeCommandValue[0].getValue().toString(), "-1");
}

TEST_F (PlxPanelTest, ActionButtonsAndLayoutAt800By250)
{
    const char* ids[] = { "rnd", "rst", "left", "right" };
    const char* texts[] = { "R", "C", "<", ">" };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (page.getActionButton (i).getComponentID(), ids[i]);
        EXPECT_EQ (page.getActionButton (i).getButtonText(), texts[i]);
        EXPECT_EQ (page.getActionButton (i).getName(), "RndRstArrow");
    }
    EXPECT_EQ (page.getEnvPanel().getBounds(), juce::Rectangle<int> (0, 7, 800, 205));
    EXPECT_EQ (page.getActionButton (0).getBounds(), juce::Rectangle<int> (602, 220, 45, 22));
    // The four buttons stand side by side without gaps, 45 pixels each, so the last starts at 737.
    EXPECT_EQ (page.getActionButton (3).getX(), 602 + 3 * 45);
    EXPECT_EQ (page.getFreeSpeedSlider().getBounds(), juce::Rectangle<int> (100, 217, 102, 24));
    EXPECT_EQ (page.getSyncButton().getBounds(), juce::Rectangle<int> (214, 217, 51, 24));

    page.getActionButton (2).triggerClick();
    kwtest::afterTimerRound (20);
    // "<" moves the start point from 0 to -0.01, which wraps to 0.99.
    EXPECT_NEAR (page.getField().getPoint (0)->xFactor, 0.99f, 1.0e-6f);
    page.getActionButton (3).triggerClick();
    kwtest::afterTimerRound (20);
    // 0.99 + 0.01 lands on 1, and only a value beyond 1 wraps.
    EXPECT_NEAR (page.getField().getPoint (0)->xFactor, 1.0f, 1.0e-6f);   // 1 is not past the end
    page.getActionButton (0).triggerClick();
    kwtest::afterTimerRound (20);
    EXPECT_GE (page.getField().getNumPoints(), 3);
    page.getActionButton (1).triggerClick();
    kwtest::afterTimerRound (20);
    EXPECT_EQ (page.getField().getNumPoints(), 1);
    kwtest::keep (kwtest::render (page), "plx_page_800x250");
    kwtest::keep (kwtest::render (page, 2.0f), "plx_page_800x250_200");
}

// The timers carry an edit into the engine's table and the tree; the destructor stores
// the name and the path.
TEST_F (PlxPanelTest, EditsReachTableAndTreeAndTheDestructorStoresTheState)
{
    auto& record = rig.model().getModulationRecords().envelope[1];
    const auto xml = juce::parseXML ("<plx1 presetname='Up'><a xfactor='0' yfactor='0' breakflag='1'/></plx1>");
    page.getField().loadPointsFromXml (xml.get());
    // The name is set apart from the points, and the timers have to carry both into the record.
    page.plxPresetNameValue = "Up";
    kwtest::render (page);   // the paint that restarts the sampling timer
    EXPECT_TRUE (kwtest::waitUntil ([&]
    {
        // The lock is held for a single look at the table and tree, not during the wait between
        // two looks.
        const juce::ScopedLock sl (record.envelopeLock);
        // A point at the top samples a little under 1, 0.9975 in a field 200 pixels high, hence
        // 0.99 as the limit.
        return record.engineTable[10] > 0.99f && record.envelopeTree["presetname"].toString() == "Up";
    }));
    {
        const juce::ScopedLock sl (record.envelopeLock);
        EXPECT_EQ (record.envelopeTree["presetname"].toString(), "Up");
    }

    // This panel is never painted and gets no message round after the edits, so the values checked
    // below come from its destructor.
    auto other = std::make_unique<KwMod2_PlxPanel> (rig.model(), 3);
    other->loadedPresetPath = "/somewhere/Bass.kwplx";
    other->plxPresetNameValue = "Bass";
    other.reset();
    // The tree belongs to the model's record and is still there after the panel is gone.
    const auto& tree = rig.model().getModulationRecords().envelope[3].envelopeTree;
    EXPECT_EQ (tree["presetname"].toString(), "Bass");
    EXPECT_EQ (tree["loadedpresetpath"].toString(), "/somewhere/Bass.kwplx");
    // The one child is the start point that the untouched field wrote.
    EXPECT_EQ (tree.getNumChildren(), 1);
}

TEST_F (PlxPanelTest, CopyThenPasteOnAnotherUnitCopiesThePointsOnly)
{
    const auto xml = juce::parseXML ("<plx1><a xfactor='0' yfactor='0.2' breakflag='1'/>"
                                     "<b xfactor='0.6' yfactor='0.7' breakflag='0'/></plx1>");
    page.getField().loadPointsFromXml (xml.get());
    page.plxPresetNameValue = "Source";
    // 1002 copies the envelope to the clipboard as XML, with its name.
    page.handlePlxPresetCommand (1002, &page);
    EXPECT_TRUE (desktop.clipboard.startsWith ("<?xml")) << desktop.clipboard;
    EXPECT_TRUE (desktop.clipboard.contains ("presetname=\"Source\""));

    KwMod2_PlxPanel target (rig.model(), 2);
    target.plxPresetNameValue = "Target";
    // 1003 pastes. It goes through the menu's entry point here and through the direct one further
    // down, so both are covered.
    target.handlePlxPresetMenuCommand (1003, &target);
    EXPECT_EQ (pointsOf (target.getField()), pointsOf (page.getField()));
    // The name in the pasted XML is ignored: the target keeps its own, and no preset counts as
    // loaded.
    EXPECT_EQ (target.plxPresetNameValue.toString(), "Target");
    EXPECT_EQ (target.loadedPresetPath, "");

    desktop.clipboard = "not xml";
    target.handlePlxPresetCommand (1003, &target);
    // Text that isn't XML leaves the points alone.
    EXPECT_EQ (pointsOf (target.getField()), pointsOf (page.getField()));
}

// The preset commands inside the editor: Save as through the chooser, Save over the loaded
// preset after the question, the arrows wrapping through the folder.
TEST_F (PlxPanelTest, SaveAsSaveAndArrowsInsideTheEditor)
{
    kwtest::EditorRig editor;
    editor.editor->addAndMakeVisible (page);
    auto& settings = editor.processor.getEditorModel().getSettings();
    // With no preset folder set, Save as and the folder command each warn and open no chooser.
    settings.envelopePresetFolder = {};
    page.handlePlxPresetCommand (1001, &page);
    page.handlePlxPresetCommand (1004, &page);
    EXPECT_EQ (desktop.warnings.joinIntoString ("|"), "Preset folder not found|Preset folder not found");
    EXPECT_TRUE (desktop.requests.empty());

    const auto folder = home.documents ("Envelopes");
    folder.createDirectory();
    settings.envelopePresetFolder = folder.getFullPathName();
    page.handlePlxPresetCommand (1000, &page);   // nothing loaded yet: as Save as
    ASSERT_EQ (desktop.requests.size(), 1u);
    EXPECT_EQ (desktop.requests[0].title, "save preset as...");
    EXPECT_EQ (desktop.requests[0].patterns, "*.kwplx");
    EXPECT_EQ (desktop.requests[0].start, folder);
    // The test plays the user's choice by calling the chooser's callback. The name has no
    // extension; saving adds .kwplx.
    desktop.callbacks[0] (folder.getChildFile ("B"));
    kwtest::afterTimerRound (20);
    EXPECT_EQ (page.getPresetBar().getPresetButton().getButtonText(), "B");
    // The order B, A, C differs from the order by name, so the arrows below can't pass by
    // following the order of saving.
    desktop.callbacks[0] (folder.getChildFile ("A"));
    desktop.callbacks[0] (folder.getChildFile ("C"));
    kwtest::afterTimerRound (20);
    EXPECT_EQ (page.getPresetBar().getPresetButton().getButtonText(), "C");

    // Save asks, and on Cancel leaves the file alone.
    const auto c = folder.getChildFile ("C.kwplx");
    // The old text marks the file, so the test can tell whether it was overwritten.
    c.replaceWithText ("<plx2 presetname='Old'/>");
    desktop.answer = false;
    page.handlePlxPresetCommand (1000, &page);
    EXPECT_EQ (desktop.questions.joinIntoString ("|"), "Overwrite existing file?");
    EXPECT_TRUE (c.loadFileAsString().contains ("Old"));
    desktop.answer = true;
    page.resetPlxEnvelopeToInit();
    page.handlePlxPresetCommand (1000, &page);
    auto saved = juce::parseXML (c);
    ASSERT_NE (saved, nullptr);
    // The file takes its preset name from the file name, while the panel goes on showing the
    // "init*" the reset gave it.
    EXPECT_EQ (saved->getStringAttribute ("presetname"), "C");
    // A single child proves that the new envelope was written, reset to its start point.
    EXPECT_EQ (saved->getNumChildElements(), 1);
    EXPECT_EQ (page.plxPresetNameValue.toString(), "init*");

    // ">" after the last wraps to the first, "<" before the first to the last.
    page.getPresetBar().getRightButton().triggerClick();
    kwtest::afterTimerRound (20);
    // C is the last preset in the folder, so the next one is A.
    EXPECT_EQ (page.loadedPresetPath, folder.getChildFile ("A.kwplx").getFullPathName());
    EXPECT_EQ (page.plxPresetNameValue.toString(), "A");
    page.getPresetBar().getLeftButton().triggerClick();
    kwtest::afterTimerRound (20);
    EXPECT_EQ (page.loadedPresetPath, c.getFullPathName());

    // Set Preset Folder starts at the folder's parent and stores the choice.
    page.handlePlxPresetCommand (1005, &page);
    ASSERT_EQ (desktop.requests.size(), 2u);
    EXPECT_EQ (desktop.requests[1].kind, KwDesktopServices::ChooserRequest::Kind::folder);
    EXPECT_EQ (desktop.requests[1].start, folder.getParentDirectory());
    desktop.callbacks[1] (home.documents ("Other"));
    // The chosen folder was never created here and is stored all the same; the next command finds
    // it missing and gives the third warning.
    EXPECT_EQ (settings.envelopePresetFolder, home.documents ("Other").getFullPathName());
    page.handlePlxPresetCommand (1004, &page);   // not there
    EXPECT_EQ (desktop.warnings.size(), 3);
    // The page belongs to the fixture and outlives the local editor, so it is taken out before the
    // editor goes.
    editor.editor->removeChildComponent (&page);
}

//==============================================================================
// A point dragged with the pointer and dropped onto another point is the one that moves:
// it keeps its new place through a reload, and the point under it stays where it was.
TEST (EnvelopeDesktopTest, PointDroppedOntoAnotherKeepsItsNewPlace)
{
    KW_REQUIRE_DESKTOP();
    kwtest::DefaultLook look;
    PlxEnvTableShare record;
    record.envelopeTree = juce::ValueTree ("plx1");
    KwPLX_EnvPointsControlField field (record);
    field.setBounds (0, 0, 400, 200);
    // The second point lies later in the list: a search for "a point under the mouse"
    // finds the one below it first.
    const auto xml = juce::parseXML ("<plx1><a xfactor='0.25' yfactor='0.5' breakflag='1'/>"
                                     "<b xfactor='0.75' yfactor='0.2' breakflag='1'/></plx1>");
    field.loadPointsFromXml (xml.get());
    field.setTopLeftPosition (40, 40);
    field.addToDesktop (0);
    field.setVisible (true);
    kwtest::afterTimerRound (100);

    // The point below is first in the list and the dragged one second; both are kept by pointer,
    // so that the checks don't depend on their order after the drop.
    auto* below = field.getPoint (0);
    auto* dragged = field.getPoint (1);
    ASSERT_EQ (below->xFactor, 0.25f);
    {
        kwtest::XPointer pointer;
        ASSERT_TRUE (pointer.isOpen());
        pointer.dragAndDrop (dragged->getScreenBounds().getCentre(), below->getScreenBounds().getCentre());
    }
    const auto deadline = juce::Time::getMillisecondCounter() + 5000;
    // Real pointer events arrive through the message loop, so the test waits until the point has
    // crossed the middle between 0.75 and 0.25, for five seconds at most.
    while (dragged->xFactor > 0.5f && juce::Time::getMillisecondCounter() < deadline)
        kwtest::afterTimerRound (10);

    // 0.01 allows 4 pixels across or 2 down. The point underneath is compared exactly, since it
    // must not move at all.
    EXPECT_NEAR (dragged->xFactor, 0.25f, 0.01f);
    EXPECT_NEAR (dragged->yFactor, 0.5f, 0.01f);
    EXPECT_EQ (below->xFactor, 0.25f);
    EXPECT_EQ (below->yFactor, 0.5f);

    // A reload from the tree gives both points at the drop place.
    field.reloadPlxEnvelopeFromState();
    // The points are fetched by index again, so the check doesn't rely on the pointers taken
    // before the reload.
    ASSERT_EQ (field.getNumPoints(), 2);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_NEAR (field.getPoint (i)->xFactor, 0.25f, 0.01f) << i;
        EXPECT_NEAR (field.getPoint (i)->yFactor, 0.5f, 0.01f) << i;
    }
    field.removeFromDesktop();
}

//==============================================================================
// On screen, in the editor, the position bar follows the engine's place in the loop on the
// editor's frames, filled from the left to width x position.
TEST (EnvelopeDesktopTest, PositionBarFollowsAPlayingEnvelope)
{
    KW_REQUIRE_DESKTOP();
    ModelRig rig;
    KwMod2_PlxPanel page (rig.model(), 0);
    page.bindPlxPanel (rig.state(), 0);
    page.setBounds (0, 0, 800, 250);
    kwtest::DisplayInEditor shown (rig.rig.proc(), page);
    auto& bar = page.getEnvPanel().getPosBar();
    ASSERT_TRUE (bar.isShowing());

    rig.rig.proc().prepareToPlay (48000.0, 512);
    rig.rig.set ("mod_unit1_type", 3.0f);
    rig.rig.set ("mod1_plexen_frate", 0.8f);
    rig.rig.head.play (0.0);
    std::set<int> widths;
    for (int round = 0; round < 8; ++round)
    {
        // The engine stands still between rounds: engine, model and bar read at one instant.
        rig.rig.runBlocks (3, 512);
        const double position = rig.model().getModulationRecords().envelope[0].getPublishedPosition();
        ASSERT_TRUE (kwtest::waitUntil ([&]
        {
            // Model and bar can be compared exactly because the engine publishes nothing new
            // during the wait; the bar holds a float, hence the cast.
            return (double) rig.model().published().envelopePositionValue[0].getValue() == position
                && bar.getPosition() == (float) position;
        })) << round << ": the bar shows " << bar.getPosition() << ", the engine is at " << position;
        const auto image = kwtest::render (bar);
        // Counts up to the last column in the middle row that isn't the panel's background, and
        // stays 0 if there is none. The 8 tolerates small colour differences.
        int filled = 0;
        for (int x = 0; x < image.getWidth(); ++x)
            if (! kwtest::sameColour (kwtest::pixel (image, x, image.getHeight() / 2), modkit::panel, 8))
                filled = x + 1;
        // At position 0.25 a bar 400 pixels wide would be filled to about 100, give or take 2.
        EXPECT_NEAR (filled, (float) bar.getWidth() * (float) position, 2.0f) << round;
        widths.insert (filled);
    }
    // A bar that stood still would give one width for all eight rounds.
    EXPECT_GE (widths.size(), 4u);
    kwtest::keep (kwtest::render (page, 2.0f), "plx_page_playing_200");
}
} // namespace
