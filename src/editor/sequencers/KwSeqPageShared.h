#pragma once

#include "editor/modulation/KwModulatableKnob.h"
#include "lookandfeel/KwCLAF_BarSliders.h"
#include "lookandfeel/KwCLAF_FramedButtons.h"
#include "lookandfeel/KwCLAF_IconButtons.h"
#include "lookandfeel/KwCLAF_KnobLooks.h"
#include "lookandfeel/KwCLAF_StepButtons.h"
#include "lookandfeel/KwCLAF_TextLabels.h"
#include "lookandfeel/KwSharedInstance.h"

#include <algorithm>
#include <array>

// What the sequencer pages share.
//
// Looks: each page holds the looks its widgets wear as KwShared<Look> members, declared
// before those widgets, so one instance per class serves every page and the last page to
// go deletes it (KwCLAF_SeqPitchLabel, KwCLAF_NoLabelKnob, KwCLAF_StepActButton,
// KwCLAF_CloseButton, KwCLAF_FxArrowButton, KwCLAF_RcButton2, KwCLAF_StepButton,
// KwCLAF_OctSlider, KwCLAF_ProbSlider, ...). Widgets take them with kwWearLook.

namespace kwseq
{
constexpr int numSteps = 16;

// Rotates a row of per-step records one column: to the right the last moves to the front,
// to the left the first moves to the end.
template <typename T, size_t N>
void rotateSteps (std::array<T, N>& records, bool right)
{
    if constexpr (N > 1)
    {
        if (right)
            std::rotate (records.rbegin(), records.rbegin() + 1, records.rend());
        else
            std::rotate (records.begin(), records.begin() + 1, records.end());
    }
}
} // namespace kwseq

// Pitch rows and number-box rows shift through this: per step slot-2 depth, slot-2 source,
// slot-1 depth, slot-1 source, value.
using KnobShiftBuffer = std::array<ModKnobValues, kwseq::numSteps>;

// One step of a step-action row: the count's item id and the seven switches (sub-steps
// 1..4, then connects 1..3).
struct StepActRecord
{
    int itemId = 0;
    std::array<bool, 7> switches {};

    bool operator== (const StepActRecord& o) const { return itemId == o.itemId && switches == o.switches; }
};
using StepActShiftBuffer = std::array<StepActRecord, kwseq::numSteps>;
