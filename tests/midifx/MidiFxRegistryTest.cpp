#include <gtest/gtest.h>
#include "midifx/KwMidiFX_MainEngine.h"
#include "midifx/MidiFxRegistry.h"
#include "midifx/MidiFxScaleData.h"
#include "midifx/MidiFxTranspData.h"
#include "midifx/MidiFxVeloData.h"

// The nine units in rack-type order, each model under its own type with its own IDs.
TEST (MidiFxRegistry, NineUnitsInRackTypeOrder)
{
    juce::ValueTree scaleTree ("scale"), curveTree ("velocurve");
    MidiFxModels models ({ scaleTree, curveTree });
    models.buildParameterIds();

    const char* firstIds[] = { "fx_oct_onoff", "fx_tp_onoff", "fx_harm_onoff", "fx_scale_onoff", "fx_vel_onoff",
                               "fx_chance_onoff", "fx_necho_onoff", "fx_midictrl_onoff", "fx_ccctrl_onoff" };
        for (int t = 0; t < kNumMidiFxTypes; ++t)
    {
        const auto type = (MidiFxType) t;
        EXPECT_EQ (midiFxUnitTypes()[(size_t) t].type, type);
        EXPECT_NE (midiFxUnitTypes()[(size_t) t].makeEngine, nullptr) << t;
        EXPECT_EQ (models[type].getParameterIds()[0], firstIds[t]) << t;
    }
    EXPECT_EQ (&models.get<MidiFxScaleData>(), &models[MidiFxType::scale]);

    // The transpose zone is the Transpose model's own switch and base note.
    auto zone = models.transposeZone();
    EXPECT_EQ (&zone.baseNote, &models.get<MidiFxTranspData>().keyZoneBaseNote);
    ASSERT_TRUE (models[MidiFxType::transpose].handleParameterChange ("fx_tp_midictrl", 1.0f));
    EXPECT_TRUE (zone.enabled.load());
}

// Models keep the processor's handles, so a tree renewed in place still reaches them.
TEST (MidiFxRegistry, ModelsFollowTheRackTreesTheyKeep)
{
    juce::ValueTree scaleTree ("scale"), curveTree ("velocurve");
    MidiFxModels models ({ scaleTree, curveTree });
    auto& scale = models.get<MidiFxScaleData>();

    scaleTree = juce::ValueTree ("scale");   // as the parameter layer renews its handles
    scaleTree.setProperty ("scale_map", "SCALE:0 0 2 2 4 5 5 7 7 9 9 11", nullptr);
    EXPECT_EQ (scale.getMapText(), "SCALE:0 0 2 2 4 5 5 7 7 9 9 11");

    // A loaded curve tree reaches the Velocity model when the document says so.
    juce::ValueTree p1 ("point1"), p2 ("point2");
    for (auto* p : { &p1, &p2 })
        p->setProperty ("breakflag", true, nullptr);
    p1.setProperty ("xfactor", 0.0, nullptr); p1.setProperty ("yfactor", 0.0, nullptr);   // y grows downwards
    p2.setProperty ("xfactor", 1.0, nullptr); p2.setProperty ("yfactor", 1.0, nullptr);
    curveTree.appendChild (p1, nullptr);
    curveTree.appendChild (p2, nullptr);
    const auto before = models.get<MidiFxVeloData>().getCurveCopy();
    models.uiTreesLoaded();
    EXPECT_NE (models.get<MidiFxVeloData>().getCurveCopy(), before);
}
