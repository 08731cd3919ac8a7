// Pop-ups that live on after the editor, MIDI learn on a right-click, where the top bar's
// menus open and how the number entries scale: all in a real editor in a real window.

#include "ShellTestKit.h"

#include "plugin/KwMidiLearnHandler.h"
#include "editor/KwMarl2_RecorderPanel.h"
#include "editor/KwMarl2_SeqModeMainPanel.h"
#include "editor/modulation/KwMod_StepLfoPanel.h"
#include "editor/sequencers/ResetKnob.h"

#include <functional>
#include <vector>

using namespace kwshell;

namespace
{
void showOnDesktop (Editor& editor)
{
    editor.setTopLeftPosition (40, 40);
    editor.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor.setVisible (true);
    editor.setWantsKeyboardFocus (true);
    editor.grabKeyboardFocus();
    kwtest::waitUntil ([&] { return editor.getPeer() != nullptr && editor.getPeer()->isFocused(); });
}

template <class C>
C* findDeep (juce::Component& root, bool showingOnly = false)
{
    for (auto* c : root.getChildren())
    {
        if (auto* found = dynamic_cast<C*> (c); found != nullptr && (! showingOnly || found->isShowing()))
            return found;
        if (auto* found = findDeep<C> (*c, showingOnly))
            return found;
    }
    return nullptr;
}

juce::Component* findDeepById (juce::Component& root, const juce::String& id)
{
    for (auto* c : root.getChildren())
    {
        if (c->getComponentID() == id)
            return c;
        if (auto* found = findDeepById (*c, id))
            return found;
    }
    return nullptr;
}

// A window on the desktop that was not there before.
juce::Component* newDesktopWindow (const juce::Array<juce::Component*>& before)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (! before.contains (desktop.getComponent (i)))
            return desktop.getComponent (i);
    return nullptr;
}

juce::Array<juce::Component*> desktopWindows()
{
    juce::Array<juce::Component*> all;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        all.add (juce::Desktop::getInstance().getComponent (i));
    return all;
}

// Closes the editor as a host does: off the desktop, then deleted; no menu is dismissed for it.
void closeAsAHost (ShellRig& rig)
{
    rig.editor->removeFromDesktop();
    rig.processor.editorBeingDeleted (rig.editor.get());
    rig.editor.reset();
}

// What a user types into a pop-up: a number, then Return (a menu: the first item, then Return).
void typeInto (juce::Component& popup)
{
    if (auto* entry = findDeep<juce::TextEditor> (popup))
    {
        entry->setText ("7");
        entry->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        return;
    }
    popup.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    popup.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
}

std::vector<float> allValues (Kwmarlune2_freeAudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* p : processor.getParameters())
        values.push_back (p->getValue());
    return values;
}

// Learnable parameters without a control of their own: a range slider's two ends (one
// slider, two parameters) and the Step LFO's step waves (a wave is dropped onto its step).
bool hasAControlOfItsOwn (const juce::String& id)
{
    if (id.contains ("rngmin") || id.contains ("rngmax"))
        return false;
    return ! (id.startsWith ("mod1_slfo_w") && id.substring (11).containsOnly ("0123456789"));
}

// A right-click as the window system delivers it: a move to the control's centre, the
// press, the learn menu that the press opens (null when none), then the release.
juce::Component* rightClick (Editor& editor, juce::Component& control)
{
    static juce::int64 clock = juce::Time::currentTimeMillis();
    clock += 1000;   // never a double-click
    const auto at = editor.getLocalPoint (&control, control.getLocalBounds().getCentre()).toFloat();
    auto* peer = editor.getPeer();
    auto send = [&] (juce::ModifierKeys mods, int step)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, clock + step);
    };
    const auto before = desktopWindows();
    send ({}, 0);
    send (juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier), 1);
    kwtest::waitUntil ([&] { return newDesktopWindow (before) != nullptr; });
    auto* menu = newDesktopWindow (before);
    send ({}, 2);
    return menu;
}

// The floating window of the first modulation unit, showing the page of `type`.
juce::Component& showFirstModUnit (ShellRig& rig, int type)
{
    rig.set ("mod_unit1_type", (float) type);
    auto& area = *rig.main().getSequencerArea();
    if (! area.getFloatingModWindow().isShowing())
        area.toggleFloatingModWindow (0);
    rig.processor.runPendingMessageThreadWork();
    return area.getFloatingModWindow();
}

