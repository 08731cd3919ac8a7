#pragma once
#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwSharedInstance.h"

// The window of the MIDI map editor. It lives inside the editor as a child, never on the
// desktop; its close button takes it out of the editor again, keeping its content.
class MyDocumentWindowForMap : public juce::DocumentWindow
{
public:
    MyDocumentWindowForMap();
    ~MyDocumentWindowForMap() override;

    void closeButtonPressed() override;

private:
    KwShared<KwCLAF_Base> defaultLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyDocumentWindowForMap)
};
