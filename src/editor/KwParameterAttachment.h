#pragma once

#include "plugin/KwMidiLearnHandler.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// A widget's attachment to the parameter `id`, or none when `id` is no parameter: the
// widget then keeps working on its own values. A widget bound to a learnable parameter
// carries its ID, by which the editor's right-click finds the parameter to learn.
template <class Attachment, class Widget>
std::unique_ptr<Attachment> kwAttachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& id,
                                               Widget& widget)
{
    auto* p = state.getParameter (id);
    if (p == nullptr)
        return {};
    if (KwMidiLearnHandler::isLearnableId (id))
        widget.setComponentID (id);
    return std::make_unique<Attachment> (*p, widget);
}

// A slider's attachment that keeps the value texts the slider was given: the framework's
// attachment installs the parameter's own, which for a plain 0..1 parameter reads "0.2000000".
inline std::unique_ptr<juce::SliderParameterAttachment> kwAttachSliderKeepingTexts (juce::AudioProcessorValueTreeState& state,
                                                                                    const juce::String& id, juce::Slider& slider)
{
    auto ownText = slider.textFromValueFunction;
    auto ownValue = slider.valueFromTextFunction;
    auto attachment = kwAttachParameter<juce::SliderParameterAttachment> (state, id, slider);
    if (ownText != nullptr)
        slider.textFromValueFunction = std::move (ownText);
    if (ownValue != nullptr)
        slider.valueFromTextFunction = std::move (ownValue);
    slider.updateText();
    return attachment;
}
