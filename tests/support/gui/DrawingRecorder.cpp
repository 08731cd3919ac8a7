/*
 * Turns painting into data: juce::Graphics is pointed at a context that appends items to a Drawing
 * for fills, images and runs of glyphs, and the Drawing is then searched by text, colour or kind.
 * Shapes pass through the state on top of a stack, which holds transform, clip, fill, layer
 * opacity and font, so recorded paths and clips are in device pixels. record() runs the whole
 * paint function before it returns the Drawing. The pointers that the searches return point into
 * that Drawing and last no longer than it does.
 */
#include "DrawingRecorder.h"

namespace kwtest
{
namespace
{
// A graphics context that draws nothing and writes down every fill and glyph with
// its transform, colour and clip applied.
class RecordingContext : public juce::LowLevelGraphicsContext
{
public:
    // The bottom state takes the whole area as its clip, with no transform and full layer opacity.
    // The Drawing is held by reference, so it must outlive the context.
    RecordingContext (Drawing& d, juce::Rectangle<int> area) : drawing (d) { stack.push_back ({ {}, area, {}, 1.0f, {} }); }

    bool isVectorDevice() const override { return false; }

    void setOrigin (juce::Point<int> o) override { addTransform (juce::AffineTransform::translation (o)); }
    // The new transform applies first and the one in place after it. Under a scale of 2, an added
    // origin of (10, 0) puts local (0, 0) at device (20, 0).
    void addTransform (const juce::AffineTransform& t) override { top().transform = t.followedBy (top().transform); }
    // The root of the area factor gives one length factor for both axes: scales of 2 and 8 have
    // determinant 16 and answer 4.
    float getPhysicalPixelScaleFactor() override { return std::sqrt (std::abs (top().transform.getDeterminant())); }

    bool clipToRectangle (const juce::Rectangle<int>& r) override
    {
        // Rounding outwards keeps partly covered pixels inside. Intersecting means a clip can only
        // shrink until restoreState() brings the earlier one back.
        top().clip = top().clip.getIntersection (toDevice (r.toFloat()).getSmallestIntegerContainer());
        return ! isClipEmpty();
    }
    // The clip is a single rectangle, so a list counts as its bounding box and an excluded
    // rectangle leaves the clip as it was.
    bool clipToRectangleList (const juce::RectangleList<int>& list) override { return clipToRectangle (list.getBounds()); }
    void excludeClipRectangle (const juce::Rectangle<int>&) override {}
    void clipToPath (const juce::Path& p, const juce::AffineTransform& t) override
    {
        top().clip = top().clip.getIntersection (p.getBoundsTransformed (t.followedBy (top().transform)).getSmallestIntegerContainer());
    }
    void clipToImageAlpha (const juce::Image& image, const juce::AffineTransform& t) override
    {
        clipToPath (rectPath (image.getBounds().toFloat()), t);
    }
    bool clipRegionIntersects (const juce::Rectangle<int>& r) override
    {
        return top().clip.intersects (toDevice (r.toFloat()).getSmallestIntegerContainer());
    }
    juce::Rectangle<int> getClipBounds() const override
    {
        // The clip is kept in device pixels but callers ask in their own coordinates, hence the
        // inverse transform.
        return top().clip.toFloat().transformedBy (top().transform.inverted()).getSmallestIntegerContainer();
    }
    bool isClipEmpty() const override { return top().clip.isEmpty(); }

    void saveState() override { stack.push_back (top()); }
    void restoreState() override
    {
        // The first state is never popped, so top() stays valid even if restores outnumber saves.
        if (stack.size() > 1)
            stack.pop_back();
    }
    void beginTransparencyLayer (float opacity) override
    {
        // Saving first lets endTransparencyLayer() undo the opacity with a plain restore. Nested
        // layers multiply: 0.5 inside 0.5 leaves 0.25 for what is drawn there.
        saveState();
        top().layerOpacity *= opacity;
    }
    void endTransparencyLayer() override { restoreState(); }

    void setFill (const juce::FillType& f) override { top().fill = f; }
    void setOpacity (float o) override { top().fill.setOpacity (o); }
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override {}

