#include "support/gui/ComponentRender.h"
#include "support/gui/Desktop.h"
#include "support/gui/EditorRig.h"

#include "lookandfeel/KwComboBox.h"

#include <gtest/gtest.h>

namespace
{
TEST (ComboBoxTest, PopupColumnsWidthAndItemHeightFollowTheEditor)
{
    struct Case { int items, width, minColumns, minWidth, itemHeight; };
    const Case cases[] = {
        { 8, 1140, 1, 62, 26 },  { 9, 1140, 2, 62, 26 },  { 12, 1140, 2, 62, 26 },
        { 16, 1140, 2, 62, 26 }, { 17, 1140, 4, 62, 26 }, { 0, 1140, 1, 62, 26 },
        { 8, 381, 1, 20, 12 },   { 8, 382, 1, 21, 12 },   { 8, 565, 1, 31, 12 },  { 8, 566, 1, 31, 13 },
    };
    for (const auto& c : cases)
    {
        const auto l = KwComboBox::popupLayoutFor (c.items, c.width);
        EXPECT_EQ (l.minColumns, c.minColumns) << c.items << " items";
        EXPECT_EQ (l.maxColumns, 16);
        EXPECT_EQ (l.minWidth, c.minWidth) << "width " << c.width;
        EXPECT_EQ (l.itemHeight, c.itemHeight) << "width " << c.width;
    }
}

TEST (ComboBoxTest, EmptyBoxGetsOnePlaceholderThatRealItemsReplace)
{
    KwComboBox box ("MIDI channel");
    EXPECT_EQ (box.getTooltip(), "MIDI channel");
    EXPECT_TRUE (box.getName().isEmpty());

    box.showPopup();
    box.showPopup();
    ASSERT_EQ (box.getNumItems(), 1);
    EXPECT_EQ (box.getItemText (0), "----");
    EXPECT_FALSE (box.isItemEnabled (box.getItemId (0)));
    // Outside the editor nothing opens.
    EXPECT_FALSE (box.isPopupActive());
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());

    // A real item with the Part's placeholder number does not collide with it, and the placeholder goes.
    box.addItem ("Ch 1", 1);
    box.setSelectedId (1, juce::dontSendNotification);
    box.showPopup();
    ASSERT_EQ (box.getNumItems(), 1);
    EXPECT_EQ (box.getItemText (0), "Ch 1");
    EXPECT_EQ (box.getSelectedId(), 1);
}

// The framework's pop-up menu needs a display even inside a parent component.
TEST (ComboBoxDesktopTest, OpeningTicksOnlyTheSelectedItem)
{
    KW_REQUIRE_DESKTOP();
    kwtest::DefaultLook look;
    kwtest::EditorRig rig;
    KwComboBox box;
    rig.editor->addAndMakeVisible (box);
    box.setBounds (100, 100, 80, 20);
    for (int i = 1; i <= 3; ++i)
        box.addItem ("Item " + juce::String (i), i);
    box.setSelectedId (2, juce::dontSendNotification);
    box.showPopup();
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
        EXPECT_EQ (it.getItem().isTicked, it.getItem().itemID == 2) << it.getItem().itemID;
    juce::PopupMenu::dismissAllActiveMenus();
}

// The menu opens inside the editor window, in columns, at the editor's item height.
TEST (ComboBoxDesktopTest, MenuOpensInTheEditorInTwoColumnsForTwelveItems)
{
    KW_REQUIRE_DESKTOP();
    kwtest::DefaultLook look;
    kwtest::EditorRig rig;
    rig.showOnDesktop();
    KwComboBox box;
    rig.editor->addAndMakeVisible (box);
    box.setBounds (100, 100, 80, 20);
    for (int i = 1; i <= 12; ++i)
        box.addItem ("Item " + juce::String (i), i);
    box.setSelectedId (3);
    kwtest::afterTimerRound (100);

    // The menu is the editor's child that was not there before it opened.
    const auto before = rig.editor->getChildren();
    box.showPopup();
    juce::Component* menu = nullptr;
    kwtest::waitUntil ([&]
    {
        for (auto* c : rig.editor->getChildren())
            if (! before.contains (c))
                menu = c;
        return menu != nullptr;
    });
    ASSERT_NE (menu, nullptr) << "menu not inside the editor";
    kwtest::afterTimerRound (100);
    std::set<int> columns;
    int items = 0;
    std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (child->getHeight() == 26 && child->getWidth() >= 62)
            {
                ++items;
                columns.insert (child->getScreenX());
            }
            walk (*child);
        }
    };
    walk (*menu);
    EXPECT_EQ (items, 12);
    EXPECT_EQ (columns.size(), 2u);

    juce::PopupMenu::dismissAllActiveMenus();
    kwtest::afterTimerRound (100);
    EXPECT_EQ (box.getSelectedId(), 3);
}

