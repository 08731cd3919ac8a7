#include "MyDocumentWindowForMap.h"
#include "editor/PluginEditor.h"

MyDocumentWindowForMap::MyDocumentWindowForMap()
    : juce::DocumentWindow ("Midi Input Map", juce::Colour (0xff000000), juce::DocumentWindow::closeButton, false)
{
    setLookAndFeel (&defaultLook.get());
}

MyDocumentWindowForMap::~MyDocumentWindowForMap()
{
    setLookAndFeel (nullptr);
}

void MyDocumentWindowForMap::closeButtonPressed()
{
    if (auto* editor = findParentPluginEditor (this))
        editor->hideMidiMapWindow();
}
