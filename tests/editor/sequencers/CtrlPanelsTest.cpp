/*
 * Checks the control panels shown beside the six sequencer types, first alone and then bound to
 * real parameters. The free-standing tests build panels or single selectors directly and compare
 * value texts, child order, exact pixel layouts and a few rendered colours. The BoundCtrlPanels
 * tests take the panels out of a complete sequencer area instead, change a parameter or click a
 * button, and look at the other side of the binding. Knob values and slots are read straight after
 * the parameter is set, while selector buttons follow by polling, so those checks wait. The last
 * test drives the typed entry of the reset count and the presses that may open it.
 */
#include "editor/SequencerAreaTestKit.h"

#include "lookandfeel/KwColourShades.h"
#include "lookandfeel/KwDialogWindows.h"

#include "editor/sequencers/AcidSeq_CtrlPanel.h"
#include "editor/sequencers/DarkSeq_CtrlPanel.h"
#include "editor/sequencers/EuclidSeq_CtrlPanel.h"
#include "editor/sequencers/HexaSeq_CtrlPanel.h"
#include "editor/sequencers/M5816Seq_CtrlPanel.h"
#include "editor/sequencers/Step16Seq_CtrlPanel.h"

#include "support/gui/ComponentRender.h"
#include "support/gui/Desktop.h"

using namespace kwshell;

