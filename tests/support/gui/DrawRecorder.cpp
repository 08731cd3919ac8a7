/*
 * Records what paint code draws as a list of DrawOps instead of pixels. record() runs the code
 * against a RecordingContext, which tracks transform, clip, fill and opacity as a renderer would
 * and appends an op for each shape, image or glyph, with its outline in device coordinates. The
 * functions after it filter such a list or reduce it to glyph numbers and bounds, so a test can
 * check shapes and colours without rasterising.
 */
#include "DrawRecorder.h"

namespace kwtest
{
namespace
{
class RecordingContext : public juce::LowLevelGraphicsContext
{
public:
    // Ops go straight into the caller's list, which must outlive the context. The clip is kept in
    // device coordinates, so later transforms do not move it.
    RecordingContext (DrawOps& out, juce::Rectangle<int> area) : ops (out) { state.clip = area.toFloat(); }

    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int> o) override { addTransform (juce::AffineTransform::translation ((float) o.x, (float) o.y)); }
    // The new transform applies before those already set. Under a scale of 2, setOrigin (10, 0)
    // takes the point (1, 1) to (11, 1) and then to (22, 2).
    void addTransform (const juce::AffineTransform& t) override { state.transform = t.followedBy (state.transform); }
    // The determinant is the factor by which areas grow, so its root is the mean scale: 2 across
    // and 8 down give 4.
    float getPhysicalPixelScaleFactor() override { return std::sqrt (std::abs (state.transform.getDeterminant())); }

    bool clipToRectangle (const juce::Rectangle<int>& r) override
    {
        state.clip = state.clip.getIntersection (r.toFloat().transformedBy (state.transform));
        return ! isClipEmpty();
    }
    // The clip is a single rectangle, so a list, a path or an image's alpha narrows it to their
    // bounds, and excluded rectangles leave it as it was. It can therefore be larger than a
    // renderer's clip.
    bool clipToRectangleList (const juce::RectangleList<int>& list) override { return clipToRectangle (list.getBounds()); }
    void excludeClipRectangle (const juce::Rectangle<int>&) override {}
    void clipToPath (const juce::Path& p, const juce::AffineTransform& t) override
    {
        state.clip = state.clip.getIntersection (p.getBoundsTransformed (t.followedBy (state.transform)));
    }
    void clipToImageAlpha (const juce::Image& i, const juce::AffineTransform& t) override
    {
        state.clip = state.clip.getIntersection (i.getBounds().toFloat().transformedBy (t.followedBy (state.transform)));
    }
    bool clipRegionIntersects (const juce::Rectangle<int>& r) override { return getClipBounds().intersects (r); }
    // Callers ask in their own coordinates, so the device clip is mapped back and rounded outwards
    // to whole units.
    juce::Rectangle<int> getClipBounds() const override
    {
        return state.clip.transformedBy (state.transform.inverted()).getSmallestIntegerContainer();
    }
    bool isClipEmpty() const override { return state.clip.isEmpty(); }

    void saveState() override { stack.push_back (state); }
    void restoreState() override
    {
        if (! stack.empty())
        {
            state = stack.back();
            stack.pop_back();
        }
    }
    // No op is recorded for the layer itself. Its opacity is multiplied into whatever is drawn
    // inside: a layer of 0.5 within another of 0.5 gives fills 0.25 of their alpha.
    void beginTransparencyLayer (float opacity) override
    {
        saveState();
        layerOpacity *= opacity;
        layerStack.push_back (opacity);
    }
    void endTransparencyLayer() override
    {
        if (! layerStack.empty())
        {
            layerOpacity /= layerStack.back();
            layerStack.pop_back();
        }
        restoreState();
    }

    void setFill (const juce::FillType& f) override { state.fill = f; }
    void setOpacity (float o) override { state.opacity = o; }
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override {}

    void fillRect (const juce::Rectangle<int>& r, bool) override { fillRect (r.toFloat()); }
    // Rectangles and lines become paths, so a test finds every filled shape in the same form.
    void fillRect (const juce::Rectangle<float>& r) override
    {
        juce::Path p;
        p.addRectangle (r);
        fillPath (p, {});
    }
    void fillRectList (const juce::RectangleList<float>& list) override
    {
        for (auto& r : list)
            fillRect (r);
    }
    // The outline is stored whole: the clip is not applied, so an op may reach beyond it.
    void fillPath (const juce::Path& p, const juce::AffineTransform& t) override
    {
        DrawOp op;
        op.path = p;
        op.path.applyTransform (t.followedBy (state.transform));
        paintWithFill (op);
        ops.push_back (op);
    }
    void drawImage (const juce::Image& i, const juce::AffineTransform& t) override
    {
        DrawOp op;
        op.kind = DrawOp::Kind::image;
        // An image op holds the outline of the image's area, not its pixels, and no fill colour or
        // opacity.
        op.path.addRectangle (i.getBounds().toFloat());
        op.path.applyTransform (t.followedBy (state.transform));
        ops.push_back (op);
    }
    void drawLine (const juce::Line<float>& l) override
    {
        juce::Path p;
        // One unit thick before the transform, so two pixels at a scale of 2.
        p.addLineSegment (l, 1.0f);
        fillPath (p, {});
    }

