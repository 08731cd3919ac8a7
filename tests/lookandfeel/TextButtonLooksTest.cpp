/*
 * Draws small text, LFO and waveform buttons and checks their fonts, colours, text positions and
 * icon bounds. A ButtonRig holds one button of a given text and size; chained calls set its
 * toggle, press, enabled state or properties, and ops() or image() then gives the drawing to
 * inspect. Those settings stay on the rig between reads, so the order of calls within a test
 * matters.
 */
#include "LookTestKit.h"

#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwCLAF_LfoButtons.h"
#include "lookandfeel/KwLookHelpers.h"
#include "lookandfeel/KwCLAF_TextButtons.h"

#include <set>

using namespace lookkit;

namespace
{
TEST (TextButtonLooksTest, PitchRelativeAlwaysShowsRelativeInItsBox)
{
    for (auto text : { "", "Other", "Relative" })
    {
        ButtonRig<KwCLAF_PitchRelativeButton> rig (text, 60, 20);
        EXPECT_EQ (KwCLAF_PitchRelativeButton::textBox (rig.button), juce::Rectangle<int> (3, 0, 54, 20));
        const auto text_ = texts (rig.ops());
        ASSERT_FALSE (text_.empty());
        // The expected glyphs are made from the drawn font with its horizontal scale set back to
        // 1, so a text squeezed to fit the box still compares by glyph alone.
        EXPECT_EQ (glyphNumbers (text_), lookkit::glyphsOf (text_[0].font.withHorizontalScale (1.0f), "Relative")) << text;
        EXPECT_FLOAT_EQ (text_[0].font.getHeight(), 0.72f * 20);
        const auto ink = inkBounds (text_);
        EXPECT_GE (ink.getX(), 3.0f);
        EXPECT_LE (ink.getRight(), 57.0f);
    }
    // Off: the face at alpha 76; on: full.
    ButtonRig<KwCLAF_PitchRelativeButton> rig ({}, 60, 20);
    EXPECT_EQ (inColour (rig.ops(), on.withAlpha ((juce::uint8) 76)).size(), 1u);
    EXPECT_EQ (inColour (rig.toggled().ops(), on).size(), 1u);
}

TEST (TextButtonLooksTest, RootShiftDrawsTwoLinesAtFortyOnePercentOfTheHeight)
{
    ButtonRig<KwCLAF_RootShiftButton> rig ("Root\nShift", 40, 30);
    const auto text = texts (rig.ops());
    ASSERT_FALSE (text.empty());
    // Glyphs of one line share a baseline y and collapse to one entry, so the set's size is the
    // number of lines.
    std::set<float> baselines;
    for (auto& g : text)
    {
        EXPECT_FLOAT_EQ (g.font.getHeight(), 0.41f * 30);
        EXPECT_EQ (g.font.getTypefaceName(), "SemiBold");
        for (auto& o : g.glyphOrigins)
            baselines.insert (o.y);
    }
    EXPECT_EQ (baselines.size(), 2u);
    // Off colours the face with the button colour, on with the on colour.
    EXPECT_EQ (kwtest::pixel (rig.image(), 1, 1), base);
    EXPECT_EQ (kwtest::pixel (rig.toggled().image(), 1, 1), on);
}

TEST (TextButtonLooksTest, MidiMapFontDefaultsAndOverrides)
{
    ButtonRig<KwCLAF_MidiMapButton> rig ("Map Editor", 100, 24);
    auto text = texts (rig.ops());
    ASSERT_FALSE (text.empty());
    EXPECT_EQ (text[0].font.getTypefaceName(), "Medium");
    // The default is 0.75 of the height, here 18. That is a size in points, which styleFontPoints
    // turns into a font, so it cannot be compared with getHeight() directly.
    EXPECT_FLOAT_EQ (text[0].font.getHeight(), KwCLAF_Base::styleFontPoints ("Medium", 0.75f * 24).getHeight());

    // The fontsize property is a fraction of the button height: 0.5 × 24 gives 12 points.
    rig.property ("fontface", "Regular").property ("fontsize", 0.5);
    text = texts (rig.ops());
    ASSERT_FALSE (text.empty());
    EXPECT_EQ (text[0].font.getTypefaceName(), "Regular");
    EXPECT_FLOAT_EQ (text[0].font.getHeight(), KwCLAF_Base::styleFontPoints ("Regular", 12.0f).getHeight());
    EXPECT_NEAR (text[0].font.getHeight() * text[0].font.getTypefacePtr()->getHeightToPointsFactor(), 12.0f, 1.0e-3f);

    // The text follows the pressed state, not the toggle.
    EXPECT_EQ (text[0].colour(), textOff);
    EXPECT_EQ (texts (rig.toggled().ops())[0].colour(), textOff);
    // The toggle from the line before is still set, so the press is the only change that can
    // switch the colour.
    EXPECT_EQ (texts (rig.pressed (Press::down).ops())[0].colour(), textOn);
}

TEST (TextButtonLooksTest, PageButtonFaces)
{
    ButtonRig<KwCLAF_PageButton> rig ({}, 40, 20);
    EXPECT_EQ (kwtest::pixel (rig.image(), 20, 10), base.darker (1.2f));
    EXPECT_EQ (kwtest::pixel (rig.pressed (Press::over).image(), 20, 10), base.darker (0.55f));
    // Hover stays on the rig until it is cleared, and would darken the on face that the next check
    // reads.
    rig.pressed (Press::none).toggled();
    EXPECT_EQ (kwtest::pixel (rig.image(), 20, 10), on);
    EXPECT_EQ (kwtest::pixel (rig.pressed (Press::over).image(), 20, 10), on.darker (0.2f));

    // On but disabled: the darker on face and the text in the off colour.
    ButtonRig<KwCLAF_PageButton> off ("2", 40, 20);
    off.toggled().enabled (false);
    EXPECT_EQ (kwtest::pixel (off.image(), 5, 10), on.darker (0.38f));
    EXPECT_EQ (texts (off.ops())[0].colour(), textOff);
    EXPECT_EQ (texts (off.enabled (true).ops())[0].colour(), textOn);
}

TEST (LfoButtonLooksTest, SymbolsByTextNoneWhileDisabledOrWithoutFunction)
{
    // L = (0, 6, 40, 18) on a 40 by 30 button.
    const juce::Rectangle<float> l (0, 6, 40, 18);
    // The on flag sets the toggle and also picks the expected colour, textOn or textOff. For "SC"
    // it changes the icon as well, and the box shrinks by 2.4 on each side, from (0, 6, 40, 18) to
    // (2.4, 8.4, 35.2, 13.2).
    struct Case { const char* text; bool on; KwIcon icon; juce::Rectangle<float> box; };
    for (auto c : { Case { "Sync", false, KwIcon::metronome, l }, Case { "Phi", true, KwIcon::phase, l },
                    Case { "Exp", false, KwIcon::xSquared, l }, Case { "Sat", true, KwIcon::fuelPump, l },
                    Case { "SC", true, KwIcon::plugIn, l.reduced (2.4f) }, Case { "SC", false, KwIcon::plugOut, l.reduced (2.4f) } })
    {
        ButtonRig<KwCLAF_LfoButton> rig (c.text, 40, 30);
        rig.toggled (c.on);
        const auto icon = inColour (rig.ops(), c.on ? textOn : textOff);
        ASSERT_EQ (icon.size(), 1u) << c.text;
        lookkit::expectRect (icon[0].bounds(), fittedBox (iconDesign (c.icon), c.box));

        rig.enabled (false);
        EXPECT_TRUE (inColour (rig.ops(), textOn).empty() && inColour (rig.ops(), textOff).empty()) << c.text;
    }

    // "----" toggled on: the filled face, no symbol, and never the bold hover outline.
    ButtonRig<KwCLAF_LfoButton> none ("----", 40, 30);
    none.toggled().pressed (Press::over);
    const auto ops = none.ops();
    // The bold outline has the same colour as the fill, so a second match here would mean that
    // hovering drew it.
    EXPECT_EQ (inColour (ops, on).size(), 1u) << "the fill only";
    EXPECT_EQ (fills (ops).size(), 3u) << "background, fill, faint outline";
    // This button is not toggled, so it has no fill and the single match has to be the outline.
    ButtonRig<KwCLAF_LfoButton> sync ("Sync", 40, 30);
    EXPECT_EQ (inColour (sync.pressed (Press::over).ops(), on).size(), 1u) << "the bold outline";
}
} // namespace

