#pragma once

#include "Session.h"

#include <juce_graphics/juce_graphics.h>

namespace kwhost
{
// Opens the plug-in's editor in a window of its own at the given scale (the plug-in is
// told the content scale), lets it paint for settleMs and returns what the window shows.
// Needs an X display (see xvfb/KwXvfb.h); an empty image and a reason when it fails.
juce::Image captureEditor (Session& session, float scale, int settleMs, juce::String& error);

// Opens the plug-in's editor in a window as captureEditor does, streams blocks of blockSize at
// their real pace on the session's audio thread and, after settleMs, measures the calling
// (message) thread's CPU time over measureMs of the message loop. Linux only; false and a
// reason when it fails.
struct EditorCost
{
    double cpuMsPerSecond = 0.0;
    // The same, second by second: another load on the machine only ever adds to a second,
    // so the lowest tenth is the figure least disturbed by it.
    double medianMsPerSecond = 0.0, lowestTenthMsPerSecond = 0.0;
    int wholeSeconds = 0;
    double wakeUpsPerSecond = 0.0;   // the thread's voluntary sleeps, each ended by a wake-up
    double elapsedMs = 0.0;
    int blocks = 0;
};
bool measureEditorCost (Session& session, float scale, int blockSize, int settleMs, int measureMs,
                        EditorCost& result, juce::String& error);

bool writePng (const juce::Image& image, const juce::File& file, juce::String& error);
} // namespace kwhost
