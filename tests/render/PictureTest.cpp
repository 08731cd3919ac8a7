// A panel's picture shows what its inputs are now, at the display's scale, and a drawing
// that reads something its inputs leave out is caught.
#include "render/KwPicture.h"

#include "support/gui/ComponentRender.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A backdrop of one colour and a rounded frame; the frame's colour is named among the
// inputs only when nameFrameColour is set.
struct PaintedBackdrop final : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        kwpaint::Picture::Inputs inputs;
        inputs.add (colour).add (frame);
        if (nameFrameColour)
            inputs.add (frameColour);
        picture.paint (g, getLocalBounds(), inputs, [this] (juce::Graphics& d)
        {
            d.fillAll (colour);
            d.setColour (frameColour);
            d.fillPath (frame);
        });
    }
    void resized() override
    {
        frame.clear();
        frame.addRoundedRectangle (getLocalBounds().reduced (3).toFloat(), 4.0f);
    }
    juce::Colour colour { 0xff305070 }, frameColour { juce::Colours::white };
    juce::Path frame;
    bool nameFrameColour = true;
    kwpaint::Picture picture;
};

// Counts the stale pictures found while it lives, in place of the suite's own check.
struct StaleCount
{
    StaleCount() { kwpaint::Picture::checkInputs ([this] { ++found; }); }
    ~StaleCount()
    {
        kwpaint::Picture::checkInputs ([] { ADD_FAILURE() << "a picture was kept whose drawing now differs"; });
    }
    int found = 0;
};
} // namespace

TEST (Picture, ShowsItsInputsAsTheyAreNow)
{
    const std::vector<std::pair<const char*, std::function<void (PaintedBackdrop&)>>> steps {
        { "first paint", [] (PaintedBackdrop&) {} },
        { "painted again", [] (PaintedBackdrop&) {} },
        { "another colour", [] (PaintedBackdrop& b) { b.colour = juce::Colour (0xff703050); } },
        { "another frame colour", [] (PaintedBackdrop& b) { b.frameColour = juce::Colour (0xff10e020); } },
        { "another size", [] (PaintedBackdrop& b) { b.setSize (50, 30); } },
        { "a translucent colour is drawn, not copied", [] (PaintedBackdrop& b) { b.colour = juce::Colour (0x80ff0000); } },
    };
    for (const float scale : { 1.0f, 2.0f, 1.5f })
    {
        PaintedBackdrop b;
        b.setSize (40, 26);
        for (const auto& [name, step] : steps)
        {
            step (b);
            EXPECT_TRUE (kwtest::closeToDirectDrawing (kwtest::renderOnEditorRaster (b, scale), kwtest::renderWithFrameworkRenderer (b, scale)))
                << name << " at scale " << scale;
        }
    }
}

TEST (Picture, IsMadeAtTheDisplaysScaleAndNeverStretched)
{
    struct Case { float scale; int pictureWidth; };   // 0: drawn directly, no picture made
    for (const auto& c : { Case { 1.0f, 40 }, Case { 2.0f, 80 }, Case { 3.0f, 120 }, Case { 1.25f, 0 }, Case { 1.5f, 0 } })
    {
        PaintedBackdrop b;
        b.setSize (40, 26);
        const auto ours = kwtest::renderOnEditorRaster (b, c.scale);
        EXPECT_EQ (b.picture.getImage().isValid() ? b.picture.getImage().getWidth() : 0, c.pictureWidth) << c.scale;
        // Made at the scale and copied whole, or drawn as the framework draws it: the same pixels.
        EXPECT_TRUE (kwtest::samePixels (ours, kwtest::renderWithFrameworkRenderer (b, c.scale))) << c.scale;
    }
}

TEST (Picture, ADrawingThatReadsWhatItsInputsDoNotNameIsCaught)
{
    for (const bool named : { false, true })
    {
        StaleCount stale;
        PaintedBackdrop b;
        b.nameFrameColour = named;
        b.setSize (40, 26);
        kwtest::renderOnEditorRaster (b, 2.0f);
        kwtest::renderOnEditorRaster (b, 2.0f);
        EXPECT_EQ (stale.found, 0) << "nothing changed";
        b.frameColour = juce::Colour (0xff10e020);
        const auto shown = kwtest::renderOnEditorRaster (b, 2.0f);
        EXPECT_EQ (stale.found, named ? 0 : 1) << "named " << named;
        // What the unnamed input lets through: the old frame colour stays on screen.
        EXPECT_EQ (kwtest::samePixels (shown, kwtest::renderWithFrameworkRenderer (b, 2.0f)), named) << "named " << named;
    }
}
