#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The 27 tempo divisions a synced modulation rate selects, longest first.
using KwSyncRateTexts = std::array<juce::String, 27>;
const KwSyncRateTexts& kwSyncRateTexts();
