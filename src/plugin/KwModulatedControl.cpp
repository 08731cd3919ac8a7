/*
 * Reads and writes one control's parameter and the source and depth parameters of its modulation
 * slots. The constructor finds them by ID; slot access then goes through source() and depth(),
 * which give null for a slot that does not exist, so a read comes out as 0 and a write does
 * nothing. The pointers are not owned: the state must outlive this object.
 */
#include "KwModulatedControl.h"

KwModulatedControl::KwModulatedControl (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
    : id (parameterId)
{
    valueParam = state.getParameter (parameterId);
    if (valueParam == nullptr)
        return;
    for (int k = 0; k < kMaxSlots; ++k)
    {
        // Slots count from 0, IDs from 1: slot 0 has the suffixes _modsrc1 and _moddep1.
        sources[(size_t) k] = state.getParameter (parameterId + "_modsrc" + juce::String (k + 1));
        depths[(size_t) k] = state.getParameter (parameterId + "_moddep" + juce::String (k + 1));
    }
}

int KwModulatedControl::numSlots() const noexcept
{
    int n = 0;
    // Stops at the first incomplete pair: with _modsrc1, _moddep1 and _modsrc2 but no _moddep2,
    // the count is 1.
    while (n < kMaxSlots && sources[(size_t) n] != nullptr && depths[(size_t) n] != nullptr)
        ++n;
    return n;
}

juce::RangedAudioParameter* KwModulatedControl::source (int slot) const noexcept
{
    return juce::isPositiveAndBelow (slot, numSlots()) ? sources[(size_t) slot] : nullptr;
}

juce::RangedAudioParameter* KwModulatedControl::depth (int slot) const noexcept
{
    return juce::isPositiveAndBelow (slot, numSlots()) ? depths[(size_t) slot] : nullptr;
}

float KwModulatedControl::plainOf (const juce::RangedAudioParameter* p)
{
    return p != nullptr ? p->convertFrom0to1 (p->getValue()) : 0.0f;
}

void KwModulatedControl::setPlain (juce::RangedAudioParameter* p, float plain)
{
    if (p == nullptr)
        return;
    // The gesture opens before the write, because KwValueTreeHandler's listener takes the undo
    // step's old value at that moment.
    p->beginChangeGesture();
    p->setValueNotifyingHost (p->convertTo0to1 (plain));
    p->endChangeGesture();
}

float KwModulatedControl::getValue() const       { return plainOf (valueParam); }
// Converting back from 0..1 can land just off a whole number: 2.9999 must read as 3, where a cast
// gives 2.
int KwModulatedControl::getSource (int slot) const { return juce::roundToInt (plainOf (source (slot))); }
float KwModulatedControl::getDepth (int slot) const { return plainOf (depth (slot)); }

bool KwModulatedControl::isModulated() const
{
    for (int k = 0; k < numSlots(); ++k)
        if (getSource (k) > 0 && getDepth (k) != 0.0f)
            return true;
    return false;
}

void KwModulatedControl::setValue (float plain)          { setPlain (valueParam, plain); }
void KwModulatedControl::setSource (int slot, int src)   { setPlain (source (slot), (float) src); }
void KwModulatedControl::setDepth (int slot, float d)    { setPlain (depth (slot), d); }

std::unique_ptr<juce::SliderParameterAttachment> KwModulatedControl::attachValue (juce::Slider& slider) const
{
    if (valueParam == nullptr)
        return {};
    return std::make_unique<juce::SliderParameterAttachment> (*valueParam, slider);
}

std::unique_ptr<juce::SliderParameterAttachment> KwModulatedControl::attachDepth (int slot, juce::Slider& slider) const
{
    if (auto* p = depth (slot))
        return std::make_unique<juce::SliderParameterAttachment> (*p, slider);
    return {};
}
