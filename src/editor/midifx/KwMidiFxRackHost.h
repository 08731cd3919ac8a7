#pragma once

#include <juce_core/juce_core.h>

// What an effect unit asks of the rack that holds it (its content panel and the effect area
// around it). A unit finds it as the nearest ancestor that implements it, and outside a
// rack asks nothing.
class KwMidiFxRackHost
{
public:
    virtual ~KwMidiFxRackHost() = default;

    // Lays the rack out again (a unit's minimised state changed), keeping the scroll position.
    virtual void relayoutRack() = 0;
    // Writes the rack-order text with every unit's minimised state.
    virtual void encodeRackOrder() = 0;
    // The unit of draggedType goes to the place of the unit of targetType.
    virtual void moveRackUnit (int draggedType, int targetType) = 0;
    // Resets the unit of that type and takes it out of the rack.
    virtual void removeRackUnit (int type) = 0;
    // Keeps the Scale unit's title (a loaded preset's name) in the rack's state.
    virtual void storeScaleUnitLabel (const juce::String& text) = 0;
};
