#pragma once

// Shared set-up of the sequencer page tests: the modulation kit's model rig (the real
// processor's parameters), mouse events at a point and the page's step columns.

#include "editor/modulation/ModPanelTestKit.h"
#include "editor/sequencers/KwStepLockPage.h"
#include "editor/sequencers/KwStepRow.h"
#include "lookandfeel/GuiColourPalette.h"
#include "lookandfeel/KwSharedInstance.h"

namespace seqkit
{
// A page of one type holding the lock flags its rows write, as a lock row's buttons see it.
struct LockPage : juce::Component, KwStepLockPage
{
    explicit LockPage (int type) : KwStepLockPage (type) {}
};

using modkit::ModelRig;

// A mouse event on c at local point p with these buttons down.
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> p, juce::ModifierKeys mods = {})
{
    return { juce::Desktop::getInstance().getMainMouseSource(), p, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, juce::Time::getCurrentTime(), p, juce::Time::getCurrentTime(), 1, false };
}

inline juce::MouseEvent mouseAt (juce::Component& c, int x, int y, juce::ModifierKeys mods = {})
{
    return mouseAt (c, juce::Point<float> ((float) x, (float) y), mods);
}

// Sixteen columns of width w, 1 px apart, from x0.
inline kwsteprow::Columns columns (int w = 20, int x0 = 0, int height = 100)
{
    kwsteprow::Columns c;
    for (int i = 0; i < kwsteprow::numSteps; ++i)
        c.add ({ x0 + i * (w + 1), 0, w, height });
    return c;
}

inline juce::Colour paletteColour (int n)
{
    KwShared<GuiColourPalette> palette;
    return palette->getColour (n);
}
} // namespace seqkit
