/*
 * Exercises the menu bar in two settings: alone, with just a value tree as its state, and inside
 * an open shell, where clicks reach presets, undo history and window size. The stand-alone tests
 * cover set-up, layout, drawing, the preset name and clicks that have no editor to act on. The
 * shell tests click the real buttons and then look at the effect in parameters, files, recorded
 * file requests or bounds. Many effects arrive through the message queue, so those tests let a
 * timer round pass before they read the result.
 */
#include "ShellTestKit.h"

#include "lookandfeel/KwDialogWindows.h"

using namespace kwshell;
using Bar = KwMarlune2_MenuPanel;

namespace
{
// One row of expected button properties. The edges value is a sum of JUCE's connected-edge flags,
// where 1 is left and 2 is right, so 3 means joined on both sides.
struct Expected
{
    Bar::ButtonIndex index;
    const char* text;
    const char* id;
    const char* tooltip;
    int edges;
};

// The edge values form groups: version and menu are a pair (2, 1), preset name to "Save As" a run
// of five (2, 3, 3, 3, 1), undo and redo a pair again, and the bottom button stands alone with 0.
// Moving a button means adjusting its neighbours' flags too.
const Expected buttonTable[] = {
    { Bar::versionBox, "ver 1.4.0", "", "", 2 },
    { Bar::menu, "Menu", "menu", "Menu", 1 },
    { Bar::presetName, "Preset", "preset", "Preset", 2 },
    { Bar::previousPreset, "<", "preset_left", "Preset Change Arrow", 3 },
    { Bar::nextPreset, ">", "preset_right", "Preset Change Arrow", 3 },
    { Bar::save, "Save", "save", "Overwrites the existing preset", 3 },
    { Bar::saveAs, "Save As", "saveas", "Saves as a new preset", 1 },
    { Bar::undo, "Undo", "undo", "Undo", 2 },
    { Bar::redo, "Redo", "redo", "Redo", 1 },
    { Bar::bottomArea, "Bottom", "", "Show/hide bottom panel", 0 },
};

// Members are built from top to bottom, so the look and the state tree exist before the bar that
// uses them and outlive it. The tree starts without properties, which is the "absent" case for the
// bottom button.
struct StandAloneBar : ::testing::Test
{
    kwtest::DefaultLook look;
    juce::ValueTree uiState { "uistate" };
    Bar bar { uiState };
};
} // namespace

TEST_F (StandAloneBar, ButtonsAndLabelsAreSetUpAsTheTableSays)
{
    for (const auto& e : buttonTable)
    {
        auto& b = bar.getButton (e.index);
        EXPECT_EQ (b.getButtonText(), e.text);
        EXPECT_EQ (b.getComponentID(), e.id) << e.text;
        EXPECT_EQ (b.getTooltip(), e.tooltip) << e.text;
        EXPECT_EQ (b.getConnectedEdgeFlags(), e.edges) << e.text;
        EXPECT_TRUE (b.isVisible() && b.isOpaque()) << e.text;
        EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff616263));
        EXPECT_EQ (b.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffcccccc));
        EXPECT_EQ (b.findColour (juce::TextButton::textColourOffId), juce::Colour (0xffbbbbbb));
        EXPECT_EQ (b.findColour (juce::TextButton::textColourOnId), juce::Colour (0xff303131));
        EXPECT_EQ (b.getClickingTogglesState(), e.index == Bar::bottomArea) << e.text;
        EXPECT_NE (dynamic_cast<KwCLAF_PresetButton2*> (&b.getLookAndFeel()), nullptr) << e.text;
    }
    // Both flags start as true, so the false values below can only have been written by the call.
    bool clicks = true, childClicks = true;
    bar.getButton (Bar::versionBox).getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks);
    EXPECT_TRUE (bar.getButton (Bar::bottomArea).getToggleState()) << "absent reads as shown";
    EXPECT_EQ (bar.getProductLabel().getText(), "KW-Marlune2 free");
    EXPECT_EQ (bar.getMakerLabel().getText(), "KW-Plugins");
    for (auto* l : { &bar.getProductLabel(), &bar.getMakerLabel() })
    {
        EXPECT_NE (dynamic_cast<KwCLAF_MenuLabel*> (&l->getLookAndFeel()), nullptr);
        EXPECT_EQ (l->getJustificationType(), juce::Justification::centred);
        EXPECT_FALSE (l->isEditableOnSingleClick() || l->isEditableOnDoubleClick());
        EXPECT_EQ (l->findColour (juce::Label::textColourId), juce::Colour (0xffbbbbbb));
    }

    // A stored 0 is the counterpart of the absent property: the button must start switched off.
    juce::ValueTree hidden ("uistate");
    hidden.setProperty ("bottompanel", 0, nullptr);
    Bar other (hidden);
    EXPECT_FALSE (other.getButton (Bar::bottomArea).getToggleState());
}