struct PopupCase
{
    const char* name;
    // Opens the pop-up; returns the component that takes the keys (null: not opened).
    std::function<juce::Component* (ShellRig&)> open;
    bool onTheDesktop;
};
} // namespace

// Every kind of pop-up the editor opens, left open while the editor closes: it is gone
// with the editor (a menu within a moment), and what is typed into it meanwhile does nothing.
TEST (PopupLifetimeDesktop, EveryPopupClosesWithTheEditorAndTypingIntoItDoesNothing)
{
    KW_REQUIRE_DESKTOP();

    const PopupCase cases[] = {
        { "record length entry", [] (ShellRig& rig) -> juce::Component*
          {
              auto* panel = findDeep<KwMarl2_RecorderPanel> (*rig.editor);
              return panel != nullptr ? openRecordLengthEntry (panel->getLengthKnob()) : nullptr;
          }, false },
        { "reset count entry", [] (ShellRig& rig) -> juce::Component*
          {
              auto* knob = findDeep<ResetKnob> (*rig.editor);
              return knob != nullptr ? knob->openCountEntry() : nullptr;
          }, false },
        { "main menu", [] (ShellRig& rig) -> juce::Component*
          {
              const auto before = desktopWindows();
              rig.editor->openMainMenuFromButton (rig.topBar().getMenuButton());
              kwtest::waitUntil ([&] { return newDesktopWindow (before) != nullptr; });
              return newDesktopWindow (before);   // its first item initialises every parameter
          }, true },
        { "midi map window", [] (ShellRig& rig) -> juce::Component*
          {
              rig.editor->showMidiMapWindow();
              return &rig.editor->getMidiMapWindow();
          }, false },
        { "floating modulation window", [] (ShellRig& rig) -> juce::Component*
          {
              return &showFirstModUnit (rig, 0);
          }, false },
        { "call-out in the editor", [] (ShellRig& rig) -> juce::Component*
          {
              return rig.topBar().confirmPresetOverwrite (rig.topBar().getSaveButton());
          }, false },
        { "learn menu", [] (ShellRig& rig) -> juce::Component*
          {
              auto* control = findDeepById (showFirstModUnit (rig, 0), "mod1_lfo_rate");
              if (control == nullptr || ! kwtest::waitUntil ([&] { return control->isShowing(); }))
                  return nullptr;
              return rightClick (*rig.editor, *control);   // its first item starts learning
          }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ShellRig rig;
        showOnDesktop (rig.open());
        rig.set ("seq_velo", 0.9f);
        const auto values = allValues (rig.processor);
        const auto before = desktopWindows();

        juce::Component::SafePointer<juce::Component> popup (c.open (rig));
        ASSERT_NE (popup.getComponent(), nullptr);
        ASSERT_TRUE (popup->isShowing());
        if (c.onTheDesktop)
            ASSERT_NE (newDesktopWindow (before), nullptr);

        closeAsAHost (rig);
        const bool menu = popup != nullptr && popup->isOnDesktop() && findDeep<juce::TextEditor> (*popup) == nullptr
                          && dynamic_cast<juce::AlertWindow*> (popup.getComponent()) == nullptr
                          && findDeep<juce::TextButton> (*popup) == nullptr;
        if (! menu)
            EXPECT_FALSE (popup != nullptr && popup->isShowing()) << "still shown after the editor closed";

        if (popup != nullptr)
            typeInto (*popup);
        EXPECT_TRUE (kwtest::waitUntil ([&] { return newDesktopWindow (before) == nullptr; }, 5000))
            << "a window of the pop-up is left on the desktop";
        EXPECT_TRUE (kwtest::waitUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }, 5000));
        rig.processor.runPendingMessageThreadWork();
        EXPECT_EQ (allValues (rig.processor), values) << "a parameter moved";
        EXPECT_FALSE (rig.model().getMidiLearn().isLearning()) << "learning for a control that has gone";
    }
}

