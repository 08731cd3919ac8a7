#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// What the looks need of the editor window they sit in, without knowing the editor: the
// component pop-ups open in and size themselves by, its overlay message, and whether its
// pages are built yet.
class KwEditorFrame
{
public:
    virtual ~KwEditorFrame() = default;
    virtual juce::Component& frameComponent() noexcept = 0;
    virtual juce::Component* frameOverlayMessage() const noexcept = 0;
    virtual bool framePagesBuilt() const noexcept = 0;
};

// The editor frame a component sits in, or null.
inline KwEditorFrame* findEnclosingEditorFrame (juce::Component* c)
{
    for (; c != nullptr; c = c->getParentComponent())
        if (auto* frame = dynamic_cast<KwEditorFrame*> (c))
            return frame;
    return nullptr;
}
