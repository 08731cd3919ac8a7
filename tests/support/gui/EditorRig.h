#pragma once

#include "plugin/PluginProcessor.h"
#include "editor/PluginEditor.h"
#include "support/gui/Desktop.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kwtest
{
// The first child of the editor that is a C (a call-out, an overlay, a window); null when none.
template <class C>
C* findChildOf (const juce::Component& editor)
{
    for (auto* c : editor.getChildren())
        if (auto* found = dynamic_cast<C*> (c))
            return found;
    return nullptr;
}

// The real processor with its real editor, sized as asked; panels under test go inside it.
struct EditorRig
{
    explicit EditorRig (int width = Kwmarlune2_freeAudioProcessorEditor::kDefaultWidth,
                        int height = Kwmarlune2_freeAudioProcessorEditor::kDefaultHeight)
        : editor (dynamic_cast<Kwmarlune2_freeAudioProcessorEditor*> (processor.createEditor()))
    {
        editor->setSize (width, height);
    }

    ~EditorRig()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        if (editor->isOnDesktop())
            editor->removeFromDesktop();
    }

    // A real window on the desktop (needs a display), holding the keyboard focus as a
    // window the user clicked into does: pop-up menus close when the process has none.
    void showOnDesktop()
    {
        editor->setTopLeftPosition (40, 40);
        showFocusedOnDesktop (*editor, juce::ComponentPeer::windowHasTitleBar);
    }

    template <class C>
    C* findChild() const { return findChildOf<C> (*editor); }

    Kwmarlune2_freeAudioProcessor processor;
    std::unique_ptr<Kwmarlune2_freeAudioProcessorEditor> editor;
};

// A display shown inside a processor's own editor, in a window on the desktop (needs a
// display): there the editor's frames reach it, and they hand that processor's published
// values over. The window's own frames come while the message loop runs; frames() brings
// frames at once, with none of the window's in between.
struct DisplayInEditor
{
    DisplayInEditor (juce::AudioProcessor& p, juce::Component& shown)
        : processor (p), display (&shown),
          editor (dynamic_cast<Kwmarlune2_freeAudioProcessorEditor*> (p.createEditorIfNeeded()))
    {
        editor->addAndMakeVisible (shown);
        editor->setTopLeftPosition (40, 40);
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    ~DisplayInEditor()
    {
        if (display != nullptr)
            editor->removeChildComponent (display.getComponent());
        editor->removeFromDesktop();
        processor.editorBeingDeleted (editor.get());
    }

    void frames (int n)
    {
        for (int i = 0; i < n; ++i)
            editor->displayFrame();
    }

    juce::AudioProcessor& processor;
    juce::Component::SafePointer<juce::Component> display;
    std::unique_ptr<Kwmarlune2_freeAudioProcessorEditor> editor;
};
} // namespace kwtest
