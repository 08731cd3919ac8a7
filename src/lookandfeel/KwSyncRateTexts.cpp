/*
 * Builds the tempo division texts on the first call and hands each caller a reference to that one
 * constant table.
 */
#include "KwSyncRateTexts.h"

const KwSyncRateTexts& kwSyncRateTexts()
{
    static const KwSyncRateTexts texts { "16/1", "8/1",  "4/1",   "2/1D", "4/1T",  "2/1",  "1/1D",  "2/1T", "1/1",
                                         "1/2D", "1/1T", "1/2",   "1/4D", "1/2T",  "1/4",  "1/8D",  "1/4T", "1/8",
                                         "1/16D", "1/8T", "1/16", "1/32D", "1/16T", "1/32", "1/64D", "1/32T", "1/64" };
    return texts;
}
