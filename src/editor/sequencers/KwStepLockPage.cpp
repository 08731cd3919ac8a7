/*
 * Keeps the step lock flags behind the page lock and finds the page a widget belongs to; steps
 * outside 0..15 are ignored when set and read as unlocked.
 */
#include "KwStepLockPage.h"
#include "KwSeqPageShared.h"

void KwStepLockPage::setStepLock (int step, bool locked)
{
    const juce::ScopedLock sl (pageLock);
    if (juce::isPositiveAndBelow (step, (int) lockFlags.size()))
        lockFlags[(size_t) step] = locked;
}

bool KwStepLockPage::isStepLocked (int step) const
{
    const juce::ScopedLock sl (pageLock);
    return juce::isPositiveAndBelow (step, (int) lockFlags.size()) && lockFlags[(size_t) step];
}

// Returns a copy; the lock is re-entrant, so a thread already holding it may call this.
std::array<bool, 16> KwStepLockPage::getStepLockFlags() const
{
    const juce::ScopedLock sl (pageLock);
    return lockFlags;
}

void KwStepLockPage::rotateStepLockFlags (bool right)
{
    const juce::ScopedLock sl (pageLock);
    kwseq::rotateSteps (lockFlags, right);
}

// A page of another type does not end the search, which goes on outwards.
KwStepLockPage* KwStepLockPage::findEnclosing (juce::Component* c, int sequencerType)
{
    for (auto* p = c != nullptr ? c->getParentComponent() : nullptr; p != nullptr; p = p->getParentComponent())
        if (auto* page = dynamic_cast<KwStepLockPage*> (p))
            if (page->getStepLockPageType() == sequencerType)
                return page;
    return nullptr;
}
