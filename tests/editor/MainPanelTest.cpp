/*
 * Pins the pixel layout, colours and page selection of the main shell: top bar, sequencer area,
 * rack and info bar. Tests that need the whole shell open a ShellRig, drive it by clicks, menu
 * commands or setters, and read back bounds, visibility, rendered pixels and the processor's UI
 * state tree. Helper components are hung under the sequencer area because note naming, page
 * selection and the parent searches depend on what lies above a component. Loose components and
 * null pointers cover the cases where nothing suitable lies above.
 */
#include "ShellTestKit.h"

#include "editor/BottomModSelPanel.h"
#include "support/PanelHarness.h"

using namespace kwshell;

TEST (MainPanel, LayoutWithTheBottomAreaShownAndHidden)
{
    ShellRig rig;
    rig.open();
    auto& main = rig.main();
    // The parts stack without gaps: the bar fills rows 1 to 23, the sequencer area 24 to 440, the
    // rack 441 to 628 and the info bar 629 to 648, which leaves one of the 650 rows free. A change
    // to one height therefore moves the expected top of the parts below it.
    EXPECT_EQ (main.getBounds(), rect (0, 0, 1140, 650));
    EXPECT_EQ (rig.topBar().getBounds(), rect (0, 1, 1140, 23));
    ASSERT_NE (main.getSequencerArea(), nullptr);
    EXPECT_EQ (main.getSequencerArea()->getBounds(), rect (0, 24, 1140, 417));
    EXPECT_EQ (main.getRack().getBounds(), rect (0, 441, 1140, 188));
    EXPECT_EQ (main.getInfoBar().getBounds(), rect (0, 629, 1140, 20));
    EXPECT_TRUE (main.getRack().isVisible() && main.getInfoBar().isVisible());

    // Hidden: the rack and the info bar go together, the sequencer area grows by 3.
    ShellRig::click (rig.topBar().getButton (KwMarlune2_MenuPanel::bottomArea));
    EXPECT_EQ (main.getBounds(), rect (0, 0, 1140, 451));
    EXPECT_EQ (rig.topBar().getBounds(), rect (0, 1, 1140, 22));
    // One of the 3 rows is gained at the top, where the bar ends at 23 instead of 24, and two at
    // the bottom, where the area now ends at 443 instead of 441.
    EXPECT_EQ (main.getSequencerArea()->getBounds(), rect (0, 23, 1140, 420));
    EXPECT_FALSE (main.getRack().isVisible());
    EXPECT_FALSE (main.getInfoBar().isVisible());

    // What is drawn: no info bar and no rack below the sequencer area.
    const auto image = kwtest::render (*rig.editor);
    kwtest::keep (image, "shell-hidden");
    // The area ends at row 443 and the window at 451, so 8 rows remain. They must be plain face
    // colour, which a rack or info bar still being painted there would break.
    EXPECT_EQ (kwtest::countPixels (image, rect (0, 443, 1100, 8), juce::Colour (0xff616263)), 1100 * 8);

    ShellRig::click (rig.topBar().getButton (KwMarlune2_MenuPanel::bottomArea));
    EXPECT_EQ (main.getSequencerArea()->getBounds(), rect (0, 24, 1140, 417));
    EXPECT_EQ (main.getInfoBar().getBounds(), rect (0, 629, 1140, 20));
    EXPECT_TRUE (main.getInfoBar().isVisible());
}

TEST (MainPanel, LayoutAtDoubleSizeAndAtNothing)
{
    ShellRig rig;
    auto& editor = rig.open();
    editor.handleMainMenuCommand (KwMainMenuHandler::cmdResizeLast);
    auto& main = rig.main();
    // These are not the base numbers times two: 23 becomes 47, 417 becomes 835, 188 becomes 375
    // and 20 becomes 41. What must hold is that each part starts where the one above ends: 1 + 47
    // = 48, 48 + 835 = 883, 883 + 375 = 1258.
    EXPECT_EQ (rig.topBar().getBounds(), rect (0, 1, 2280, 47));
    EXPECT_EQ (main.getSequencerArea()->getBounds(), rect (0, 48, 2280, 835));
    EXPECT_EQ (main.getRack().getBounds(), rect (0, 883, 2280, 375));
    EXPECT_EQ (main.getInfoBar().getBounds(), rect (0, 1258, 2280, 41));

    // With no room at all, subtracting margins and fixed heights could go below zero; the parts
    // must still end up with sizes of zero or more.
    main.setBounds (0, 0, 0, 0);
    for (juce::Component* c : { (juce::Component*) &rig.topBar(), (juce::Component*) main.getSequencerArea(),
                                (juce::Component*) &main.getRack(), (juce::Component*) &main.getInfoBar() })
        EXPECT_TRUE (c->getWidth() >= 0 && c->getHeight() >= 0);
}

