/*
 * Tests an attachment that ties a two-thumb slider to a pair of parameters, then the Prob LFO page
 * with its ranges, switches, weight bars and output trace. Tests mostly work in one of two
 * directions: they automate a parameter as a host would and read the widgets, or operate a widget
 * and read the parameter. Small listeners count notifications and gestures or log thumb positions,
 * so order and number of writes can be checked too. Changes that travel through the message queue
 * show up only after pump(). The page is built and bound with unit index 1, which corresponds to
 * the mod2_ parameter IDs.
 */
#include "ModPanelTestKit.h"

#include "editor/modulation/KwMod_ProbLfoPanel.h"
#include "editor/modulation/TwoValueSliderAttachment.h"
#include "lookandfeel/KwColourShades.h"

#include <algorithm>
#include <thread>

namespace
{
using modkit::ModelRig;

using modkit::pump;

// Host notifications and gestures of one parameter.
struct ParameterWatch : juce::AudioProcessorParameter::Listener
{
    // Registers for as long as the object lives and does not own the parameter, which must be
    // non-null and outlive it. Declaring the watch after the rig ensures that order.
    explicit ParameterWatch (juce::AudioProcessorParameter* p) : param (p) { param->addListener (this); }
    ~ParameterWatch() override { param->removeListener (this); }
    void parameterValueChanged (int, float) override { ++changes; }
    // The conditional yields the counter itself, so the increment lands in begins or in ends.
    void parameterGestureChanged (int, bool starting) override { (starting ? begins : ends)++; }

