/*
 * Puts a button or label into a shared look, paints it off screen and hands back either the
 * recorded drawing calls or an image. A rig's constructor sets text, colours, look and size; the
 * button rig's setters change state and return the rig, so a test can chain them and end with
 * ops() or image(). State stays on the widget between calls, so later drawings show the earlier
 * changes too. The free functions then filter a recording by kind or colour and reduce it to
 * glyphs, origins or bounds to compare.
 */
#pragma once

// Widgets dressed as the panels dress them, for the look tests.

#include "support/gui/ComponentRender.h"
#include "support/gui/DrawingRecorder.h"

#include "lookandfeel/KwIcons.h"
#include "lookandfeel/KwSharedInstance.h"

#include <gtest/gtest.h>

namespace lookkit
{
// Four distinct button colours, so each pixel tells which slot drew it.
const juce::Colour base (0xff202428), on (0xff0073a8), textOff (0xff8a8d90), textOn (0xfff2f2f2);

// Set on the button itself, these colours win over those of the look, since a component searches
// its own colours first.
inline void colourButton (juce::Button& b)
{
    b.setColour (juce::TextButton::buttonColourId, base);
    b.setColour (juce::TextButton::buttonOnColourId, on);
    b.setColour (juce::TextButton::textColourOffId, textOff);
    b.setColour (juce::TextButton::textColourOnId, textOn);
}

enum class Press { none, over, down };

// A text button wearing Look (a shared instance, as panels take it).
template <class Look>
struct ButtonRig
{
    explicit ButtonRig (const juce::String& text = {}, int w = 40, int h = 20)
    {
        button.setButtonText (text);
        colourButton (button);
        button.setLookAndFeel (&look.get());
        button.setSize (w, h);
    }
    // Detaches before the members go, also when a failed ASSERT leaves the test early; JUCE
    // expects no component to still use a look that is being destroyed.
    ~ButtonRig() { button.setLookAndFeel (nullptr); }

    // Sets the state rather than flipping it: calling toggled() twice leaves the button on.
    ButtonRig& toggled (bool t = true) { button.setToggleState (t, juce::dontSendNotification); return *this; }
    // Forces the state without a mouse. It holds for later drawings until it is set again, here or
    // by JUCE, which works it out anew when the button is enabled or disabled.
    ButtonRig& pressed (Press p)
    {
        button.setState (p == Press::down ? juce::Button::buttonDown : p == Press::over ? juce::Button::buttonOver
                                                                                         : juce::Button::buttonNormal);
        return *this;
    }
    ButtonRig& enabled (bool e) { button.setEnabled (e); return *this; }
    ButtonRig& property (const juce::Identifier& id, const juce::var& v) { button.getProperties().set (id, v); return *this; }

    kwtest::Drawing ops() { return kwtest::record (button, button.getWidth(), button.getHeight()); }
    juce::Image image (float scale = 1.0f) { return kwtest::render (button, scale); }

    // Members are destroyed in reverse, so the button goes before the look it points to, and the
    // default look goes last.
    kwtest::DefaultLook defaultLook;
    KwShared<Look> look;
    juce::TextButton button;
};

// A label wearing Look.
template <class Look>
struct LabelRig
{
    explicit LabelRig (const juce::String& text = {}, int w = 60, int h = 20)
    {
        label.setText (text, juce::dontSendNotification);
        label.setColour (juce::Label::backgroundColourId, base);
        label.setColour (juce::Label::textColourId, textOn);
        label.setLookAndFeel (&look.get());
        label.setSize (w, h);
    }
    ~LabelRig() { label.setLookAndFeel (nullptr); }

    kwtest::Drawing ops() { return kwtest::record (label, label.getWidth(), label.getHeight()); }
    juce::Image image (float scale = 1.0f) { return kwtest::render (label, scale); }

