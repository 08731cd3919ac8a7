/*
 * Shows a strip of 25 piano keys that works as one exclusive choice. The constructor builds the
 * keys in a white and a black row and notes in keyTable where each chromatic position ended up, so
 * keyAt can find a key without knowing its colour. A click goes out through onKeyChosen, while
 * selectKey changes the lit key silently. Layout relies on the rectangles coming in the same order
 * as the rows.
 */
#include "myMidiKeyComp2.h"
#include "KwKeyStripLayout.h"

#include "lookandfeel/KwColourShades.h"

myMidiKeyComp2::keyButton::keyButton (bool isWhite, int chromaticPosition)
    : white (isWhite), position (chromaticPosition)
{
    setClickingTogglesState (true);
    // JUCE looks for group members among siblings only, so two strips with this id don't affect
    // each other.
    setRadioGroupId (1000);
}

void myMidiKeyComp2::keyButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    g.fillAll (frameColour);
    // The frame shows only as a 1 pixel rim on black keys; a white key's fill covers it.
    const int i = white ? 0 : 1;
    auto fill = getToggleState() ? onColour : offColour;
    if (highlighted)
    {
        // Darkens one channel, rounding down: 255 / 1.18 gives 216.
        const auto dim = [] (juce::uint8 v) { return (juce::uint8) (int) ((float) v / 1.18f); };
        fill = juce::Colour (dim (fill.getRed()), dim (fill.getGreen()), dim (fill.getBlue()), fill.getAlpha());
    }
    const int w = juce::jmax (getWidth() - 2 * i, 0), h = juce::jmax (getHeight() - 2 * i, 0);
    g.setColour (fill);
    g.fillRect (i, i, w, h);
    if (! white && ! getToggleState())
    {
        g.setColour (kwshade::lighten (offColour, 0.86956525f));
        g.fillRect ((float) i, (float) i, (float) w, 0.75f * (float) h);
    }
}

myMidiKeyComp2::myMidiKeyComp2()
{
    const auto e111 = palette->getColour (111);
    auto addKey = [this] (juce::OwnedArray<keyButton>& row, bool white, int position, juce::Colour off)
    {
        auto* key = row.add (new keyButton (white, position));
        key->offColour = off;
        key->onColour = juce::Colour (0xffe4dd43);
        key->frameColour = kwshade::darken (palette->getColour (111), 0.5f);
        key->onClick = [this, key] { if (onKeyChosen) onKeyChosen (key->position); };
        // Read after the add, so the index is this key's own: position 2 is stored as white, index
        // 1.
        keyTable[(size_t) position] = { white, row.size() - 1 };
        addAndMakeVisible (key);
    };
    for (int p : whitePositions)
        addKey (whiteKeys, true, p, kwshade::lighten (e111, 0.25f));
    for (int p : blackPositions)
        addKey (blackKeys, false, p, kwshade::darken (e111, 0.58823526f));
}

myMidiKeyComp2::keyButton& myMidiKeyComp2::keyAt (int position)
{
    const auto entry = keyTable[(size_t) juce::jlimit (0, 24, position)];
    return *(entry.white ? whiteKeys : blackKeys)[entry.index];
}

void myMidiKeyComp2::selectKey (int position)
{
    // Rejected here because keyAt clamps: 30 would light key 24.
    if (position < 0 || position > 24)
        return;
    // Lit directly, not through a click: a disabled key (unit off) ignores clicks, and the
    // strip still has to show the amount.
    auto& key = keyAt (position);
    if (! key.getToggleState())
        key.setToggleState (true, juce::dontSendNotification);
}

void myMidiKeyComp2::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void myMidiKeyComp2::resized()
{
    // The white key each black key sits on the right edge of.
    static constexpr int besideWhite[] = { 0, 1, 3, 4, 5, 7, 8, 10, 11, 12 };
    // Black index 2 (position 6) has besideWhite 3, the white key at position 5.
    const KwKeyStripLayout layout (getWidth(), getHeight(), whiteKeys.size(), 0.06, 0.33, besideWhite, blackKeys.size());
    whiteRects = layout.whites;
    blackRects = layout.blacks;
    for (int i = 0; i < whiteKeys.size(); ++i)
        whiteKeys[i]->setBounds (whiteRects[i]);
    for (int i = 0; i < blackKeys.size(); ++i)
        blackKeys[i]->setBounds (blackRects[i]);
}
