/*
 * Shows four controls in a row for one page and numbers them from the page index.
 */
#include "CcPageUnit.h"

CcPageUnit::CcPageUnit()
{
    for (auto& c : controls)
        addAndMakeVisible (c);
    setOpaque (true);
}

void CcPageUnit::setPageIndex (int p)
{
    pageIndex = p;
    for (int i = 0; i < (int) controls.size(); ++i)
        controls[(size_t) i].setControlIndex (4 * p + i);
}

void CcPageUnit::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (111));
}

void CcPageUnit::layoutPageUnit()
{
    const int W = getWidth(), H = getHeight();
    const int b = W < 3 ? 0 : W - 2;
    const int c = (int) (0.228f * (float) b);
    int e = (int) (0.021f * (float) b);
    if (e < 2)
        e = 1;
    // Half the leftover width centres the row: for W 402, b is 400, c 91 and e 8, so x starts at
    // 7.
    int x = (int) ((float) (b - 4 * c - 3 * e) * 0.5f) + 1;
    const int h = H < 3 ? 0 : H - 2;
    for (auto& control : controls)
    {
        control.setBounds (x, 1, c, h);
        x += c + e;
    }
}