    void setFont (const juce::Font& f) override { state.font = f; }
    const juce::Font& getFont() override { return state.font; }
    void drawGlyph (int glyph, const juce::AffineTransform& t) override
    {
        DrawOp op;
        op.kind = DrawOp::Kind::glyph;
        op.font = state.font;
        op.glyph = glyph;
        const auto toDevice = t.followedBy (state.transform);
        op.origin = juce::Point<float>().transformedBy (toDevice);
        if (auto face = state.font.getTypefacePtr())
        {
            // Outlines come in units of the font's height. At height 15 and a horizontal scale of
            // 0.8 they are stretched by 12 across and 15 down, then placed on the device. Without
            // a typeface the op keeps its number and origin but has an empty path.
            face->getOutlineForGlyph (glyph, op.path);
            op.path.applyTransform (juce::AffineTransform::scale (state.font.getHeight() * state.font.getHorizontalScale(),
                                                                  state.font.getHeight())
                                        .followedBy (toDevice));
        }
        paintWithFill (op);
        ops.push_back (op);
    }

private:
    struct State
    {
        juce::AffineTransform transform;
        juce::Rectangle<float> clip;
        juce::FillType fill;
        float opacity = 1.0f;
        juce::Font font;
    };

    // Gradient points go through the fill's own transform and then the context's, which puts them
    // in the same device coordinates as the path. The gradient's stops keep their alpha; context
    // and layer opacity show up in op.colour alone.
    void paintWithFill (DrawOp& op) const
    {
        const float alpha = state.opacity * layerOpacity;
        if (state.fill.isGradient())
        {
            op.isGradient = true;
            op.gradient = *state.fill.gradient;
            op.gradient.point1 = op.gradient.point1.transformedBy (state.fill.transform.followedBy (state.transform));
            op.gradient.point2 = op.gradient.point2.transformedBy (state.fill.transform.followedBy (state.transform));
        }
        op.colour = state.fill.colour.withMultipliedAlpha (alpha);
    }

    DrawOps& ops;
    State state;
    std::vector<State> stack;
    // The product of the opacities in layerStack. It lies outside State, so a plain save and
    // restore within a layer leaves it alone.
    float layerOpacity = 1.0f;
    std::vector<float> layerStack;
};
} // namespace

DrawOps record (int w, int h, const std::function<void (juce::Graphics&)>& paint)
{
    DrawOps ops;
    RecordingContext context (ops, { 0, 0, w, h });
    juce::Graphics g (context);
    paint (g);
    return ops;
}

// Resizes c and leaves it at that size; its position stays.
DrawOps record (juce::Component& c, int w, int h)
{
    c.setBounds (c.getX(), c.getY(), w, h);
    return record (w, h, [&] (juce::Graphics& g) { c.paintEntireComponent (g, true); });
}

namespace
{
DrawOps where (const DrawOps& ops, const std::function<bool (const DrawOp&)>& keep)
{
    DrawOps out;
    for (auto& op : ops)
        if (keep (op))
            out.push_back (op);
    return out;
}
} // namespace

DrawOps fills (const DrawOps& ops)  { return where (ops, [] (const DrawOp& o) { return o.kind == DrawOp::Kind::fill; }); }
DrawOps glyphs (const DrawOps& ops) { return where (ops, [] (const DrawOp& o) { return o.kind == DrawOp::Kind::glyph; }); }

// The match is exact and includes alpha, so a colour drawn at half opacity has to be looked up
// with its reduced alpha. Gradients are left out because their op.colour is not the colour
// painted.
DrawOps inColour (const DrawOps& ops, juce::Colour c)
{
    return where (ops, [c] (const DrawOp& o) { return o.kind == DrawOp::Kind::fill && ! o.isGradient && o.colour == c; });
}

std::vector<int> glyphsOf (const juce::Font& font, const juce::String& text)
{
    juce::Array<int> numbers;
    juce::Array<float> offsets;
    font.getGlyphPositions (text, numbers, offsets);
    std::vector<int> out;
    auto t = text.getCharPointer();
    // Numbers and characters are walked in step, taking one glyph per character. The pointer
    // advances inside the test, so whitespace is passed over too: "A B" has three numbers, and the
    // first and last are kept.
    for (int i = 0; i < numbers.size() && ! t.isEmpty(); ++i)
        if (! juce::CharacterFunctions::isWhitespace (t.getAndAdvance()))
            out.push_back (numbers[i]);
    return out;
}

std::vector<int> glyphNumbers (const DrawOps& ops)
{
    std::vector<int> out;
    for (auto& o : ops)
        if (o.kind == DrawOp::Kind::glyph)
            out.push_back (o.glyph);
    return out;
}

// Ops with an empty path, such as a glyph without an outline, do not count. Shapes at x 10 to 15
// and 30 to 35 give 10 to 35; with nothing drawn the result is an empty rectangle.
juce::Rectangle<float> inkBounds (const DrawOps& ops)
{
    juce::Rectangle<float> r;
    bool first = true;
    for (auto& o : ops)
    {
        if (o.path.isEmpty())
            continue;
        r = first ? o.bounds() : r.getUnion (o.bounds());
        first = false;
    }
    return r;
}
} // namespace kwtest
