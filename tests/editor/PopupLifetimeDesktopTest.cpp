// Pop-ups that live on after the editor, MIDI learn on a right-click and where the top
// bar's menus open: all in a real editor in a real window.

#include "ShellTestKit.h"

#include "core/KwMidiLearnHandler.h"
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
    kwtest::pumpUntil ([&] { return editor.getPeer() != nullptr && editor.getPeer()->isFocused(); });
}

template <class C>
C* findDeep (juce::Component& root)
{
    for (auto* c : root.getChildren())
    {
        if (auto* found = dynamic_cast<C*> (c))
            return found;
        if (auto* found = findDeep<C> (*c))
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
          }, true },
        { "reset count entry", [] (ShellRig& rig) -> juce::Component*
          {
              auto* knob = findDeep<ResetKnob> (*rig.editor);
              return knob != nullptr ? knob->openCountEntry() : nullptr;
          }, true },
        { "overwrite question", [] (ShellRig& rig) -> juce::Component*
          {
              auto* page = findDeep<KwMod_StepLfoPanel> (*rig.editor);
              if (page == nullptr)
                  return nullptr;
              auto* processor = &rig.processor;
              page->askOverwrite (*page, [processor] (bool confirmed)
              {
                  // An "OK" once the editor has gone is the fault: it moves a parameter here.
                  if (confirmed)
                      processor->getValueTreeState().getParameter ("seq_velo")->setValueNotifyingHost (0.0f);
              });
              return juce::Component::getCurrentlyModalComponent();
          }, true },
        { "main menu", [] (ShellRig& rig) -> juce::Component*
          {
              const auto before = desktopWindows();
              rig.editor->openMainMenuFromButton (rig.topBar().getMenuButton());
              kwtest::pumpUntil ([&] { return newDesktopWindow (before) != nullptr; });
              return newDesktopWindow (before);   // its first item initialises every parameter
          }, true },
        { "midi map window", [] (ShellRig& rig) -> juce::Component*
          {
              rig.editor->showMidiMapWindow();
              return &rig.editor->getMidiMapWindow();
          }, false },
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
        EXPECT_TRUE (kwtest::pumpUntil ([&] { return newDesktopWindow (before) == nullptr; }, 5000))
            << "a window of the pop-up is left on the desktop";
        EXPECT_TRUE (kwtest::pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }, 5000));
        rig.processor.runPendingMessageThreadWork();
        EXPECT_EQ (allValues (rig.processor), values) << "a parameter moved";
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
        ASSERT_TRUE (kwtest::pumpUntil ([&] { return newDesktopWindow (before) != nullptr; }));
        const auto menuArea = newDesktopWindow (before)->getScreenBounds();
        const auto buttonArea = button->getScreenBounds();
        // Below the button (or above it, where there is no room), touching its edge.
        const int gap = juce::jmin (std::abs (menuArea.getY() - buttonArea.getBottom()),
                                    std::abs (menuArea.getBottom() - buttonArea.getY()));
        EXPECT_LE (gap, 12) << "menu " << menuArea.toString() << ", button " << buttonArea.toString();
        EXPECT_LE (std::abs (menuArea.getX() - buttonArea.getX()), 12);
        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (kwtest::pumpUntil ([&] { return newDesktopWindow (before) == nullptr; }));
    }
}

// Every learnable parameter that has a control carries its ID on the control; a two-value
// range slider stands for two parameters and keeps its own.
TEST (PopupLifetimeDesktop, EveryLearnableControlCarriesItsParameterId)
{
    ShellRig rig;
    auto& editor = rig.open();
    for (const auto& id : rig.model().getMidiLearn().getLearnableIds())
    {
        if (id.contains ("rngmin") || id.contains ("rngmax"))
            continue;
        EXPECT_NE (findDeepById (editor, id), nullptr) << id;
    }
}

// A right-click on a learnable control opens its learn menu; "Midi Learn" then learns the
// next controller, which moves the parameter and the control.
TEST (PopupLifetimeDesktop, RightClickLearnsAControllerThatThenMovesTheControl)
{
    KW_REQUIRE_DESKTOP();
    ShellRig rig;
    auto& editor = rig.open();
    showOnDesktop (editor);
    auto& area = *rig.main().getSequencerArea();
    area.toggleFloatingModWindow (0);
    rig.processor.runPendingMessageThreadWork();

    auto* control = findDeepById (area.getFloatingModWindow(), "mod1_lfo_rate");
    ASSERT_NE (control, nullptr);
    ASSERT_TRUE (kwtest::pumpUntil ([&] { return control->isShowing(); }));
    auto* slider = dynamic_cast<juce::Slider*> (control);
    ASSERT_NE (slider, nullptr);

    const auto before = desktopWindows();
    const auto at = editor.getLocalPoint (control, control->getLocalBounds().getCentre()).toFloat();
    auto* peer = editor.getPeer();
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    const auto now = juce::Time::currentTimeMillis();
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, now);
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, right, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, now + 1);
    ASSERT_TRUE (kwtest::pumpUntil ([&] { return newDesktopWindow (before) != nullptr; })) << "no learn menu";
    auto* menu = newDesktopWindow (before);
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, now + 2);

    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));   // "Midi Learn"
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (kwtest::pumpUntil ([&] { return rig.model().getMidiLearn().isLearning(); }));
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
    EXPECT_TRUE (kwtest::pumpUntil ([&] { return slider->getValue() == (double) top; }))
        << "the control shows " << slider->getValue();
}
