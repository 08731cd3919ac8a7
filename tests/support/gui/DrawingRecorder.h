#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>
#include <functional>
#include <vector>

namespace kwtest
{
// One thing a paint call drew, in the picture's pixel coordinates.
struct DrawnItem
{
    enum class Kind { fill, text, image };
    Kind kind = Kind::fill;
    // The filled outline (a stroke arrives as its outline); for text the glyph outlines.
    juce::Path path;
    // Colour or gradient, gradient points in pixel coordinates.
    juce::FillType fill;
    // The clip region's bounds when it was drawn.
    juce::Rectangle<int> clip;
    // Text: the font and the drawn glyphs (no whitespace).
    juce::Font font;
    juce::Array<int> glyphs;
    std::vector<juce::Path> glyphOutlines;
    std::vector<juce::Point<float>> glyphOrigins;   // each glyph's baseline origin

    juce::Rectangle<float> bounds() const { return path.getBounds(); }
    // The solid colour with its opacity (transparent black for a gradient).
    juce::Colour colour() const;
    bool isGradient() const { return fill.isGradient(); }
    // True when the glyphs are those of text in this font (whitespace left out).
    bool shows (const juce::String& text) const;
};

// What a paint call drew, in order: read its geometry as paths instead of pixels.
struct Drawing
{
    std::vector<DrawnItem> items;

    std::vector<const DrawnItem*> texts() const;
    // The first text item showing text, or null. Texts drawn one after the other in one
    // font and colour arrive as one run of glyphs; then the part of a run that shows
    // text is answered.
    const DrawnItem* text (const juce::String& text) const;
    // Fills (not text) of a solid colour within tolerance per channel.
    std::vector<const DrawnItem*> fillsOf (juce::Colour colour, int tolerance = 0) const;
    std::vector<const DrawnItem*> gradients() const;
    size_t count (DrawnItem::Kind kind) const;

private:
    mutable std::deque<DrawnItem> parts;
};

// Records a component's whole paint (children included) at w by h.
Drawing record (juce::Component& c, int w, int h);
// Records what paint draws into a w by h area.
Drawing record (int w, int h, const std::function<void (juce::Graphics&)>& paint);

// The glyphs a font draws for text, whitespace left out.
juce::Array<int> glyphsOf (const juce::Font& font, const juce::String& text);

// Point height of a recorded font (its height times the face's height-to-points factor).
float pointHeightOf (const juce::Font& font);

// A point on a circle at angle a (0 at twelve o'clock, clockwise).
juce::Point<float> onCircle (juce::Point<float> centre, float radius, double angle);
} // namespace kwtest
