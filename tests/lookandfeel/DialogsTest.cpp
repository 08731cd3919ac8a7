/*
 * Opens the editor's small dialogs and checks their layout, colours, answers and the ways they
 * close. The fixture puts a panel that records answers inside a live editor; most tests have a
 * dialog launched from it, wait until it turns up in a call-out box, then inspect or press it. A
 * box can close whenever messages run, so window pointers are looked up again after a wait instead
 * of being kept. The overlay message, the document window and a question built on the stack are
 * tested without such a box.
 */
#include "support/gui/ComponentRender.h"
#include "support/gui/Desktop.h"
#include "support/gui/EditorRig.h"

#include "lookandfeel/KwDialogWindows.h"

#include <gtest/gtest.h>

namespace
{
// Keeps every answer in order, so a test can tell one answer from two as well as which button gave
// it.
struct AskingPanel : KwMarlune2_GuiBase
{
    void onOverwriteChoice (int choice) override { answers.push_back (choice); }
    std::vector<int> answers;
};

struct DialogTest : ::testing::Test
{
    // The panel has to sit inside the editor, because outside one it opens no dialog. It lies at
    // the editor's top left corner, so the button's bounds within the panel are also its position
    // in the editor.
    DialogTest()
    {
        rig.editor->addAndMakeVisible (panel);
        panel.setBounds (0, 0, 400, 300);
        panel.addAndMakeVisible (origin);
        origin.setBounds (300, 200, 40, 20);
    }

    juce::CallOutBox* callOut() const { return rig.findChild<juce::CallOutBox>(); }

    // Looks only at the box's direct children. Null means either that no box is open or that the
    // open one holds something else.
    template <class C>
    C* content() const
    {
        if (auto* box = callOut())
            for (auto* c : box->getChildren())
                if (auto* found = dynamic_cast<C*> (c))
                    return found;
        return nullptr;
    }

