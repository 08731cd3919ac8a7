#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <unordered_set>

// Gives every plain widget under root (a slider, text or toggle button or label of the
// framework's own classes) a picture of itself, now and whenever one is added later, and
// repaints such a widget when its name changes, which the framework does not. A widget
// class with a paint of its own buffers itself where every change of its look repaints it.
// Message thread only.
class KwBufferedWidgets final : private juce::ComponentListener
{
public:
    explicit KwBufferedWidgets (juce::Component& root);
    ~KwBufferedWidgets() override;

private:
    void watch (juce::Component& c);
    void componentChildrenChanged (juce::Component& c) override;
    void componentNameChanged (juce::Component& c) override;
    void componentBeingDeleted (juce::Component& c) override;

    std::unordered_set<juce::Component*> watched;

    JUCE_DECLARE_NON_COPYABLE (KwBufferedWidgets)
};
