#pragma once

#include "support/ScopedTestHome.h"
#include "support/gui/ComponentRender.h"
#include "support/gui/Desktop.h"
#include "support/gui/EditorRig.h"

#include "plugin/PluginProcessor.h"
#include "editor/KwDesktopServices.h"
#include "editor/KwMarlune2_MainPanel.h"
#include "editor/PluginEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kwshell
{
using Editor = Kwmarlune2_freeAudioProcessorEditor;
using Menu = KwMainMenuHandler;

// Stands in for the desktop: records what the editor asks for, opens and launches nothing.
struct DesktopStandIn : KwDesktopServices
{
    DesktopStandIn() { setStandIn (this); }
    ~DesktopStandIn() override { setStandIn (nullptr); }

    std::unique_ptr<juce::FileChooser> launchChooser (const ChooserRequest& request, ChooserCallback onChosen) override
    {
        requests.push_back (request);
        callbacks.push_back (std::move (onChosen));
        return nullptr;
    }
    bool openFolder (const juce::File& folder) override { folders.add (folder); return true; }
    bool openWebPage (const juce::URL& address) override { pages.add (address.toString (true)); return true; }
    void copyTextToClipboard (const juce::String& text) override { clipboard = text; }
    juce::String getTextFromClipboard() override { return clipboard; }

    std::vector<ChooserRequest> requests;
    std::vector<ChooserCallback> callbacks;
    juce::Array<juce::File> folders;
    juce::StringArray pages;
    juce::String clipboard;
};

// A processor with its editor opened as a host opens it, in a home of its own (the window
// settings of one test never reach another), with the desktop stood in for.
struct ShellRig
{
    ShellRig() = default;
    ~ShellRig() { close(); }

    Editor& open()
    {
        close();
        editor.reset (dynamic_cast<Editor*> (processor.createEditorIfNeeded()));
        return *editor;
    }

    void close()
    {
        if (editor == nullptr)
            return;
        juce::PopupMenu::dismissAllActiveMenus();
        if (editor->isOnDesktop())
            editor->removeFromDesktop();
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    // The size the main menu's "Resize" gives, 0.5 to 2 in steps of 0.1.
    void resize (float scale)
    {
        editor->handleMainMenuCommand (Menu::cmdResizeFirst + (int) std::lround ((scale - 0.5f) * 10.0f));
    }

    KwMarlune2_MainPanel& main() { return *editor->getMainPanel(); }
    KwMarlune2_MenuPanel& topBar() { return main().getTopBar(); }
    KwEditorModel& model() { return processor.getEditorModel(); }

    float value (const char* id) { return processor.getValueTreeState().getRawParameterValue (id)->load(); }
    void set (const char* id, float plain)
    {
        auto* p = processor.getValueTreeState().getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
        // The state's tree (and with it the undo history) takes the value now, not on its timer.
        processor.getValueTreeState().copyState();
        processor.runPendingMessageThreadWork();
    }

    template <class C>
    C* findChild() const { return kwtest::findChildOf<C> (*editor); }

    // A click as the user makes it: the button's own asynchronous click, delivered.
    static void click (juce::Button& b)
    {
        b.triggerClick();
        kwtest::afterTimerRound (30);
    }

    ScopedTestHome home;
    DesktopStandIn desktop;
    Kwmarlune2_freeAudioProcessor processor;
    std::unique_ptr<Editor> editor;
};

inline juce::Rectangle<int> rect (int x, int y, int w, int h) { return { x, y, w, h }; }
} // namespace kwshell
