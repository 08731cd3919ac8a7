#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// A widget's attachment to the parameter `id`, or none when `id` is no parameter: the
// widget then keeps working on its own values.
template <class Attachment, class Widget>
std::unique_ptr<Attachment> kwAttachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& id,
                                               Widget& widget)
{
    if (auto* p = state.getParameter (id))
        return std::make_unique<Attachment> (*p, widget);
    return {};
}
