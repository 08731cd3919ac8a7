/*
 * Shows a choice parameter as a radio row of buttons, with a hidden slider as the link to the
 * parameter. A click goes through selectByClick to the slider and its attachment; a change from
 * the parameter moves the slider, starts a timer and reaches the buttons through showIndex.
 * currentIndex, shared by both ways, filters out repeats.
 */
#include "KwButtonSelector.h"
#include "lookandfeel/KwComponentColours.h"
#include "KwPanelSetUp.h"

KwButtonSelector::KwButtonSelector (const juce::String& sliderName)
{
    hiddenSlider.setName (sliderName);
    hiddenSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    hiddenSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    hiddenSlider.addListener (this);
    setOpaque (true);
}

KwButtonSelector::~KwButtonSelector()
{
    // No refresh may arrive during destruction, and the attachment has to let go of the slider
    // while it exists.
    stopTimer (0);
    attachment.reset();
    hiddenSlider.removeListener (this);
}

juce::TextButton& KwButtonSelector::addSelectorButton (std::unique_ptr<juce::TextButton> owned, juce::LookAndFeel* look,
                                                       juce::Colour buttonColour)
{
    auto& b = *buttons.add (owned.release());
    const int i = buttons.size() - 1;
    addAndMakeVisible (b);
    b.setRadioGroupId (kRadioGroup, juce::dontSendNotification);
    kwWearLook (b, look);
    b.setClickingTogglesState (true);
    b.setOpaque (true);
    kwcolours::set (b, { { juce::TextButton::buttonOnColourId, juce::Colour (0xffdddddd) },
                         { juce::TextButton::buttonColourId, buttonColour },
                         { juce::TextButton::textColourOffId, juce::Colour (0xff909090) },
                         { juce::TextButton::textColourOnId, juce::Colour (0xff121212) } });
    b.getProperties().set ("index", i);
    b.onClick = [this, i]
    {
        // The button that the radio group switches off gets a click callback too; only the one now
        // on may select.
        if (buttons[i]->getToggleState())
            selectByClick (i);
    };
    return b;
}

void KwButtonSelector::connectRow()
{
    for (int i = 0; i < buttons.size(); ++i)
    {
        int edges = 0;
        if (i > 0)                    edges |= juce::Button::ConnectedOnLeft;
        if (i < buttons.size() - 1)   edges |= juce::Button::ConnectedOnRight;
        buttons[i]->setConnectedEdges (edges);
    }
}

void KwButtonSelector::attach (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    attachment.reset();
    if (state.getParameter (id) != nullptr)
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, id, hiddenSlider);
    // The refresh is forced, because currentIndex may already equal the value while its button is
    // not lit.
    showIndex (juce::jlimit (0, juce::jmax (0, buttons.size() - 1), (int) hiddenSlider.getValue()), true);
}

bool KwButtonSelector::showIndex (int i, bool force)
{
    if (i < 0 || i >= buttons.size() || (i == currentIndex && ! force))
        return false;
    currentIndex = i;
    // Sent without notification, so showing a value does not write it back as a click.
    buttons[i]->setToggleState (true, juce::dontSendNotification);
    return true;
}

void KwButtonSelector::selectByClick (int i)
{
    if (i < 0 || i == currentIndex)
        return;
    // Set before the slider moves, so that the refresh which follows finds nothing to change.
    currentIndex = i;
    hiddenSlider.setValue ((double) i, juce::sendNotificationSync);
}

// Each change restarts the 100 ms wait, so the buttons follow once the slider has come to rest.
void KwButtonSelector::sliderValueChanged (juce::Slider*) { startTimer (0, 100); }

void KwButtonSelector::timerCallback (int id)
{
    if (id != 0)
        return;
    // One refresh after a burst of changes: the timer has nothing more to do.
    stopTimer (0);
    showIndex ((int) hiddenSlider.getValue());
}

void KwButtonSelector::layoutRow (float widthFactor)
{
    const int w = juce::jmax (0, getWidth() - 2);
    const int n = buttons.size();
    const int b = kwTrunc (widthFactor * (float) w);
    // Centres the row: at a width of 122 with three buttons and a factor of 0.33, w is 120 and b
    // 39, so x0 is 2 and the buttons start at 2, 41 and 80.
    const int x0 = 1 + (w - n * b) / 2;
    for (int i = 0; i < n; ++i)
        buttons[i]->setBounds (x0 + i * b, 1, b, juce::jmax (0, getHeight() - 2));
}
