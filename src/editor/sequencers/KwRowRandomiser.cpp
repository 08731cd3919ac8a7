/*
 * Randomises or resets the parameters named by a StepRow, skipping locked steps. Values are
 * handled in plain units and normalised only in writeParameter, through which both operations
 * write. The caller supplies the random generator, so a given seed and the same inputs repeat the
 * same results.
 */
#include "KwRowRandomiser.h"

#include <cmath>

namespace kwrnd
{
float randomizedValue (juce::Random& random, float current, float amount, float low, float high)
{
    if (amount >= 1.0f)
        return low + (high - low) * random.nextFloat();
    const float sign = random.nextBool() ? 1.0f : -1.0f;
    // Below full amount the value moves either way by less than that share of the range. From 0.9
    // in 0 to 1 with amount 0.25, it lands between 0.65 and 1.0 after clamping.
    const float d = random.nextFloat() * (high - low) * juce::jmax (0.0f, amount);
    return juce::jlimit (low, high, current + sign * d);
}

juce::StringArray stepIds (const juce::String& prefix, const juce::String& suffix, int count)
{
    juce::StringArray ids;
    for (int n = 1; n <= count; ++n)
        ids.add (prefix + juce::String (n) + suffix);
    return ids;
}

void writeParameter (juce::AudioProcessorValueTreeState& state, const juce::String& id, float plainValue)
{
    if (auto* p = state.getParameter (id))
    {
        const float norm = p->convertTo0to1 (plainValue);
        // An unchanged value returns early, so the host sees no empty gesture.
        if (p->getValue() == norm)
            return;
        p->beginChangeGesture();
        p->setValueNotifyingHost (norm);
        p->endChangeGesture();
    }
}

namespace
{
float plainValue (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    auto* p = state.getParameter (id);
    return p != nullptr ? p->convertFrom0to1 (p->getValue()) : 0.0f;
}
} // namespace

void randomiseRow (juce::AudioProcessorValueTreeState& state, juce::Random& random, const StepRow& row,
                   const std::array<bool, 16>& locked, float amount)
{
    const float a = juce::jlimit (0.0f, 1.0f, amount);
    for (int i = 0; i < row.ids.size(); ++i)
    {
        // List position matches step position, and entries past the sixteenth count as unlocked.
        if (i < (int) locked.size() && locked[(size_t) i])
            continue;
        const auto& id = row.ids[i];
        if (state.getParameter (id) == nullptr)
            continue;
        const float current = plainValue (state, id);
        float v = current;
        // A toggle is redrawn with probability a, and half of the redraws give the old state: at
        // 0.5 it flips one time in four.
        if (row.toggle)
        {
            // Draw both numbers always, so the sequence of draws does not depend on the value.
            const bool redraw = random.nextFloat() < a;
            const bool coin = random.nextBool();
            if (redraw)
                v = coin ? row.high : row.low;
        }
        else if (row.whole && a >= 1.0f)
        {
            // Each whole value equally likely, the ends too.
            v = row.low + (float) random.nextInt (juce::jmax (1, (int) std::round (row.high - row.low) + 1));
        }
        else
        {
            // The current value is clamped first, so one of 14 in a row ending at 11 moves from
            // 11.
            v = randomizedValue (random, juce::jlimit (row.low, row.high, current), a, row.low, row.high);
            // For 5 in 0 to 11 with amount 0.1, the offset stays below 1.1, so rounding gives 4, 5
            // or 6.
            if (row.whole)
                v = juce::jlimit (row.low, row.high, std::round (v));
        }
        writeParameter (state, id, v);
    }
}

void initialiseRow (juce::AudioProcessorValueTreeState& state, const StepRow& row, const std::array<bool, 16>& locked)
{
    for (int i = 0; i < row.ids.size(); ++i)
    {
        if (i < (int) locked.size() && locked[(size_t) i])
            continue;
        const auto& id = row.ids[i];
        if (auto* p = state.getParameter (id))
            writeParameter (state, id, p->convertFrom0to1 (p->getDefaultValue()));
        // Clears source and depth of each slot; a slotCount of 0 skips this.
        for (int k = 1; k <= row.slotCount; ++k)
        {
            writeParameter (state, id + "_modsrc" + juce::String (k), 0.0f);
            writeParameter (state, id + "_moddep" + juce::String (k), 0.0f);
        }
    }
}
} // namespace kwrnd
