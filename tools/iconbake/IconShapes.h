#pragma once

#include "lookandfeel/KwIcons.h"

// The outlines behind the compiled-in icon data, built from simple parts. Each
// solid part winds clockwise on screen and each hole the other way, so the
// non-zero rule cuts the holes; free-drawn icons are then stretched onto their
// design box.
namespace iconbake
{
juce::Path buildIcon (KwIcon icon);
// Width and height of the box the icon's outline spans.
juce::Rectangle<float> designBox (KwIcon icon);
} // namespace iconbake
