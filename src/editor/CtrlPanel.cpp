/*
 * Holds one control panel per sequencer type and shows one of them at a time. The constructor
 * builds all six and hands them to the tabs, attachCtrlParameters binds them all, and showType
 * only switches the visible tab. The position in controlPanels is the type number throughout.
 */
#include "CtrlPanel.h"
#include "editor/sequencers/AcidSeq_CtrlPanel.h"
#include "editor/sequencers/DarkSeq_CtrlPanel.h"
#include "editor/sequencers/EuclidSeq_CtrlPanel.h"
#include "editor/sequencers/HexaSeq_CtrlPanel.h"
#include "editor/sequencers/M5816Seq_CtrlPanel.h"
#include "editor/sequencers/Step16Seq_CtrlPanel.h"

CtrlPanel::CtrlPanel()
{
    const char* names[] = { "Acid Ctrl", "Dark Ctrl", "M5816 Ctrl", "Step16 Ctrl", "Hexa Ctrl", "Euclid Ctrl" };
    // The order has to match names and the casts in attachCtrlParameters. The array owns the
    // panels; the false passed to addTab keeps the tabs from deleting them as well.
    controlPanels.add (new AcidSeq_CtrlPanel());
    controlPanels.add (new DarkSeq_CtrlPanel());
    controlPanels.add (new M5816Seq_CtrlPanel());
    controlPanels.add (new Step16Seq_CtrlPanel());
    controlPanels.add (new HexaSeq_CtrlPanel());
    controlPanels.add (new EuclidSeq_CtrlPanel());
    for (int i = 0; i < controlPanels.size(); ++i)
        tabs.addTab (names[i], palette->getColour (89), controlPanels[i], false);
    tabs.setOutline (0);
    addAndMakeVisible (tabs);
    setOpaque (true);
}

// controlPanels is destroyed before tabs, so the tabs have to let go of the panels first.
CtrlPanel::~CtrlPanel() { tabs.clearTabs(); }

void CtrlPanel::attachCtrlParameters (juce::AudioProcessorValueTreeState& state)
{
    // These casts are unchecked: a panel moved in the constructor has to move here too.
    static_cast<AcidSeq_CtrlPanel*> (controlPanels[0])->attachAcidCtrlParameters (state);
    static_cast<DarkSeq_CtrlPanel*> (controlPanels[1])->attachDarkCtrlParameters (state);
    static_cast<M5816Seq_CtrlPanel*> (controlPanels[2])->attachM5816CtrlParameters (state);
    static_cast<Step16Seq_CtrlPanel*> (controlPanels[3])->attachStep16CtrlParameters (state);
    static_cast<HexaSeq_CtrlPanel*> (controlPanels[4])->attachHexaCtrlParameters (state);
    static_cast<EuclidSeq_CtrlPanel*> (controlPanels[5])->attachEuclidCtrlParameters (state);
}

void CtrlPanel::showType (int type)
{
    // A type outside 0 to 5 leaves the shown panel as it is.
    if (juce::isPositiveAndBelow (type, tabs.getNumTabs()) && tabs.getCurrentTabIndex() != type)
        tabs.setCurrentTabIndex (type);
}

void CtrlPanel::resized()
{
    // With a depth of 0 the tab bar takes no room and the content gets the whole area.
    tabs.setTabBarDepth (0);
    tabs.setBounds (getLocalBounds().reduced (1).withWidth (juce::jmax (0, getWidth() - 2)).withHeight (juce::jmax (0, getHeight() - 2)));
}