    kwtest::DefaultLook defaultLook;
    KwShared<Look> look;
    juce::Label label;
};

// Copies of recorded items, so they outlive the recording they came from.
using Items = std::vector<kwtest::DrawnItem>;

inline Items select (const kwtest::Drawing& d, const std::function<bool (const kwtest::DrawnItem&)>& keep)
{
    Items out;
    for (auto& i : d.items)
        if (keep (i))
            out.push_back (i);
    return out;
}
// Solid fills in exactly this colour (alpha included).
inline Items inColour (const kwtest::Drawing& d, juce::Colour c)
{
    // isColour() comes first, so gradient fills drop out before their colour is compared.
    return select (d, [c] (auto& i) { return i.kind == kwtest::DrawnItem::Kind::fill && i.fill.isColour() && i.colour() == c; });
}
// Gradients count here too, since only the kind is tested.
inline Items fills (const kwtest::Drawing& d) { return select (d, [] (auto& i) { return i.kind == kwtest::DrawnItem::Kind::fill; }); }
inline Items texts (const kwtest::Drawing& d) { return select (d, [] (auto& i) { return i.kind == kwtest::DrawnItem::Kind::text; }); }
// Every glyph drawn, in order.
inline std::vector<int> glyphNumbers (const kwtest::Drawing& d)
{
    std::vector<int> out;
    for (auto& i : texts (d))
        for (int g : i.glyphs)
            out.push_back (g);
    return out;
}
inline std::vector<int> glyphNumbers (const Items& items)
{
    std::vector<int> out;
    for (auto& i : items)
        for (int g : i.glyphs)
            out.push_back (g);
    return out;
}
inline std::vector<int> glyphsOf (const juce::Font& f, const juce::String& text)
{
    const auto a = kwtest::glyphsOf (f, text);
    return { a.begin(), a.end() };
}
// Every glyph's baseline origin, in order.
inline std::vector<juce::Point<float>> glyphOrigins (const kwtest::Drawing& d)
{
    std::vector<juce::Point<float>> out;
    for (auto& i : texts (d))
        out.insert (out.end(), i.glyphOrigins.begin(), i.glyphOrigins.end());
    return out;
}
// One box round all the paths, gaps included: fills at x 0 to 4 and 10 to 14 give 0 to 14. Items
// without a path are skipped, and if none has one the result is an empty rectangle.
inline juce::Rectangle<float> inkBounds (const Items& items)
{
    juce::Rectangle<float> r;
    bool first = true;
    for (auto& i : items)
        if (! i.path.isEmpty())
        {
            r = first ? i.bounds() : r.getUnion (i.bounds());
            first = false;
        }
    return r;
}

inline void expectRect (juce::Rectangle<float> got, juce::Rectangle<float> want, float tolerance = 0.01f,
                        const char* what = "")
{
    EXPECT_NEAR (got.getX(), want.getX(), tolerance) << what << " " << got.toString() << " vs " << want.toString();
    EXPECT_NEAR (got.getY(), want.getY(), tolerance) << what << " " << got.toString() << " vs " << want.toString();
    EXPECT_NEAR (got.getWidth(), want.getWidth(), tolerance) << what << " " << got.toString() << " vs " << want.toString();
    EXPECT_NEAR (got.getHeight(), want.getHeight(), tolerance) << what << " " << got.toString() << " vs " << want.toString();
}

// The box an outline of the given proportions fills when fitted, centred, into box.
inline juce::Rectangle<float> fittedBox (juce::Rectangle<float> design, juce::Rectangle<float> box)
{
    // The smaller ratio wins, so the shape keeps its proportions: 10 x 20 into 40 x 20 gives min
    // (4, 1) = 1, a box at x 15 to 25. The design needs a width and height above zero; its
    // position plays no part.
    const float s = juce::jmin (box.getWidth() / design.getWidth(), box.getHeight() / design.getHeight());
    return juce::Rectangle<float> (design.getWidth() * s, design.getHeight() * s).withCentre (box.getCentre());
}

inline juce::Rectangle<float> iconDesign (KwIcon icon) { return kwicons::load (icon).getBounds(); }
} // namespace lookkit
