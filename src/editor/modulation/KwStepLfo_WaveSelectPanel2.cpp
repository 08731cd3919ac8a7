/*
 * Runs a strip of thirteen waveform buttons over a slider that is never added to the panel and
 * only carries the parameter's value. A click goes from buttonClicked to the slider and so to the
 * attached parameter; a host change comes back through sliderValueChanged and lights the matching
 * button. Both handlers compare the new index with selected first, which keeps them from
 * triggering each other in a loop, and both end by storing the wave in the step row. A drag
 * instead carries the button's index as text.
 */
#include "KwStepLfo_WaveSelectPanel2.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwMod_StepLfoPanel.h"
#include "KwStepLfo_StepPanel.h"
#include "editor/KwParameterAttachment.h"
#include "lookandfeel/KwColourShades.h"

void WaveSelButton::mouseDrag (const juce::MouseEvent& e)
{
    juce::TextButton::mouseDrag (e);
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    // Mouse drag events repeat while the button is held, so a drag already in progress must not be
    // started again. An empty button has no picture to take.
    if (container == nullptr || container->isDragAndDropActive() || getLocalBounds().isEmpty())
        return;

    auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f);
    container->startDragging (KwStepLfo_WaveSelectPanel2::dragDescriptionFor (index), this,
                              juce::ScaledImage (image, 1.0), false);
}

//==============================================================================
KwStepLfo_WaveSelectPanel2::KwStepLfo_WaveSelectPanel2()
{
    mainColour = palette->getColour (94);
    const auto back = palette->getColour (colourSlot + 5);
    for (int i = 0; i < numWaves; ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        b.setButtonText (names[i]);
        b.index = i;
        // The radio group switches the other buttons off when one goes on; buttonClicked relies on
        // this for a single lit wave.
        b.setRadioGroupId (1000);
        b.setClickingTogglesState (true);
        b.setOpaque (true);
        b.setLookAndFeel (&*buttonLook);
        b.setTooltip ("Waveform: You can change the steps waveform with drag and drop waveform component");
        b.setConnectedEdges (i == 0 ? juce::Button::ConnectedOnRight
                             : i == numWaves - 1 ? juce::Button::ConnectedOnLeft
                                                 : juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        kwcolours::set (b, { { juce::TextButton::buttonOnColourId, mainColour },
                             { juce::TextButton::buttonColourId, back },
                             { juce::TextButton::textColourOnId, back },
                             { juce::TextButton::textColourOffId, kwshade::darken (mainColour, 0.8333333f) } });
        b.addListener (this);
    }

    selectionSlider.setName ("waveselect");
    selectionSlider.addListener (this);
    selectionSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    selectionSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    selectionSlider.setRange (0.0, 12.0);
    setOpaque (true);
}

KwStepLfo_WaveSelectPanel2::~KwStepLfo_WaveSelectPanel2()
{
    // The attachment refers to the slider, so it goes before the listeners are taken away.
    attachment.reset();
    selectionSlider.removeListener (this);
    for (auto& b : buttons)
    {
        b.removeListener (this);
        b.setLookAndFeel (nullptr);
    }
}

void KwStepLfo_WaveSelectPanel2::attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    // Releases the old binding before the new one is built, so that two attachments never share
    // the slider.
    attachment.reset();
    attachment = kwAttachParameter<juce::SliderParameterAttachment> (state, parameterId, selectionSlider);
    // The parameter's default (13) lies past the last button: show the nearest one.
    selected = juce::jlimit (0, numWaves - 1, (int) selectionSlider.getValue());
    // This notification reaches buttonClicked, which returns early because selected already holds
    // the index. A parameter value of 13 therefore lights button 12 and is not overwritten with
    // 12.
    buttons[(size_t) selected].setToggleState (true, juce::sendNotification);
    for (auto& b : buttons)
        b.setComponentID (parameterId);
    handSelectionToStepRow (selected);
}

void KwStepLfo_WaveSelectPanel2::buttonClicked (juce::Button* button)
{
    // Buttons that the radio group switches off report here too, with their toggle already false.
    if (button == nullptr || ! button->getToggleState())
        return;
    const int i = names.indexOf (button->getButtonText());
    if (i < 0 || i == selected)
        return;
    // Set before the slider moves: the synchronous callback into sliderValueChanged then finds the
    // same index and stops.
    selected = i;
    selectionSlider.setValue ((double) i, juce::sendNotificationSync);
    handSelectionToStepRow (selected);
}

// Host automation moves the selection too, so the buttons never disagree with the parameter.
void KwStepLfo_WaveSelectPanel2::sliderValueChanged (juce::Slider* slider)
{
    if (slider != &selectionSlider)
        return;
    const int i = juce::jlimit (0, numWaves - 1, (int) selectionSlider.getValue());
    if (i == selected)
        return;
    select (i);
}

void KwStepLfo_WaveSelectPanel2::select (int index)
{
    selected = index;
    // Silent, so a host change is not sent back to the parameter through buttonClicked. The index
    // must already be in range, as the caller's clamp ensures.
    buttons[(size_t) index].setToggleState (true, juce::dontSendNotification);
    handSelectionToStepRow (index);
}

void KwStepLfo_WaveSelectPanel2::handSelectionToStepRow (int index)
{
    // Outside a KwMod_StepLfoPanel nothing is handed over, so the panel needs its parent before
    // attachParameters for the row to receive the initial wave.
    auto* editor = findParentComponentOfClass<KwMod_StepLfoPanel>();
    if (editor == nullptr)
        return;
    // The row is a descendant of the editor, wherever the editor keeps it.
    std::function<KwStepLfo_StepPanel* (juce::Component&)> find = [&find] (juce::Component& c) -> KwStepLfo_StepPanel*
    {
        for (auto* child : c.getChildren())
        {
            if (auto* row = dynamic_cast<KwStepLfo_StepPanel*> (child))
                return row;
            if (auto* row = find (*child))
                return row;
        }
        return nullptr;
    };
    if (auto* row = find (*editor))
        row->selectedPaletteWave = juce::jlimit (0, numWaves - 1, index);
}

void KwStepLfo_WaveSelectPanel2::computeLayout()
{
    const int W = getWidth(), H = getHeight();
    // The factor is 1/13, rounded down to whole pixels. A width of 400 gives buttons of 30 pixels,
    // 390 in total, and an offset of 5 to centre them.
    const int b = juce::jmax (0, (int) ((float) W * 0.07692308f));
    const int o = (int) ((float) (W - numWaves * b) * 0.5f);
    for (int i = 0; i < numWaves; ++i)
        buttonRects[(size_t) i] = { o + i * b, 0, b, H };
}

void KwStepLfo_WaveSelectPanel2::resized()
{
    computeLayout();
    for (int i = 0; i < numWaves; ++i)
        buttons[(size_t) i].setBounds (buttonRects[(size_t) i]);
}

void KwStepLfo_WaveSelectPanel2::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (colourSlot + 5));
}
