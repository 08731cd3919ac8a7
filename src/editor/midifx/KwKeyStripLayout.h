#pragma once

#include <juce_graphics/juce_graphics.h>

// The key rectangles of a strip of piano keys inside a w by h box with a 1 px frame: the
// white keys side by side, each whiteFraction of the inner width wide and 1 px apart,
// centred; each black key centred on the right edge of the white key besideWhite names,
// as wide as a white key less 15 % on each side and as high as a white key less blackCut
// of it. Both key strips of the effect units use it, with their own numbers.
struct KwKeyStripLayout
{
    juce::Array<juce::Rectangle<int>> whites, blacks;

    KwKeyStripLayout (int w, int h, int numWhites, double whiteFraction, double blackCut,
                      const int* besideWhite, int numBlacks)
    {
        const int inner = w > 2 ? w - 2 : 0;
        const int k = (int) (inner * whiteFraction);
        const int m = (int) ((inner - numWhites * k - (numWhites - 1)) * 0.5);
        juce::Rectangle<int> key (m + 1, 1, juce::jmax (k, 0), h > 2 ? h - 2 : 0);
        for (int i = 0; i < numWhites; ++i)
        {
            whites.add (key);
            key.setX (key.getRight() + 1);
        }
        if (numWhites == 0)
            return;
        const auto& first = whites.getReference (0);
        const int bw = juce::jmax (first.getWidth() - 2 * (int) (0.15 * first.getWidth()), 0);
        const int hw = first.getHeight();
        const int bh = juce::jmax (hw - juce::jmin (hw, (int) (blackCut * hw)), 0);
        for (int i = 0; i < numBlacks; ++i)
        {
            const auto& white = whites.getReference (besideWhite[i]);
            blacks.add ({ white.getRight() - bw / 2, first.getY(), bw, bh });
        }
    }
};
