/*
 * Draws widgets from stored pictures of themselves. paintWidgetsFromImages walks a component tree
 * and gives each plain widget a WidgetPicture, which JUCE then calls to paint in the widget's
 * place. Its paint hashes the widget's state with stateSignature and renders again when the hash,
 * size or scale differs, or when a repaint has cleared the valid flag. Where a copy could not
 * match the screen's pixels, the widget paints itself directly.
 */
#include "KwPaintCache.h"

#include "KwBareSlider.h"
#include "KwLookHelpers.h"
#include "render/KwRenderer.h"

#include <cmath>
#include <cstring>
#include <typeinfo>

namespace kwpaint
{
namespace
{
// A running hash with one add overload per type. What is added, and in which order, defines the
// signature, so anything a look draws from must go through here or a change to it goes unseen.
struct SignatureHash
{
    juce::uint64 h = 1469598103934665603ull;

    void add (juce::uint64 v) noexcept
    {
        // Mixing in shifted copies of h makes the order count, so the same values added in another
        // order give another hash.
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 1099511628211ull;
    }
    void add (double v) noexcept
    {
        juce::uint64 bits;
        // The bit pattern is hashed, so 0.0 and -0.0 differ; that costs at most one extra
        // rendering.
        std::memcpy (&bits, &v, sizeof bits);
        add (bits);
    }
    void add (const void* p) noexcept { add ((juce::uint64) (juce::pointer_sized_uint) p); }
    void add (const juce::String& s) noexcept { add ((juce::uint64) s.hashCode64()); }
    void add (int v) noexcept { add ((juce::uint64) (juce::int64) v); }
    void add (bool v) noexcept { add ((juce::uint64) (v ? 1 : 2)); }

