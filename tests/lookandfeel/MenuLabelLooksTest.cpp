/*
 * Checks the fonts, fills and arrows that the menu label looks and the step menu look draw, by
 * recording a small widget and searching the items by kind and exact colour. Labels come from
 * LabelRig at 100 x 20; the step menu needs its own rig, because its text sits in a label that the
 * combo box owns and the look places.
 */
#include "LookTestKit.h"

#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwCLAF_MenuLabels.h"

using namespace lookkit;

namespace
{
TEST (MenuLabelLooksTest, FontsAndThePresetFieldFrame)
{
    LabelRig<KwCLAF_MenuLabel> menu ("Init", 100, 20);
    auto ops = menu.ops();
    EXPECT_EQ (texts (ops)[0].font.getTypefaceName(), "Medium");
    EXPECT_FLOAT_EQ (texts (ops)[0].font.getHeight(), 18.0f);
    // Field, then text, then frame.
    const auto field = inColour (ops, juce::Colour (0xff4a4b4c)), frame = inColour (ops, juce::Colour (0xff2c2c2d));
    ASSERT_EQ (field.size(), 1u);
    ASSERT_EQ (frame.size(), 1u);
    // The frame is painted last, so neither field nor text covers it.
    EXPECT_EQ (ops.items.back().colour(), juce::Colour (0xff2c2c2d));
    menu.label.setText ({}, juce::dontSendNotification);
    EXPECT_EQ (fills (menu.ops()).size(), 3u) << "empty: background and frame only";

    LabelRig<KwCLAF_FxUnitLabel> unit ("Velocity", 100, 20);
    const auto font = texts (unit.ops())[0].font;
    EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_FALSE (font.isBold());
    EXPECT_FLOAT_EQ (font.getHeight(), 16.0f);

    LabelRig<KwCLAF_MacroButtonLabel> macro ("Clock", 100, 20);
    // The look's size is in points, not pixels, so the expected height goes through the same
    // conversion.
    EXPECT_FLOAT_EQ (texts (macro.ops())[0].font.getHeight(), KwCLAF_Base::styleFontPoints ("SemiBold", 14.0f).getHeight());
    LabelRig<KwCLAF_ParamLabel> param ("Dir", 100, 20);
    EXPECT_FLOAT_EQ (texts (param.ops())[0].font.getHeight(), 19.0f);

    LabelRig<KwCLAF_SecLabel4> section ("Length", 100, 20);
    EXPECT_EQ (texts (section.ops())[0].font.getTypefaceName(), "Medium");
    EXPECT_FLOAT_EQ (texts (section.ops())[0].font.getHeight(), 16.0f);
    // The next drawing picks up both properties without further calls: fontsize is a share of the
    // label's height, 0.5 x 20 = 10 px, in place of the 16 above.
    section.label.getProperties().set ("fontface", "Bold");
    section.label.getProperties().set ("fontsize", 0.5);
    EXPECT_EQ (texts (section.ops())[0].font.getTypefaceName(), "Bold");
    EXPECT_FLOAT_EQ (texts (section.ops())[0].font.getHeight(), 10.0f);
}

struct StepMenuRig
{
    StepMenuRig()
    {
        box.setLookAndFeel (&look.get());
        box.setColour (juce::ComboBox::backgroundColourId, base);
        box.setColour (juce::ComboBox::outlineColourId, textOff);
        box.setColour (juce::ComboBox::textColourId, textOn);
        box.addItemList ({ "1/16", "1/8" }, 1);
        box.setSelectedId (1, juce::dontSendNotification);
        box.setBounds (0, 0, 60, 20);
    }
    ~StepMenuRig() { box.setLookAndFeel (nullptr); }
    // Looked up afresh on each call, because the box makes a new label when its look changes. The
    // label must be the box's first child.
    juce::Label& label() { return *dynamic_cast<juce::Label*> (box.getChildComponent (0)); }

    kwtest::DefaultLook defaultLook;
    KwShared<KwCLAF_SeqStepMenu> look;
    juce::ComboBox box;
};

TEST (MenuLabelLooksTest, StepMenuTextFromTwoRightFifthFreeArrowsAt60And30Percent)
{
    StepMenuRig rig;
    // 0.8 x 60 = 48 wide from x 2, so the label ends at 50 and leaves 10 px for the arrows.
    EXPECT_EQ (rig.label().getBounds(), juce::Rectangle<int> (2, 0, 48, 20));
    EXPECT_EQ (rig.label().getJustificationType(), juce::Justification::centred);
    EXPECT_FLOAT_EQ (rig.label().getMinimumHorizontalScale(), 0.1f);
    EXPECT_FLOAT_EQ (rig.label().getFont().getHeight(), KwCLAF_Base::styleFontPoints ("SemiBold", 12.0f).getHeight());

    auto ops = kwtest::record (rig.box, 60, 20);
    // 60 percent of 255 is 153; the match is exact, so an alpha one step off finds nothing.
    const auto arrows = inColour (ops, textOn.withAlpha ((juce::uint8) 153));
    ASSERT_EQ (arrows.size(), 1u);
    // The arrow button is the part right of the label, x 50 to 60.
    expectRect (arrows[0].bounds(), { 50 + 3.3f, 5, 3.4f, 10 });
    EXPECT_EQ (inkBounds (inColour (ops, textOff)), juce::Rectangle<float> (0, 0, 60, 20)) << "the outline";

    rig.box.setEnabled (false);
    ops = kwtest::record (rig.box, 60, 20);
    EXPECT_EQ (inColour (ops, textOn.withMultipliedAlpha (0.3f)).size(), 1u);
    // Disabled arrows replace the brighter ones instead of being drawn over them.
    EXPECT_TRUE (inColour (ops, textOn.withMultipliedAlpha (0.6f)).empty());
}
} // namespace
