#pragma once
#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwSharedInstance.h"

// The window of the MIDI map editor ("Midi Input Map"). It lives inside the editor as a
// child, never on the desktop; its close button takes it out of the editor again,
// keeping its content and the choices made there.
class MyDocumentWindowForMap : public juce::DocumentWindow
{
public:
    MyDocumentWindowForMap();
    ~MyDocumentWindowForMap() override;

    void closeButtonPressed() override;

    // Where the editor shows the window: centred, 0.88 by 0.33 of the editor's width.
    static juce::Rectangle<int> boundsInEditor (int editorWidth, int editorHeight);

private:
    KwShared<KwCLAF_Base> defaultLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyDocumentWindowForMap)
};