    // Integers and bools share a branch, so true and 1 hash alike. An object goes in as its text
    // joined with its address, which tells apart two objects with the same text.
    void add (const juce::var& v)
    {
        if (v.isVoid() || v.isUndefined())
            add (0ull);
        else if (v.isInt() || v.isInt64() || v.isBool())
            add ((juce::uint64) (juce::int64) v);
        else if (v.isDouble())
            add ((double) v);
        else if (v.isObject() || v.isArray() || v.isMethod() || v.isBinaryData())
            add (v.toString() + juce::String ((juce::pointer_sized_int) v.getObject()));
        else
            add (v.toString());
    }
    // Bold and italic are part of the style name, while underlining is a separate flag and needs
    // its own line.
    void add (const juce::Font& f)
    {
        add (f.getTypefaceName());
        add (f.getTypefaceStyle());
        add ((double) f.getHeight());
        add ((double) f.getHorizontalScale());
        add ((double) f.getExtraKerningFactor());
        add (f.isUnderlined());
    }
};

void addSlider (SignatureHash& h, juce::Slider& s)
{
    const auto style = s.getSliderStyle();
    h.add ((int) style);
    h.add (s.getValue());
    // The proportion catches a new range or skew at an unchanged value: 5 is 0.5 in 0..10 but 0.25
    // in 0..20.
    h.add (s.valueToProportionOfLength (s.getValue()));
    // JUCE asserts when the minimum or maximum value is read from a slider of another style.
    if (style == juce::Slider::TwoValueHorizontal || style == juce::Slider::TwoValueVertical
        || style == juce::Slider::ThreeValueHorizontal || style == juce::Slider::ThreeValueVertical)
    {
        h.add (s.getMinValue());
        h.add (s.getMaxValue());
        h.add (s.valueToProportionOfLength (s.getMinValue()));
        h.add (s.valueToProportionOfLength (s.getMaxValue()));
    }
    const auto rotary = s.getRotaryParameters();
    h.add ((double) rotary.startAngleRadians);
    h.add ((double) rotary.endAngleRadians);
    h.add (rotary.stopAtEnd);
    h.add (s.getTextValueSuffix());
    // The text is hashed beside the value because a changed number format alters the drawing while
    // the value stays the same.
    h.add (s.getTextFromValue (s.getValue()));
    h.add (s.isMouseButtonDown());
}

void addButton (SignatureHash& h, const juce::Button& b)
{
    h.add (b.getToggleState());
    h.add ((int) b.getState());
    h.add (b.getButtonText());
}

void addLabel (SignatureHash& h, const juce::Label& l)
{
    h.add (l.getText());
    h.add (l.isBeingEdited());
    h.add (l.getFont());
    h.add (l.getJustificationType().getFlags());
    const auto border = l.getBorderSize();
    h.add (border.getTop());
    h.add (border.getLeft());
    h.add (border.getBottom());
    h.add (border.getRight());
    h.add ((double) l.getMinimumHorizontalScale());
}

void addWidget (SignatureHash& h, juce::Component& c)
{
    h.add (c.getWidth());
    h.add (c.getHeight());
    h.add (c.getName());
    h.add (c.isEnabled());
    h.add (kwlook::isHovered (c));
    h.add (kwlook::isMouseOver (c));
    // The look counts by address, so swapping it gives a new signature.
    h.add (&c.getLookAndFeel());
    h.add ((double) c.getAlpha());
    for (const auto& property : c.getProperties())
    {
        // Identifier names are pooled, so equal names share one address and hashing the pointer is
        // enough. Colours set on a component are stored as properties too, so this loop covers
        // them.
        h.add (property.name.getCharPointer().getAddress());
        h.add (property.value);
    }
    if (auto* slider = dynamic_cast<juce::Slider*> (&c))
        addSlider (h, *slider);
    else if (auto* button = dynamic_cast<juce::Button*> (&c))
        addButton (h, *button);
    else if (auto* label = dynamic_cast<juce::Label*> (&c))
        addLabel (h, *label);

    for (auto* child : c.getChildren())
    {
        // Visibility goes in before the skip, so hiding or showing a child changes the signature,
        // while the state of a hidden child does not.
        h.add (child->isVisible());
        if (! child->isVisible())
            continue;
        // Only children add their position. The widget's own is left out, as its picture is
        // relative to its corner and survives a move.
        h.add (child->getX());
        h.add (child->getY());
        addWidget (h, *child);
    }
}

// Only scales and whole-unit moves between the widget and its window: a turned or
// shifted picture would be resampled, where a direct drawing stays sharp.
bool placedOnWholePixels (const juce::Component& c)
{
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        if (p->isTransformed())
        {
            const auto t = p->getTransform();
            // mat01 and mat10 hold turn and shear, mat02 and mat12 the shift: (3, 2) passes, (3,
            // 0.5) does not. Scale is let through here because paint checks the resulting pixel
            // scale itself.
            if (t.mat01 != 0.0f || t.mat10 != 0.0f || t.mat02 != std::round (t.mat02) || t.mat12 != std::round (t.mat12))
                return false;
        }
    return true;
}

// The picture of one widget. The framework asks it to paint in place of the widget and
// tells it of every repaint of the widget or its children.
class WidgetPicture final : public juce::CachedComponentImage
{
public:
    // The widget owns this object once it is set as its cached image, so the reference stays good
    // while JUCE uses it.
    explicit WidgetPicture (juce::Component& c) : owner (c) {}

    void paint (juce::Graphics& g) override
    {
        // Pixels are copied only into the framework's own raster: a recording or another
        // renderer is given the drawing itself.
        auto& context = g.getInternalContext();
        const float s = context.getPhysicalPixelScaleFactor();
        const float whole = std::round (s);
        const int w = owner.getWidth(), h = owner.getHeight();
        // The tolerance absorbs float error in the scale: 2.00005 counts as 2, while 1.5 draws
        // directly.
        if (dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&context) == nullptr
            || ! (std::abs (s - whole) < 1.0e-4f && whole >= 1.0f && whole <= 4.0f) || owner.getAlpha() < 1.0f
            || owner.getComponentEffect() != nullptr || w <= 0 || h <= 0 || ! placedOnWholePixels (owner))
        {
            picture = {};
            // The false keeps the widget's alpha in force, which matters since an alpha below 1
            // leads here.
            owner.paintEntireComponent (g, false);
            return;
        }