TEST (MainPanel, InfoBarChildrenAndColours)
{
    ShellRig rig;
    rig.open();
    auto& info = rig.main().getInfoBar();
    EXPECT_EQ (info.getIconLabel().getBounds(), rect (2, 2, 16, 16));
    EXPECT_EQ (info.getTooltipDisplay().getBounds(), rect (29, 2, 775, 16));
    EXPECT_EQ (info.getTooltipDisplay().getName(), "tooltip");
    EXPECT_EQ (info.getTooltipDisplay().getJustificationType(), juce::Justification::centredLeft);
    // The casts test the dynamic type of the look in use, so they fail if a child merely inherits
    // the look of its parent or the default one.
    EXPECT_NE (dynamic_cast<KwCLAF_TooltipLabel*> (&info.getTooltipDisplay().getLookAndFeel()), nullptr);
    EXPECT_NE (dynamic_cast<KwCLAF_InfoSvgLabel*> (&info.getIconLabel().getLookAndFeel()), nullptr);
    for (juce::Label* l : { &info.getIconLabel(), static_cast<juce::Label*> (&info.getTooltipDisplay()) })
    {
        EXPECT_EQ (l->findColour (juce::Label::backgroundColourId), juce::Colour (0xff616263));
        EXPECT_EQ (l->findColour (juce::Label::textColourId), juce::Colour (0xffdddddd));
    }

    info.getTooltipDisplay().setText ("Overwrites the existing preset", juce::dontSendNotification);
    const auto image = kwtest::render (info);
    EXPECT_EQ (kwtest::pixel (image, 1, 1), juce::Colour (0xff616263));
    // Glyph edges are blended with the background, so few pixels have the exact text colour. Hence
    // the wide colour tolerances and the low minimum counts.
    EXPECT_GT (kwtest::countPixels (image, info.iconArea, juce::Colour (0xffdddddd), 80), 5) << "the info sign";
    EXPECT_GT (kwtest::countPixels (image, info.textArea, juce::Colour (0xffdddddd), 110), 20) << "the text";
    // The tooltip ends at x = 29 + 775 = 804. The remaining 336 columns over the full 20 rows must
    // be untouched face colour.
    EXPECT_EQ (kwtest::countPixels (image, rect (29 + 775, 0, 1140 - 804, 20), juce::Colour (0xff616263)), 336 * 20);
}

TEST (MainPanel, TooltipTextComesFromTooltipClientsOnly)
{
    kwtest::DefaultLook look;
    TooltipComponent display;
    juce::TextButton withTip, withoutTip;
    withTip.setTooltip ("Saves as a new preset");
    juce::Component plain;
    // Four inputs are told apart: a tooltip client with a text, a client without one, a component
    // that is no tooltip client, and null. The last three give an empty string.
    EXPECT_EQ (display.tooltipTextFor (&withTip), "Saves as a new preset");
    EXPECT_EQ (display.tooltipTextFor (&withoutTip), "");
    EXPECT_EQ (display.tooltipTextFor (&plain), "");
    EXPECT_EQ (display.tooltipTextFor (nullptr), "");
}

