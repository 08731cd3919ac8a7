// The Mod page and the floating unit editor inside the real editor, and notices reaching
// the info bar.

#include "SequencerAreaTestKit.h"

#include "editor/DdMidiFileItem.h"
#include "editor/KwMainMenuHandler.h"
#include "lookandfeel/KwColourShades.h"

using namespace kwshell;

namespace
{
// Shown within the editor: it and every parent below the editor visible (no desktop here).
bool shownIn (const juce::Component& c, const juce::Component& editor)
{
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        if (p == &editor)
            return true;
        else if (! p->isVisible())
            return false;
    return false;
}

juce::String powerId (int unit) { return "mod_unit" + juce::String (unit + 1) + "_onoff"; }

struct ModPageInEditor : ::testing::Test
{
    ModPageInEditor()
    {
        for (int u = 0; u < 4; ++u)
            rig.set (powerId (u).toRawUTF8(), 1.0f);
        area().selectBottomPage (0);
        kwtest::afterTimerRound (30);
    }

    KwMarl2_SeqModeMainPanel& area() { return rig.area(); }
    bool windowShown() { return area().getFloatingModWindow().getParentComponent() == rig.editor.get(); }
    void clickWindowButton (int unit) { ShellRig::click (area().getModPage().getStrip (unit).getWindowButton()); }

    AreaRig rig;
};

TEST_F (ModPageInEditor, ModPageIsTheFirstBottomPageAndShowsItsStrips)
{
    auto& page = area().getModPage();
    EXPECT_EQ (area().getBottomTabs().getTabContentComponent (0), &page);
    EXPECT_TRUE (shownIn (page, *rig.editor));
    EXPECT_EQ (page.getBounds(), area().getBottomTabs().getLocalBounds());

    const auto image = kwtest::render (*rig.editor, 1140, 650);
    kwtest::keep (image, "editor_mod_page");
    for (int u = 0; u < 4; ++u)
    {
        auto& strip = page.getStrip (u);
        EXPECT_EQ (strip.getUnitIndex(), u);
        EXPECT_TRUE (shownIn (strip.getWindowButton(), *rig.editor)) << u;
        const auto inEditor = rig.editor->getLocalArea (&strip, strip.getLocalBounds());
        EXPECT_GT (kwtest::countPixels (image, inEditor, strip.getStripColour(), 30), 20) << u;
    }
}

// Each strip's window button opens the window on that strip's unit, framed in its colour;
// the same button again closes it, another one switches it.
TEST_F (ModPageInEditor, WindowButtonShowsThatUnitsEditorInTheFloatingWindow)
{
    auto& window = area().getFloatingModWindow();
    auto& content = area().getFloatingContent();
    EXPECT_EQ (window.getContentComponent(), &content);

    const char* titles[] = { "MOD1", "MOD2", "MOD3", "MOD4" };
    for (int u = 0; u < 4; ++u)
    {
        SCOPED_TRACE (u);
        clickWindowButton (u);
        ASSERT_TRUE (windowShown());
        EXPECT_EQ (window.getName(), titles[u]);
        EXPECT_EQ (content.getCurrentUnit(), u);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ (content.getUnitPanel (k).isVisible(), k == u) << k;
        EXPECT_EQ (content.getUnitPanel (u).getUnitIndex(), u);
        EXPECT_TRUE (shownIn (content.getUnitPanel (u), *rig.editor));

        const auto image = kwtest::render (*rig.editor, 1140, 650);
        if (u == 2)
            kwtest::keep (image, "editor_floating_unit3");
        const auto frame = rig.editor->getLocalArea (&content, content.getLocalBounds());
        EXPECT_TRUE (kwtest::sameColour (kwtest::pixel (image, frame.getX(), frame.getCentreY()),
                                         kwshade::darken (content.getFrameColour(), 0.5555556f), 2))
            << kwtest::pixel (image, frame.getX(), frame.getCentreY()).toString();

        clickWindowButton (u);
        EXPECT_FALSE (windowShown());
    }

    clickWindowButton (0);
    clickWindowButton (3);
    EXPECT_TRUE (windowShown());
    EXPECT_EQ (window.getName(), "MOD4");
    EXPECT_TRUE (content.getUnitPanel (3).isVisible());
    EXPECT_FALSE (content.getUnitPanel (0).isVisible());
}

// Initialise-all clears the floating editors' envelopes; a state load reloads them later.
TEST_F (ModPageInEditor, ShellHooksReachTheFloatingUnitEditors)
{
    auto& content = area().getFloatingContent();
    for (int u = 0; u < 4; ++u)
        content.getUnitPanel (u).getPlxPage().getEnvelopeTree().setProperty ("probe", u, nullptr);
    rig.editor->handleMainMenuCommand (KwMainMenuHandler::cmdInitialise);
    for (int u = 0; u < 4; ++u)
        EXPECT_FALSE (content.getUnitPanel (u).getPlxPage().getEnvelopeTree().hasProperty ("probe")) << u;

    auto& plx = content.getUnitPanel (1).getPlxPage();
    const int before = plx.getReloadCount();
    rig.editor->handleCommandMessage (1);
    EXPECT_EQ (plx.getReloadCount(), before) << "the reload waits for the state to settle";
    EXPECT_TRUE (kwtest::waitUntil ([&] { return plx.getReloadCount() > before; }));
}

// A notice holds the info bar's line over the tooltip polls for its ticks, then the
// tooltip under the pointer takes the line back.
TEST (InfoBarNotice, ModelNoticeShowsOnTheInfoBarForItsTicks)
{
    AreaRig rig;
    auto& display = rig.main().getInfoBar().getTooltipDisplay();
    auto& model = rig.model();

    model.showInfoMessage (DdMidiFileItem::kWriteFailedText);
    ASSERT_TRUE (kwtest::waitUntil ([&] { return display.getText() == DdMidiFileItem::kWriteFailedText; }));
    // The line's own poll may have ticked while waiting: count from a fresh notice, with no
    // message loop running in between.
    display.showNotice (DdMidiFileItem::kWriteFailedText);
    for (int tick = 0; tick < TooltipComponent::kNoticeTicks; ++tick)
        display.showTooltipUnderPointer();
    EXPECT_EQ (display.getText(), DdMidiFileItem::kWriteFailedText);
    display.showTooltipUnderPointer();
    EXPECT_FALSE (display.isShowingNotice());
    EXPECT_NE (display.getText(), DdMidiFileItem::kWriteFailedText);

    // The same notice again shows again; an empty one changes nothing.
    model.showInfoMessage (DdMidiFileItem::kWriteFailedText);
    ASSERT_TRUE (kwtest::waitUntil ([&] { return display.isShowingNotice(); }));
    EXPECT_EQ (display.getText(), DdMidiFileItem::kWriteFailedText);
    display.showNotice ({});
    EXPECT_EQ (display.getText(), DdMidiFileItem::kWriteFailedText);
}
} // namespace
