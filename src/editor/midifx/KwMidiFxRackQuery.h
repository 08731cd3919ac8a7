#pragma once
#include "midifx/MidiFxType.h"

// What a unit's widgets ask of the rack holding them. The rack content panel implements
// it; a widget finds it among its parents.
class KwMidiFxRackQuery
{
public:
    virtual ~KwMidiFxRackQuery() = default;
    // True when a unit of that effect type is placed in the rack and switched on.
    virtual bool hasPoweredUnit (MidiFxType type) const = 0;
};