TEST (MainPanel, PitchStepNamesFollowTheScaleMirror)
{
    ShellRig rig;
    rig.open();
    auto& main = rig.main();
    juce::Component knob;
    // The knob stands in for a control below the main panel, which is how the static name function
    // gets at the mirrored scale. Declared after the rig, it is destroyed first and detaches
    // itself from the area.
    main.getSequencerArea()->addAndMakeVisible (knob);

    const std::array<int, 12> identity { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
    auto withRemoved = identity;
    // An entry of -1 marks a semitone that the scale leaves out.
    withRemoved[1] = -1;
    struct Case { bool shift; int root; const std::array<int, 12>* map; double step; const char* name; };
    // The expected names fit one sum: take the step, less the root when shift is false, wrap it to
    // 0..11, look it up in the map and add the root. Shift off, root 3, step 4 reads entry 1,
    // which is -1, and -1 + 3 = 2 gives "D". With root 0 the same entry stays negative and gives
    // "--". The step 4.9 counts as 4.
    const Case cases[] = {
        { false, 0, &identity, 0, "C" },   { false, 0, &identity, 1, "C#" }, { false, 0, &identity, 11, "B" },
        { false, 0, &identity, 12, "C" },  { false, 2, &identity, 0, "C" },  { false, 2, &identity, 2, "D" },
        { true, 2, &identity, 0, "D" },    { false, 0, &withRemoved, 1, "--" }, { true, 3, &withRemoved, 1, "D" },
        { false, 3, &withRemoved, 4, "D" }, { true, 0, &identity, 4.9, "E" },
        // Out-of-range input stays inside the tables.
        { false, 0, &identity, -3, "A" },  { true, 0, &identity, 40, "E" }, { false, 15, &identity, 0, "C" },
    };
    for (const auto& c : cases)
    {
        main.setScaleMirror (c.shift, c.root, *c.map);
        EXPECT_EQ (KwMarlune2_MainPanel::pitchStepNoteName (c.step, &knob), c.name)
            << c.shift << " root " << c.root << " step " << c.step;
    }

    // Without a main panel above: the step's own name.
    juce::Component loose;
    // Without a scale the range is handled differently: 13 does not wrap to "C#" but stays at the
    // last name, the upper "C", and a negative step gives "--".
    const std::pair<double, const char*> own[] = { { 0, "C" }, { 1, "C#" }, { 11, "B" }, { 12, "C" }, { 13, "C" },
                                                  { -1, "--" } };
    for (const auto& [step, name] : own)
        EXPECT_EQ (KwMarlune2_MainPanel::pitchStepNoteName (step, &loose), name) << step;
    EXPECT_EQ (KwMarlune2_MainPanel::pitchStepNoteName (3, nullptr), "D#");

    // The page names follow once, 100 ms after the last of several changes.
    EXPECT_TRUE (main.isTimerRunning (KwMarlune2_MainPanel::noteNameTimer));
    EXPECT_TRUE (kwtest::waitUntil ([&] { return ! main.isTimerRunning (KwMarlune2_MainPanel::noteNameTimer); }));
}

//==============================================================================
TEST (BottomModSel, GridButtonsTooltipsAndPageSelection)
{
    ShellRig rig;
    rig.open();
    auto* area = rig.main().getSequencerArea();
    BottomModSelPanel selector;
    area->addAndMakeVisible (selector);
    selector.setBounds (290, 439, 41, 73);

    // w 39, h 71: buttons 17 x 31, gaps 2 and 4, centred.
    EXPECT_EQ (selector.getButton (0).getBounds(), rect (2, 3, 17, 31));
    EXPECT_EQ (selector.getButton (1).getBounds(), rect (21, 3, 17, 31));
    EXPECT_EQ (selector.getButton (2).getBounds(), rect (2, 38, 17, 31));
    EXPECT_EQ (selector.getButton (3).getBounds(), rect (21, 38, 17, 31));

    const char* tips[] = { "Modulation control panel", "Snapshot panel", "Midi trigger panel", "Midi map panel" };
    for (int i = 0; i < 4; ++i)
    {
        auto& b = selector.getButton (i);
        EXPECT_EQ (b.getTooltip(), tips[i]);
        EXPECT_EQ ((int) b.getProperties()["iconindex"], i);
        // The shared radio group is what switches the previous button off when another is turned
        // on; a different id on one button would let two pages look selected.
        EXPECT_EQ (b.getRadioGroupId(), 1000);
        EXPECT_TRUE (b.getClickingTogglesState());
        EXPECT_EQ (b.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xd9ffffff));
        EXPECT_EQ (b.findColour (juce::TextButton::textColourOffId), juce::Colour (0x2effffff));
        EXPECT_NE (dynamic_cast<KwCLAF_SvgIconButton*> (&b.getLookAndFeel()), nullptr);
    }

    // Selecting from code must keep three things in step: the button's toggle state, the page the
    // area shows and the stored property.
    selector.selectPageButton (2);
    EXPECT_TRUE (selector.getButton (2).getToggleState());
    EXPECT_EQ (area->getShownBottomPage(), 2);
    EXPECT_EQ ((int) rig.processor.uiStateTree.getProperty ("modsnapwndw"), 2);

    // A click on "Snap" turns "Trig Mode" off and shows the snapshot page.
    ShellRig::click (selector.getButton (1));
    EXPECT_TRUE (selector.getButton (1).getToggleState());
    EXPECT_FALSE (selector.getButton (2).getToggleState());
    EXPECT_EQ (area->getShownBottomPage(), 1);
    EXPECT_EQ ((int) rig.processor.uiStateTree.getProperty ("modsnapwndw"), 1);

    // The page index is kept in range; a selector outside a sequencer area does nothing.
    area->selectBottomPage (7);
    // There are four pages, so 7 is cut to 3, and the corrected index is what gets stored.
    EXPECT_EQ ((int) rig.processor.uiStateTree.getProperty ("modsnapwndw"), 3);
    BottomModSelPanel loose;
    loose.selectPageButton (0);
    EXPECT_TRUE (loose.getButton (0).getToggleState());
    // No button has index 9; the call only has to return without touching anything out of range.
    loose.selectPageButton (9);

    const auto image = kwtest::render (selector);
    EXPECT_EQ (kwtest::pixel (image, 0, 0), rig.main().palette->getColour (5));
}

TEST (ParentSearch, FindsTheEditorAndTheSequencerAreaAboveAComponent)
{
    ShellRig rig;
    auto& editor = rig.open();
    juce::Component deep, loose;
    rig.main().getSequencerArea()->addAndMakeVisible (deep);
    EXPECT_EQ (findParentPluginEditor (&deep), &editor);
    EXPECT_EQ (findParentSeqModeMainPanel (&deep), rig.main().getSequencerArea());
    EXPECT_EQ (editor.getSeqModeMainPanel(), rig.main().getSequencerArea());
    // The top bar sits beside the sequencer area and not inside it, so a search that only goes
    // upward must not find the area.
    EXPECT_EQ (findParentSeqModeMainPanel (&rig.topBar()), nullptr);
    EXPECT_EQ (findParentPluginEditor (&loose), nullptr);
    EXPECT_EQ (findParentSeqModeMainPanel (nullptr), nullptr);
}
