#pragma once

// Shared set-up of the effect unit tests: a unit inside a rack stand-in that records what
// the unit asks of it, inside the real editor of a real processor, in a home of its own.

#include "editor/ShellTestKit.h"
#include "support/gui/ComponentRender.h"

#include "editor/midifx/KwMidiFxPanelBase.h"

#include <string>
#include <vector>

namespace fxkit
{
// Palette entries the units paint with.
const juce::Colour entry5 (0xff1e2123), entry111 (0xff46494a), entry112 (0xff383a3b), entry113 (0xff5b5e5f);

// The rack as a unit sees it; every call is written down.
struct RecordingRack : juce::Component, juce::DragAndDropContainer, KwMidiFxRackHost
{
    void relayoutRack() override { calls.push_back ("relayout"); }
    void encodeRackOrder() override { calls.push_back ("encode"); }
    void moveRackUnit (int dragged, int target) override
    {
        calls.push_back ("move " + std::to_string (dragged) + " " + std::to_string (target));
    }
    void removeRackUnit (int type) override { calls.push_back ("remove " + std::to_string (type)); }
    void storeScaleUnitLabel (const juce::String& text) override { calls.push_back ("label " + text.toStdString()); }

    std::vector<std::string> calls;
};

template <class Unit>
struct UnitRig
{
    explicit UnitRig (juce::Rectangle<int> bounds = { 0, 0, 120, 200 })
    {
        shell.open();
        shell.editor->addAndMakeVisible (rack);
        rack.setBounds (0, 0, 600, 300);
        rack.addAndMakeVisible (unit);
        unit.setBounds (bounds);
    }
    ~UnitRig()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        // Call-outs and windows of the unit go before it does.
        for (auto* c : shell.editor->getChildren())
            if (dynamic_cast<juce::CallOutBox*> (c) != nullptr)
                c->setVisible (false);
    }

    KwEditorModel& model() { return shell.model(); }
    float value (const char* id) { return shell.value (id); }
    void set (const char* id, float plain) { shell.set (id, plain); }

    // The content of the call-out the unit opened in the editor, once it is there.
    template <class Content>
    Content* callOutContent()
    {
        Content* found = nullptr;
        kwtest::waitUntil ([&]
        {
            for (auto* c : shell.editor->getChildren())
                if (auto* box = dynamic_cast<juce::CallOutBox*> (c); box != nullptr && box->getNumChildComponents() > 0)
                    if ((found = dynamic_cast<Content*> (box->getChildComponent (0))) != nullptr)
                        return true;
            return false;
        });
        return found;
    }

    kwtest::DefaultLook look;
    kwshell::ShellRig shell;
    RecordingRack rack;
    Unit unit { shell.model() };
};

inline juce::DragAndDropTarget::SourceDetails drag (const juce::String& description, juce::Component* source = nullptr)
{
    return { description, source, {} };
}

inline juce::MouseEvent pressAt (juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods = {})
{
    return { juce::Desktop::getInstance().getMainMouseSource(), at, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, juce::Time::getCurrentTime(), at, juce::Time::getCurrentTime(), 1, false };
}

// Every item of a menu, depth first, as "text=id" ("[text]" for a sub-menu, "*" when ticked).
inline juce::StringArray menuItems (const juce::PopupMenu& menu)
{
    juce::StringArray out;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            out.add ("--");
        else if (item.subMenu != nullptr)
        {
            out.add ("[" + item.text + "]");
            for (const auto& inner : menuItems (*item.subMenu))
                out.add ("  " + inner);
        }
        else
            out.add (item.text + "=" + juce::String (item.itemID) + (item.isTicked ? "*" : ""));
    }
    return out;
}
} // namespace fxkit
