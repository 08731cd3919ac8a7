#pragma once
#include <juce_core/juce_core.h>
#include <vector>

class HostParameterTable;

// A data block as the parameter path sees it: an ID list and a store by list position.
// The router binds every ID to its host-parameter index once, so a change reaches its
// field without any text comparison.
class KwParamOwner
{
public:
    virtual ~KwParamOwner() = default;

    // The owner's parameter IDs; a position is an index into this list.
    virtual const juce::StringArray& getParameterIds() const noexcept = 0;

    // Stores the plain value of the ID at `position`: per-snapshot values into the record
    // of `snapshot` (0..11), everything else as a single value. Allocates nothing and takes
    // no lock: it runs on whichever thread delivers the change.
    virtual void storeParameter (int position, float value, int snapshot) noexcept = 0;

    // By ID, for the message thread and tests (a list search): false, and nothing stored,
    // when the ID is not this owner's.
    bool storeById (const juce::String& id, float value, int snapshot = 0) noexcept
    {
        const int position = getParameterIds().indexOf (id);
        if (position < 0)
            return false;
        storeParameter (position, value, snapshot);
        return true;
    }
};

// One setter per host-parameter index: which owner stores it, at which list position.
class KwParamRouter
{
public:
    // Forgets every binding and makes room for the table's indices.
    void reset (int numParameters);

    // Binds each ID of the owner to its table index. An index another owner has bound
    // already keeps that owner (the first in the dispatcher's order); an ID the table
    // lacks is left out. Returns how many indices the owner got.
    int bind (KwParamOwner& owner, const HostParameterTable& table);

    void route (int index, float value, int snapshot) const noexcept
    {
        if (index >= 0 && index < (int) setters.size())
            if (const auto& s = setters[(size_t) index]; s.owner != nullptr)
                s.owner->storeParameter (s.position, value, snapshot);
    }

    bool isBound (int index) const noexcept { return ownerOf (index) != nullptr; }
    KwParamOwner* ownerOf (int index) const noexcept
    {
        return index >= 0 && index < (int) setters.size() ? setters[(size_t) index].owner : nullptr;
    }
    int positionOf (int index) const noexcept
    {
        return isBound (index) ? setters[(size_t) index].position : -1;
    }
    int numBound() const noexcept;

private:
    struct Setter
    {
        KwParamOwner* owner = nullptr;
        int position = -1;
    };
    std::vector<Setter> setters;
};
