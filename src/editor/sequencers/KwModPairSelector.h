#pragma once

#include "editor/KwButtonSelector.h"
#include "editor/modulation/KwModulatableNumbBox.h"
#include "lookandfeel/KwCLAF_DirButtons.h"

#include <initializer_list>

// A control-panel selector with the two modulation slots of its parameter at its right:
// buttons in rows (without gaps, centred in the width left of the slots), the slot pair
// in the right-hand pairFactor of the inner width.
class KwModPairSelector : public KwButtonSelector
{
public:
    KwModPairSelector (const juce::String& sliderName, bool pairSideBySide, float pairFactor, float buttonFactor,
                       float rowHeightFactor, std::initializer_list<int> buttonsPerRow);
    ~KwModPairSelector() override;

    // The hidden slider to id, both slots to id's slot parameters.
    void attachWithModSlots (juce::AudioProcessorValueTreeState& state, const juce::String& id);

    KwPairOfModKnobs& getModPair() noexcept { return modPair; }

    void computeLayout() override;
    void resized() override;

    juce::Array<juce::Rectangle<int>> buttonRects;
    juce::Rectangle<int> pairRect;

protected:
    // Adds the selector's buttons with text and tooltip, all wearing the shared look.
    void addButtons (const juce::StringArray& texts, const juce::String& tooltip);

    KwShared<KwCLAF_SeqDirButton> look;
    KwPairOfModKnobs modPair;

private:
    const float pairFactor, buttonFactor, rowHeightFactor;   // row height 0: one row, full height
    juce::Array<int> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwModPairSelector)
};