    // Members are destroyed from the last to the first: the button and panel leave the editor
    // while it still exists, and the look outlives everything drawn with it.
    kwtest::DefaultLook look;
    kwtest::EditorRig rig;
    AskingPanel panel;
    juce::TextButton origin { "Save" };
};

TEST_F (DialogTest, PresetFolderMessageIsSizedFromTheEditorHeight)
{
    panel.showPresetFolderNotFound (origin);
    ASSERT_TRUE (kwtest::waitUntil ([this] { return content<KwMessageWindow>() != nullptr; }));
    auto* window = content<KwMessageWindow>();

    // A click inside the message leaves the box open (only a click outside closes it). Checked
    // first, and only with a display: a box of a process that is not in the foreground is
    // closed by the framework soon after it opens, at once when there is no display.
    if (kwtest::desktopAvailable())
    {
        window->mouseDown ({ juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             window, window, juce::Time(), {}, juce::Time(), 1, false });
        kwtest::afterTimerRound (20);
        ASSERT_NE (callOut(), nullptr);
        EXPECT_TRUE (callOut()->isVisible());
        // The box may have been replaced or closed while messages ran, so the earlier pointer is
        // not used again.
        window = content<KwMessageWindow>();
        ASSERT_NE (window, nullptr);
    }
    EXPECT_EQ (window->getWidth(), 195);
    EXPECT_EQ (window->getHeight(), 130);
    // A margin of 45 on each side of 195 by 130 leaves 105 by 40.
    EXPECT_EQ (window->boxArea, juce::Rectangle<int> (45, 45, 105, 40));
    EXPECT_EQ (window->textArea, juce::Rectangle<int> (51, 51, 93, 26));
    EXPECT_EQ (window->messageText, "Preset folder not found");

    const auto image = kwtest::render (*window);
    // The first point lies outside boxArea and shows the window's background. The second is one
    // pixel inside the box but left of and above textArea, which starts at 51, so no letter can
    // cover it.
    EXPECT_EQ (kwtest::pixel (image, 10, 10).getARGB(), 0xff000000u);
    EXPECT_EQ (kwtest::pixel (image, 46, 46).getARGB(), 0xff414b64u);
    EXPECT_GT (kwtest::countPixels (image, window->textArea, juce::Colour (0xffccced4), 60), 0);

    // The call-out around it wears the editor's bubble colours.
    const auto boxImage = kwtest::render (*callOut());
    // Three pixels left of the message is the box's own border; only x is used from this point.
    const auto inBox = window->getBoundsInParent().getTopLeft() - juce::Point<int> (3, 0);
    EXPECT_EQ (kwtest::pixel (boxImage, inBox.x, window->getBoundsInParent().getCentreY()).getARGB(), 0xff414b64u);

}

TEST_F (DialogTest, MessageGrowsWithTheEditor)
{
    rig.editor->setSize (2280, 1300);
    panel.showPresetFolderNotFound (origin);
    ASSERT_TRUE (kwtest::waitUntil ([this] { return content<KwMessageWindow>() != nullptr; }));
    auto* window = content<KwMessageWindow>();
    EXPECT_EQ (window->getBounds().getWidth(), 390);
    // The margin is 91, not twice 45: it is worked out from the new size, and 91 + 208 + 91 gives
    // 390.
    EXPECT_EQ (window->boxArea, juce::Rectangle<int> (91, 91, 208, 78));
}

TEST_F (DialogTest, ClickOnTheOverlayMessageHidesIt)
{
    rig.editor->setOverlayMessage (std::make_unique<KwMessageWindow> ("About", juce::Colours::blue, juce::Colours::white));
    auto* overlay = dynamic_cast<KwMessageWindow*> (rig.editor->getOverlayMessage());
    ASSERT_NE (overlay, nullptr);
    EXPECT_EQ (overlay->getBounds(), rig.editor->getLocalBounds());
    // A higher child index is further in front, so the overlay covers the panel.
    EXPECT_GT (rig.editor->getIndexOfChildComponent (overlay), rig.editor->getIndexOfChildComponent (&panel));

    overlay->mouseDown ({ juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                          overlay, overlay, juce::Time(), {}, juce::Time(), 1, false });
    EXPECT_FALSE (overlay->isVisible());
    // The click hides the overlay without removing it: it stays a child of the editor, at the very
    // back.
    EXPECT_EQ (rig.editor->getIndexOfChildComponent (overlay), 0);
}

TEST_F (DialogTest, OverwriteQuestionLayoutAndAnswers)
{
    // 0 stands for Overwrite and 1 for Save as new.
    for (int choice : { 0, 1 })
    {
        panel.answers.clear();
        panel.confirmPresetOverwrite (origin);
        ASSERT_TRUE (kwtest::waitUntil ([this] { return content<KwOverWritePresetWndw>() != nullptr; }));
        auto* window = content<KwOverWritePresetWndw>();
        EXPECT_EQ (window->getWidth(), 216);
        EXPECT_EQ (window->getHeight(), 114);
        EXPECT_EQ (window->textArea, juce::Rectangle<int> (17, 23, 182, 17));
        ASSERT_EQ (window->buttonAreas.size(), 2);
        // The two buttons mirror each other: 21 pixels are left of the first, and 120 + 75 = 195
        // leaves 21 right of the second.
        EXPECT_EQ (window->getOverwriteButton().getBounds(), juce::Rectangle<int> (21, 62, 75, 33));
        EXPECT_EQ (window->getSaveAsNewButton().getBounds(), juce::Rectangle<int> (120, 62, 75, 33));
        EXPECT_EQ (window->getOverwriteButton().getButtonText(), "Overwrite");
        EXPECT_EQ (window->getSaveAsNewButton().getButtonText(), "Save as new");
        EXPECT_EQ (&window->getOverwriteButton().getLookAndFeel(), &window->flatButtonLook.get());
        EXPECT_EQ (kwtest::pixel (kwtest::render (*window), 3, 3).getARGB(), 0xffd35c37u);

        auto& button = choice == 0 ? window->getOverwriteButton() : window->getSaveAsNewButton();
        // Pressed twice before the box has gone: one answer.
        button.triggerClick();
        // triggerClick only posts the click, so both are queued before either is handled. The
        // second must find the question already answered.
        button.triggerClick();
        kwtest::afterTimerRound (100);
        EXPECT_EQ (panel.answers, std::vector<int> { choice });
        EXPECT_EQ (callOut(), nullptr) << "the call-out box closes";
    }
}

// The framework closes a call-out while the process is not in front; it asks every 200 ms.
TEST_F (DialogTest, ACallOutClosesItselfOnlyWhileTheProcessIsBehind)
{
    int asked = 0;
    bool inFront = true;
    kwSetCallOutForegroundStandIn ([&] { ++asked; return inFront; });
    struct Restore { ~Restore() { kwSetCallOutForegroundStandIn ([] { return true; }); } } restore;

    panel.confirmPresetOverwrite (origin);
    ASSERT_NE (callOut(), nullptr);
    // Waiting for the third question proves the box outlived at least two answers of "in front".
    ASSERT_TRUE (kwtest::waitUntil ([&] { return asked >= 3; }));
    kwtest::deliverPosted();
    EXPECT_NE (callOut(), nullptr) << "in front: it stays";

    inFront = false;
    EXPECT_TRUE (kwtest::waitUntil ([this] { return callOut() == nullptr; })) << "behind: it closes itself";
    // A box that closes by itself counts as no answer, neither overwrite nor save.
    EXPECT_TRUE (panel.answers.empty());
}

TEST_F (DialogTest, TheButtonLookLivesWithTheQuestion)
{
    juce::WeakReference<juce::LookAndFeel> buttonLook;
    {
        KwOverWritePresetWndw question (panel, "Q", juce::Colours::red, juce::Colours::white, juce::Colours::black,
                                        juce::Colours::grey, juce::Colours::white, juce::Colours::white);
        buttonLook = &question.flatButtonLook.get();
        // Not inside a call-out box: the buttons still answer and nothing is closed.
        question.getSaveAsNewButton().onClick();
        question.getSaveAsNewButton().onClick();
        // The extra parentheses keep the macro from splitting the list at its comma.
        EXPECT_EQ (panel.answers, (std::vector<int> { 1, 1 }));
    }
    // The weak reference turns null only when the look is destroyed, so the look must not outlive
    // its window.
    EXPECT_EQ (buttonLook.get(), nullptr);
}

TEST (DialogOutsideEditorTest, APanelOutsideTheEditorShowsNothing)
{
    kwtest::DefaultLook look;
    juce::Component parent;
    AskingPanel panel;
    juce::TextButton origin;
    parent.addAndMakeVisible (panel);
    panel.addAndMakeVisible (origin);
    const int before = juce::Desktop::getInstance().getNumComponents();
    panel.showPresetFolderNotFound (origin);
    panel.confirmPresetOverwrite (origin);
    // Gives a box that opens late the time to appear before the counts are taken.
    kwtest::afterTimerRound (50);
    // A stray box could land in the parent, in the panel or on the desktop, so all three are
    // counted. The panel's one child is the button.
    EXPECT_EQ (parent.getNumChildComponents(), 1);
    EXPECT_EQ (panel.getNumChildComponents(), 1);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), before);
}