TEST_F (StandAloneBar, LayoutAtTheBaseSizeAndAtDouble)
{
    // An empty list of x positions means that each x is computed from the item before it, and an
    // empty maker rectangle means that only its right edge is checked.
    struct Layout { int w, h; std::vector<int> xs, widths; int y, height; juce::Rectangle<int> product, maker; };
    const Layout layouts[] = {
        { 1140, 23, { 176, 267, 310, 573, 602, 631, 695, 776, 832, 888 }, { 86, 38, 258, 24, 24, 59, 76, 51, 51, 32 },
          3, 18, { 6, 3, 165, 18 }, { 925, 3, 209, 18 } },
        { 2280, 47, {}, { 172, 77, 516, 49, 49, 118, 153, 103, 103, 65 }, 7, 38, { 13, 7, 330, 38 }, {} },
    };
    for (const auto& l : layouts)
    {
        bar.setBounds (0, 0, l.w, l.h);
        EXPECT_EQ (bar.productArea, l.product);
        EXPECT_EQ (bar.getProductLabel().getBounds(), l.product);
        // Items follow each other at a fixed gap. At the base size the product label ends at 6 +
        // 165 = 171, the first item starts at 171 + 5 = 176 and ends at 262, and the second starts
        // at 267. At double size the gap is 11.
        int x = l.product.getRight() + (l.w == 1140 ? 5 : 11);
        for (size_t i = 0; i < bar.itemAreas.size(); ++i)
        {
            const auto r = bar.getButton ((Bar::ButtonIndex) i).getBounds();
            // The published areas and the real button bounds must agree, since the drawing tests
            // count pixels by area and not by button.
            EXPECT_EQ (r, bar.itemAreas[i]);
            EXPECT_EQ (r.getWidth(), l.widths[i]) << l.w << " item " << i;
            EXPECT_EQ (r.getX(), l.xs.empty() ? x : l.xs[i]) << l.w << " item " << i;
            EXPECT_EQ (r.getY(), l.y);
            EXPECT_EQ (r.getHeight(), l.height);
            x = r.getRight() + (l.w == 1140 ? 5 : 11);
        }
        // The maker's name takes what is left, up to the margin.
        EXPECT_EQ (bar.makerArea.getRight(), l.w - (l.w == 1140 ? 6 : 13));
        if (! l.maker.isEmpty())
            EXPECT_EQ (bar.getMakerLabel().getBounds(), l.maker);
    }

    // Tiny bars never give negative sizes.
    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (10, 2), juce::Point<int> (40, 1) })
    {
        // At these sizes the margins and gaps alone need more room than there is, so widths and
        // heights have to stop at zero.
        bar.setBounds (0, 0, size.x, size.y);
        for (const auto& r : bar.itemAreas)
            EXPECT_TRUE (r.getWidth() >= 0 && r.getHeight() >= 0) << size.toString();
        EXPECT_GE (bar.makerArea.getWidth(), 0);
    }
}

