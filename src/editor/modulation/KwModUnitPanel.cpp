/*
 * Keeps three things in step: the tab in front, the page shown and the unit's type parameter. A
 * click on a tab reaches showPageForCurrentTab through the tabs' hook, which moves the hidden type
 * slider, and its attachment writes the parameter. A parameter change takes the opposite way, from
 * the slider's callback to the tabs and so to the same hook. The circle ends because neither the
 * slider nor the tabs report a value they already have.
 */
#include "KwModUnitPanel.h"
#include "lookandfeel/KwComponentColours.h"
#include "editor/KwParameterAttachment.h"

#include "plugin/KwEditorModel.h"
#include "lookandfeel/KwColourShades.h"

void ModTabComp::currentTabChanged (int, const juce::String&)
{
    if (auto* editor = findParentComponentOfClass<KwModUnitPanel>())
        editor->showPageForCurrentTab();
}

//==============================================================================
KwModUnitPanel::KwModUnitPanel (KwEditorModel& model, int unit)
    : unitIndex (juce::jlimit (0, kNumModUnits - 1, unit)),
      lfoPage (model, unitIndex),
      probLfoPage (model, unitIndex),
      stepLfoPage (model, unitIndex),
      plxPage (model, unitIndex),
      sahPage (model, unitIndex)
{
    unitColourIndex = unitIndex;
    for (int i = 0; i < numPages; ++i)
        getPage (i).setVisible (false);

    // The names must stand in the order of getPage's cases, since a tab's index is also the type
    // value.
    const char* names[] = { "LFO", "PLFO", "SLFO", "PLX", "S&H" };
    for (int i = 0; i < numPages; ++i)
        tabs.addTab (names[i], palette->getColour (89), &getPage (i), false);
    tabs.setOutline (0);
    addAndMakeVisible (tabs);
    tabs.setLookAndFeel (&tabLook);

    tabLook.setColour (juce::TabbedButtonBar::tabOutlineColourId, palette->getColour (89));
    auto& bar = tabs.getTabbedButtonBar();
    kwcolours::set (bar, { { juce::TabbedButtonBar::frontTextColourId, palette->getColour (94 + unitIndex) },
                           { juce::TabbedButtonBar::tabTextColourId, palette->getColour (94 + unitIndex) } });
    const auto tabButton = kwshade::darken (palette->getColour (94), 0.6369427f);
    for (int i = 0; i < bar.getNumTabs(); ++i)
        if (auto* b = bar.getTabButton (i))
            kwcolours::set (*b, juce::TextButton::buttonColourId, tabButton);

    typeSlider.setRange (0.0, (double) (numPages - 1), 1.0);
    setOpaque (true);
}

KwModUnitPanel::~KwModUnitPanel()
{
    typeAttachment.reset();
    // Out of this editor first, so clearing the tabs runs no tab-change hook here.
    removeChildComponent (&tabs);
    tabs.clearTabs();
    tabs.setLookAndFeel (nullptr);
}

juce::Component& KwModUnitPanel::getPage (int tabIndex)
{
    switch (tabIndex)
    {
        case 1:  return probLfoPage;
        case 2:  return stepLfoPage;
        case 3:  return plxPage;
        case 4:  return sahPage;
        default: return lfoPage;
    }
}

void KwModUnitPanel::bindModUnitPanelToUnit (juce::AudioProcessorValueTreeState& state)
{
    typeAttachment.reset();
    typeAttachment = kwAttachParameter<juce::SliderParameterAttachment> (state, "mod_unit" + juce::String (unitIndex + 1) + "_type", typeSlider);
    typeSlider.onValueChange = [this] { tabs.setCurrentTabIndex ((int) typeSlider.getValue()); };

    lfoPage.bindLfoUnitPanel (state, unitIndex);
    probLfoPage.bindProbLfoPanel (state, unitIndex);
    stepLfoPage.bindStepLfoPanel (state, unitIndex);
    plxPage.bindPlxPanel (state, unitIndex);
    sahPage.bindSahPanel (state, unitIndex);

    // Tab 0 is in front after construction, so a stored type 0 on the first binding takes the
    // first branch, while a type 3 changes the tab and lets the hook show the page.
    const int type = (int) typeSlider.getValue();
    if (tabs.getCurrentTabIndex() == type)
        showPageForCurrentTab();   // no change of tab to run it
    else
        tabs.setCurrentTabIndex (type);
}

void KwModUnitPanel::showPageForCurrentTab()
{
    const int t = tabs.getCurrentTabIndex();
    // The value changes at once, but listeners hear of it later, when the tabs already stand at t,
    // so the slider's callback then changes nothing.
    typeSlider.setValue ((double) t, juce::sendNotificationAsync);
    for (int i = 0; i < numPages; ++i)
    {
        auto& page = getPage (i);
        page.setVisible (i == t);
        page.setEnabled (i == t);
    }
}

void KwModUnitPanel::visibilityChanged()
{
    // The page in front is hidden too, so that showing it again is a real change and runs its own
    // visibilityChanged.
    for (int i = 0; i < numPages; ++i)
        getPage (i).setVisible (false);
    if (isVisible())
        if (auto* current = tabs.getCurrentContentComponent())
            current->setVisible (true);
}

void KwModUnitPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (94 + unitIndex));
}

void KwModUnitPanel::computeLayout()
{
    const int depth = (int) (getHeight() * 0.105);
    if (tabs.getTabBarDepth() != depth)
        tabs.setTabBarDepth (depth);
}

void KwModUnitPanel::resized()
{
    computeLayout();
    // The one-pixel margin leaves the unit colour from paint visible as a frame.
    tabs.setBounds (1, 1, juce::jmax (0, getWidth() - 2), juce::jmax (0, getHeight() - 2));
}