// Both menus of the top bar open at the button that opened them, not under the window.
TEST (PopupLifetimeDesktop, TopBarMenusOpenAtTheirButtons)
{
    KW_REQUIRE_DESKTOP();
    ShellRig rig;
    auto& editor = rig.open();
    showOnDesktop (editor);
    const auto folder = rig.home.documents ("Near");
    ASSERT_TRUE (rig.model().savePresetAs (folder.getChildFile ("one")).wasOk());
    rig.model().getPresetLocationValue() = folder.getFullPathName();

    using Open = void (Editor::*) (juce::Button&);
    const std::pair<juce::Button*, Open> menus[] = {
        { &rig.topBar().getMenuButton(), &Editor::openMainMenuFromButton },
        { &rig.topBar().getButton (KwMarlune2_MenuPanel::presetName), &Editor::openPresetPopupFromButton },
    };
    for (const auto& [button, open] : menus)
    {
        SCOPED_TRACE (button->getComponentID().toStdString());
        const auto before = desktopWindows();
        (editor.*open) (*button);
        ASSERT_TRUE (kwtest::waitUntil ([&] { return newDesktopWindow (before) != nullptr; }));
        const auto menuArea = newDesktopWindow (before)->getScreenBounds();
        const auto buttonArea = button->getScreenBounds();
        // Below the button (or above it, where there is no room), touching its edge.
        const int gap = juce::jmin (std::abs (menuArea.getY() - buttonArea.getBottom()),
                                    std::abs (menuArea.getBottom() - buttonArea.getY()));
        EXPECT_LE (gap, 12) << "menu " << menuArea.toString() << ", button " << buttonArea.toString();
        EXPECT_LE (std::abs (menuArea.getX() - buttonArea.getX()), 12);
        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (kwtest::waitUntil ([&] { return newDesktopWindow (before) == nullptr; }));
    }
}

// The record-length and reset-count entries scale with the editor, at the window's scale
// (the main menu's "Resize") and at the host's, and their call-outs lie inside the editor's
// window.
TEST (PopupLifetimeDesktop, NumberEntriesScaleWithTheEditorAndStayInsideItsWindow)
{
    KW_REQUIRE_DESKTOP();
    struct Entry
    {
        const char* name;
        std::function<juce::CallOutBox* (ShellRig&)> open;
    };
    const Entry entries[] = {
        { "record-length", [] (ShellRig& rig) -> juce::CallOutBox*
          {
              auto* panel = findDeep<KwMarl2_RecorderPanel> (*rig.editor, true);
              return panel != nullptr ? openRecordLengthEntry (panel->getLengthKnob()) : nullptr;
          } },
        { "reset-count", [] (ShellRig& rig) -> juce::CallOutBox*
          {
              auto* knob = findDeep<ResetKnob> (*rig.editor, true);
              return knob != nullptr ? knob->openCountEntry() : nullptr;
          } },
    };
    struct Case { float scale; bool byHost; };
    // The first is the size the others are measured against.
    const Case cases[] = { { 1.0f, false }, { 0.5f, false }, { 1.5f, false }, { 2.0f, false },
                           { 0.5f, true }, { 1.5f, true }, { 2.0f, true } };

    for (const auto& entry : entries)
    {
        juce::Rectangle<int> atOne;
        for (const auto& c : cases)
        {
            const auto label = juce::String (entry.name) + (c.byHost ? "@host" : "@window") + juce::String (c.scale);
            SCOPED_TRACE (label.toStdString());
            {
                ShellRig rig;
                auto& editor = rig.open();
                if (c.byHost)
                    editor.setScaleFactor (c.scale);
                else
                    rig.resize (c.scale);
                showOnDesktop (editor);

                auto* box = entry.open (rig);
                ASSERT_NE (box, nullptr);
                ASSERT_TRUE (kwtest::waitUntil ([&] { return box->isShowing(); }));
                auto* content = box->getChildComponent (0);
                ASSERT_NE (content, nullptr);
                const auto area = content->getScreenBounds();
                if (atOne.isEmpty())
                    atOne = area;
                EXPECT_NEAR (area.getWidth(), c.scale * (float) atOne.getWidth(), 2.0f) << area.toString();
                EXPECT_NEAR (area.getHeight(), c.scale * (float) atOne.getHeight(), 2.0f) << area.toString();
                EXPECT_TRUE (editor.getScreenBounds().contains (box->getScreenBounds()))
                    << "the entry " << box->getScreenBounds().toString() << " leaves the window "
                    << editor.getScreenBounds().toString();
                if (c.scale == 1.0f || c.scale == 2.0f)
                    kwtest::keep (kwtest::render (editor, c.byHost ? c.scale : 1.0f), "entry-" + label);
            }
            EXPECT_TRUE (kwtest::waitUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
        }
    }
}

// Every learnable parameter that has a control carries its ID on the control.
TEST (PopupLifetimeDesktop, EveryLearnableControlCarriesItsParameterId)
{
    ShellRig rig;
    auto& editor = rig.open();
    // The unit's controls live in the floating window, one page per unit kind.
    juce::StringArray found;
    for (const int type : { 0, 1, 2, 3, 4 })
    {
        auto& window = showFirstModUnit (rig, type);
        for (const auto& id : rig.model().getMidiLearn().getLearnableIds())
            if (findDeepById (editor, id) != nullptr || findDeepById (window, id) != nullptr)
                found.addIfNotAlreadyThere (id);
    }
    for (const auto& id : rig.model().getMidiLearn().getLearnableIds())
        if (hasAControlOfItsOwn (id))
            EXPECT_TRUE (found.contains (id)) << id;
}

// A right-click on a learnable control opens its learn menu; "Midi Learn" then learns the
// next controller, which moves the parameter and the control.
TEST (PopupLifetimeDesktop, RightClickLearnsAControllerThatThenMovesTheControl)
{
    KW_REQUIRE_DESKTOP();
    ShellRig rig;
    auto& editor = rig.open();
    showOnDesktop (editor);
    auto* control = findDeepById (showFirstModUnit (rig, 0), "mod1_lfo_rate");
    ASSERT_NE (control, nullptr);
    ASSERT_TRUE (kwtest::waitUntil ([&] { return control->isShowing(); }));
    auto* slider = dynamic_cast<juce::Slider*> (control);
    ASSERT_NE (slider, nullptr);

    auto* menu = rightClick (editor, *control);
    ASSERT_NE (menu, nullptr) << "no learn menu";
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));   // "Midi Learn"
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (kwtest::waitUntil ([&] { return rig.model().getMidiLearn().isLearning(); }));
    EXPECT_EQ (rig.model().getMidiLearn().getLearnParameterId(), "mod1_lfo_rate");

    auto sendController = [&] (int number, int value)
    {
        juce::AudioBuffer<float> audio (2, 64);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, number, value), 0);
        rig.processor.processBlock (audio, midi);
        rig.processor.runPendingMessageThreadWork();
    };
    rig.processor.prepareToPlay (48000.0, 64);
    sendController (74, 0);
    EXPECT_EQ (rig.model().getMidiLearn().findAssignedCc ("mod1_lfo_rate"), 74);
    EXPECT_FLOAT_EQ (rig.value ("mod1_lfo_rate"), (float) rig.model().getParameter ("mod1_lfo_rate")->getNormalisableRange().start);

    sendController (74, 127);
    const auto top = rig.model().getParameter ("mod1_lfo_rate")->getNormalisableRange().end;
    EXPECT_FLOAT_EQ (rig.value ("mod1_lfo_rate"), top);
    EXPECT_TRUE (kwtest::waitUntil ([&] { return slider->getValue() == (double) top; }))
        << "the control shows " << slider->getValue();
}

