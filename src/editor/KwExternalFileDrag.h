#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// Dragging files out of the plug-in onto another program. Off a real desktop the system
// drag cannot be observed, so tests put a stand-in in its place.
class KwExternalFileDrag
{
public:
    virtual ~KwExternalFileDrag() = default;

    // Starts the system's drag of the files from source; the drop target may only copy
    // them. False when no drag started.
    virtual bool dragFiles (const juce::StringArray& files, juce::Component& source) = 0;

    static KwExternalFileDrag& get();
    // Tests: every later drag goes to the stand-in until this is called with null.
    static void setStandIn (KwExternalFileDrag* standIn);
};
