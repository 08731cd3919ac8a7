/*
 * Places selector buttons at the left and a pair of modulation slots at the right, and binds both
 * to one parameter id. Subclasses add their buttons through addButtons. computeLayout only fills
 * the rectangles, and resized applies them.
 */
#include "KwModPairSelector.h"

#include "editor/KwPanelSetUp.h"

KwModPairSelector::KwModPairSelector (const juce::String& sliderName, bool pairSideBySide, float pairF, float buttonF,
                                      float rowHeightF, std::initializer_list<int> buttonsPerRow)
    : KwButtonSelector (sliderName), modPair (pairSideBySide), pairFactor (pairF), buttonFactor (buttonF),
      rowHeightFactor (rowHeightF), rows (buttonsPerRow)
{
    panelColour = palette->getColour (colourSlot + 5);
    addAndMakeVisible (modPair);
    modPair.setModKnobPairSlotColour (palette->getColour (colourSlot + 5));
}

KwModPairSelector::~KwModPairSelector()
{
    // This class's hold on the look ends before the base class destroys the buttons, so they must
    // let go of it here.
    for (auto* b : buttons)
        b->setLookAndFeel (nullptr);
}

void KwModPairSelector::addButtons (const juce::StringArray& texts, const juce::String& tooltip)
{
    for (auto& text : texts)
    {
        auto& b = addSelectorButton (std::make_unique<juce::TextButton>(), &look.get(), panelColour);
        b.setButtonText (text);
        b.setTooltip (tooltip);
    }
}

void KwModPairSelector::attachWithModSlots (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    attach (state, id);
    // Slots count from 0 but ids from 1, so slot 0 uses id plus _modsrc1 and _moddep1.
    for (int k = 0; k < 2; ++k)
        modPair.getSlot (k).bindModSlot (state, id + "_modsrc" + juce::String (k + 1), id + "_moddep" + juce::String (k + 1));
}

void KwModPairSelector::computeLayout()
{
    const int W = getWidth(), H = getHeight();
    const int iw = W < 3 ? 0 : W - 2, ih = H < 3 ? 0 : H - 2;

    // With iw = 400, ih = 100 and a pair factor of 0.25, pw is 100 and areaX 301; an inset of 3
    // and a tenth of 10 put the pair at x = 314, 84 wide.
    const int pw = kwTrunc (pairFactor * (float) iw);
    const int areaX = 1 + iw - pw;
    const int inset = kwTrunc (0.03f * (float) ih);
    const int tenth = kwTrunc (0.1f * (float) pw);
    pairRect = { areaX + tenth + inset, 2, juce::jmax (0, pw - tenth - 2 * inset), ih < 3 ? 0 : ih - 2 };

    const int bw0 = iw - pw;
    const int bw = kwTrunc (buttonFactor * (float) bw0);
    // Centring assumes three buttons across, so a shorter row starts at the same x and leaves its
    // right side empty.
    const int x0 = 1 + kwTrunc ((float) (bw0 - 3 * bw) * 0.5f);
    const int bh = rowHeightFactor > 0.0f ? kwTrunc (rowHeightFactor * (float) ih) : ih;
    const int y0 = rowHeightFactor > 0.0f ? 1 + kwTrunc ((float) (ih - (int) rows.size() * bh) * 0.5f) : 1;

    buttonRects.clearQuick();
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r]; ++c)
            buttonRects.add ({ x0 + c * bw, y0 + r * bh, juce::jmax (0, bw), juce::jmax (0, bh) });
}

void KwModPairSelector::resized()
{
    computeLayout();
    // Buttons beyond the row counts get an empty rectangle and so do not show.
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds (i < buttonRects.size() ? buttonRects[i] : juce::Rectangle<int>());
    modPair.setBounds (pairRect);
}