namespace
{
TEST (WaveformButtonLookTest, StrokeFollowsTheHeightIconInsetAndUnknownTextsGiveTheFirstIcon)
{
    ButtonRig<KwCLAF_WaveformButton> rig ("Tri", 40, 30);
    auto d = rig.ops();
    // Painting stores the thickness in the look. 1.74 at height 30 and 0.54 at height 10 both fit
    // 0.06 × (height - 1), with 1 as the lower limit.
    EXPECT_FLOAT_EQ (rig.look->strokeThickness, 1.74f);
    // The icon is stroked into the bounds less 6 (0.2 × 30).
    auto icon = inColour (d, textOff);
    ASSERT_EQ (icon.size(), 1u);
    const auto box = juce::Rectangle<float> (6, 6, 28, 18);
    auto expected = kwlook::fitted (rig.look->waveShapes->getLfoWaveIcon (1), box);
    juce::Path stroked;
    // The recorded icon is the outline of the stroke, which is wider than the bare path, so the
    // expected path is stroked too before the bounds are compared.
    kwlook::plainStroke (1.74f).createStrokedPath (stroked, expected);
    lookkit::expectRect (icon[0].bounds(), stroked.getBounds(), 0.05f);

    rig.button.setSize (40, 10);
    // The result is dropped; the repaint is what brings the thickness up to date with the new
    // size.
    rig.ops();
    EXPECT_FLOAT_EQ (rig.look->strokeThickness, 1.0f) << "0.54 is below the minimum";

    // An unknown name draws the "Sin" icon.
    rig.button.setSize (40, 30);
    const auto sin = inColour (ButtonRig<KwCLAF_WaveformButton> ("Sin", 40, 30).ops(), textOff)[0].bounds();
    for (auto text : { "sin", "", "Square" })
    {
        rig.button.setButtonText (text);
        icon = inColour (rig.ops(), textOff);
        ASSERT_EQ (icon.size(), 1u) << text;
        EXPECT_EQ (icon[0].bounds(), sin) << text;
    }
    // Toggled: the on text colour on the filled face.
    rig.button.setButtonText ("Rnd");
    d = rig.toggled().ops();
    EXPECT_EQ (inColour (d, textOn).size(), 1u);
    EXPECT_EQ (inColour (d, on).size(), 1u);
    EXPECT_EQ (inColour (d, on.withAlpha ((juce::uint8) 153)).size(), 1u);
}
} // namespace
