#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// The frames of the open editor's window, the one clock of its displays. The editor owns
// the list and ticks it on each frame, after the editor model has read what the audio thread
// published; a display that follows a value keeps a Subscription, which is called on the
// frames it asks for while the display is shown, compares and repaints what changed.
// Message thread only.
class KwDisplayFrames
{
public:
    // Frames between two reads of a meter, trace or position bar: 50 ms on a 60 Hz display,
    // as often as they are seen to move (a faster display reads them more often).
    static constexpr int kMeterFrames = 3;

    class Subscription;

    KwDisplayFrames() = default;
    ~KwDisplayFrames();

    // One frame: every shown subscriber whose frame it is.
    void tick();
    int getNumSubscribers() const noexcept;

private:
    void add (Subscription& s) { subscribers.push_back (&s); }
    void remove (Subscription& s);

    std::vector<Subscription*> subscribers;
    juce::uint32 frameCount = 0;
    bool inTick = false;

    JUCE_DECLARE_NON_COPYABLE (KwDisplayFrames)
};

// A display's place on the frames of the editor it sits in: it joins the editor's list when
// the display is put inside one and leaves it when the display leaves, so a display needs
// nothing but this member. onFrame runs on every framesPerCall-th frame while the display is
// shown (visible up to a window on the screen).
class KwDisplayFrames::Subscription : private juce::ComponentListener
{
public:
    Subscription (juce::Component& display, int framesPerCall, std::function<void()> onFrame);
    ~Subscription() override;

    bool isSubscribed() const noexcept { return frames != nullptr; }
    int getFramesPerCall() const noexcept { return framesPerCall; }

private:
    friend class KwDisplayFrames;
    void componentParentHierarchyChanged (juce::Component&) override { follow(); }
    void follow();

    juce::Component& display;
    const int framesPerCall;
    std::function<void()> onFrame;
    KwDisplayFrames* frames = nullptr;

    JUCE_DECLARE_NON_COPYABLE (Subscription)
};