    void fillRect (const juce::Rectangle<int>& r, bool) override { fillRect (r.toFloat()); }
    // The rectangle stays in local coordinates here because fillPath() applies the current
    // transform; applying it here as well would count it twice.
    void fillRect (const juce::Rectangle<float>& r) override { fillPath (rectPath (r), {}); }
    void fillRectList (const juce::RectangleList<float>& list) override
    {
        juce::Path p;
        for (auto& r : list)
            p.addRectangle (r);
        fillPath (p, {});
    }
    void fillPath (const juce::Path& p, const juce::AffineTransform& t) override
    {
        auto path = p;
        path.applyTransform (t.followedBy (top().transform));
        add (DrawnItem::Kind::fill, std::move (path));
    }
    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override
    {
        // An image is recorded as the outline of its own pixel rectangle, carried to where t and
        // the current transform place it.
        auto path = rectPath (image.getBounds().toFloat());
        path.applyTransform (t.followedBy (top().transform));
        add (DrawnItem::Kind::image, std::move (path));
    }
    void drawLine (const juce::Line<float>& line) override
    {
        juce::Path p;
        p.addLineSegment (line, 1.0f);
        fillPath (p, {});
    }

    void setFont (const juce::Font& f) override { top().font = f; }
    const juce::Font& getFont() override { return top().font; }
    void drawGlyph (int glyph, const juce::AffineTransform& t) override
    {
        const auto& font = top().font;
        juce::Path outline;
        font.getTypefacePtr()->getOutlineForGlyph (glyph, outline);
        // The outline is scaled up to the font's size before it is placed: height 20 with
        // horizontal scale 0.5 stretches it by 10 across and 20 down. The size must come before t,
        // or the glyph's position would be scaled too.
        outline.applyTransform (juce::AffineTransform::scale (font.getHeight() * font.getHorizontalScale(), font.getHeight())
                                    .followedBy (t)
                                    .followedBy (top().transform));
        const auto origin = juce::Point<float>().transformedBy (t.followedBy (top().transform));

        // Glyphs in a row of one font and fill make one text item.
        if (lastWasGlyph && ! drawing.items.empty())
        {
            auto& last = drawing.items.back();
            // The fill compared is the one with layer opacity applied, so a change of opacity
            // starts a new item. A run keeps the clip recorded with its first glyph.
            if (last.kind == DrawnItem::Kind::text && last.font == font && last.fill == deviceFill())
            {
                last.path.addPath (outline);
                last.glyphs.add (glyph);
                last.glyphOutlines.push_back (outline);
                last.glyphOrigins.push_back (origin);
                return;
            }
        }
        add (DrawnItem::Kind::text, outline);
        drawing.items.back().glyphOutlines.push_back (outline);
        drawing.items.back().glyphOrigins.push_back (origin);
        drawing.items.back().font = font;
        drawing.items.back().glyphs.add (glyph);
        // Must follow add(), which clears the flag; that clearing is how a fill or image between
        // two glyphs ends the run.
        lastWasGlyph = true;
    }

private:
    struct State
    {
        juce::AffineTransform transform;
        juce::Rectangle<int> clip;
        juce::FillType fill;
        float layerOpacity = 1.0f;
        juce::Font font;
    };

    State& top() { return stack.back(); }
    const State& top() const { return stack.back(); }

    static juce::Path rectPath (juce::Rectangle<float> r)
    {
        juce::Path p;
        p.addRectangle (r);
        return p;
    }

    juce::Rectangle<float> toDevice (juce::Rectangle<float> r) const { return r.transformedBy (top().transform); }

    // Multiplies the fill's own opacity by that of the open layers, so a half-opaque colour in a
    // layer of 0.5 is recorded at about a quarter.
    juce::FillType deviceFill() const
    {
        auto f = top().fill.transformed (top().transform);
        f.setOpacity (f.getOpacity() * top().layerOpacity);
        return f;
    }

    // Expects a path already in device pixels, and takes fill and clip from the state at the
    // moment of the call.
    void add (DrawnItem::Kind kind, juce::Path path)
    {
        DrawnItem item;
        item.kind = kind;
        item.path = std::move (path);
        item.fill = deviceFill();
        item.clip = top().clip;
        drawing.items.push_back (std::move (item));
        lastWasGlyph = false;
    }