TEST_F (StandAloneBar, DrawsItsFaceTextsAndIcons)
{
    const auto image = kwtest::render (bar, 1140, 23);
    kwtest::keep (image, "menu-bar");
    EXPECT_EQ (kwtest::pixel (image, 2, 12), juce::Colour (0xff616263)) << "bar face in the margin";
    // Column 173 lies between the product label, which ends at 171, and the first item at 176.
    EXPECT_EQ (kwtest::pixel (image, 173, 12), juce::Colour (0xff616263)) << "gap";
    // The toggled "Bottom" button is yellow; the others keep the darkened face.
    EXPECT_GT (kwtest::countPixels (image, bar.itemAreas[Bar::bottomArea], juce::Colour (0xffe4dd43), 8), 200);
    EXPECT_EQ (kwtest::countPixels (image, bar.itemAreas[Bar::save], juce::Colour (0xffe4dd43), 8), 0);
    // Texts and icons in the off text colour inside their items.
    for (auto i : { Bar::versionBox, Bar::menu, Bar::presetName, Bar::previousPreset, Bar::save, Bar::undo })
        EXPECT_GT (kwtest::countPixels (image, bar.itemAreas[(size_t) i], juce::Colour (0xffbbbbbb), 40), 3) << i;

    // At 200 % the same bar, twice as fine.
    const auto big = kwtest::render (bar, 2280, 47);
    kwtest::keep (big, "menu-bar@2x");
    // At double size the item is 65 x 38 = 2470 pixels, about four times as many, and the minimum
    // is four times 200.
    EXPECT_GT (kwtest::countPixels (big, bar.itemAreas[Bar::bottomArea], juce::Colour (0xffe4dd43), 8), 800);
}

TEST_F (StandAloneBar, PresetNameFollowsItsValueButNeverGoesEmpty)
{
    juce::Value name (juce::var ("Bass 1"));
    bar.attachPresetNameValue (name);
    auto& button = bar.getButton (Bar::presetName);
    EXPECT_EQ (button.getButtonText(), "Bass 1");
    name = "Lead";
    // A juce::Value tells its listeners asynchronously, so the button text is still the old one
    // until messages have run.
    kwtest::afterTimerRound (30);
    EXPECT_EQ (button.getButtonText(), "Lead");
    name = "";
    kwtest::afterTimerRound (30);
    // An empty name is ignored and the last one stays. The dashes below are an ordinary non-empty
    // text and do replace it.
    EXPECT_EQ (button.getButtonText(), "Lead");
    name = "--------";
    kwtest::afterTimerRound (30);
    EXPECT_EQ (button.getButtonText(), "--------");

    juce::Value empty (juce::var (""));
    Bar other (uiState);
    other.attachPresetNameValue (empty);
    // The same rule holds when attaching: an empty value leaves the text the button was built
    // with.
    EXPECT_EQ (other.getButton (Bar::presetName).getButtonText(), "Preset");
}

TEST_F (StandAloneBar, OutsideAnEditorClicksDoNothing)
{
    bar.setBounds (0, 0, 1140, 23);
    for (auto i : { Bar::menu, Bar::presetName, Bar::previousPreset, Bar::nextPreset, Bar::save, Bar::saveAs, Bar::undo,
                    Bar::redo })
        ShellRig::click (bar.getButton (i));
    // Zero is neither of the two save commands, so it is handed in directly to show that this
    // answer does nothing.
    bar.onOverwriteChoice (0);
    // The call returns true if it had a menu to close, so false proves that none of the clicks
    // opened one.
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    // Ten buttons and two labels; a larger number would mean that a click had added something to
    // the bar.
    EXPECT_EQ (bar.getNumChildComponents(), 12);
    // The bottom-area button still keeps the state.
    ShellRig::click (bar.getButton (Bar::bottomArea));
    EXPECT_EQ ((int) uiState.getProperty ("bottompanel"), 0);
}

