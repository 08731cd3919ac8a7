/*
 * Fills the index-to-setter array that route() reads; owners are bound in turn, and reset() drops
 * all earlier bindings.
 */
#include "KwParamOwner.h"
#include "core/KwHostParamTable.h"

void KwParamRouter::reset (int numParameters)
{
    setters.assign ((size_t) juce::jmax (0, numParameters), Setter {});
}

int KwParamRouter::bind (KwParamOwner& owner, const HostParameterTable& table)
{
    // Growing keeps earlier bindings but may move the storage, so route() must not run meanwhile.
    if (setters.size() < (size_t) table.size())
        setters.resize ((size_t) table.size());

    int bound = 0;
    const auto& ids = owner.getParameterIds();
    for (int position = 0; position < ids.size(); ++position)
    {
        const int index = table.indexOf (ids[position]);
        jassert (index >= 0);   // every block ID is a host parameter
        // An ID repeated within one owner is skipped too, so its first position stays.
        if (index < 0 || setters[(size_t) index].owner != nullptr)
            continue;
        setters[(size_t) index] = { &owner, position };
        ++bound;
    }
    return bound;
}

int KwParamRouter::numBound() const noexcept
{
    int n = 0;
    for (const auto& s : setters)
        n += s.owner != nullptr ? 1 : 0;
    return n;
}
