/*
 * Checks the shared colour palette entry by entry against a written-out table, then its rules for
 * derived colours, group lookups and bad indices. Each test gets the palette through a KwShared
 * handle, so handles alive at the same time see one object, and the last one to go releases it.
 * The table holds final values, including those the palette computes, so a change to a source
 * colour may require its derived entries to be updated here too.
 */
#include "lookandfeel/GuiColourPalette.h"
#include "lookandfeel/KwSharedInstance.h"

#include <gtest/gtest.h>

namespace
{
// Every entry as the table gives it; the palette computes the derived ones.
const juce::uint32 expected[GuiColourPalette::numEntries] = {
    0xff202020,
    0xff616263, 0xff616263, 0xff616263, 0xff616263,   // 1-4
    0xff1e2123, 0xff1e2123, 0xff1e2123, 0xff1e2123,   // 5-8
    0xffdcdcdc, 0xff30353c, 0xffdcdcdc, 0xffdcdcdc,   // 9-12
    0xffb4b4b4, 0xff4f5359, 0xffb4b4b4, 0xffb4b4b4,   // 13-16
    0xff929292, 0xff52565c, 0xff929292, 0xff929292,   // 17-20
    0xff4b4b4b, 0xff999b9f, 0xff1e2123, 0xff1e2123,   // 21-24
    0xff979797, 0xff696c71, 0xffb0b0b0, 0xffb0b0b0,   // 25-28
    0xff929292, 0xff1a1d21, 0xff929292, 0xff929292,   // 29-32
    0xffdcdcdc, 0xff30353c, 0xffdcdcdc, 0xffdcdcdc,   // 33-36
    0xffdcdcdc, 0xff23272c, 0xffdcdcdc, 0xffdcdcdc,   // 37-40
    0xff929292, 0xff5f6369, 0xff929292, 0xff929292,   // 41-44
    0xffc8c8c8, 0xff282c32, 0xffc8c8c8, 0xffc8c8c8,   // 45-48
    0xff4b4b4b, 0xff85888c, 0xff1e2123, 0xff1e2123,   // 49-52
    0xff737373, 0xff75787d, 0xff7a7a7a, 0xff7a7a7a,   // 53-56
    0xff7a7a7a, 0xff65696e, 0xff7a7a7a, 0xff7a7a7a,   // 57-60
    0xffdcdcdc, 0xff8c8e92, 0xffdcdcdc, 0xffdcdcdc,   // 61-64
    0xffdcdcdc, 0xff8c8e92, 0xffdcdcdc, 0xffdcdcdc,   // 65-68
    0xffe1e1e1, 0xff52565c, 0xffe1e1e1, 0xffe1e1e1,   // 69-72
    0xfffed770, 0xfff29f8f, 0xfffb7552, 0xff47908e,   // 73-76
    0xfffed770, 0xfff29f8f, 0xfffb7552, 0xff47908e,   // 77-80
    0xfffed770, 0xfff29f8f, 0xfffb7552, 0xff47908e,   // 81-84
    0xfffed770, 0xfff29f8f, 0xfffb7552, 0xff47908e,   // 85-88
    0xff1e2123,                                       // 89
    0xffbfc0c0, 0xffbfc0c0, 0xffbfc0c0, 0xffbfc0c0,   // 90-93
    0xff0073a8, 0xff00885a, 0xffb5a42e, 0xffaf0082,   // 94-97
    0xff0073a8, 0xff00885a, 0xffbbac41, 0xffb20c87,   // 98-101
    0xff0073a8, 0xff00885a, 0xffb5a42e, 0xffaf0082,   // 102-105
    0xffe74236, 0xffe74236, 0xffe74236, 0xffe74236,   // 106-109
    0xff585a5c, 0xff46494a, 0xff383a3b, 0xff5b5e5f,   // 110-113
    0xff232425, 0xffa2a4a4, 0xff383b3c, 0xff1f2121,   // 114-117
    0xff858585, 0xff636567, 0xff414b64, 0xffccced4,   // 118-121
};

TEST (PaletteTest, AllEntriesEqualTheTable)
{
    KwShared<GuiColourPalette> palette;
    // Compares the full ARGB value. If the table had fewer values than numEntries, the rest would
    // be zero, which no opaque colour matches, so a forgotten entry shows up as a failure.
    for (int i = 0; i < GuiColourPalette::numEntries; ++i)
        EXPECT_EQ (palette->getColour (i).getARGB(), expected[i]) << "entry " << i;
}

TEST (PaletteTest, DerivedEntriesUseFinalSourcesAndTruncate)
{
    // Entry 22 is a lighter entry 50: red 133 becomes 255 - 122 / 1.2 = 153.3, cut to 153 (0x99).
    // Starting from entry 10, whose red is 48, the same step would give 82 (0x52), so the check
    // tells the two sources apart.
    KwShared<GuiColourPalette> palette;
    // From entry 50, not entry 10.
    EXPECT_EQ (palette->getColour (22).getARGB(), 0xff999b9fu);
    // 73 x 0.5 = 36.5 gives 36; 255 - 185 x 0.5 = 162.5 gives 162.
    EXPECT_EQ (palette->getColour (114).getARGB(), 0xff232425u);
    // Red 70 lies 185 below white, and half that distance gives 162.5, cut to 162 (0xa2). Rounding
    // up would give 0xa3.
    EXPECT_EQ (palette->getColour (115).getARGB(), 0xffa2a4a4u);
    EXPECT_EQ (palette->getColour (120).getARGB(), 0xff414b64u);
    for (int i = 0; i < GuiColourPalette::numEntries; ++i)
        EXPECT_TRUE (palette->getColour (i).isOpaque()) << i;
}

TEST (PaletteTest, GroupReadsAndBadIndicesAreSafe)
{
    // A group colour is the entry at the first index plus the column: 9 + 1 reads entry 10.
    // Columns above 3 stay at 3, so 94 with column 7 reads entry 97 and not the next group.
    // Indices outside the table, -1 and 122, give opaque black.
    KwShared<GuiColourPalette> palette;
    EXPECT_EQ (palette->getGroupColour (9, 1).getARGB(), 0xff30353cu);
    EXPECT_EQ (palette->getGroupColour (94, 3).getARGB(), 0xffaf0082u);
    EXPECT_EQ (palette->getGroupColour (94, 7).getARGB(), 0xffaf0082u);   // column limited to 3
    EXPECT_EQ (palette->getColour (-1).getARGB(), 0xff000000u);
    EXPECT_EQ (palette->getColour (122).getARGB(), 0xff000000u);
}

TEST (PaletteTest, ReleasedByTheLastHolderAndRebuiltWithTheSameValues)
{
    // A weak reference watches the object without keeping it alive, so it turns null exactly when
    // the palette is deleted.
    juce::WeakReference<GuiColourPalette> first;
    {
        KwShared<GuiColourPalette> a;
        first = &a.get();
        {
            KwShared<GuiColourPalette> b;
            EXPECT_EQ (&b.get(), &a.get());
            // The second handle joins the existing object and raises the count to 2; its end must
            // not delete what the first still holds.
            EXPECT_EQ (a.getReferenceCount(), 2);
        }
        EXPECT_NE (first.get(), nullptr);
    }
    // This holds only if nothing else in the process has a handle on the palette at this point;
    // another holder would keep the object alive.
    EXPECT_EQ (first.get(), nullptr);

    // A count of 1 shows a newly built palette with a single holder. Its entries are compared
    // again because the derived colours are computed anew.
    KwShared<GuiColourPalette> again;
    EXPECT_EQ (again.getReferenceCount(), 1);
    for (int i = 0; i < GuiColourPalette::numEntries; ++i)
        EXPECT_EQ (again->getColour (i).getARGB(), expected[i]) << i;
}
} // namespace
