/*
 * Builds one octave of toggle keys and ties each to its own button parameter. Every key is listed
 * twice: by colour for the layout, and in byPosition by semitone 0 to 11 for the attachments. The
 * white and black position lists must together fill all twelve entries, because keyAt dereferences
 * its entry unchecked.
 */
#include "myMidiKeyComp.h"
#include "KwKeyStripLayout.h"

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
    // Black keys are inset by one pixel, which leaves the frame colour visible as a border; a
    // white key's fill covers its frame completely.
    const int i = white ? 0 : 1;
    auto fill = getToggleState() ? onColour : offColour;
    if (highlighted)
    {
        // Divides a channel by 1.18 and truncates, so 200 becomes 169. Alpha stays as it was.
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
    // White keys are added first so that the black ones lie above them, both in drawing and for
    // clicks.
    for (int p : whitePositions)
        addKey (whiteKeys, true, p);
    for (int p : blackPositions)
        addKey (blackKeys, false, p);
}

myMidiKeyComp::~myMidiKeyComp()
{
    // Each attachment unregisters from its key, so all of them go before the key arrays are
    // destroyed.
    keyAttachments.clear();
}

void myMidiKeyComp::attachKeys (juce::AudioProcessorValueTreeState& state, const juce::String& stem)
{
    keyAttachments.clear();
    // IDs count from 1: position 0 uses the stem plus "1" and position 11 the stem plus "12".
    for (int p = 0; p < 12; ++p)
        keyAttachments.push_back (kwAttachParameter<juce::ButtonParameterAttachment> (state, stem + juce::String (p + 1), keyAt (p)));
}

myMidiKeyComp::keyButton& myMidiKeyComp::keyAt (int position)
{
    // Positions outside the octave are clamped, so -1 gives the first key and 12 the last.
    return *byPosition[(size_t) juce::jlimit (0, 11, position)];
}

void myMidiKeyComp::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void myMidiKeyComp::resized()
{
    // The white key each black key sits on the right edge of.
    static constexpr int besideWhite[] = { 0, 1, 3, 4, 5 };
    const KwKeyStripLayout layout (getWidth(), getHeight(), whiteKeys.size(), 0.14, 0.39, besideWhite, blackKeys.size());
    whiteRects = layout.whites;
    blackRects = layout.blacks;
    for (int i = 0; i < whiteKeys.size(); ++i)
        whiteKeys[i]->setBounds (whiteRects[i]);
    for (int i = 0; i < blackKeys.size(); ++i)
        blackKeys[i]->setBounds (blackRects[i]);
}
