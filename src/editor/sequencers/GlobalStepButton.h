#pragma once

#include "editor/KwButtonSelector.h"
#include "lookandfeel/KwCLAF_DirButtons.h"

// Global or per-step velocity or gate: "Global" over "Step" (the Euclid panel names the
// second "Track").
class GlobalStepButton : public KwButtonSelector
{
public:
    GlobalStepButton();
    ~GlobalStepButton() override;

    void computeLayout() override;
    void resized() override;

private:
    KwShared<KwCLAF_SeqDirButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalStepButton)
};
