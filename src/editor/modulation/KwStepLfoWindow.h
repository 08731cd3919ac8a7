#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>
#include <vector>

// The Step LFO's loop window and the helpers its rows share: the window is the run of
// steps start .. start + size, counted modulo 16, so it always holds size + 1 steps.
namespace kwslfo
{
constexpr int numSteps = 16;

struct LoopWindow
{
    int start = 0, size = 15;
};

// A slider's value as a window bound: truncated, kept within 0..15.
inline int windowBound (double value) noexcept
{
    return juce::jlimit (0, numSteps - 1, (int) value);
}

// The window's steps (0..15), start first; never one step twice.
inline std::vector<int> windowSteps (int start, int size)
{
    start = juce::jlimit (0, numSteps - 1, start);
    size = juce::jlimit (0, numSteps - 1, size);
    std::vector<int> steps;
    for (int i = 0; i <= size; ++i)
        steps.push_back ((start + i) % numSteps);
    return steps;
}

inline bool inWindow (int step, int start, int size)
{
    const auto steps = windowSteps (start, size);
    return std::find (steps.begin(), steps.end(), step) != steps.end();
}

// One step along the window: towards its end (the last wraps to the front) for ">" or a
// window of up to two steps, towards its start for "<".
template <typename T>
void rotateByOne (std::vector<T>& items, bool toRight)
{
    if (items.size() < 2)
        return;
    if (toRight || items.size() <= 2)
        std::rotate (items.rbegin(), items.rbegin() + 1, items.rend());
    else
        std::rotate (items.begin(), items.begin() + 1, items.end());
}

// Alpha 0.25 outside the window, 1 inside; nothing is disabled.
template <typename Widgets>
void dimOutside (Widgets& widgets, int start, int size)
{
    for (int k = 0; k < (int) widgets.size(); ++k)
        widgets[(size_t) k]->setAlpha (inWindow (k, start, size) ? 1.0f : 0.25f);
}

// A property text read as a switch: a number other than 0, or "true"/"yes" in any case.
inline bool readSwitch (const juce::var& v, bool fallback)
{
    if (v.isVoid())
        return fallback;
    if (v.isBool() || v.isInt() || v.isInt64() || v.isDouble())
        return (double) v != 0.0;
    const auto t = v.toString().trim();
    if (t.equalsIgnoreCase ("true") || t.equalsIgnoreCase ("yes"))
        return true;
    return t.containsOnly ("0123456789.-+eE") && t.isNotEmpty() && t.getDoubleValue() != 0.0;
}

// A stored number kept within lo..hi; missing, not a number or not finite reads as fallback.
inline double readNumber (const juce::var& v, double fallback, double lo, double hi)
{
    if (v.isVoid())
        return fallback;
    double d = fallback;
    if (v.isString())
    {
        const auto t = v.toString().trim();
        if (t.isEmpty() || ! t.containsOnly ("0123456789.+-eE"))
            return fallback;
        d = t.getDoubleValue();
    }
    else
        d = (double) v;
    return std::isfinite (d) ? juce::jlimit (lo, hi, d) : fallback;
}

// A stored whole number within lo..hi; anything else reads as fallback.
inline int readWhole (const juce::var& v, int fallback, int lo, int hi)
{
    const double d = readNumber (v, (double) fallback, -1.0e9, 1.0e9);
    const int i = (int) d;
    return (double) i == d && i >= lo && i <= hi ? i : fallback;
}

// The step columns of the Step LFO editor around c, with c's own height; none without one.
juce::Array<juce::Rectangle<int>> columnsForRow (juce::Component& row);
} // namespace kwslfo
