#include "LookTestKit.h"

#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwMod2_CLAF_LabelsMenus.h"
#include "lookandfeel/KwMod2_CLAF_StepLfoButtons.h"

using namespace lookkit;

namespace
{
TEST (StepLfoButtonLooksTest, LockTabHalfAlphaOutlineOffFilledOn)
{
    ButtonRig<KwMod2_CLAF_StepLockButton> rig ({}, 30, 20);
    auto ops = rig.ops();
    const auto tab = inColour (ops, on.withAlpha (0.5f));
    ASSERT_EQ (tab.size(), 1u);
    EXPECT_NEAR (tab[0].bounds().getWidth(), 31.0f, 0.6f) << "a stroke round the whole tab";
    auto lock = inColour (ops, textOff);
    ASSERT_EQ (lock.size(), 1u);
    lookkit::expectRect (lock[0].bounds(), fittedBox (iconDesign (KwIcon::smallPadlockOpen), { 0, 0, 30, 20 }));

    ops = rig.toggled().ops();
    const auto filled = inColour (ops, on);
    ASSERT_EQ (filled.size(), 1u);
    lookkit::expectRect (filled[0].bounds(), { 0, 0, 30, 20 });
    EXPECT_FALSE (filled[0].path.contains (29.5f, 19.5f)) << "the cut corner";
    lock = inColour (ops, textOn);
    ASSERT_EQ (lock.size(), 1u);
    lookkit::expectRect (lock[0].bounds(), fittedBox (iconDesign (KwIcon::smallPadlockClosed), { 0, 0, 30, 20 }));
    // Icon drawn over the tab.
    EXPECT_LT (std::distance (ops.items.begin(), std::find_if (ops.items.begin(), ops.items.end(), [] (auto& o) { return o.colour() == on; })),
               std::distance (ops.items.begin(), std::find_if (ops.items.begin(), ops.items.end(), [] (auto& o) { return o.colour() == textOn; })));
    EXPECT_EQ (inColour (rig.pressed (Press::over).ops(), on.withAlpha ((juce::uint8) 0xcc)).size(), 1u);
}

TEST (StepLfoButtonLooksTest, OnOffTabOutlinedAtNinetyPercentWhileOff)
{
    ButtonRig<KwMod2_CLAF_StepOnOffButton> rig ({}, 30, 20);
    EXPECT_EQ (inColour (rig.ops(), on.withAlpha (0.9f)).size(), 1u);
    EXPECT_TRUE (inColour (rig.ops(), on).empty());
    EXPECT_EQ (inColour (rig.toggled().ops(), on).size(), 1u);
    EXPECT_EQ (inColour (rig.pressed (Press::over).ops(), on.withAlpha ((juce::uint8) 0xcc)).size(), 1u);
    // An empty button does not spoil the shared tab for the next one.
    ButtonRig<KwMod2_CLAF_StepOnOffButton> empty ({}, 0, 0);
    empty.ops();
    lookkit::expectRect (inColour (rig.pressed (Press::none).ops(), on)[0].bounds(), { 0, 0, 30, 20 });
}

TEST (StepLfoButtonLooksTest, RateModeSegmentOneFilledWhileOffTwoWhileOn)
{
    ButtonRig<KwMod2_CLAF_StepRateModeButton> rig ({}, 40, 20);
    const auto areas = KwMod2_CLAF_StepRateModeButton::segmentAreas (rig.button);
    EXPECT_EQ (areas[0], juce::Rectangle<int> (0, 0, 19, 19));   // 0.5, 0.5, 19, 19 rounded half to even
    EXPECT_EQ (areas[1], juce::Rectangle<int> (20, 0, 19, 19));
    for (bool mode2 : { false, true })
    {
        const auto ops = rig.toggled (mode2).ops();
        const auto fill = inColour (ops, on);
        ASSERT_EQ (fill.size(), 1u);
        EXPECT_EQ (fill[0].bounds().getX() > 10.0f, mode2);
        const auto* one = ops.text ("1");
        const auto* two = ops.text ("2");
        ASSERT_NE (one, nullptr);
        ASSERT_NE (two, nullptr);
        EXPECT_EQ (one->colour(), mode2 ? textOff : textOn);
        EXPECT_EQ (two->colour(), mode2 ? textOn : textOff);
        EXPECT_LT (one->glyphOrigins[0].x, 20.0f);
        EXPECT_GT (two->glyphOrigins[0].x, 20.0f);
        const auto text = texts (ops);
        EXPECT_FLOAT_EQ (text[0].font.getHeight(), KwCLAF_Base::styleFontPoints ("Bold", 16.0f).getHeight());
    }
    // Two pixels wide: nothing at all.
    rig.button.setSize (2, 20);
    EXPECT_TRUE (rig.ops().items.empty());
}
TEST (StepLfoButtonLooksTest, WaveButtonIconsMoveMarkAndTheSmallBias)
{
    // 60 by 30: the move part is the right 19, the wave part 41 wide.
    ButtonRig<KwMod2_CLAF_SLfoButton2> rig ("Tri", 60, 30);
    EXPECT_EQ (KwMod2_CLAF_SLfoButton2::iconArea (rig.button), juce::Rectangle<float> (3, 7, 35, 16));
    auto d = rig.ops();
    auto ink = inColour (d, textOn);
    ASSERT_EQ (ink.size(), 2u) << "the wave and the move mark";
    // The triangle fitted into it: 21.9 wide, centred, stroked 3 thick.
    EXPECT_NEAR (ink[0].bounds().getCentreX(), 20.5f, 0.05f);
    EXPECT_GT (ink[0].bounds().getBottom(), 23.0f);
    EXPECT_LE (ink[0].bounds().getBottom(), 23.0f + 1.5f);
    // The move mark fills its box in the left 80 % of the right third.
    lookkit::expectRect (ink[1].bounds(), fittedBox (iconDesign (KwIcon::move), { 41, 0, 0.8f * 19, 30 }));
    EXPECT_LE (ink[1].bounds().getRight(), 41 + 0.8f * 19 + 0.01f);

    // "Bias": the flat bar in the wave part shrunk by 41 % of the height (wave part wider than high).
    rig.button.setButtonText ("Bias");
    EXPECT_EQ (KwMod2_CLAF_SLfoButton2::iconArea (rig.button), juce::Rectangle<float> (12, 12, 17, 6));
    const auto bias = inColour (rig.ops(), textOn)[0].bounds();
    EXPECT_NEAR (bias.getWidth(), 17 + 3.0f, 0.01f) << "not the 35 of the other waves' area";
    // A narrow button: shrunk by 37 % of the wave part's width.
    rig.button.setSize (30, 30);
    EXPECT_EQ (KwMod2_CLAF_SLfoButton2::iconArea (rig.button), juce::Rectangle<float> (7, 7, 7, 16));

    // An unknown name draws the first wave, "Sin".
    rig.button.setSize (60, 30);
    rig.button.setButtonText ("Square");
    const auto unknown = inColour (rig.ops(), textOn)[0].bounds();
    rig.button.setButtonText ("Sin");
    EXPECT_EQ (inColour (rig.ops(), textOn)[0].bounds(), unknown);

    // The face: the on colour, lighter with a bold edge under the mouse.
    EXPECT_EQ (inColour (rig.ops(), on).size(), 1u);
    d = rig.pressed (Press::over).ops();
    EXPECT_EQ (inColour (d, on.brighter (0.5f)).size(), 1u);
    EXPECT_EQ (inColour (d, base).size(), 2u) << "the background and the edge";
}
} // namespace

namespace
{
// The wave looks share one wave library, built with the first of them and gone with the last.
TEST (WaveLooksSharingTest, OneLibraryForEveryWaveLook)
{
    juce::WeakReference<WaveShapePathLibrary> library;
    {
        auto button = std::make_unique<KwShared<KwCLAF_WaveformButton>>();
        KwShared<KwMod2_CLAF_WaveformLabel> label;
        KwShared<KwMod2_CLAF_SLfoButton2> palette;
        library = &(*button)->waveShapes.get();
        EXPECT_EQ (&label->waveShapes.get(), library.get());
        EXPECT_EQ (&palette->waveShapes.get(), library.get());
        KwShared<KwCLAF_WaveformButton> again;
        EXPECT_EQ (&again.get(), &(*button).get()) << "one look instance for every holder";
        button.reset();
        EXPECT_NE (library.get(), nullptr);
    }
    EXPECT_EQ (library.get(), nullptr);
}
} // namespace
