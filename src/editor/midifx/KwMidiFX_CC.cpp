/*
 * Shows the MIDI controller unit: a header over a two-tab container whose pages hold the channel
 * strips. The constructor wires pages and tabs, and attachMidiCcParameters then binds power and
 * channels to the parameters. Resets, tree refreshes and power changes are passed on from the
 * panel to its channels or pages.
 */
#include "KwMidiFX_CC.h"

#include "midifx/MidiFxCcData.h"

KwMidiFX_CC::KwMidiFX_CC (KwEditorModel& model)
    : KwMidiFxPanelBase (model, &model.getEffectModel<MidiFxCcData>()),
      ccData (&model.getEffectModel<MidiFxCcData>())
{
    presetExtension = ".midifxcc";
    titleLabel.setText ("CC", juce::dontSendNotification);
    widthRatio = 0.28;

    for (int i = 0; i < (int) pages.size(); ++i)
    {
        pages[(size_t) i].setPageIndex (i);
        pageContainer.addTab ("Page " + juce::String (i + 1), palette->getColour (111), &pages[(size_t) i], false);
    }
    pageContainer.setOutline (0);
    addAndMakeVisible (pageContainer);
    kwWearLook (pageContainer, &tabLook.get());
    addAndMakeVisible (pageSelector);
    pageContainer.setCurrentTabIndex (0);
    setOpaque (true);
}

KwMidiFX_CC::~KwMidiFX_CC()
{
    // The tabs only borrow the pages, which are members, so they are removed without deleting
    // them. The look is detached because JUCE requires that no component still uses a LookAndFeel
    // when it is destroyed.
    pageContainer.clearTabs();
    pageContainer.setLookAndFeel (nullptr);
}

void KwMidiFX_CC::attachMidiCcParameters()
{
    attachPowerButton ("fx_ccctrl_onoff");
    for (int n = 0; n < 8; ++n)
        channel (n).attachCtrlUnitParameters (editorModel.getParameters());
    setPowered (isPowered());
}

void KwMidiFX_CC::setCcPage (int i)
{
    if (i >= 0 && i < pageContainer.getNumTabs())
        pageContainer.setCurrentTabIndex (i);
}

void KwMidiFX_CC::resetToDefaults()
{
    resetHeaderToDefaults();
    pageSelector.pageButtons[0].setToggleState (true, juce::sendNotificationSync);
    for (int n = 0; n < 8; ++n)
        channel (n).resetCtrlUnit();
}

void KwMidiFX_CC::refreshFromTree (const juce::ValueTree& unitTree)
{
    refreshHeaderFromTree (unitTree);
    for (int n = 0; n < 8; ++n)
        channel (n).refreshCtrlUnitFromTree (unitTree);
}

void KwMidiFX_CC::setPowered (bool on)
{
    pageSelector.setEnabled (on);
    for (auto& page : pages)
        page.setEnabled (on);
}

void KwMidiFX_CC::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (111));
    paintUnitHeader (g);
    paintDropHighlight (g);
}

void KwMidiFX_CC::resized()
{
    layoutUnitHeader();
    layoutCcPanel();
}

void KwMidiFX_CC::layoutCcPanel()
{
    if (isMinimised())
        return;
    // The page buttons alone switch pages: no tab strip.
    if (pageContainer.getTabBarDepth() != 0)
    {
        pageContainer.setTabBarDepth (0);
        pageContainer.resized();
    }
    const int X = contentArea.getX(), Y = contentArea.getY(), CW = contentArea.getWidth(), CH = contentArea.getHeight();
    // With CH = 210, e is 1 + 25 = 26 and c is 182. The pages start at Y + 27 and are 182 - 9 =
    // 173 high, while the selector takes 22 pixels from Y + 2.
    const int e = juce::jmin (CH, 1 + (int) (0.12f * (float) CH));
    const int c = juce::jmax (CH - e - 2, 0);
    pageContainer.setBounds (X + 2, Y + e + 1, CW < 5 ? 0 : CW - 4, c - (int) (0.05f * (float) c));
    const int side = (int) (0.1f * (float) CW);
    pageSelector.setBounds (X + side, Y + 2, juce::jmax (CW - 2 * side, 0), juce::jmax (e - 4, 0));
}
