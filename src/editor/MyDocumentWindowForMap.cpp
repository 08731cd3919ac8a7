/*
 * Sets up the frame of the map window, works out its centred place in the editor and hands a close
 * press to the editor found among its parents.
 */
#include "MyDocumentWindowForMap.h"
#include "editor/PluginEditor.h"

MyDocumentWindowForMap::MyDocumentWindowForMap()
    : juce::DocumentWindow ("Midi Input Map", juce::Colour (0xff000000), juce::DocumentWindow::closeButton, false)
{
    setLookAndFeel (&defaultLook.get());
    setComponentID ("midimap");
    setAlwaysOnTop (true);
    setDropShadowEnabled (true);
    setDraggable (true);
    setUsingNativeTitleBar (false);
    setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, false);
}

MyDocumentWindowForMap::~MyDocumentWindowForMap()
{
    // Done in the destructor body, while the defaultLook member still holds the look.
    setLookAndFeel (nullptr);
}

juce::Rectangle<int> MyDocumentWindowForMap::boundsInEditor (int editorWidth, int editorHeight)
{
    // Both sizes come from the width: a 1000 by 600 editor gives 880 by 330 at (60, 135).
    const int w = juce::jmax (0, (int) (0.88 * editorWidth)), h = juce::jmax (0, (int) (0.33 * editorWidth));
    return { editorWidth / 2 - w / 2, editorHeight / 2 - h / 2, w, h };
}

void MyDocumentWindowForMap::closeButtonPressed()
{
    if (auto* editor = findParentPluginEditor (this))
        editor->hideMidiMapWindow();
}
