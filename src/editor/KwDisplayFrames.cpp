#include "KwDisplayFrames.h"

#include "editor/KwShown.h"
#include "editor/PluginEditor.h"

#include <algorithm>

KwDisplayFrames::~KwDisplayFrames()
{
    // Displays that outlive the editor's list leave nothing behind to call.
    for (auto* s : subscribers)
        if (s != nullptr)
            s->frames = nullptr;
}

void KwDisplayFrames::tick()
{
    ++frameCount;
    // A display may leave (or another join) inside its call: the list keeps its places
    // until the frame is done.
    inTick = true;
    for (size_t i = 0; i < subscribers.size(); ++i)
        if (auto* s = subscribers[i]; s != nullptr && frameCount % (juce::uint32) s->framesPerCall == 0
                                      && kwIsShown (s->display))
            s->onFrame();
    inTick = false;
    subscribers.erase (std::remove (subscribers.begin(), subscribers.end(), nullptr), subscribers.end());
}

int KwDisplayFrames::getNumSubscribers() const noexcept
{
    return (int) std::count_if (subscribers.begin(), subscribers.end(), [] (const Subscription* s) { return s != nullptr; });
}

void KwDisplayFrames::remove (Subscription& s)
{
    const auto it = std::find (subscribers.begin(), subscribers.end(), &s);
    if (it == subscribers.end())
        return;
    if (inTick)
        *it = nullptr;
    else
        subscribers.erase (it);
}

//==============================================================================
KwDisplayFrames::Subscription::Subscription (juce::Component& d, int n, std::function<void()> fn)
    : display (d), framesPerCall (juce::jmax (1, n)), onFrame (std::move (fn))
{
    display.addComponentListener (this);
    follow();
}

KwDisplayFrames::Subscription::~Subscription()
{
    display.removeComponentListener (this);
    if (frames != nullptr)
        frames->remove (*this);
}

void KwDisplayFrames::Subscription::follow()
{
    // From the parent: the display itself may still be under construction.
    auto* editor = findParentPluginEditor (display.getParentComponent());
    auto* now = editor != nullptr ? &editor->getDisplayFrames() : nullptr;
    if (now == frames)
        return;
    if (frames != nullptr)
        frames->remove (*this);
    frames = now;
    if (frames != nullptr)
        frames->add (*this);
}