namespace
{
// The values are in each knob's own range, not normalised across the table. The Clk Mul cases fit
// two straight pieces meeting at 0.5: below it 0.5 + v, so 0.25 gives x0.75, and above it 2 * v,
// so 0.75 gives x1.5. Shuffle is centred on 0.5. Start, Size and Knob Range count from 0 but show
// one more, so 15 reads "16", and a Reset of 0 shows dashes instead of a number.
TEST (SeqCtrlValueText, TableOfCases)
{
    struct Case { const char* name; double v; const char* text; };
    const Case cases[] = {
        { "Clk Mul", 0.5, "x1.0" }, { "Clk Mul", 0.0, "x0.5" }, { "Clk Mul", 1.0, "x2" }, { "Clk Mul", 0.75, "x1.5" },
        { "Clk Mul", 0.25, "x0.75" }, { "Shuffle", 0.5, "0%" }, { "Shuffle", 1.0, "+100%" }, { "Shuffle", 0.0, "-100%" },
        { "Reset", 0.0, "----" }, { "Reset", 1024.0, "1024" }, { "P-Shift", 0.0, "0st" }, { "P-Shift", 12.0, "+12st" },
        { "P-Shift", -24.0, "-24st" }, { "Velo", 1.0, "127" }, { "Velo", 0.0, "0" }, { "Gate", 1.0, "100%" },
        { "Acc", 0.5, "50%" }, { "Start", 0.0, "1" }, { "Size", 15.0, "16" }, { "Knob Range", 4.0, "5oct" },
    };
    for (auto& c : cases)
        EXPECT_EQ (seqCtrlValueText (c.name, c.v), c.text) << c.name << " " << c.v;
}

// Names of the knobs' main sliders in the order the panel holds them.
juce::StringArray knobNames (juce::Component& panel)
{
    // Only direct children are visited, and the cast drops labels and selectors, so a knob nested
    // in another component would be missing from the list. Child order is the order JUCE keeps for
    // stacking, which makes the result depend on the order in which the panel adds its knobs.
    juce::StringArray names;
    for (auto* c : panel.getChildren())
        if (auto* k = dynamic_cast<KwModulatableKnob*> (c))
            names.add (k->getMainKnob().getName());
    return names;
}

TEST (SeqCtrlPanels, MembersInTheirOrder)
{
    // Declared ahead of the panels so that it is destroyed after them.
    kwtest::DefaultLook look;
    EuclidSeq_CtrlPanel euclid;
    HexaSeq_CtrlPanel hexa;
    Step16Seq_CtrlPanel step16;
    M5816Seq_CtrlPanel m5816;
    DarkSeq_CtrlPanel dark;
    AcidSeq_CtrlPanel acid;
    // One joined string checks names, count and order together, so adding, renaming or moving a
    // knob in a panel means changing its line here. Knobs without bounds count too: hexa lists Clk
    // Mul although its layout gives that knob no area.
    EXPECT_EQ (knobNames (euclid).joinIntoString (","), "Clk Mul,Shuffle,Velo,Gate,Reset,P-Shift");
    EXPECT_EQ (knobNames (hexa).joinIntoString (","), "Clk Mul,Shuffle,Velo,Gate,Acc,Reset,P-Shift");
    EXPECT_EQ (knobNames (step16).joinIntoString (","), "Clk Mul,Shuffle,Velo,Gate,Reset,P-Shift");
    EXPECT_EQ (knobNames (m5816).joinIntoString (","), "Clk Mul,Shuffle,Start,Size,Velo,Gate,Reset,P-Shift");
    EXPECT_EQ (knobNames (dark).joinIntoString (","), "Clk Mul,Shuffle,Velo,Gate,Knob Range,Reset,P-Shift");
    EXPECT_EQ (knobNames (acid).joinIntoString (","), "Clk Mul,Shuffle,Start,Size,Velo,Gate,Acc,Reset,P-Shift");
    // knobNames() skips the direction selector, so its place as the first child needs a check of
    // its own.
    EXPECT_EQ (m5816.getIndexOfChildComponent (&m5816.dirButton), 0);
    EXPECT_EQ (acid.start.getMainKnob().getTooltip(), "Sets the sequencer start step");
    EXPECT_EQ (m5816.start.getMainKnob().getTooltip(), "Sets the start step");
    EXPECT_EQ (euclid.reset.getMainKnob().getTooltip(),
               "Sets the reset step count. After reset count the sequencer will restart from the start step.");
    EXPECT_EQ (euclid.veloGlobalStep.getButton (0).getButtonText() + "/" + euclid.gateGlobalStep.getButton (1).getButtonText(),
               "Global/Track");
    EXPECT_EQ (step16.veloGlobalStep.getButton (1).getButtonText(), "Step");
    EXPECT_EQ (m5816.gateGlobalStep.getButton (1).getButtonText(), "Step");
    EXPECT_EQ (m5816.shuffle.layoutMode, 1);   // slots beside
    EXPECT_EQ (hexa.shuffle.layoutMode, 0);    // slots under
    EXPECT_EQ (dark.stepLabel2.getText(), "Step  9-16");
    EXPECT_EQ (dark.octLabel1.getText(), "Oct Up/Down  1-8");
    EXPECT_EQ (dark.oct1.getButton (0).getButtonText(), "-1");
    EXPECT_EQ (dark.dir2.getButton (2).getButtonText(), "?");
}

TEST (SeqCtrlPanels, HexaEuclidAndDarkAt400By600)
{
    kwtest::DefaultLook look;
    HexaSeq_CtrlPanel hexa;
    hexa.setBounds (0, 0, 400, 600);
    // The two columns are the 200 px halves of the panel with each knob centred in its half: (200
    // - 124) / 2 = 38, and 200 more gives 238. Rows are 157 high with 22 between them, hence y 40,
    // 219 and 398.
    EXPECT_EQ (hexa.shuffle.getBounds(), rect (38, 40, 124, 157));
    EXPECT_EQ (hexa.pShift.getBounds(), rect (238, 40, 124, 157));
    EXPECT_EQ (hexa.velo.getBounds(), rect (38, 219, 124, 157));
    EXPECT_EQ (hexa.gate.getBounds(), rect (238, 219, 124, 157));
    EXPECT_EQ (hexa.acc.getBounds(), rect (38, 398, 124, 157));
    EXPECT_EQ (hexa.reset.getBounds(), rect (238, 398, 124, 157));
    EXPECT_TRUE (hexa.clkMul.getBounds().isEmpty());   // bound but never shown

    EuclidSeq_CtrlPanel euclid;
    euclid.setBounds (0, 0, 400, 600);
    EXPECT_EQ (euclid.veloGlobalStep.getY(), 345);
    EXPECT_EQ (euclid.veloGlobalStep.getHeight(), 73);
    EXPECT_EQ (euclid.gateGlobalStep.getY(), 345);
    // Still centred in the left half, (200 - 120) / 2 = 40, and 14 px below the Global/Track
    // selectors, which end at 345 + 73 = 418.
    EXPECT_EQ (euclid.reset.getBounds(), rect (40, 432, 120, 153));

    DarkSeq_CtrlPanel dark;
    dark.setBounds (0, 0, 400, 600);
    // Two equal blocks of label, direction row and octave row, the second 140 px below the first.
    // Inside a block the gaps are 7 px: the label ends at 33, the direction row runs from 40 to 76
    // and the octave row starts at 83.
    EXPECT_EQ (dark.stepLabel1.getBounds(), rect (34, 11, 332, 22));
    EXPECT_EQ (dark.stepLabel2.getBounds(), rect (34, 151, 332, 22));
    EXPECT_EQ (dark.dir1.getBounds(), rect (34, 40, 332, 36));
    EXPECT_EQ (dark.oct1.getBounds(), rect (34, 83, 332, 36));
    EXPECT_EQ (dark.dir2.getBounds(), rect (34, 180, 332, 36));
    EXPECT_EQ (dark.oct2.getBounds(), rect (34, 223, 332, 36));
    // Knobs sit in the 200 px halves again, (200 - 156) / 2 = 22, in rows 94 high and 10 apart:
    // 286, 390, 494.
    EXPECT_EQ (dark.shuffle.getBounds(), rect (22, 286, 156, 94));
    EXPECT_EQ (dark.gate.getBounds(), rect (222, 390, 156, 94));
    EXPECT_EQ (dark.knobRange.getBounds(), rect (22, 494, 156, 94));
    EXPECT_TRUE (dark.octLabel1.getBounds().isEmpty() && dark.knobRangeButton.getBounds().isEmpty()
                 && dark.knobRangeLabel.getBounds().isEmpty() && dark.clkMul.getBounds().isEmpty());
    // The frames leave the same margin on both sides: 12 + 376 = 388, which is 12 short of the
    // width of 400.
    const auto frames = dark.background.getBounds();
    EXPECT_FLOAT_EQ (frames.getX(), 12.0f);
    EXPECT_FLOAT_EQ (frames.getY(), 4.0f);
    EXPECT_FLOAT_EQ (frames.getWidth(), 376.0f);

    // The frames are drawn lighter than the panel, the gap between them is not.
    const auto image = kwtest::render (dark, 400, 600);
    kwtest::keep (image, "dark_ctrl_400x600");
    // The expected colour is looked up through the panel's own palette and slot, so the test holds
    // for whichever palette is active. The probe points avoid child components: x 5 is left of the
    // frames, which start at 12, and x 20 is inside them but left of the selectors, which start at
    // 34.
    const auto base = dark.palette->getColour (dark.colourSlot + 5);
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 5, 100), base));
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 20, 100), kwshade::lighten (base, 0.8333333f)));
    EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, 20, 138), base));   // between frame 1 and 2

    // Too small for its proportions: nothing negative.
    for (juce::Component* p : std::initializer_list<juce::Component*> { &hexa, &euclid, &dark })
    {
        p->setBounds (0, 0, 7, 5);
        for (auto* c : p->getChildren())
            EXPECT_TRUE (c->getWidth() >= 0 && c->getHeight() >= 0);
    }
}