    Drawing& drawing;
    std::vector<State> stack;
    bool lastWasGlyph = false;
};
} // namespace

juce::Colour DrawnItem::colour() const
{
    // A colour fill keeps its opacity in the colour's alpha.
    return fill.isColour() ? fill.colour : juce::Colours::transparentBlack;
}

bool DrawnItem::shows (const juce::String& text) const
{
    return kind == Kind::text && glyphs == glyphsOf (font, text);
}

std::vector<const DrawnItem*> Drawing::texts() const
{
    std::vector<const DrawnItem*> found;
    for (auto& i : items)
        if (i.kind == DrawnItem::Kind::text)
            found.push_back (&i);
    return found;
}

const DrawnItem* Drawing::text (const juce::String& t) const
{
    // An item that shows exactly t wins, even over an earlier run that merely contains it.
    for (auto& i : items)
        if (i.shows (t))
            return &i;

    for (auto& i : items)
    {
        if (i.kind != DrawnItem::Kind::text)
            continue;
        // Glyph numbers depend on the font, so the text is converted anew for each item.
        const auto wanted = glyphsOf (i.font, t);
        // A text without glyphs would match at the start of any run.
        if (wanted.isEmpty())
            continue;
        for (int start = 0; start + wanted.size() <= i.glyphs.size(); ++start)
        {
            bool match = true;
            for (int k = 0; k < wanted.size() && match; ++k)
                match = i.glyphs[start + k] == wanted[k];
            if (! match)
                continue;
            // The copy keeps font, fill and clip, while glyphs, outlines and origins are cut to
            // the match. In a run of "AB" and "CD", asking for "CD" matches at start 2 and copies
            // entries 2 and 3.
            DrawnItem part = i;
            part.glyphs.clearQuick();
            part.glyphOutlines.clear();
            part.glyphOrigins.clear();
            part.path.clear();
            for (int k = 0; k < wanted.size(); ++k)
            {
                part.glyphs.add (wanted[k]);
                part.glyphOutlines.push_back (i.glyphOutlines[(size_t) (start + k)]);
                part.glyphOrigins.push_back (i.glyphOrigins[(size_t) (start + k)]);
                part.path.addPath (i.glyphOutlines[(size_t) (start + k)]);
            }
            // Growing a deque at its end leaves its elements in place, so parts returned by
            // earlier calls stay valid.
            parts.push_back (std::move (part));
            return &parts.back();
        }
    }
    return nullptr;
}

std::vector<const DrawnItem*> Drawing::fillsOf (juce::Colour colour, int tolerance) const
{
    std::vector<const DrawnItem*> found;
    for (auto& i : items)
    {
        if (i.kind != DrawnItem::Kind::fill || ! i.fill.isColour())
            continue;
        const auto c = i.colour();
        // The limit is inclusive: with tolerance 2, a red of 100 accepts 98 to 102.
        if (std::abs (c.getRed() - colour.getRed()) <= tolerance && std::abs (c.getGreen() - colour.getGreen()) <= tolerance
            && std::abs (c.getBlue() - colour.getBlue()) <= tolerance && std::abs (c.getAlpha() - colour.getAlpha()) <= tolerance)
            found.push_back (&i);
    }
    return found;
}

std::vector<const DrawnItem*> Drawing::gradients() const
{
    std::vector<const DrawnItem*> found;
    for (auto& i : items)
        if (i.fill.isGradient())
            found.push_back (&i);
    return found;
}

size_t Drawing::count (DrawnItem::Kind kind) const
{
    size_t n = 0;
    for (auto& i : items)
        n += i.kind == kind ? 1 : 0;
    return n;
}

Drawing record (juce::Component& c, int w, int h)
{
    // Keeps the position but leaves the component at the new size afterwards. The paint call
    // ignores the component's own alpha.
    c.setBounds (c.getX(), c.getY(), w, h);
    return record (w, h, [&c] (juce::Graphics& g) { c.paintEntireComponent (g, true); });
}

Drawing record (int w, int h, const std::function<void (juce::Graphics&)>& paint)
{
    Drawing d;
    RecordingContext context (d, { 0, 0, w, h });
    juce::Graphics g (context);
    paint (g);
    return d;
}

juce::Array<int> glyphsOf (const juce::Font& font, const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    font.getGlyphPositions (text.removeCharacters (" \t\r\n"), glyphs, offsets);
    return glyphs;
}

float pointHeightOf (const juce::Font& font)
{
    return font.getHeightInPoints();
}

juce::Point<float> onCircle (juce::Point<float> centre, float radius, double angle)
{
    return centre.getPointOnCircumference (radius, (float) angle);
}
} // namespace kwtest
