// Colours set through the identifiers made once are the framework's own colour properties:
// its findColour, isColourSpecified and removeColour read them, and a batch tells the
// component once.
#include "lookandfeel/KwComponentColours.h"
#include "support/gui/EditorRig.h"

#include <gtest/gtest.h>

namespace
{
struct CountingComponent : juce::Component
{
    int changes = 0;
    void colourChanged() override { ++changes; }
};
} // namespace

TEST (ComponentColours, AreTheFrameworksColourPropertiesForEveryKindOfId)
{
    // Zero, a small id, the framework's usual ids, and one with the top bit set.
    const int ids[] = { 0, 0xf, 0x10, juce::Slider::textBoxTextColourId, juce::ComboBox::outlineColourId,
                        juce::Label::textColourId, (int) 0x80000001u };
    for (const int id : ids)
    {
        juce::Component c;
        const juce::Colour colour (0xff123456u + (juce::uint32) (id & 0xff));
        kwcolours::set (c, id, colour);
        EXPECT_TRUE (c.isColourSpecified (id)) << id;
        EXPECT_EQ (c.findColour (id), colour) << id;

        c.setColour (id, juce::Colours::red);   // the framework's own way, onto the same property
        EXPECT_EQ (c.getProperties().size(), 1) << id;
        EXPECT_EQ (juce::Colour ((juce::uint32) (int) c.getProperties()[kwcolours::propertyFor (id)]), juce::Colours::red) << id;

        c.removeColour (id);
        EXPECT_FALSE (c.isColourSpecified (id)) << id;
    }
}

TEST (ComponentColours, ABatchTellsTheComponentOnceAndOnlyWhenSomethingChanged)
{
    CountingComponent c;
    kwcolours::set (c, { { 1, juce::Colours::red }, { 2, juce::Colours::green }, { 3, juce::Colours::blue } });
    EXPECT_EQ (c.changes, 1);
    kwcolours::set (c, { { 1, juce::Colours::red }, { 2, juce::Colours::green } });
    EXPECT_EQ (c.changes, 1);
    kwcolours::set (c, { { 1, juce::Colours::red }, { 2, juce::Colours::yellow } });
    EXPECT_EQ (c.changes, 2);
}

TEST (ComponentColours, ASlidersTextBoxTakesTheBatchsColours)
{
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
    kwcolours::set (slider, { { juce::Slider::textBoxTextColourId, juce::Colours::orange },
                              { juce::Slider::textBoxBackgroundColourId, juce::Colours::navy } });
    auto* box = kwtest::findChildOf<juce::Label> (slider);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->findColour (juce::Label::textColourId), juce::Colours::orange);
    EXPECT_EQ (box->findColour (juce::Label::backgroundColourId), juce::Colours::navy);
}
