#include "myMidiKeyComp.h"

#include "editor/KwParameterAttachment.h"
#include "lookandfeel/KwColourShades.h"

myMidiKeyComp::keyButton::keyButton (bool isWhite, int chromaticPosition)
    : white (isWhite), position (chromaticPosition)
{
    setClickingTogglesState (true);
}

void myMidiKeyComp::keyButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    g.fillAll (frameColour);
    const int i = white ? 0 : 1;
    auto fill = getToggleState() ? onColour : offColour;
    if (highlighted)
    {
        const auto dim = [] (juce::uint8 v) { return (juce::uint8) (int) ((float) v / 1.18f); };
        fill = juce::Colour (dim (fill.getRed()), dim (fill.getGreen()), dim (fill.getBlue()), fill.getAlpha());
    }
    g.setColour (fill);
    g.fillRect (i, i, juce::jmax (getWidth() - 2 * i, 0), juce::jmax (getHeight() - 2 * i, 0));
}

myMidiKeyComp::myMidiKeyComp()
{
    const auto e111 = palette->getColour (111);
    auto addKey = [this, e111] (juce::OwnedArray<keyButton>& row, bool white, int position)
    {
        auto* key = row.add (new keyButton (white, position));
        key->offColour = white ? kwshade::lighten (e111, 0.25f) : kwshade::darken (e111, 0.58823526f);
        key->onColour = juce::Colour (0xffe4dd43);
        key->frameColour = kwshade::darken (e111, 0.5f);
        byPosition[(size_t) position] = key;
        addAndMakeVisible (key);
    };
    for (int p : whitePositions)
        addKey (whiteKeys, true, p);
    for (int p : blackPositions)
        addKey (blackKeys, false, p);
}

myMidiKeyComp::~myMidiKeyComp()
{
    keyAttachments.clear();
}

void myMidiKeyComp::attachKeys (juce::AudioProcessorValueTreeState& state, const juce::String& stem)
{
    keyAttachments.clear();
    for (int p = 0; p < 12; ++p)
        keyAttachments.push_back (kwAttachParameter<juce::ButtonParameterAttachment> (state, stem + juce::String (p + 1), keyAt (p)));
}

myMidiKeyComp::keyButton& myMidiKeyComp::keyAt (int position)
{
    return *byPosition[(size_t) juce::jlimit (0, 11, position)];
}

void myMidiKeyComp::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void myMidiKeyComp::resized()
{
    const int w = getWidth(), h = getHeight();
    const int inner = w > 2 ? w - 2 : 0;
    const int k = (int) (inner * 0.14);
    const int m = (int) ((inner - 7 * k - 6) * 0.5);
    whiteRects.clear();
    blackRects.clear();

    juce::Rectangle<int> key (m + 1, 1, juce::jmax (k, 0), h > 2 ? h - 2 : 0);
    for (auto* white : whiteKeys)
    {
        whiteRects.add (key);
        white->setBounds (key);
        key.setX (key.getRight() + 1);
    }

    const auto& first = whiteRects.getReference (0);
    const int bw = juce::jmax (first.getWidth() - 2 * (int) (0.15 * first.getWidth()), 0);
    const int hw = first.getHeight();
    const int bh = juce::jmax (hw - juce::jmin (hw, (int) (0.39 * hw)), 0);
    // The white key each black key sits on the right edge of.
    static constexpr int besideWhite[] = { 0, 1, 3, 4, 5 };
    for (int i = 0; i < blackKeys.size(); ++i)
    {
        const auto& white = whiteRects.getReference (besideWhite[i]);
        const juce::Rectangle<int> black (white.getRight() - bw / 2, first.getY(), bw, bh);
        blackRects.add (black);
        blackKeys[i]->setBounds (black);
    }
}