//==============================================================================
TEST (MenuBar, SaveAsksInACallOutWhoseAnswersAreTheSaveCommands)
{
    ShellRig rig;
    rig.open();
    const auto folder = rig.home.documents ("Saved");
    // The preset is saved first so that there is a current file for the Save button to ask about
    // and to overwrite.
    ASSERT_TRUE (rig.model().savePresetAs (folder.getChildFile ("Keep")).wasOk());
    const auto keep = folder.getChildFile ("Keep.zip");
    auto& bar = rig.topBar();

    // Clicks Save, lets the call-out appear and returns its content, which is the box's first
    // child. The result is null if there is no box or if it holds another type. The pointer
    // belongs to one box, so each part of the test below asks again.
    auto question = [&]() -> KwOverWritePresetWndw*
    {
        ShellRig::click (bar.getSaveButton());
        kwtest::afterTimerRound (30);
        if (auto* box = rig.findChild<juce::CallOutBox>())
            return dynamic_cast<KwOverWritePresetWndw*> (box->getChildComponent (0));
        return nullptr;
    };

    auto* window = question();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getWidth(), 216);
    EXPECT_EQ (window->getHeight(), 114);
    EXPECT_EQ (window->questionText, "Overwrite existing file?");
    auto* box = rig.findChild<juce::CallOutBox>();
    EXPECT_NE (dynamic_cast<KwCLAF_PresetButton2*> (&box->getLookAndFeel()), nullptr);
    EXPECT_EQ (box->findColour (juce::BubbleComponent::backgroundColourId), juce::Colour (0xffd35c37));
    EXPECT_EQ (box->findColour (juce::BubbleComponent::outlineColourId), juce::Colour (0xffdddddd));
    // The box points at the Save button.
    const auto saveArea = rig.editor->getLocalArea (&bar.getSaveButton(), bar.getSaveButton().getLocalBounds());
    // The two horizontal ranges must overlap. This leaves the exact position free, as the box may
    // be shifted to stay inside the editor.
    EXPECT_TRUE (box->getX() < saveArea.getRight() && box->getRight() > saveArea.getX());

    // "Overwrite": command 100000001 saves over the current preset.
    rig.set ("seq_velo", 0.8f);
    window->getOverwriteButton().triggerClick();
    kwtest::afterTimerRound (80);
    EXPECT_EQ (rig.findChild<juce::CallOutBox>(), nullptr);
    rig.set ("seq_velo", 0.1f);
    ASSERT_TRUE (rig.model().loadPreset (keep));
    EXPECT_FLOAT_EQ (rig.value ("seq_velo"), 0.8f);
    EXPECT_TRUE (rig.desktop.requests.empty());

    // "Save as new": command 100000002 asks for a file.
    window = question();
    ASSERT_NE (window, nullptr);
    window->getSaveAsNewButton().triggerClick();
    kwtest::afterTimerRound (80);
    // The rig collects file requests in a list, so the title can be compared and later steps can
    // count on from 1.
    ASSERT_EQ (rig.desktop.requests.size(), 1u);
    EXPECT_EQ (rig.desktop.requests[0].title, "Save preset as...");

    // Closed without an answer: nothing.
    window = question();
    ASSERT_NE (window, nullptr);
    rig.findChild<juce::CallOutBox>()->dismiss();
    kwtest::afterTimerRound (80);
    EXPECT_EQ (rig.desktop.requests.size(), 1u);

    // "Save As" asks at once.
    ShellRig::click (bar.getButton (Bar::saveAs));
    EXPECT_EQ (rig.desktop.requests.size(), 2u);
}

