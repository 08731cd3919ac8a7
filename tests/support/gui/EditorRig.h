#pragma once

#include "core/PluginProcessor.h"
#include "editor/PluginEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kwtest
{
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

    // A real window on the desktop (needs a display).
    void showOnDesktop()
    {
        editor->setTopLeftPosition (40, 40);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
    }

    template <class C>
    C* findChild() const
    {
        for (auto* c : editor->getChildren())
            if (auto* found = dynamic_cast<C*> (c))
                return found;
        return nullptr;
    }

    Kwmarlune2_freeAudioProcessor processor;
    std::unique_ptr<Kwmarlune2_freeAudioProcessorEditor> editor;
};
} // namespace kwtest
