/*
 * A three-button selector that leaves its layout to the base class's layoutRow and owns only the
 * buttons' look.
 */
#pragma once
#include "KwButtonSelector.h"
#include "lookandfeel/KwCLAF_DirButtons.h"

// The trigger modes "Mode1".."Mode3" over miditrig_mode.
class MidiTrigModeButton : public KwButtonSelector
{
public:
    MidiTrigModeButton();
    void computeLayout() override { layoutRow (0.31f); }

private:
    KwShared<KwCLAF_SeqDirButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiTrigModeButton)
};