TEST (MenuBar, UndoAndRedoStepOnlyWhenThereIsAStep)
{
    ShellRig rig;
    rig.open();
    auto& bar = rig.topBar();
    auto& undoManager = rig.processor.getUndoManager();
    // Opening the shell may leave steps behind; an empty history makes the first gesture below the
    // first step there is.
    undoManager.clearUndoHistory();

    // Nothing to undo or redo: the clicks change nothing.
    ShellRig::click (bar.getButton (Bar::undo));
    ShellRig::click (bar.getButton (Bar::redo));
    EXPECT_FLOAT_EQ (rig.value ("seq_velo"), 0.5f);

    // Two gestures, as a widget makes them: two steps.
    auto* velo = rig.processor.getValueTreeState().getParameter ("seq_velo");
    for (float v : { 0.2f, 0.7f })
    {
        velo->beginChangeGesture();
        // The host call takes a value in the range 0 to 1, so the plain velocity is converted
        // first. The begin and end around it keep the two changes from merging into one step.
        velo->setValueNotifyingHost (velo->convertTo0to1 (v));
        velo->endChangeGesture();
    }
    // The history is 0.5, 0.2, 0.7. Two undos lead back to 0.5 and two redos forward to 0.7; the
    // extra click at each end must leave the value alone.
    ShellRig::click (bar.getButton (Bar::undo));
    EXPECT_FLOAT_EQ (rig.value ("seq_velo"), 0.2f);
    ShellRig::click (bar.getButton (Bar::undo));
    EXPECT_FLOAT_EQ (rig.value ("seq_velo"), 0.5f);
    ShellRig::click (bar.getButton (Bar::undo));
    EXPECT_FLOAT_EQ (rig.value ("seq_velo"), 0.5f) << "nothing before the first step";
    ShellRig::click (bar.getButton (Bar::redo));
    ShellRig::click (bar.getButton (Bar::redo));
    EXPECT_FLOAT_EQ (rig.value ("seq_velo"), 0.7f);
    ShellRig::click (bar.getButton (Bar::redo));
    EXPECT_FLOAT_EQ (rig.value ("seq_velo"), 0.7f) << "nothing after the last";
    // The buttons stay enabled even at the ends of the history, so the check for an available step
    // has to happen when the click is handled.
    for (auto i : { Bar::undo, Bar::redo })
        EXPECT_TRUE (bar.getButton (i).isEnabled());
}

TEST (MenuBar, BottomButtonTogglesTheStateAndTheWindowHeight)
{
    ShellRig rig;
    auto& editor = rig.open();
    auto& bottom = rig.topBar().getButton (Bar::bottomArea);
    auto& uiState = rig.processor.uiStateTree;
    ASSERT_TRUE (bottom.getToggleState());

    ShellRig::click (bottom);
    EXPECT_EQ ((int) uiState.getProperty ("bottompanel"), 0);
    // Hiding the bottom takes 199 rows off the 650, and showing it must restore exactly the old
    // height.
    EXPECT_EQ (editor.getBounds(), rect (0, 0, 1140, 451));
    EXPECT_FALSE (rig.main().getRack().isVisible());

    ShellRig::click (bottom);
    EXPECT_EQ ((int) uiState.getProperty ("bottompanel"), 1);
    EXPECT_EQ (editor.getBounds(), rect (0, 0, 1140, 650));
    EXPECT_TRUE (rig.main().getRack().isVisible());

    // At 200 % the same toggle keeps the width.
    editor.handleMainMenuCommand (Menu::cmdResizeLast);
    ShellRig::click (bottom);
    // The height is 903 and not 2 x 451 = 902, so the hidden height must not be worked out by
    // doubling the base one.
    EXPECT_EQ (editor.getBounds(), rect (0, 0, 2280, 903));
    ShellRig::click (bottom);
    EXPECT_EQ (editor.getBounds(), rect (0, 0, 2280, 1300));
}

TEST (MenuBar, PresetNameShowsLoadsAndInitialise)
{
    ShellRig rig;
    auto& editor = rig.open();
    auto& name = rig.topBar().getButton (Bar::presetName);
    const auto folder = rig.home.documents ("Names");
    ASSERT_TRUE (rig.model().savePresetAs (folder.getChildFile ("Bass 1")).wasOk());
    // Another name is published in between, because otherwise the button would already read "Bass
    // 1" from the save and the load would prove nothing.
    rig.processor.publishPresetName ("Other");
    kwtest::afterTimerRound (30);
    EXPECT_EQ (name.getButtonText(), "Other");
    ASSERT_TRUE (rig.model().loadPreset (folder.getChildFile ("Bass 1.zip")));
    kwtest::afterTimerRound (30);
    EXPECT_EQ (name.getButtonText(), "Bass 1");
    editor.handleMainMenuCommand (Menu::cmdInitialise);
    kwtest::afterTimerRound (30);
    EXPECT_EQ (name.getButtonText(), "init*");
}
