/*
 * Keeps a pair of radio buttons and a page slider in step. A click stores the page, writes it to
 * the slider and tells the enclosing Midi CC unit; a slider change posts an asynchronous update,
 * and showPageOfSlider moves the toggle to match. The shared shownPage records the page last
 * taken, so that neither side answers a change it already knows.
 */
#include "CcPageButton.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwMidiFX_CC.h"
#include "lookandfeel/KwColourShades.h"

CcPageButton::CcPageButton()
{
    pageSlider.setRange (0.0, (double) (pageNames.size() - 1), 1.0);
    for (int i = 0; i < (int) pageButtons.size(); ++i)
    {
        auto& b = pageButtons[(size_t) i];
        addAndMakeVisible (b);
        b.setButtonText (pageNames[i]);
        kwWearLook (b, &pageLook.get());
        b.setRadioGroupId (1000);
        b.setClickingTogglesState (true);
        b.setTooltip ("Page Button: Changes window panel page");
        kwcolours::set (b, { { juce::TextButton::buttonOnColourId, palette->getColour (115) },
                             { juce::TextButton::buttonColourId, palette->getColour (111) },
                             { juce::TextButton::textColourOffId, kwshade::darken (palette->getColour (115), 0.8333333f) },
                             { juce::TextButton::textColourOnId, palette->getColour (114) } });
        b.setConnectedEdges (i == 0 ? juce::Button::ConnectedOnRight : juce::Button::ConnectedOnLeft);
        b.onClick = [this, &b] { selectPageFromButton (b); };
    }
    pageButtons[0].setToggleState (true, juce::dontSendNotification);
    pageSlider.setName ("CC Page");
    pageSlider.addListener (this);
    setOpaque (true);
}

CcPageButton::~CcPageButton()
{
    // A posted update must not arrive once this object is being taken apart.
    cancelPendingUpdate();
    pageSlider.removeListener (this);
    for (auto& b : pageButtons)
        b.setLookAndFeel (nullptr);
}

void CcPageButton::selectPageFromButton (juce::Button& button)
{
    // Switching on one button of a radio group also sends a click for the one switched off; only
    // the button now on carries the new page.
    if (! button.getToggleState())
        return;
    // The label doubles as the key, so a button's text must stay equal to its entry in pageNames.
    const int index = pageNames.indexOf (button.getButtonText());
    if (index >= 0 && index != shownPage)
    {
        // Stored before the slider notifies, so a later showPageOfSlider finds the page already
        // shown and does nothing.
        shownPage = index;
        pageSlider.setValue (index, juce::sendNotificationSync);
    }
    if (auto* unit = findParentComponentOfClass<KwMidiFX_CC>())
        unit->setCcPage (juce::jlimit (0, 3, index));
}

void CcPageButton::sliderValueChanged (juce::Slider*)
{
    // Several changes before the message loop runs are folded into a single update.
    triggerAsyncUpdate();
}

void CcPageButton::showPageOfSlider()
{
    const int a = (int) pageSlider.getValue();
    if (a != shownPage && a >= 0 && a < (int) pageButtons.size())
    {
        shownPage = a;
        // Silent, so moving the toggle does not come back through selectPageFromButton.
        pageButtons[(size_t) a].setToggleState (true, juce::dontSendNotification);
    }
}

void CcPageButton::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (111));
}

void CcPageButton::layoutPageButtons()
{
    // A one-pixel border is kept on all sides, and the pair is centred in what is left. For a
    // width of 101 each button is 48 wide, at x 2 and x 50. A side under 3 pixels gives the
    // buttons no size.
    const int W = getWidth(), H = getHeight();
    const int b = W < 3 ? 0 : W - 2;
    const int c = (int) (0.49f * (float) b);
    const int h = H < 3 ? 0 : H - 2;
    const int x = (int) ((float) (b - 2 * c) * 0.5f) + 1;
    pageButtons[0].setBounds (x, 1, c, h);
    pageButtons[1].setBounds (x + c, 1, c, h);
}
