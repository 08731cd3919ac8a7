/*
 * Shows a line of help text beside an icon: normally the tooltip of the component under the mouse,
 * and for a while a notice instead. Notices arrive through a shared Value, and a countdown in the
 * tooltip label holds them against the regular tooltip updates.
 */
#include "KwMarlune2_BottomPanel.h"
#include "lookandfeel/KwComponentColours.h"

TooltipComponent::TooltipComponent() : juce::Label ("tooltip", {}) {}

TooltipComponent::~TooltipComponent() = default;

juce::String TooltipComponent::tooltipTextFor (juce::Component* c) const
{
    // The cast also covers a null component, which gives empty text, as does one blocked by a
    // modal component.
    if (auto* client = dynamic_cast<juce::TooltipClient*> (c))
        if (! c->isCurrentlyBlockedByAnotherModalComponent())
            return client->getTooltip();
    return {};
}

void TooltipComponent::showTooltipUnderPointer()
{
    // Each call uses up one tick and leaves the notice standing; the first call after the count
    // reaches 0 shows tooltips again.
    if (noticeTicksLeft > 0)
    {
        --noticeTicksLeft;
        return;
    }
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    setText (tooltipTextFor (source.isMouse() ? source.getComponentUnderMouse() : nullptr), juce::dontSendNotification);
}

void TooltipComponent::showNotice (const juce::String& text)
{
    // Returning before the counter is touched means an emptied value does not cut short a running
    // notice. A new text restarts the full count.
    if (text.isEmpty())
        return;
    noticeTicksLeft = kNoticeTicks;
    setText (text, juce::dontSendNotification);
}

//==============================================================================
KwMarlune2_BottomPanel::KwMarlune2_BottomPanel()
{
    addAndMakeVisible (iconLabel);
    kwWearLook (iconLabel, &iconLook.get());
    iconLabel.setEditable (false, false, false);
    iconLabel.setOpaque (true);

    addAndMakeVisible (tooltipDisplay);
    kwWearLook (tooltipDisplay, &tooltipLook.get());
    tooltipDisplay.setJustificationType (juce::Justification::centredLeft);
    setOpaque (true);
}

KwMarlune2_BottomPanel::~KwMarlune2_BottomPanel()
{
    noticeValue.removeListener (this);
}

void KwMarlune2_BottomPanel::attachNoticeValue (juce::Value& source)
{
    // referTo calls the registered listeners when the source changes, so listening is suspended
    // around it and a text already in the source is not shown as new.
    noticeValue.removeListener (this);
    noticeValue.referTo (source);
    noticeValue.addListener (this);
}

void KwMarlune2_BottomPanel::valueChanged (juce::Value& v)
{
    tooltipDisplay.showNotice (v.toString());
}

void KwMarlune2_BottomPanel::computeLayout()
{
    const int w = getWidth(), h = getHeight();
    // With h = 30 and w = 1000, c is 3, the icon is 24 square, and the text starts at 3 + 24 + 16
    // = 43 and is 680 wide.
    const int c = (int) (0.13f * (float) h);
    const int s = juce::jmax (0, h - 2 * c);
    iconArea = { c, c, s, s };
    textArea = { c + s + (int) (0.7f * (float) s), c, juce::jmax (0, (int) (0.68f * (float) w)), s };
    iconLabel.setBounds (iconArea);
    tooltipDisplay.setBounds (textArea);
}

// The colour passed in is not used; the background comes from palette slot 1.
void KwMarlune2_BottomPanel::applyMainColour (const juce::Colour&)
{
    backgroundColour = palette->getColour (1);
    for (juce::Label* l : { &iconLabel, static_cast<juce::Label*> (&tooltipDisplay) })
    {
        kwcolours::set (*l, { { juce::Label::backgroundColourId, backgroundColour },
                              { juce::Label::textColourId, juce::Colour (0xffdddddd) } });
    }
    repaint();
}

void KwMarlune2_BottomPanel::paint (juce::Graphics& g) { g.fillAll (backgroundColour); }
