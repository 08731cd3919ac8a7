#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// A page whose lock row keeps one flag per step: the randomisers leave locked steps alone.
// The page's lock guards the flags and the page's step shifts. The type is numbered like
// seq_mode (0 Acid, 2 M5816, 3 Step16).
class KwStepLockPage
{
public:
    explicit KwStepLockPage (int sequencerType) : lockPageType (sequencerType) {}
    virtual ~KwStepLockPage() = default;

    int getStepLockPageType() const noexcept { return lockPageType; }
    juce::CriticalSection& getPageLock() noexcept { return pageLock; }

    void setStepLock (int step, bool locked);
    bool isStepLocked (int step) const;
    std::array<bool, 16> getStepLockFlags() const;
    // A step shift moves the flags with the lock row's buttons.
    void rotateStepLockFlags (bool right);

    // The first page of this type among c's parents (c itself excluded), or null.
    static KwStepLockPage* findEnclosing (juce::Component* c, int sequencerType);

protected:
    mutable juce::CriticalSection pageLock;

private:
    const int lockPageType;
    std::array<bool, 16> lockFlags {};
};
