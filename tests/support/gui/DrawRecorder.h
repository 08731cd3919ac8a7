#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace kwtest
{
// One drawing operation as it reached the graphics context, in device pixels.
struct DrawOp
{
    enum class Kind { fill, glyph, image };
    Kind kind = Kind::fill;
    juce::Path path;             // the filled outline (strokes arrive as their outlines); a glyph's ink
    juce::Colour colour;         // solid fills and glyphs, context opacity applied
    bool isGradient = false;
    juce::ColourGradient gradient;
    juce::Font font;             // glyphs: the font they were drawn in
    int glyph = -1;
    juce::Point<float> origin;   // glyphs: the baseline origin
    juce::Rectangle<float> bounds() const { return path.getBounds(); }
};

using DrawOps = std::vector<DrawOp>;

// Paints through a recording context instead of pixels, to read the geometry,
// colours and fonts a look drew.
DrawOps record (juce::Component& c, int w, int h);
DrawOps record (int w, int h, const std::function<void (juce::Graphics&)>& paint);

DrawOps fills (const DrawOps&);
DrawOps glyphs (const DrawOps&);
// The glyph numbers a text gives in a font, whitespace left out as drawing leaves it out.
std::vector<int> glyphsOf (const juce::Font&, const juce::String& text);
std::vector<int> glyphNumbers (const DrawOps&);
// The union of the ink of the given ops.
juce::Rectangle<float> inkBounds (const DrawOps&);
// Fills in a colour (alpha included).
DrawOps inColour (const DrawOps&, juce::Colour);
} // namespace kwtest