// A right-click on any learnable control, on every page that has them, opens the learn
// menu for that control's parameter and moves nothing: no switch toggles, no step bar
// jumps to the pointer.
TEST (PopupLifetimeDesktop, RightClickOnEveryLearnableControlOpensItsMenuAndMovesNothing)
{
    KW_REQUIRE_DESKTOP();
    ShellRig rig;
    auto& editor = rig.open();
    showOnDesktop (editor);
    auto& learn = rig.model().getMidiLearn();

    juce::StringArray clicked;
    // LFO, Prob LFO, Step LFO with each kind of step rate, S&H.
    for (const auto& [type, stepRateMode] : { std::pair (0, 0), std::pair (1, 0), std::pair (2, 0), std::pair (2, 1), std::pair (4, 0) })
    {
        rig.set ("mod1_slfo_stepratemode", (float) stepRateMode);
        auto& window = showFirstModUnit (rig, type);
        for (const auto& id : learn.getLearnableIds())
        {
            auto* control = findDeepById (window, id);
            if (control == nullptr || ! control->isShowing() || control->getWidth() == 0)
                continue;
            SCOPED_TRACE (id.toStdString());
            const auto values = allValues (rig.processor);

            auto* menu = rightClick (editor, *control);
            ASSERT_NE (menu, nullptr) << "no learn menu";
            rig.processor.runPendingMessageThreadWork();
            EXPECT_EQ (allValues (rig.processor), values) << "the right-click moved a parameter";

            menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));   // "Midi Learn"
            menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            ASSERT_TRUE (kwtest::waitUntil ([&] { return learn.isLearning(); }));
            EXPECT_EQ (learn.getLearnParameterId(), id) << "the menu is another control's";
            learn.learnWindowExpired();
            clicked.add (id);
        }
    }
    EXPECT_GE (clicked.size(), 20) << "too few learnable controls were shown to be clicked";
}
