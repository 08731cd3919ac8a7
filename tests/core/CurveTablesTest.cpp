/*
 * Checks the depth and shuffle curves against known points, and the sharing of the depth table
 * between holders. The depth curve keeps the sign of its input and holds at -1 and 1 beyond that
 * range.
 */
#include <gtest/gtest.h>
#include "core/CurveTables.h"

TEST (CurveTables, SignedDepthCurveMatchesKnownPoints)
{
    CurveTableSetRef t;
    struct Case { float in, out, tol; };
    for (auto c : { Case { 0.0f, 0.0f, 0.0f }, Case { 1.0f, 1.0f, 1e-6f }, Case { -1.0f, -1.0f, 1e-6f },
                    Case { 0.25f, 0.1031f, 2e-4f }, Case { 0.5f, 0.4061f, 2e-4f }, Case { -0.5f, -0.4061f, 2e-4f },
                    Case { 0.75f, 0.7740f, 2e-4f }, Case { 1.5f, 1.0f, 1e-6f }, Case { -1.5f, -1.0f, 1e-6f } })
        EXPECT_NEAR (applySignedDepthCurve (*t, c.in), c.out, c.tol) << "x=" << c.in;
    EXPECT_EQ (applySignedDepthCurve (*t, 0.0f), 0.0f);
}

TEST (CurveTables, DoubleTableAgreesWithFloatTable)
{
    CurveTableSetRef f;
    CurveTableSetDoubleRef d;
    // Steps of 0.05 from -1 to 1; dividing by 20.0 avoids integer division.
    for (int i = -20; i <= 20; ++i)
    {
        const double x = i / 20.0;
        EXPECT_NEAR (applySignedDepthCurveDouble (*d, x), applySignedDepthCurve (*f, (float) x), 1e-5);
    }
}

TEST (CurveTables, ProcessesShareOneTableAndRebuildAfterLastRelease)
{
    const CurveTableSet* first = nullptr;
    {
        CurveTableSetRef a;
        CurveTableSetRef b;
        EXPECT_EQ (&a.get(), &b.get());
        first = &a.get();
        {
            // Releasing c must leave the table alive for a and b, which the lookup after this
            // scope relies on.
            CurveTableSetRef c;
            EXPECT_EQ (&c.get(), first);
        }
        EXPECT_NEAR (applySignedDepthCurve (*a, 0.5f), 0.4061f, 2e-4f);
    }
    // The address is not compared with first, since a rebuilt table may or may not land at the
    // same place.
    CurveTableSetRef again;
    EXPECT_NEAR (applySignedDepthCurve (*again, 0.5f), 0.4061f, 2e-4f);
}

TEST (CurveTables, ShuffleCurveEndpointsAndCentre)
{
    juce::dsp::LookupTableTransform<double> t;
    initShuffleTable (t);
    EXPECT_NEAR (t.processSample (0.0), 0.0, 1e-9);
    EXPECT_NEAR (t.processSample (1.0), 1.0, 1e-9);
    EXPECT_NEAR (t.processSample (0.5), 0.5, 1e-4);
    EXPECT_NEAR (shuffleCurve (0.75), 0.625, 1e-12);
    EXPECT_NEAR (shuffleCurve (0.25), 0.375, 1e-12);
}
