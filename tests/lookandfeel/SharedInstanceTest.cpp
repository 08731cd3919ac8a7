/*
 * Checks that KwShared holders of one type hand out the same object, that it goes with the last
 * holder and that a later holder builds a fresh one. A juce::WeakReference watches the object from
 * outside, since it turns null on deletion and keeps nothing alive. The rule is tried on bare
 * holders first, then on panels and finally on plugin editors that share the default look.
 */
#include "support/gui/ComponentRender.h"

#include "plugin/PluginProcessor.h"
#include "editor/PluginEditor.h"
#include "lookandfeel/CentreSnapKnobNames.h"
#include "lookandfeel/GuiColourPalette.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"

#include <gtest/gtest.h>

namespace
{
// A probe reference: yields the instance without keeping it beyond the call.
template <class C>
C* currentInstance()
{
    // The probe counts as a holder itself, so a count of 1 means that nobody else holds the type
    // and the caller gets null.
    KwShared<C> probe;
    return probe.getReferenceCount() > 1 ? &probe.get() : nullptr;
}

TEST (SharedInstanceTest, BuiltWithTheFirstHolderDeletedWithTheLastBuiltAgainLater)
{
    // A holder left over from elsewhere would spoil the counts of 1 expected below, so the test
    // stops here in that case.
    ASSERT_EQ (currentInstance<KwCLAF_Base>(), nullptr);
    juce::WeakReference<juce::LookAndFeel> first;
    {
        auto a = std::make_unique<KwShared<KwCLAF_Base>>();
        first = &(*a).get();
        EXPECT_EQ ((*a).getReferenceCount(), 1);
        KwShared<KwCLAF_Base> b;
        EXPECT_EQ (&b.get(), &(*a).get());
        // The holder that built the instance goes first, which shows that the builder has no
        // special ownership.
        a.reset();
        EXPECT_NE (first.get(), nullptr) << "a holder is left";
    }
    EXPECT_EQ (first.get(), nullptr);

    KwShared<KwCLAF_Base> later;
    EXPECT_EQ (later.getReferenceCount(), 1);
}

TEST (SharedInstanceTest, PanelsHoldThePaletteAndTheNameList)
{
    juce::WeakReference<GuiColourPalette> palette;
    juce::WeakReference<CentreSnapKnobNames> names;
    KwShared<GuiColourPalette> standAloneWidget;
    {
        KwMarlune2_GuiBase panel, other;
        EXPECT_EQ (&panel.palette.get(), &other.palette.get());
        EXPECT_EQ (&panel.bipolarKnobNames.get(), &other.bipolarKnobNames.get());
        palette = &panel.palette.get();
        names = &panel.bipolarKnobNames.get();
    }
    // The stand-alone holder keeps the palette; nothing keeps the list.
    EXPECT_EQ (palette.get(), &standAloneWidget.get());
    EXPECT_EQ (names.get(), nullptr);
}

TEST (SharedInstanceTest, TwoEditorsShareOneDefaultLookAndTheLastCloseDeletesIt)
{
    // Locals are destroyed in reverse order, so the processors outlive the editors created from
    // them.
    Kwmarlune2_freeAudioProcessor p1, p2;
    std::unique_ptr<juce::AudioProcessorEditor> e1 (p1.createEditor());
    std::unique_ptr<juce::AudioProcessorEditor> e2 (p2.createEditor());

    // The cast gives null for a default look of another type, and look is dereferenced further
    // down.
    auto* look = dynamic_cast<KwCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel());
    ASSERT_NE (look, nullptr);
    EXPECT_EQ (&e1->getLookAndFeel(), look);
    EXPECT_EQ (&e2->getLookAndFeel(), look);
    EXPECT_EQ (look->findColour (juce::BubbleComponent::backgroundColourId).getARGB(), 0xff414b64u);
    EXPECT_EQ (look->findColour (juce::BubbleComponent::outlineColourId).getARGB(), 0xffccccccu);

    juce::WeakReference<juce::LookAndFeel> weak (look);
    e1.reset();
    EXPECT_EQ (weak.get(), look);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), look);

    e2.reset();
    EXPECT_EQ (weak.get(), nullptr);
    EXPECT_EQ (dynamic_cast<KwCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);

    // Reopening builds a new one.
    std::unique_ptr<juce::AudioProcessorEditor> e3 (p1.createEditor());
    EXPECT_NE (dynamic_cast<KwCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

TEST (SharedInstanceTest, BipolarNamesInOrderCaseSensitive)
{
    KwShared<CentreSnapKnobNames> names;
    EXPECT_EQ (names->getNames(), juce::StringArray ({ "Oct", "TP", "Shift", "Shuffle", "P-Shift", "Clk Mul" }));
    EXPECT_TRUE (names->contains ("Clk Mul"));
    EXPECT_FALSE (names->contains ("oct"));
    // The trailing space counts: names are matched without trimming.
    EXPECT_FALSE (names->contains ("Shift "));
}
} // namespace
