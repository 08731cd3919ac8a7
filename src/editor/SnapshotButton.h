#pragma once
#include "KwButtonSelector.h"
#include "lookandfeel/KwCLAF_DirButtons.h"

// The twelve snapshot buttons "1".."12" over snapshot_snap; each is also a drag source and
// target for copying one snapshot into another.
class SnapshotButton : public KwButtonSelector
{
public:
    SnapshotButton();
    void computeLayout() override { layoutRow (0.082f); }

private:
    KwShared<KwCLAF_SeqDirButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SnapshotButton)
};
