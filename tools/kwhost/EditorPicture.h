#pragma once

#include "Session.h"

#include <juce_graphics/juce_graphics.h>

namespace kwhost
{
// Opens the plug-in's editor in a window of its own at the given scale (the plug-in is
// told the content scale), lets it paint for settleMs and returns what the window shows.
// Needs an X display (see xvfb/KwXvfb.h); an empty image and a reason when it fails.
juce::Image captureEditor (Session& session, float scale, int settleMs, juce::String& error);

bool writePng (const juce::Image& image, const juce::File& file, juce::String& error);
} // namespace kwhost
