/*
 * Checks the rate texts and the three modulation unit pages: LFO, envelope with its presets, and
 * sample and hold. The tests build a page on a ModelRig, drive it through its controls or by
 * writing parameters with automate, and read back texts, bounds, colours, files or visibility.
 * Pages take a zero-based unit index while parameter names count from one, so index 1 goes with
 * the "mod2_" parameters. A page follows the parameters only once its bind method has run, and
 * several tests compare the state before and after that call. The envelope tests share a fixture
 * whose preset folder lies in a scoped test home.
 */
#include "ModPanelTestKit.h"

#include "support/ScopedTestHome.h"
#include "support/gui/EditorRig.h"

#include "plugin/PluginSettingState.h"
#include "editor/modulation/KwModRateTexts.h"
#include "editor/modulation/KwModUnitPanel.h"
#include "modulation/KwMod_LfoEngine.h"

namespace
{
using modkit::ModelRig;

TEST (ModRateTexts, SyncedDivisionsByTruncatedIndex)
{
    struct Case { double x; const char* text; };
    const Case cases[] = {
        { 0.0, "16/1" }, { 0.5, "1/2T" }, { 1.0, "1/64" }, { 0.037, "16/1" }, { 0.0371, "8/1" },
        { -0.01, "16/1" }, { -0.05, "" }, { 1.01, "" }, { 1.0e300, "" },
        { std::numeric_limits<double>::quiet_NaN(), "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (syncRateText (c.x), c.text) << c.x;
}

// The table fits 0.01 Hz times 2000 to the power x: at 0.5 that is 0.01 * 44.72, shown as 0.447.
// Inputs outside 0..1 give the text of the nearer end. The padding goes between number and unit,
// so "20" gets three spaces and "0.067" none.
TEST (ModRateTexts, FreeRatesAreTheLfoEnginesPaddedToFiveCharacters)
{
    struct Case { double x; const char* text; };
    const Case cases[] = {
        { 0.0, "0.01 Hz" }, { 0.25, "0.067Hz" }, { 0.5, "0.447Hz" }, { 0.75, "2.99 Hz" }, { 1.0, "20   Hz" },
        { -3.0, "0.01 Hz" }, { 7.0, "20   Hz" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (freeLfoRateText (c.x), c.text) << c.x;
    // Every value: the engine's rate to the shown digit, without trailing zeros.
    for (int i = 0; i <= 1000; ++i)
    {
        const auto t = freeLfoRateText (i / 1000.0);
        ASSERT_TRUE (t.endsWith ("Hz")) << t;
        // Takes off the unit and then the padding, which leaves the bare number for the checks
        // below.
        const auto number = t.dropLastCharacters (2).trimEnd();
        ASSERT_GE (t.length(), 7) << t;
        // A final zero is wrong only behind a decimal point; a whole number such as "20" must keep
        // it.
        ASSERT_FALSE (number.contains (".") && number.endsWithChar ('0')) << t;
        // The argument is narrowed to float because the float engine is the reference.
        const double hz = KwMod_LfoEngine<float>::freeRateToHz ((float) (i / 1000.0));
        // The tolerance is half a unit of the last digit: three decimals below 1 Hz, two from
        // there on.
        ASSERT_NEAR (number.getDoubleValue(), hz, hz < 1.0 ? 0.0005 : 0.005) << t;
    }
}

// The bound LFO page's rate knob shows the text of its own Sync state.
TEST (LfoPageTasks, RateKnobTextFollowsSync)
{
    ModelRig rig;
    // Index 1 must be given both here and to the bind call, which ties the page to the "mod2_"
    // parameters used below.
    LfoUnitPanel page (rig.model(), 1);
    page.bindLfoUnitPanel (rig.state(), 1);
    rig.automate ("mod2_lfo_rate", 0.0f);
    EXPECT_EQ (page.getRateKnob().getTextFromValue (0.0), "0.01 Hz");
    // The free function takes the page because the same value reads as Hz or as a division
    // depending on that page's Sync: 0.0 is "0.01 Hz" here and "16/1" once Sync is on.
    EXPECT_EQ (formatLfoRateText (page, 0.5), "0.447Hz");
    rig.automate ("mod2_lfo_sync", 1.0f);
    EXPECT_TRUE (page.isSynced());
    EXPECT_EQ (page.getRateKnob().getTextFromValue (0.0), "16/1");
    EXPECT_EQ (formatLfoRateText (page, 1.0), "1/64");
    // Writing the first unit's Sync must not bring this page back to Hz.
    rig.automate ("mod1_lfo_sync", 0.0f);   // another unit's
    EXPECT_EQ (page.getRateKnob().getTextFromValue (0.0), "16/1");
}

TEST (LfoPageTasks, PhaseMarkerIsAOnePixelBarAtWidthTimesPhase)
{
    kwtest::DefaultLook look;
    LfoWavePhasePosOverlay overlay;
    overlay.setLineColour (juce::Colours::white);
    overlay.setBounds (0, 0, 280, 130);
    // The path stays empty until renderPhaseMarker has run; setPhase comes first because the
    // render uses the phase set at that moment.
    EXPECT_TRUE (overlay.getMarkerPath().isEmpty());
    struct Case { float phase; float x; };
    for (const auto& c : { Case { 0.0f, 0.0f }, Case { 0.25f, 70.0f }, Case { 1.0f, 280.0f } })
    {
        overlay.setPhase (c.phase);
        overlay.renderPhaseMarker();
        // The bar is centred on width times phase, 280 * 0.25 = 70, so at phase 0 or 1 half of it
        // lies beyond the edge. The path itself is not cut to the bounds.
        const auto b = overlay.getMarkerPath().getBounds();
        EXPECT_NEAR (b.getCentreX(), c.x, 1.0e-3f) << c.phase;
        EXPECT_NEAR (b.getWidth(), 1.0f, 1.0e-3f);
        EXPECT_NEAR (b.getY(), 0.0f, 1.0e-3f);
        EXPECT_NEAR (b.getBottom(), 130.0f, 1.0e-3f);
    }
    overlay.setPhase (0.5f);
    overlay.renderPhaseMarker();
    const auto image = kwtest::render (overlay);
    // At phase 0.5 the bar covers x 139.5 to 140.5, half of each of two pixels. Neither is opaque
    // alone, so their alphas are added: about 127 + 127, above 200.
    EXPECT_GT (kwtest::pixel (image, 139, 60).getAlpha() + kwtest::pixel (image, 140, 60).getAlpha(), 200);
    EXPECT_EQ (kwtest::pixel (image, 100, 60).getAlpha(), 0);

    // With no width the marker must still come out as finite geometry at x 0, whatever the phase.
    LfoWavePhasePosOverlay empty;
    empty.setSize (0, 50);
    empty.setPhase (0.7f);
    empty.renderPhaseMarker();
    EXPECT_NEAR (empty.getMarkerPath().getBounds().getCentreX(), 0.0f, 1.0e-3f);
}

// The display's place on the page, its overlay inset by 2 % of its width, the overlay's
// colour the display colour lightened by 1/1.7.
TEST (LfoPageTasks, DisplayAndOverlayAt800By250)
{
    ModelRig rig;
    LfoUnitPanel page (rig.model(), 0);
    page.setBounds (0, 0, 800, 250);
    EXPECT_EQ (page.getDisplay().getBounds(), juce::Rectangle<int> (28, 25, 292, 130));
    // 2 % of 292 is 5.84, rounded to 6, and 292 - 2 * 6 leaves 280. The inset is horizontal only,
    // so the height stays 130.
    EXPECT_EQ (page.getDisplay().getOverlay().getBounds(), juce::Rectangle<int> (6, 0, 280, 130));
    EXPECT_EQ (page.getDisplay().getOverlay().getLineColour(), juce::Colour (0xff69accb));
    kwtest::keep (kwtest::render (page, 2.0f), "lfo_page_placeholder_800x250_200");
}

// The one-shot display refresh: a burst of changes gives one refresh 10 ms after the last.
TEST (LfoPageTasks, BurstOfChangesGivesOneRefresh)
{
    ModelRig rig;
    LfoUnitPanel page (rig.model(), 0);
    // Each change restarts the one 10 ms countdown (timing under load is not tested here).
    for (int i = 0; i < 5; ++i)
    {
        page.scheduleDisplayRefresh();
        EXPECT_TRUE (page.isTimerRunning (LfoUnitPanel::displayTimer));
        EXPECT_EQ (page.getTimerInterval (LfoUnitPanel::displayTimer), 10);
    }
    // Scheduling alone must not refresh; the timer callback needs the message loop, which has not
    // run yet.
    EXPECT_EQ (page.getDisplay().getRefreshCount(), 0);
    EXPECT_TRUE (kwtest::waitUntil ([&] { return page.getDisplay().getRefreshCount() > 0; }));
    EXPECT_EQ (page.getDisplay().getRefreshCount(), 1);
    // The timer has to stop itself when it fires. Were it left running, the count would rise again
    // during the wait below.
    EXPECT_FALSE (page.isTimerRunning (LfoUnitPanel::displayTimer));
    kwtest::afterTimerRound (30);
    EXPECT_EQ (page.getDisplay().getRefreshCount(), 1);
}

//==============================================================================
struct EnvelopePresetTest : ::testing::Test
{
    EnvelopePresetTest()
    {
        folder = home.documents ("Plx");
        folder.createDirectory();
        // The page is not bound here, so the values go straight into its controls. They come back
        // in the saved file as loopspd_free "0.25" and syncstate "1".
        page.getFreeSpeedSlider().setValue (0.25, juce::sendNotificationSync);
        page.getSyncButton().setToggleState (true, juce::sendNotificationSync);
    }

    // Returns null when the file is missing or is not valid XML, so callers must check before
    // using the result.
    std::unique_ptr<juce::XmlElement> read (const juce::String& name) { return juce::parseXML (folder.getChildFile (name)); }

    ScopedTestHome home;
    ModelRig rig;
    KwMod2_PlxPanel page { rig.model(), 2 };
    juce::File folder;
};

TEST_F (EnvelopePresetTest, SaveAsNamesTheFileAndThePreset)
{
    page.resetPlxEnvelopeToInit();
    struct Case { const char* chosen; const char* written; const char* name; };
    // The preset extension is recognised in either case and then kept as typed. Another extension
    // counts as part of the name, so "Pad.txt" gets the preset extension added and the preset is
    // called "Pad.txt".
    const Case cases[] = { { "Pad", "Pad.kwplx", "Pad" }, { "Pad.KWPLX", "Pad.KWPLX", "Pad" },
                           { "Pad.txt", "Pad.txt.kwplx", "Pad.txt" } };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (onPlxPresetSaveAsChosen (page, folder.getChildFile (c.chosen)).wasOk()) << c.chosen;
        const auto written = folder.getChildFile (c.written);
        EXPECT_EQ (page.loadedPresetPath, written.getFullPathName());
        EXPECT_EQ (page.currentPresetFolder, folder.getFullPathName());
        EXPECT_EQ (page.plxPresetNameValue.toString(), c.name);

        // Each file is read in its own round because, where file names ignore case, the second
        // case writes over the first.
        auto xml = read (c.written);
        ASSERT_NE (xml, nullptr) << c.written;
        // The tag carries the unit number counted from one: the fixture's page has index 2, hence
        // "plx3".
        EXPECT_EQ (xml->getTagName(), "plx3");
        EXPECT_EQ (xml->getStringAttribute ("presetname"), c.name);
        EXPECT_EQ (xml->getStringAttribute ("loopspd_free"), "0.25");
        EXPECT_EQ (xml->getStringAttribute ("loopspd_sync"), "13");   // "1/4", the parameter's default
        EXPECT_EQ (xml->getStringAttribute ("syncstate"), "1");
        ASSERT_EQ (xml->getNumChildElements(), 1);
        EXPECT_EQ (xml->getChildElement (0)->getTagName(), "poinst1");
        // The framework's document form: declaration, CR LF line ends.
        const auto text = written.loadFileAsString();
        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;
    }
    EXPECT_FALSE (folder.getChildFile ("Pad.KWPLX.kwplx").exists());
}

// A write that cannot happen leaves the page's preset as it was and says so.
TEST_F (EnvelopePresetTest, FailedWriteKeepsTheCurrentPreset)
{
    // A successful save first gives the page a known name and path, so a change made by the
    // failing save would show.
    ASSERT_TRUE (onPlxPresetSaveAsChosen (page, folder.getChildFile ("Keep")).wasOk());
    // A folder with something in it where the preset would go: it cannot be replaced.
    folder.getChildFile ("Blocked.kwplx").getChildFile ("inside").create();
    // The choice has no extension, so the write goes to "Blocked.kwplx", which is the folder just
    // created.
    const auto result = onPlxPresetSaveAsChosen (page, folder.getChildFile ("Blocked"));
    EXPECT_TRUE (result.failed());
    EXPECT_EQ (page.plxPresetNameValue.toString(), "Keep");
    EXPECT_EQ (page.loadedPresetPath, folder.getChildFile ("Keep.kwplx").getFullPathName());
    // An empty choice does nothing.
    EXPECT_TRUE (onPlxPresetSaveAsChosen (page, juce::File()).wasOk());
    EXPECT_EQ (page.plxPresetNameValue.toString(), "Keep");
}

TEST_F (EnvelopePresetTest, PresetMenuWithAndWithoutAPresetFolder)
{
    // Flattens a menu to "text=id" entries, with "-" after a disabled one and "|" for a separator.
    // The iterator does not enter sub-menus, so a sub-folder shows only as its own entry with id
    // 0.
    auto texts = [] (const juce::PopupMenu& menu)
    {
        juce::StringArray t;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            t.add (it.getItem().isSeparator ? "|" : it.getItem().text + "=" + juce::String (it.getItem().itemID)
                                                        + (it.getItem().isEnabled ? "" : "-"));
        return t.joinIntoString (",");
    };
    // Outside the editor no settings are reached: the commands only. The framework's menu
    // keeps one of two separators in a row.
    EXPECT_EQ (texts (buildPlxPresetMenu (page, false)),
               "Save=1000-,Save as...=1001-,Copy to Clipboard=1002-,Paste From Clipboard=1003-,|,"
               "Open Preset Folder=1004,Set Preset Folder=1005");

    kwtest::EditorRig editor;
    // The page finds the settings through the editor around it, so it must be a child before the
    // menu is built with a folder.
    editor.editor->addAndMakeVisible (page);
    auto& settings = editor.processor.getEditorModel().getSettings();
    settings.envelopePresetFolder = {};
    EXPECT_EQ (texts (buildPlxPresetMenu (page, true)),
               "Save=1000,Save as...=1001,Copy to Clipboard=1002,Paste From Clipboard=1003,|,"
               "Open Preset Folder=1004,Set Preset Folder=1005");

    // Written out of order and with a foreign file among them: the menu must sort the names and
    // leave out "notes.txt".
    for (auto name : { "b.kwplx", "a.kwplx", "notes.txt" })
        folder.getChildFile (name).replaceWithText ("<plx1/>");
    folder.getChildFile ("Leads").createDirectory();
    folder.getChildFile ("Leads/z.kwplx").replaceWithText ("<plx1/>");
    ASSERT_TRUE (onPlxPresetFolderChosen (page, folder));
    EXPECT_EQ (settings.envelopePresetFolder, folder.getFullPathName());
    // Building the menu also fills presetFiles, and a file's id is 1006 plus its place there.
    // Sub-folders are numbered first, so "z" takes 1006 and the top level goes on with a=1007 and
    // b=1008. List and ids must stay in step.
    const auto menu = buildPlxPresetMenu (page, true);
    EXPECT_EQ (texts (menu), "Save=1000,Save as...=1001,Copy to Clipboard=1002,Paste From Clipboard=1003,|,"
                             "Leads=0,a=1007,b=1008,|,Open Preset Folder=1004,Set Preset Folder=1005");
    ASSERT_EQ (page.presetFiles.size(), 3);
    EXPECT_EQ (page.presetFiles[0].getFileName(), "z.kwplx");   // the sub-folder's first: id 1006
    EXPECT_EQ (page.presetFiles[1].getFileName(), "a.kwplx");
    // An empty choice is turned down and the stored folder stays.
    EXPECT_FALSE (onPlxPresetFolderChosen (page, juce::File()));
    EXPECT_EQ (settings.envelopePresetFolder, folder.getFullPathName());
    // The search goes upward from the given component: a control inside the page finds it, while
    // the editor, which contains the page, does not.
    EXPECT_EQ (findOwningPlxPanel (&page.getSyncButton()), &page);
    EXPECT_EQ (findOwningPlxPanel (editor.editor.get()), nullptr);
    // The page belongs to the fixture and outlives the local editor, so it is taken out before the
    // editor goes.
    editor.editor->removeChildComponent (&page);
}

TEST_F (EnvelopePresetTest, SpeedLabelAndSyncButtonColours)
{
    const auto main = modkit::unitColour[0];
    EXPECT_EQ (page.getSpeedLabel().getText(), "Speed");
    EXPECT_EQ (page.getSpeedLabel().findColour (juce::Label::textColourId), main.withAlpha ((juce::uint8) 0x99));
    EXPECT_EQ (page.getSpeedLabel().findColour (juce::Label::backgroundColourId), modkit::panel);
    EXPECT_TRUE (page.getSpeedLabel().isOpaque());
    auto& sync = page.getSyncButton();
    EXPECT_EQ (sync.getName(), "Sync Button");
    EXPECT_EQ (sync.findColour (juce::TextButton::buttonOnColourId), main);
    EXPECT_EQ (sync.findColour (juce::TextButton::textColourOnId), modkit::panel);
    EXPECT_EQ (sync.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff005881));
    EXPECT_TRUE (sync.getClickingTogglesState());

    juce::Label help;
    setupEnvHelpLabel (page, *page.descriptLabelLook, help, "add break point = right click");
    EXPECT_EQ (help.findColour (juce::Label::textColourId), juce::Colour (0xb255a1c5));
    // The label is local and borrows a look owned by the page, so both ties are undone before it
    // is destroyed.
    page.removeChildComponent (&help);
    help.setLookAndFeel (nullptr);
}

//==============================================================================
TEST (SahPageTasks, NoiseHidesTheSourcePhaseRateAndSync)
{
    ModelRig rig;
    KwMod_SahPanel page (rig.model(), 3);
    auto shown = [&page] {
        juce::String s;
        for (juce::Component* c : { (juce::Component*) &page.getKnob (KwMod_SahPanel::sourcePhase),
                                    (juce::Component*) &page.getKnob (KwMod_SahPanel::sourceRate),
                                    (juce::Component*) &page.getSyncButton (0) })
            s << (c->isVisible() ? "1" : "0");
        return s;
    };
    // Before binding the wave box has no selection, which must not count as noise.
    EXPECT_EQ (shown(), "111");   // nothing selected yet
    page.bindSahPanel (rig.state(), 3);
    EXPECT_EQ (page.getSourceWaveBox().getText(), "Noise");   // the parameter's default
    EXPECT_EQ (shown(), "000");
    // The sampling side stays usable with noise; only the source's own phase, rate and sync go.
    EXPECT_TRUE (page.getKnob (KwMod_SahPanel::samplingRate).isVisible());
    EXPECT_TRUE (page.getSyncButton (1).isVisible());
    EXPECT_TRUE (page.getSectionLabel (0).isVisible());

    // Box ids count from 1 and parameter values from 0, so id 2 writes 1.0. The later write of 4
    // goes the other way, from parameter to box, and must hide the controls again.
    page.getSourceWaveBox().setSelectedId (2, juce::sendNotificationSync);   // "Tri"
    EXPECT_EQ (shown(), "111");
    EXPECT_EQ (rig.value ("mod4_sah_srcwave"), 1.0f);
    rig.automate ("mod4_sah_srcwave", 4.0f);
    EXPECT_EQ (shown(), "000");
}

TEST (SahPageTasks, SyncButtonsSetTheirRateKnobsSuffixAndControlsTheirColours)
{
    ModelRig rig;
    KwMod_SahPanel page (rig.model(), 0);
    auto& sourceRate = page.getKnob (KwMod_SahPanel::sourceRate);
    auto& samplingRate = page.getKnob (KwMod_SahPanel::samplingRate);
    EXPECT_EQ (sourceRate.getTextValueSuffix(), "nosync");
    EXPECT_EQ (samplingRate.getTextValueSuffix(), "nosync");
    // Button 0 belongs to the source rate and button 1 to the sampling rate. The click is
    // delivered asynchronously, hence the wait, and it works without any binding.
    page.getSyncButton (0).triggerClick();
    kwtest::afterTimerRound (20);
    EXPECT_EQ (sourceRate.getTextValueSuffix(), "sync");
    EXPECT_EQ (samplingRate.getTextValueSuffix(), "nosync");
    page.bindSahPanel (rig.state(), 0);
    // Once bound, a parameter write must reach the suffix just as a click does.
    rig.automate ("mod1_sah_dstsync", 1.0f);
    EXPECT_EQ (samplingRate.getTextValueSuffix(), "sync");

    // Not yet attached, a knob moves in hundredths.
    KwMod_SahPanel loose (rig.model(), 1);
    auto& phase = loose.getKnob (KwMod_SahPanel::sourcePhase);
    phase.setValue (0.123, juce::dontSendNotification);
    // The value is snapped to the step even without a notification: 0.123 becomes 0.12.
    EXPECT_DOUBLE_EQ (phase.getValue(), 0.12);
    EXPECT_EQ (phase.getName(), "Percent");
    EXPECT_EQ (loose.getKnob (KwMod_SahPanel::samplingRate).getName(), "SAH Rate");

    const auto unit = modkit::unitColour[0];
    EXPECT_EQ (phase.findColour (juce::Slider::backgroundColourId), juce::Colour (0xff006898));
    EXPECT_EQ (phase.findColour (juce::Slider::rotarySliderOutlineColourId), unit.withAlpha ((juce::uint8) 0xb2));
    auto& sync = loose.getSyncButton (0);
    EXPECT_EQ (sync.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff177faf));
    EXPECT_EQ (sync.findColour (juce::TextButton::textColourOnId), juce::Colour (0xff1b1d1f));
    EXPECT_EQ (sync.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff004c70));
    EXPECT_EQ (loose.getSourceWaveBox().getName(), "Loop Speed");
    EXPECT_EQ (loose.getSourceWaveBox().findColour (juce::ComboBox::textColourId), modkit::panel);
    EXPECT_EQ (loose.getSectionLabel (1).getText(), "Sample & Hold");
    EXPECT_EQ (loose.getSectionLabel (1).findColour (juce::Label::textColourId), unit);
}
} // namespace