TEST_F (DialogTest, ResetCountWindowLayoutAndEntries)
{
    juce::Slider count;
    // An interval of 0 lets the slider hold fractions, which the 3.7 entry below needs.
    count.setRange (0.0, 1024.0, 0.0);
    count.setValue (7.0);
    // The size is set before launching, as the box is laid out around its content. Ownership moves
    // into the box, so the window is looked up again afterwards; the result is null if it never
    // appeared, and callers check for that.
    auto open = [&]
    {
        auto window = std::make_unique<KwResetCountWndw> ("Enter the reset count (0~1024)", juce::Colour (0xff1e2123),
                                                          juce::Colour (0xffdddddd), count);
        window->setSize ((int) (0.35 * 500), (int) (0.18 * 500));
        kwLaunchCallOut (std::move (window), origin.getBoundsInParent(), rig.editor.get());
        kwtest::waitUntil ([this] { return content<KwResetCountWndw>() != nullptr; });
        return content<KwResetCountWndw>();
    };

    auto* window = open();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getBounds().getWidth(), 175);
    EXPECT_EQ (window->getHeight(), 90);
    EXPECT_EQ (window->promptArea, juce::Rectangle<int> (5, 9, 165, 22));
    EXPECT_EQ (window->entryArea, juce::Rectangle<int> (38, 48, 99, 30));
    EXPECT_EQ (window->getEntry().getBounds(), window->entryArea);
    EXPECT_EQ (window->getEntry().findColour (juce::TextEditor::backgroundColourId),
               juce::Colour (0xff1e2123).brighter (0.1f));

    // Numbers beyond the range stop at its ends, and text is read up to the first character that
    // is no part of a number, giving 0 when there is none. The 0.0 beside the empty text is never
    // compared.
    const std::pair<const char*, double> entries[] = { { "2000", 1024.0 }, { "-5", 0.0 }, { "12abc", 12.0 },
                                                       { "abc", 0.0 }, { "  3.7", 3.7 }, { "", 0.0 } };
    for (const auto& [text, expected] : entries)
    {
        // The first entry uses the window already open; Return closes it, so each later entry
        // opens a new one.
        if (window == nullptr)
            window = open();
        ASSERT_NE (window, nullptr);
        // 500 is none of the expected results, so an entry that was not applied cannot pass by
        // chance.
        count.setValue (500.0, juce::dontSendNotification);
        window->getEntry().setText (text);
        window->getEntry().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        kwtest::waitUntil ([this] { return callOut() == nullptr; });
        if (*text == 0)
            EXPECT_EQ (count.getValue(), 500.0) << "an empty entry changes nothing";
        else
            EXPECT_NEAR (count.getValue(), expected, 1.0e-6) << text;
        EXPECT_EQ (callOut(), nullptr) << text;
        window = nullptr;
    }

    // The slider applies its own interval.
    count.setRange (0.0, 1024.0, 1.0);
    window = open();
    ASSERT_NE (window, nullptr);
    window->getEntry().setText ("3.7");
    window->getEntry().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    kwtest::afterTimerRound (50);
    // With an interval of 1, 3.7 snaps to 4.
    EXPECT_EQ (count.getValue(), 4.0);
}

TEST_F (DialogTest, DocumentWindowCloseTakesItOutOfTheEditorOnce)
{
    MyDocumentWindow window ("Test", juce::Colours::black);
    EXPECT_EQ (window.getMinimiseButton() != nullptr, true);
    // There is no close button to click, so the handler is called directly below.
    EXPECT_EQ (window.getCloseButton(), nullptr);
    EXPECT_FALSE (window.isOnDesktop());

    // Outside an editor nothing happens.
    juce::Component elsewhere;
    elsewhere.addAndMakeVisible (window);
    window.closeButtonPressed();
    EXPECT_EQ (window.getParentComponent(), &elsewhere);
    elsewhere.removeChildComponent (&window);

    rig.editor->addAndMakeVisible (window);
    ASSERT_NE (rig.editor->getSeqModeMainPanel(), nullptr);
    window.closeButtonPressed();
    EXPECT_EQ (window.getParentComponent(), nullptr);
    // The window has already left the editor, so a second close finds no editor and must do
    // nothing.
    window.closeButtonPressed();
    EXPECT_EQ (window.getParentComponent(), nullptr);
}
} // namespace