struct ClickCounter : juce::Button::Listener
{
    void buttonClicked (juce::Button*) override { ++clicks; }
    int clicks = 0;
};

juce::MouseEvent mouseEventFor (juce::Component& c)
{
    return { juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 1, false };
}

TEST (MomentaryButtonTest, ReleaseTurnsAMomentaryButtonOffWithANotification)
{
    struct Case { bool momentary, on, onAfterRelease; int clicks; };
    const Case cases[] = { { true, true, false, 1 }, { true, false, false, 0 }, { false, true, true, 0 }, { false, false, false, 0 } };
    for (const auto& c : cases)
    {
        MomentaryButton button (3);
        EXPECT_EQ (button.index, 3);
        ClickCounter counter;
        button.addListener (&counter);
        button.momentary = c.momentary;
        button.setToggleState (c.on, juce::dontSendNotification);

        // A press does nothing by itself.
        button.mouseDown (mouseEventFor (button));
        EXPECT_EQ (button.getToggleState(), c.on);
        EXPECT_EQ (counter.clicks, 0);

        button.mouseUp (mouseEventFor (button));
        EXPECT_EQ (button.getToggleState(), c.onAfterRelease) << c.momentary << c.on;
        EXPECT_EQ (counter.clicks, c.clicks) << c.momentary << c.on;
        button.removeListener (&counter);
    }
    EXPECT_FALSE (MomentaryButton().momentary);
    EXPECT_EQ (MomentaryButton().index, 0);
}
} // namespace

namespace
{
struct LabelCountingLook : juce::LookAndFeel_V4
{
    int labelsMade = 0;
    juce::Label* createComboBoxTextBox (juce::ComboBox& box) override
    {
        ++labelsMade;
        return juce::LookAndFeel_V4::createComboBoxTextBox (box);
    }
};
} // namespace

// Built from the inside out, as the editor is: parents added above the box after it leave
// its label alone unless they bring another look; a colour or look change still remakes it
// with what changed.
TEST (ComboBoxTest, MakesItsLabelAgainOnlyForAnotherLookOrColour)
{
    LabelCountingLook look, otherLook;
    juce::Component top, outer, mid, inner;
    outer.setLookAndFeel (&look);
    KwComboBox box;
    box.addItem ("one", 1);
    box.setSelectedId (1, juce::dontSendNotification);
    inner.addAndMakeVisible (box);
    mid.addAndMakeVisible (inner);
    EXPECT_EQ (look.labelsMade, 0);

    outer.addAndMakeVisible (mid);   // now under the look
    EXPECT_EQ (look.labelsMade, 1);
    top.addAndMakeVisible (outer);   // no other look above
    juce::Component above;
    above.addAndMakeVisible (top);
    EXPECT_EQ (look.labelsMade, 1);

    box.setColour (juce::ComboBox::textColourId, juce::Colours::orange);
    EXPECT_EQ (look.labelsMade, 2);
    auto* label = kwtest::findChildOf<juce::Label> (box);
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colours::orange);
    EXPECT_EQ (label->getText(), "one");

    // The framework tells a look change twice (as a look and as colours): count only who made them.
    mid.setLookAndFeel (&otherLook);
    EXPECT_GT (otherLook.labelsMade, 0);
    EXPECT_EQ (look.labelsMade, 2);
    mid.setLookAndFeel (nullptr);
    EXPECT_GT (look.labelsMade, 2);
    outer.setLookAndFeel (nullptr);
}