    juce::AudioProcessorParameter* param;
    int changes = 0, begins = 0, ends = 0;
};

// The thumbs each time the slider tells its listeners.
struct ThumbLog : juce::Slider::Listener
{
    // Reads both thumbs at the moment of the callback, so a thumb that was pushed by the other one
    // is logged at its pushed position.
    void sliderValueChanged (juce::Slider* s) override { seen.push_back ({ s->getMinValue(), s->getMaxValue() }); }
    std::vector<std::pair<double, double>> seen;
};

// The slider is a member of the derived rig, so it is destroyed before the model in the base. An
// attachment declared after the rig goes before both, while its slider and parameters still exist.
struct RangeRig : ModelRig
{
    RangeRig()
    {
        slider.setSliderStyle (juce::Slider::TwoValueHorizontal);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // The drag test converts values to x positions, which needs a slider with a real width.
        slider.setBounds (0, 0, 200, 20);
    }
    juce::Slider slider;
};

//==============================================================================
TEST (TwoValueSliderAttachment, FollowsBothParametersAndWritesOnlyWhatMoved)
{
    RangeRig rig;
    // Set before the attachment exists, so the 0.2 found on the slider shows that construction
    // takes over the current values. The maximum of 1 is its parameter's default.
    rig.automate ("mod1_plfo_raterngmin", 0.2f);
    TwoValueSliderAttachment a (rig.state(), "mod1_plfo_raterngmin", "mod1_plfo_raterngmax", rig.slider);
    EXPECT_DOUBLE_EQ (rig.slider.getMinimum(), 0.0);
    EXPECT_DOUBLE_EQ (rig.slider.getMaximum(), 1.0);
    EXPECT_NEAR (rig.slider.getMinValue(), 0.2, 1.0e-6);
    EXPECT_NEAR (rig.slider.getMaxValue(), 1.0, 1.0e-6);

    // The watches start after construction, so the counts cover only what the slider and the host
    // do from here on.
    ParameterWatch minWatch (rig.state().getParameter ("mod1_plfo_raterngmin"));
    ParameterWatch maxWatch (rig.state().getParameter ("mod1_plfo_raterngmax"));
    rig.slider.setMinValue (0.3, juce::sendNotificationSync);
    EXPECT_NEAR (rig.value ("mod1_plfo_raterngmin"), 0.3f, 1.0e-6f);
    EXPECT_EQ (minWatch.changes, 1);
    EXPECT_EQ (maxWatch.changes, 0);

    // A host minimum above the maximum pushes the high thumb without writing the maximum.
    rig.slider.setMaxValue (0.6, juce::sendNotificationSync);
    // The move to 0.6 has itself written the maximum, so the later check compares with this count
    // and not with zero.
    const int maxWrites = maxWatch.changes;
    rig.automate ("mod1_plfo_raterngmin", 0.8f);
    EXPECT_NEAR (rig.slider.getMinValue(), 0.8, 1.0e-6);
    EXPECT_NEAR (rig.slider.getMaxValue(), 0.8, 1.0e-6);
    EXPECT_NEAR (rig.value ("mod1_plfo_raterngmax"), 0.6f, 1.0e-6f);
    EXPECT_EQ (maxWatch.changes, maxWrites);
}

// With the right button held the thumbs move but the parameters keep their defaults, 0 and 1.
TEST (TwoValueSliderAttachment, RightButtonMoveWritesNothing)
{
    RangeRig rig;
    TwoValueSliderAttachment a (rig.state(), "mod1_plfo_phrngmin", "mod1_plfo_phrngmax", rig.slider);
    // currentModifiers is static and shared by the whole process. It has to stay changed while the
    // synchronous callbacks run, and has to be put back afterwards or later tests would see a held
    // right button.
    const auto saved = juce::ModifierKeys::currentModifiers;
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    rig.slider.setMinValue (0.4, juce::sendNotificationSync);
    rig.slider.setMaxValue (0.7, juce::sendNotificationSync);
    juce::ModifierKeys::currentModifiers = saved;
    // Confirms that the thumb did move; without this, unchanged parameters would prove nothing.
    EXPECT_NEAR (rig.slider.getMinValue(), 0.4, 1.0e-6);
    EXPECT_FLOAT_EQ (rig.value ("mod1_plfo_phrngmin"), 0.0f);
    EXPECT_FLOAT_EQ (rig.value ("mod1_plfo_phrngmax"), 1.0f);
}

TEST (TwoValueSliderAttachment, DragOpensAndClosesBothGestures)
{
    RangeRig rig;
    TwoValueSliderAttachment a (rig.state(), "mod1_plfo_phrngmin", "mod1_plfo_phrngmax", rig.slider);
    ParameterWatch minWatch (rig.state().getParameter ("mod1_plfo_phrngmin"));
    ParameterWatch maxWatch (rig.state().getParameter ("mod1_plfo_phrngmax"));
    // The low thumb rests at value 0, so a press here grabs it. A drag of 60 px on a 200 px slider
    // covers about 0.3 of the range, clearly more than the 0.1 checked below.
    const float x0 = (float) rig.slider.getPositionOfValue (0.0);
    rig.slider.mouseDown (modkit::mouseEventAt (rig.slider, { x0, 10.0f }));
    rig.slider.mouseDrag (modkit::mouseEventAt (rig.slider, { x0 + 60.0f, 10.0f }));
    pump();   // a dragged thumb tells its listeners asynchronously
    EXPECT_GT (rig.value ("mod1_plfo_phrngmin"), 0.1f);
    EXPECT_EQ (minWatch.changes, 1);
    EXPECT_EQ (minWatch.begins, 1);
    // The maximum's gesture opens as well, although only the low thumb is dragged and the maximum
    // is not written. Both stay open until the mouse is released.
    EXPECT_EQ (maxWatch.begins, 1);
    EXPECT_EQ (minWatch.ends, 0);
    rig.slider.mouseUp (modkit::mouseEventAt (rig.slider, { x0 + 60.0f, 10.0f }));
    EXPECT_EQ (minWatch.ends, 1);
    EXPECT_EQ (maxWatch.ends, 1);
    EXPECT_EQ (maxWatch.changes, 0);
}

TEST (TwoValueSliderAttachment, AutomationFromAnotherThreadArrivesMinimumFirst)
{
    RangeRig rig;
    // Starts the maximum at 0.3, below the coming minimum of 0.8. Only then does a minimum that
    // arrives first have to push the high thumb, which makes the order visible in the log.
    rig.automate ("mod1_plfo_raterngmax", 0.3f);
    TwoValueSliderAttachment a (rig.state(), "mod1_plfo_raterngmin", "mod1_plfo_raterngmax", rig.slider);
    ThumbLog log;
    rig.slider.addListener (&log);
    std::thread host ([&rig]
    {
        // The maximum is written first, the reverse of the order expected on arrival, so the
        // result cannot simply mirror the order of the writes.
        for (auto [id, v] : { std::pair { "mod1_plfo_raterngmax", 0.9f }, std::pair { "mod1_plfo_raterngmin", 0.8f } })
        {
            auto* p = rig.state().getParameter (id);
            p->setValueNotifyingHost (p->convertTo0to1 (v));
        }
    });
    // Joining here means both writes are finished before the slider is examined, so the checks
    // that follow do not depend on thread timing.
    host.join();
    EXPECT_NEAR (rig.slider.getMaxValue(), 0.3, 1.0e-6);   // nothing touched off the message thread
    EXPECT_TRUE (log.seen.empty());
    pump();
    // The minimum went first: it pushed the high thumb to 0.8 before the maximum arrived.
    auto first = [&log] (auto test)
    {
        // Gives the index of the first matching entry, or the size of the log when there is none.
        return std::find_if (log.seen.begin(), log.seen.end(), test) - log.seen.begin();
    };
    const auto minArrived = first ([] (auto t) { return std::abs (t.first - 0.8) < 1.0e-6; });
    const auto maxArrived = first ([] (auto t) { return std::abs (t.second - 0.9) < 1.0e-6; });
    // Without a match maxArrived equals the log size, and the order check below could pass by
    // accident. An empty log fails here too, before front() is used.
    ASSERT_LT (maxArrived, (long) log.seen.size());
    EXPECT_LT (minArrived, maxArrived);
    EXPECT_NEAR (log.seen.front().second, 0.8, 1.0e-6);
    EXPECT_NEAR (rig.slider.getMinValue(), 0.8, 1.0e-6);
    EXPECT_NEAR (rig.slider.getMaxValue(), 0.9, 1.0e-6);
    EXPECT_NEAR (rig.value ("mod1_plfo_raterngmax"), 0.9f, 1.0e-6f);
    // The log is destroyed before the slider, so it must be unregistered first.
    rig.slider.removeListener (&log);
}

TEST (TwoValueSliderAttachment, MissingIdFallsBackToUnitRangeAndStaysUnbound)
{
    RangeRig rig;
    // A range unlike 0 to 1, so the limits read below can come only from the attachment. The step
    // of 0.5 matters too: if it survived, 0.25 could not be set.
    rig.slider.setRange (5.0, 9.0, 0.5);
    TwoValueSliderAttachment a (rig.state(), "no_such_min", "mod1_plfo_phrngmax", rig.slider);
    EXPECT_DOUBLE_EQ (rig.slider.getMinimum(), 0.0);
    EXPECT_DOUBLE_EQ (rig.slider.getMaximum(), 1.0);
    rig.slider.setMinValue (0.25, juce::sendNotificationSync);
    EXPECT_NEAR (rig.slider.getMinValue(), 0.25, 1.0e-6);
    // Only the half with the missing ID is unbound; the maximum still follows its parameter.
    rig.automate ("mod1_plfo_phrngmax", 0.5f);
    EXPECT_NEAR (rig.slider.getMaxValue(), 0.5, 1.0e-6);

    juce::Slider other;
    other.setSliderStyle (juce::Slider::TwoValueHorizontal);
    other.setRange (5.0, 9.0, 0.5);
    TwoValueSliderAttachment none (rig.state(), "no_a", "no_b", other);
    EXPECT_DOUBLE_EQ (other.getMinimum(), 0.0);
    EXPECT_DOUBLE_EQ (other.getMaximum(), 1.0);
    // An interval of 0 means continuous values, so the old step of 0.5 is gone as well.
    EXPECT_DOUBLE_EQ (other.getInterval(), 0.0);
}

//==============================================================================
struct ProbLfoRig : ModelRig
{
    ProbLfoRig() { page.setBounds (0, 0, 600, 270); }
    void bind() { page.bindProbLfoPanel (state(), 1); }
    // Built from the base's model, which is constructed before this member and destroyed after it.
    KwMod_ProbLfoPanel page { model(), 1 };
};

// Expected colours are shades of this one: darkened by 0.6667 for a range that is off, lightened
// by 0.8333 for one that is on.
const juce::Colour U (0xff0073a8);

TEST (ProbLfoPanel, RangesOffAreDimmedAndShowDashes)
{
    ProbLfoRig rig;
    // The unbound page must look the same as a bound one whose range switches are off. The unbound
    // pass comes first because the rig stays bound afterwards.
    for (bool bound : { false, true })
    {
        if (bound)
            rig.bind();
        for (int r = 0; r < 2; ++r)
        {
            EXPECT_FALSE (rig.page.getRangeSlider (r).isEnabled()) << r;
            // JUCE keeps a component's alpha in 8 bits, so 0.38 comes back as 97/255, about
            // 0.3804.
            EXPECT_NEAR (rig.page.getRangeSlider (r).getAlpha(), 0.38f, 0.005f);
            for (bool maximum : { false, true })
            {
                auto& l = rig.page.getRangeValueLabel (r, maximum);
                EXPECT_EQ (l.getText(), "---");
                EXPECT_EQ (l.findColour (juce::Label::textColourId), kwshade::darken (U, 0.6667f));
            }
            EXPECT_EQ (rig.page.getRangeTitle (r).findColour (juce::Label::textColourId), kwshade::darken (U, 0.6667f));
        }
    }
    EXPECT_EQ (rig.page.getRangeTitle (0).getText(), "Prob Rate Range");
    EXPECT_EQ (rig.page.getRateBox().getTextValueSuffix(), "nosync");
}

TEST (ProbLfoPanel, RangeLabelsInHertzAndPercent)
{
    ProbLfoRig rig;
    rig.bind();
    rig.automate ("mod2_plfo_raterngonoff", 1.0f);
    rig.automate ("mod2_plfo_phrngonoff", 1.0f);
    EXPECT_TRUE (rig.page.getRangeSlider (0).isEnabled());
    EXPECT_FLOAT_EQ (rig.page.getRangeSlider (1).getAlpha(), 1.0f);
    EXPECT_EQ (rig.page.getRangeValueLabel (0, false).getText(), "0.01Hz");
    EXPECT_EQ (rig.page.getRangeValueLabel (0, true).getText(), "20Hz");
    EXPECT_EQ (rig.page.getRangeValueLabel (0, true).findColour (juce::Label::textColourId), kwshade::lighten (U, 0.8333f));
    EXPECT_EQ (rig.page.getRangeTitle (0).findColour (juce::Label::textColourId), kwshade::lighten (U, 0.8333f));

    struct Case { const char* id; float v; bool maximum; int range; const char* text; };
    // A rate bound v stands for v * 19.99 + 0.01 Hz: 0.5 gives 10.005 and reads 10Hz, 0.25 gives
    // 5.0075 and reads 5Hz. Percentages are cut, not rounded, and padded to three digits: 0.0299
    // is 2.99 % and reads 002%. The cases share one rig, so their values carry over.
    const Case cases[] = {
        { "mod2_plfo_raterngmax", 0.5f, true, 0, "10Hz" },
        { "mod2_plfo_raterngmin", 0.25f, false, 0, "5Hz" },
        { "mod2_plfo_phrngmin", 0.25f, false, 1, "025%" },
        { "mod2_plfo_phrngmax", 1.0f, true, 1, "100%" },
        { "mod2_plfo_phrngmin", 0.0f, false, 1, "000%" },
        { "mod2_plfo_phrngmin", 0.0299f, false, 1, "002%" },
    };
    for (const auto& c : cases)
    {
        rig.automate (c.id, c.v);
        EXPECT_EQ (rig.page.getRangeValueLabel (c.range, c.maximum).getText(), c.text) << c.id << " " << c.v;
    }

    // Sync on: the rate box shows a division, the Hz labels stay and follow the switch's colours.
    rig.automate ("mod2_plfo_sync", 1.0f);
    EXPECT_EQ (rig.page.getRateBox().getTextValueSuffix(), "sync");
    // The 10Hz is left over from the first case, which set the maximum to 0.5.
    EXPECT_EQ (rig.page.getRangeValueLabel (0, true).getText(), "10Hz");
    rig.automate ("mod2_plfo_raterngonoff", 0.0f);
    EXPECT_EQ (rig.page.getRangeValueLabel (0, true).getText(), "10Hz");
    EXPECT_EQ (rig.page.getRangeValueLabel (0, true).findColour (juce::Label::textColourId), kwshade::darken (U, 0.6667f));
    // Switching the range off under sync changed only the colour. The dashes return once sync is
    // off while the range is off too.
    rig.automate ("mod2_plfo_sync", 0.0f);
    EXPECT_EQ (rig.page.getRateBox().getTextValueSuffix(), "nosync");
    EXPECT_EQ (rig.page.getRangeValueLabel (0, true).getText(), "---");
}

// The labels use the engine's mapping of a range bound, and the rate box the engine's base rate.
TEST (ProbLfoPanel, HertzTextsFollowTheEngineMappings)
{
    ProbLfoRig rig;
    rig.bind();
    rig.automate ("mod2_plfo_raterngonoff", 1.0f);
    for (float v : { 0.1f, 0.37f, 0.8f })
    {
        rig.automate ("mod2_plfo_raterngmax", v);
        // getDoubleValue reads the leading number and ignores the unit. The tolerance just above
        // 0.01 leaves room for a text limited to two decimals.
        EXPECT_NEAR (rig.page.getRangeValueLabel (0, true).getText().getDoubleValue(), v * 19.99 + 0.01, 0.0101) << v;
    }
    KwShared<KwMod2_CLAF_NumbBoxSlider> look;
    rig.automate ("mod2_plfo_rate", 0.5f);
    // The base rate runs logarithmically from 0.01 to 20 Hz, so 0.5 gives the geometric mean, sqrt
    // (0.01 * 20), or about 0.447 Hz. The linear mapping of the range bounds would give about 10.
    const double engineHz = std::exp (std::log (0.01) + 0.5 * (std::log (20.0) - std::log (0.01)));
    EXPECT_NEAR (look->valueText (rig.page.getRateBox()).getDoubleValue(), engineHz, 0.001);
}

TEST (ProbLfoPanel, HostBoundChangeWhileOffWritesNumbersIntoTheDimmedSection)
{
    ProbLfoRig rig;
    rig.bind();
    // The range is still off, yet a changed bound replaces the dashes with its number; the slider
    // stays disabled.
    rig.automate ("mod2_plfo_raterngmax", 0.5f);
    EXPECT_EQ (rig.page.getRangeValueLabel (0, true).getText(), "10Hz");
    EXPECT_FALSE (rig.page.getRangeSlider (0).isEnabled());
    // The switch must really change for the dashes to be written again, hence on and then off.
    rig.automate ("mod2_plfo_raterngonoff", 1.0f);
    rig.automate ("mod2_plfo_raterngonoff", 0.0f);
    EXPECT_EQ (rig.page.getRangeValueLabel (0, true).getText(), "---");
}

TEST (ProbLfoPanel, SwitchesReachTheirParameters)
{
    ProbLfoRig rig;
    rig.bind();
    // Caption numbers do not run parallel to the switches: Sync has 1, but Phi has 3.
    struct Case { KwMod_ProbLfoPanel::Switch s; const char* text; const char* id; int caption; const char* captionText; };
    const Case cases[] = {
        { KwMod_ProbLfoPanel::syncSwitch, "Sync", "mod2_plfo_sync", 1, "Sync" },
        { KwMod_ProbLfoPanel::phiSwitch, "Phi", "mod2_plfo_phinv", 3, "Invert" },
        { KwMod_ProbLfoPanel::expSwitch, "Exp", "mod2_plfo_squ", 4, "Square" },
        { KwMod_ProbLfoPanel::satSwitch, "Sat", "mod2_plfo_sat", 5, "Saturate" },
    };
    for (const auto& c : cases)
    {
        auto& b = rig.page.getSwitch (c.s);
        EXPECT_EQ (b.getButtonText(), c.text);
        // triggerClick only posts a message, so the parameter changes once pump() has run.
        b.triggerClick();
        pump();
        EXPECT_FLOAT_EQ (rig.value (c.id), 1.0f) << c.id;
        EXPECT_EQ (rig.page.getCaption (c.caption).getText(), c.captionText);
        // The caption sits right above its switch.
        EXPECT_EQ (rig.page.getCaption (c.caption).getX(), b.getX());
        EXPECT_LT (rig.page.getCaption (c.caption).getBottom(), b.getY());
    }
    EXPECT_EQ (rig.page.getRateBox().getComponentID(), "mod2_plfo_rate");
    EXPECT_EQ (rig.page.getWeightRow().getComponentID(), "problfo1");
}

TEST (ProbLfoPanel, DragPaintsEveryWeightBarItCrosses)
{
    ProbLfoRig rig;
    rig.bind();
    auto& row = rig.page.getWeightRow();
    // The fraction counts from the top of the bar while weights grow upwards, so 0.9 gives a
    // weight near 0.1. Events go to the row, which finds the bar itself.
    auto point = [&row] (int i, float fraction)
    {
        const auto b = row.getSlider (i).getBounds().toFloat();
        return juce::Point<float> (b.getCentreX(), b.getY() + fraction * b.getHeight());
    };
    row.mouseDown (modkit::mouseEventAt (row, point (0, 0.9f)));
    for (int i = 1; i < 8; ++i)
        row.mouseDrag (modkit::mouseEventAt (row, point (i, 0.9f)));
    row.mouseUp (modkit::mouseEventAt (row, point (7, 0.9f)));
    for (int k = 1; k <= 8; ++k)
        EXPECT_NEAR (rig.value ("mod2_plfo_wp" + juce::String (k)), 0.1f, 0.08f) << k;

    // Above the row: still the bar under the pointer's x, at the top.
    row.mouseDown (modkit::mouseEventAt (row, point (2, 0.5f)));
    // Bar index 3 is parameter wp4. At y = -30 the height is limited to the top, so wp4 becomes 1,
    // while wp3 keeps the 0.5 from the press.
    row.mouseDrag (modkit::mouseEventAt (row, { point (3, 0.0f).x, -30.0f }));
    row.mouseUp (modkit::mouseEventAt (row, { point (3, 0.0f).x, -30.0f }));
    EXPECT_FLOAT_EQ (rig.value ("mod2_plfo_wp4"), 1.0f);
    EXPECT_NEAR (rig.value ("mod2_plfo_wp3"), 0.5f, 0.08f);
    EXPECT_FLOAT_EQ (rig.value ("mod1_plfo_wp4"), 0.5f);   // another unit's
    EXPECT_EQ (row.getIconLabel (2).getText(), "ExpLog");
}

TEST (ProbLfoPanel, SixtySeventhTickStartsANewSweep)
{
    ProbLfoRig rig;
    auto& display = rig.page.getOutputDisplay();
    const auto plot = display.getPlotArea();
    ASSERT_GT (plot.getWidth(), 0.0f);
    // Counts the starts and line ends in the path, which gives the number of trace points.
    auto pointsIn = [] (const juce::Path& p)
    {
        int n = 0;
        for (juce::Path::Iterator it (p); it.next();)
            n += (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo) ? 1 : 0;
        return n;
    };
    for (int tick = 1; tick <= 66; ++tick)
        display.renderTraceImage (0.5f);
    // The counter is the zero-based index of the latest point, so 66 ticks leave it at 65.
    EXPECT_EQ (display.getPointCounter(), 65u);
    EXPECT_EQ (pointsIn (display.getTracePath()), 66);
    // Each tick advances by 1/64 of the plot width. Point 65 therefore lies one step beyond the
    // right edge, and the next tick starts over at the left.
    EXPECT_NEAR (display.getTracePath().getBounds().getRight(), plot.getX() + 65.0f / 64.0f * plot.getWidth(), 0.01f);

    display.renderTraceImage (1.0f);   // the 67th
    EXPECT_EQ (display.getPointCounter(), 0u);
    // The old trace is dropped, not continued: the path holds only the new point, at the left edge
    // and, for level 1, at the top.
    EXPECT_EQ (pointsIn (display.getTracePath()), 1);
    EXPECT_NEAR (display.getTracePath().getBounds().getX(), plot.getX(), 0.01f);
    EXPECT_NEAR (display.getTracePath().getBounds().getY(), plot.getY(), 0.01f);

    // A level that is not a number puts the point at the top of the plot.
    display.renderTraceImage (std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR (display.getTracePath().getBounds().getY(), plot.getY(), 0.01f);
}

TEST (ProbLfoPanel, PaintsAtItsGeometry)
{
    ProbLfoRig rig;
    rig.bind();
    rig.automate ("mod2_plfo_raterngonoff", 1.0f);
    const auto image = kwtest::render (rig.page);
    kwtest::keep (image, "problfo-page");
    kwtest::keep (kwtest::render (rig.page, 2.0f), "problfo-page@2");
    const int W = 600, H = 270;
    // With truncation to whole pixels this is x = 10 (from 10.8), y = 1, width 352 and height 174
    // (175.5 cut to 175, less 1).
    EXPECT_EQ (rig.page.getWeightRow().getBounds(), juce::Rectangle<int> ((int) (0.018 * W), 1, 372 - 2 * 10, (int) (0.65 * H) - 1));
    // The dashed separator in the unit colour, darkened, at x = 0.62 W, on the background.
    const auto line = kwshade::darken (U, 0.6667f);
    // The dashes fill only part of column 372, so more than 67 matching pixels out of 270 are
    // enough.
    EXPECT_GT (kwtest::countPixels (image, { (int) (0.62 * W), 0, 1, H }, line, 8), H / 4);
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, (int) (0.62 * W) + 3, H / 2), modkit::panel, 2));
    // The display's background fills its box.
    const auto d = rig.page.getOutputDisplay().getBounds();
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, d.getX() + 3, d.getY() + 3), kwshade::lighten (U, 0.9091f), 2));
}
} // namespace
