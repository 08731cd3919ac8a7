#include "CtrlPanel.h"
#include "KwPanelPlaceholder.h"

CtrlPanel::CtrlPanel()
{
    const char* names[] = { "Acid Ctrl", "Dark Ctrl", "M5816 Ctrl", "Step16 Ctrl", "Hexa Ctrl", "Euclid Ctrl" };
    for (auto* name : names)
    {
        auto* panel = controlPanels.add (new KwPanelPlaceholder (name, 5));
        tabs.addTab (name, palette->getColour (89), panel, false);
    }
    tabs.setOutline (0);
    addAndMakeVisible (tabs);
    setOpaque (true);
}

CtrlPanel::~CtrlPanel() { tabs.clearTabs(); }

void CtrlPanel::attachCtrlParameters (juce::AudioProcessorValueTreeState&)
{
    // The control panels bind themselves once they exist; the placeholders have nothing to bind.
}

void CtrlPanel::showType (int type)
{
    if (juce::isPositiveAndBelow (type, tabs.getNumTabs()) && tabs.getCurrentTabIndex() != type)
        tabs.setCurrentTabIndex (type);
}

void CtrlPanel::resized()
{
    tabs.setTabBarDepth (0);
    tabs.setBounds (getLocalBounds().reduced (1).withWidth (juce::jmax (0, getWidth() - 2)).withHeight (juce::jmax (0, getHeight() - 2)));
}
