/*
 * Hosts one unit editor page per modulation unit inside a tab component with a zero-depth tab bar,
 * so pages are switched from code through showFloatingModUnit. Pages are built first and tied to
 * the parameter state by a separate bind call. Envelope pages re-read their points when a unit is
 * shown and when the refresh timer fires.
 */
#include "ModFloatingWndw.h"

#include "plugin/KwEditorModel.h"
#include "lookandfeel/KwColourShades.h"

ModFloatingWndw::ModFloatingWndw (KwEditorModel& model)
{
    for (int k = 0; k < kNumModUnits; ++k)
    {
        auto* page = new KwModUnitPanel (model, k);
        pages.add (page);
        tabs.addTab (juce::String (k + 1), palette->getColour (colourSlot + 5), page, true);
    }
    // No page shows until a unit is asked for.
    if (auto* first = pages.getFirst())
        first->setVisible (false);
    tabs.setOutline (0);
    tabs.setTabBarDepth (0);
    addAndMakeVisible (tabs);
    setOpaque (true);
}

ModFloatingWndw::~ModFloatingWndw()
{
    stopTimer (envelopeRefreshTimer);
}

void ModFloatingWndw::bindFloatingModUnits (juce::AudioProcessorValueTreeState& state)
{
    for (auto* page : pages)
        page->bindModUnitPanelToUnit (state);
}

void ModFloatingWndw::showFloatingModUnit (int n)
{
    currentUnit = n;
    tabs.setCurrentTabIndex (n);
    for (int i = 0; i < pages.size(); ++i)
    {
        auto* page = pages[i];
        // setCurrentTabIndex does nothing when n is already current, so visibility is set here as
        // well; this also brings back the first page, which the constructor hid.
        page->setVisible (i == n);
        page->getLfoPage().scheduleDisplayRefresh();
        page->getPlxPage().reloadEnvelopeFromState();
    }
    repaint();
}

void ModFloatingWndw::resetAllEnvelopes()
{
    for (auto* page : pages)
        page->getPlxPage().resetPlxEnvelopeToInit();
}

void ModFloatingWndw::timerCallback (int timerId)
{
    if (timerId != envelopeRefreshTimer)
        return;
    // A JUCE timer repeats until it is stopped, so this makes the refresh run once per request.
    stopTimer (envelopeRefreshTimer);
    for (auto* page : pages)
        page->getPlxPage().reloadEnvelopeFromState();
}

void ModFloatingWndw::paint (juce::Graphics& g)
{
    const auto frame = getFrameColour();
    g.fillAll (frame);
    g.setColour (kwshade::darken (frame, 0.5555556f));
    g.drawRect (getLocalBounds(), 4);
}

void ModFloatingWndw::resized()
{
    if (tabs.getTabBarDepth() != 0)
        tabs.setTabBarDepth (0);
    // The tabs start 2 pixels in, over the inner half of the 4-pixel frame: a width of 300 gives
    // them 296.
    tabs.setBounds (2, 2, juce::jmax (0, getWidth() - 4), juce::jmax (0, getHeight() - 4));
}