        const int scale = (int) whole;
        // Computed at every paint that reaches this point, so a change of state that came without
        // a repaint call is noticed too.
        const auto signature = stateSignature (owner);
        if (! valid || signature != pictureSignature || pictureScale != scale || pictureWidth != w || pictureHeight != h)
        {
            pictureSignature = signature;
            pictureScale = scale;
            pictureWidth = w;
            pictureHeight = h;
            valid = true;   // before painting: a repaint asked for meanwhile makes it again
            // The canvas starts transparent, so whatever lies behind shows where the widget paints
            // nothing. A 60 by 20 widget at scale 2 gets 120 by 40 pixels.
            juce::Image canvas (juce::Image::ARGB, w * scale, h * scale, true);
            {
                // The inner scope ends this Graphics before the canvas is kept and its pixels are
                // tested.
                juce::Graphics canvasGraphics (canvas);
                if (scale != 1)
                    canvasGraphics.addTransform (juce::AffineTransform::scale ((float) scale));
                owner.paintEntireComponent (canvasGraphics, true);
            }
            picture = canvas;
            opaque = kwpaint::everyPixelOpaque (canvas);
        }

        // Whole pixels on whole pixels: the renderer copies the picture without resampling,
        // and the editor's raster copies an opaque one row by row.
        g.setColour (juce::Colours::black);
        // A false from copyOpaque falls through to ordinary drawing. Image drawing takes its
        // opacity from the current colour, hence the solid black just set.
        if (opaque && kwpaint::copyOpaque (g, picture, { w, h }))
            return;
        if (scale == 1)
            g.drawImageAt (picture, 0, 0);
        else
            g.drawImageTransformed (picture, juce::AffineTransform::scale (1.0f / (float) scale));
    }

    // Returning true lets JUCE pass the repaint on to the parent; false would end it here and the
    // screen would keep the old pixels.
    bool invalidateAll() override
    {
        valid = false;
        return true;
    }

    // Any part that changes discards the whole picture, as there is no partial update.
    bool invalidate (const juce::Rectangle<int>&) override
    {
        valid = false;
        return true;
    }

    void releaseResources() override
    {
        picture = {};
        valid = false;
    }

private:
    juce::Component& owner;
    juce::Image picture;
    juce::uint64 pictureSignature = 0;
    int pictureScale = 0, pictureWidth = 0, pictureHeight = 0;
    bool valid = false, opaque = false;
};
} // namespace

void paintFromImage (juce::Component& widget)
{
    // Setting a new picture would delete the present one, so a repeated call leaves the widget
    // alone.
    if (! paintsFromImage (widget))
        widget.setCachedComponentImage (new WidgetPicture (widget));
}

void paintWidgetsFromImages (juce::Component& root)
{
    // typeid compares the exact class, where a dynamic_cast would also accept subclasses with a
    // paint of their own.
    const auto& type = typeid (root);
    if (type == typeid (juce::Slider) || type == typeid (KwBareSlider) || type == typeid (juce::TextButton)
        || type == typeid (juce::ToggleButton) || type == typeid (juce::Label))
        paintFromImage (root);
    // The walk also goes on below a widget that just got a picture. It can be run again after
    // widgets are added.
    for (auto* child : root.getChildren())
        paintWidgetsFromImages (*child);
}

bool paintsFromImage (const juce::Component& widget)
{
    return dynamic_cast<WidgetPicture*> (widget.getCachedComponentImage()) != nullptr;
}

juce::uint64 stateSignature (juce::Component& widget)
{
    SignatureHash h;
    addWidget (h, widget);
    return h.h;
}
} // namespace kwpaint