TEST (SeqCtrlWidgets, SelectorLayouts)
{
    kwtest::DefaultLook look;
    SeqDirButton dir;
    dir.setBounds (0, 0, 400, 90);
    // Buttons are numbered along the rows, three to a row. Button 4 is therefore column 1 of the
    // second row, at x 111 and y 3 + 42 = 45.
    const int xs[] = { 4, 111, 218 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (dir.getButton (i).getBounds(), rect (xs[i % 3], i < 3 ? 3 : 45, 107, 42)) << i;
    EXPECT_EQ (dir.getModPair().getBounds(), rect (337, 2, 60, 86));
    EXPECT_EQ (dir.getButton (3).getButtonText(), "><2");

    DarkSeqDirTpButton dark;
    dark.setBounds (0, 0, 332, 36);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (dark.getButton (i).getBounds(), rect (3 + 78 * i, 1, 78, 34)) << i;
    EXPECT_EQ (dark.getModPair().getBounds(), rect (249, 2, 81, 32));
    // The same three buttons serve both modes; switching changes their texts and tooltips. Joined,
    // "-1", "0" and "+1" read as "-10+1".
    dark.setDirectionMode (false);
    EXPECT_EQ (dark.getButton (0).getButtonText() + dark.getButton (1).getButtonText() + dark.getButton (2).getButtonText(), "-10+1");
    EXPECT_EQ (dark.getButton (1).getTooltip(), "Sets the row octave +/- 1octave");
    dark.setDirectionMode (true);
    EXPECT_EQ (dark.getButton (0).getButtonText() + dark.getButton (1).getButtonText() + dark.getButton (2).getButtonText(), "><?");
    EXPECT_EQ (dark.getButton (1).getTooltip(), "Changes the running direction");

    KnobRangeButton range;
    range.setBounds (0, 0, 300, 60);
    EXPECT_EQ (range.getButton (3).getX(), range.getButton (0).getX());   // second row under the first two
    EXPECT_EQ (range.getButton (3).getY(), range.getButton (0).getBottom());

    GlobalStepButton gs;
    gs.setBounds (0, 0, 100, 41);
    // A 1 px border leaves 39 of the 41 px for two buttons, and the odd pixel goes to the lower
    // one: 19 and 20.
    EXPECT_EQ (gs.getButton (0).getBounds(), rect (1, 1, 98, 19));
    EXPECT_EQ (gs.getButton (1).getBounds(), rect (1, 20, 98, 20));
}

// The panels in the real sequencer area, bound to the processor's parameters.
struct BoundCtrlPanels : ::testing::Test
{
    // GoogleTest builds a new fixture for each test, so parameter changes do not carry over to the
    // next one. panel() dereferences its cast directly, so P must be the class that belongs to the
    // type number: 1 is Dark, 2 is M5816, 4 is Hexa and 5 is Euclid.
    AreaRig rig;
    template <class P>
    P& panel (int type) { return *dynamic_cast<P*> (rig.area().getCtrlPanel().getControlPanel (type)); }
};

TEST_F (BoundCtrlPanels, KnobsAndSlotsFollowTheirParameters)
{
    // Ties a knob, found by panel type and name, to the id of the parameter it must follow.
    struct Bound { int type; const char* name; const char* id; };
    const Bound bound[] = { { 0, "Start", "seq_strt" }, { 0, "Acc", "seq_acc" }, { 1, "Knob Range", "darkseq_knobrng" },
                            { 2, "Size", "seq_size" }, { 3, "P-Shift", "seq_pshift" }, { 4, "Clk Mul", "seq_clkmul" },
                            { 5, "Reset", "seq_reset" }, { 5, "Shuffle", "seq_shuffle" }, { 2, "Velo", "seq_velo" },
                            { 4, "Gate", "seq_gate" } };
    for (auto& b : bound)
    {
        KwModulatableKnob* knob = nullptr;
        for (auto* c : rig.area().getCtrlPanel().getControlPanel (b.type)->getChildren())
            if (auto* k = dynamic_cast<KwModulatableKnob*> (c); k != nullptr && k->getMainKnob().getName() == b.name)
                knob = k;
        // Stops the test here when no knob has the name, since the lines below dereference the
        // pointer.
        ASSERT_NE (knob, nullptr) << b.name;
        auto* p = rig.processor.getValueTreeState().getParameter (b.id);
        rig.set (b.id, p->convertFrom0to1 (0.75f));
        EXPECT_NEAR (knob->getMainKnob().getValue(), p->convertFrom0to1 (0.75f), 1e-4) << b.id;
        // Parameter ids count slots from 1, getSlot() from 0. The two slots get different sources,
        // 3 and 5, so crossed bindings would show. The temporary string lives until the end of the
        // full expression, which keeps the raw pointer valid during the call.
        rig.set ((juce::String (b.id) + "_modsrc2").toRawUTF8(), 3.0f);
        EXPECT_EQ (knob->getSlot (1).getSource(), 3) << b.id;
        rig.set ((juce::String (b.id) + "_modsrc1").toRawUTF8(), 5.0f);
        EXPECT_EQ (knob->getSlot (0).getSource(), 5) << b.id;
        // Proves that the bound knob formats its value with the function covered by the table
        // test, and that binding has not replaced it with the parameter's own text.
        EXPECT_EQ (knob->getMainKnob().getTextFromValue (knob->getMainKnob().getValue()),
                   seqCtrlValueText (b.name, knob->getMainKnob().getValue()));
    }

    auto& dark = panel<DarkSeq_CtrlPanel> (1);
    rig.set ("darkseq_oct2_modsrc1", 2.0f);
    EXPECT_EQ (dark.oct2.getModPair().getSlot (0).getSource(), 2);
    auto& m5816 = panel<M5816Seq_CtrlPanel> (2);
    rig.set ("seq_dir_moddep2", -0.5f);
    EXPECT_NEAR (m5816.dirButton.getModPair().getSlot (1).getDepth(), -0.5, 1e-4);
}

TEST_F (BoundCtrlPanels, SelectorsLightTheirValueAndWriteOnce)
{
    auto& m5816 = panel<M5816Seq_CtrlPanel> (2);
    auto& euclid = panel<EuclidSeq_CtrlPanel> (5);
    auto& dark = panel<DarkSeq_CtrlPanel> (1);
    // From the start, the default 0 too.
    EXPECT_TRUE (m5816.dirButton.getButton (0).getToggleState());
    EXPECT_TRUE (euclid.veloGlobalStep.getButton (0).getToggleState());
    EXPECT_TRUE (dark.oct1.getButton (1).getToggleState());   // default 1 = "0"

    int writes = 0;
    struct Counter : juce::AudioProcessorParameter::Listener
    {
        // Refers to the test's own variable, so setting writes to 0 further down restarts the
        // count.
        int& n;
        explicit Counter (int& c) : n (c) {}
        void parameterValueChanged (int, float) override { ++n; }
        void parameterGestureChanged (int, bool) override {}
    } counter (writes);
    // The listener sees changes from the widget and from the host alike. A click must give exactly
    // one, even though it also turns off the button that was lit before.
    auto* dir = rig.processor.getValueTreeState().getParameter ("seq_dir");
    dir->addListener (&counter);
    ShellRig::click (m5816.dirButton.getButton (4));   // "R1"
    EXPECT_EQ (rig.value ("seq_dir"), 4.0f);
    EXPECT_EQ (writes, 1);
    ShellRig::click (m5816.dirButton.getButton (4));   // already on: nothing
    EXPECT_EQ (writes, 1);

    // A host change shows within the 100 ms poll, without writing back.
    dir->setValueNotifyingHost (dir->convertTo0to1 (3.0f));
    // The host change above has itself been counted by the listener, so the count restarts here.
    // Anything counted from now on would be the selector writing back while it updates its
    // buttons.
    writes = 0;
    EXPECT_TRUE (kwtest::waitUntil ([&] { return m5816.dirButton.getButton (3).getToggleState(); }));
    EXPECT_EQ (writes, 0);
    EXPECT_FALSE (m5816.dirButton.getButton (4).getToggleState());
    // The counter is a local object and the parameter belongs to the fixture, which outlives it,
    // so it has to be unregistered before the test body ends.
    dir->removeListener (&counter);

    rig.set ("seqctrl_gate_globalstep", 1.0f);
    EXPECT_TRUE (kwtest::waitUntil ([&] { return euclid.gateGlobalStep.getButton (1).getToggleState(); }));
}

TEST_F (BoundCtrlPanels, ResetEntryClampsAndIgnoresEmptyAndRightPresses)
{
    auto& hexa = panel<HexaSeq_CtrlPanel> (4);
    auto& knob = hexa.reset.getMainKnob();
    struct Case { const char* text; float stored; };
    // The order matters for the last case: empty text must leave the 37 stored by the case before
    // it. The first two are limited to the ends of the range, 2000 to 1024 and -5 to 0.
    for (auto c : { Case { "2000", 1024.0f }, Case { "-5", 0.0f }, Case { "37", 37.0f }, Case { "", 37.0f } })
    {
        KwResetCountWndw entry ("Enter the reset count (0~1024)", juce::Colours::black, juce::Colours::white, knob);
        entry.getEntry().setText (c.text);
        // Calls the return-key handler directly, so the entry needs no keyboard focus.
        entry.getEntry().onReturnKey();
        kwtest::afterTimerRound (20);
        EXPECT_EQ (rig.value ("seq_reset"), c.stored) << c.text;
    }

    // The knob opens the entry from inside the sequencer area, never with the right button.
    rig.area().setBounds (0, 0, 900, 520);
    rig.area().selectSequencerPage (4);
    const auto centre = hexa.reset.knobArea.getCentre().toFloat();
    // Hands a made-up event straight to the knob's handler, placed at the centre of its knob area,
    // so the real pointer position plays no part.
    auto press = [&] (juce::ModifierKeys mods)
    {
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), centre, mods, 0, 0, 0, 0, 0, &hexa.reset,
                                  &hexa.reset, juce::Time::getCurrentTime(), centre, juce::Time::getCurrentTime(), 1, false);
        hexa.reset.mouseDown (e);
    };
    // An entry opened as a window of its own would raise the number of desktop components, so an
    // unchanged count after a timer round means that nothing opened.
    const int before = juce::Desktop::getInstance().getNumComponents();
    press (juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    kwtest::afterTimerRound (30);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), before);

    ResetKnob loose;   // outside a sequencer area nothing opens
    EXPECT_EQ (loose.openCountEntry(), nullptr);
    // This is the tooltip of the outer knob component; the text checked in MembersInTheirOrder
    // belongs to the main slider inside it.
    EXPECT_EQ (hexa.reset.getTooltip(), "Set the clock reset count, after this count the sequencer re-start from the start step");
}
} // namespace
