/*
 * Shows three key ranges read from a ValueTree, next to a description and a button that opens the
 * map window. A change in the tree queues an asynchronous update, which turns the stored start
 * keys into texts and asks for a repaint. Painting works from those cached texts and from the
 * rectangles of the last layout, so it does not read the tree itself.
 */
#include "KwMarl2_MidiMapMainPanel.h"
#include "editor/KwLayoutPart.h"
#include "lookandfeel/KwComponentColours.h"
#include "plugin/HostInfo.h"
#include "lookandfeel/KwColourShades.h"
#include "editor/PluginEditor.h"

namespace
{
using kwlayout::partAtLeastZero;
} // namespace

KwMarl2_MidiMapMainPanel::KwMarl2_MidiMapMainPanel (KwEditorModel& model) : mapTree (model.getMidiMapState())
{
    addAndMakeVisible (description);
    description.setText ("Control the MidiFX Transpose,\nMidi Trigger, and Snapshot\nselection with midi note inputs.",
                         juce::dontSendNotification);
    description.setLookAndFeel (&textLook.get());
    description.getProperties().set ("fontsize", 0.25);
    description.getProperties().set ("fontface", "Regular");
    description.setJustificationType (juce::Justification::centredLeft);
    description.setOpaque (true);

    addAndMakeVisible (editorButton);
    editorButton.setLookAndFeel (&buttonLook.get());
    kwcolours::set (editorButton, { { juce::TextButton::buttonOnColourId, juce::Colour (0xffcccccc) },
                                    { juce::TextButton::textColourOnId, juce::Colour (0xff202020) },
                                    { juce::TextButton::textColourOffId, juce::Colour (0xffa9a9a9) } });
    editorButton.setTooltip ("Opens the midi map window.");
    editorButton.getProperties().set ("fontsize", 0.47);
    editorButton.getProperties().set ("fontface", "Medium");
    editorButton.onClick = [this]
    {
        // Outside a plugin editor no parent is found and the click does nothing.
        if (auto* editor = findParentPluginEditor (this))
            editor->showMidiMapWindow();
    };

    readRangeTexts();
    refreshPaletteColours();
    // JUCE ties a listener to this ValueTree object, not to the data it shares, so mapTree has to
    // stay a member for as long as changes are to be heard.
    mapTree.addListener (this);
    setOpaque (true);
}

KwMarl2_MidiMapMainPanel::~KwMarl2_MidiMapMainPanel()
{
    // No queued update may reach the panel once its members start to go.
    cancelPendingUpdate();
    mapTree.removeListener (this);
    description.setLookAndFeel (nullptr);
    editorButton.setLookAndFeel (nullptr);
}

void KwMarl2_MidiMapMainPanel::refreshPaletteColours()
{
    kwcolours::set (description, { { juce::Label::backgroundColourId, pageColour() },
                                   { juce::Label::textColourId, kwshade::lighten (palette->getColour (111), 0.43478262f) } });
    kwcolours::set (editorButton, juce::TextButton::buttonColourId, pageColour());
    repaint();
}

void KwMarl2_MidiMapMainPanel::paint (juce::Graphics& g)
{
    g.fillAll (pageColour());
    // The inputs list what drawDisplay takes its picture from: colour, areas and texts. Keep the
    // two in step when something new is drawn.
    kwpaint::Picture::Inputs inputs;
    inputs.add (pageColour());
    for (int i = 0; i < 3; ++i)
        inputs.add (rowAreas[(size_t) i]).add (rangeTexts[(size_t) i]);
    display.paint (g, displayArea, inputs, [this] (juce::Graphics& dg) { drawDisplay (dg); });
}

void KwMarl2_MidiMapMainPanel::resized()
{
    layoutMapTab();
}

void KwMarl2_MidiMapMainPanel::layoutMapTab()
{
    const int W = getWidth(), H = getHeight();
    // The top and bottom gap is at least one pixel, even on a very low page.
    int g = partAtLeastZero (0.03f, H);
    if (g < 2)
        g = 1;
    const int L = juce::jmax (0, H - 2 * g);
    const int M = W < 3 ? 0 : W - 2;

    const int D = juce::jmin (M, partAtLeastZero (0.255f, M));
    description.setBounds (1, g, D, L);

    // The description starts at x = 1, so the rest of the row starts at D + 1, not D.
    const int restX = D + 1, rest = M - D;
    const int C = juce::jmin (rest, partAtLeastZero (0.2f, rest));
    const int bx = partAtLeastZero (0.1f, C), by = partAtLeastZero (0.27f, L);
    editorButton.setBounds (restX + bx, g + by, juce::jmax (0, C - 2 * bx), juce::jmax (0, L - 2 * by));

    const int B = rest - C;
    const int cut = partAtLeastZero (0.05f, B);
    displayArea = { restX + C + cut, g, juce::jmax (0, B - cut), L };

    const int ry = partAtLeastZero (0.05f, L), rh = juce::jmax (0, L - 2 * ry);
    const int dw = displayArea.getWidth();
    // The second column takes half of what the first leaves and the third takes the remainder, so
    // rounding leaves no gap: 300 pixels split into 100 each.
    const int c1 = partAtLeastZero (0.33333334f, dw), c2 = partAtLeastZero (0.5f, dw - c1);
    rowAreas[0] = { 0, ry, c1, rh };
    rowAreas[1] = { c1, ry, c2, rh };
    rowAreas[2] = { c1 + c2, ry, juce::jmax (0, dw - c1 - c2), rh };
}

juce::String KwMarl2_MidiMapMainPanel::rangeText (int column, int v)
{
    // The unsigned cast lets one test catch both ends: -1 becomes a huge number and fails just as
    // 128 does.
    if ((unsigned) v > 127u)
        return "--------";
    switch (column)
    {
        // Both ends count: the transpose zone covers 25 keys, so start key 60 runs to 84, while
        // the snapshot zone covers 12 and would end at 71.
        case 0:  return noteNameForHost (v) + " to " + noteNameForHost (v + 24);
        case 1:  return noteNameForHost (v) + " to " + noteNameForHost (v + 11);
        default: return noteNameForHost (v);
    }
}

juce::String KwMarl2_MidiMapMainPanel::columnRangeText (int column) const
{
    column = juce::jlimit (0, 2, column);
    // 129 lies outside 0..127, so a property that is not there comes out of rangeText as dashes.
    return rangeText (column, mapTree.getProperty (propertyNames[(size_t) column], 129));
}

void KwMarl2_MidiMapMainPanel::readRangeTexts()
{
    for (int i = 0; i < 3; ++i)
        rangeTexts[(size_t) i] = columnRangeText (i);
}

void KwMarl2_MidiMapMainPanel::drawDisplay (juce::Graphics& g) const
{
    // The display is drawn from its own origin, as are the row areas.
    const auto box = displayArea.withZeroOrigin();
    g.fillAll (pageColour());
    g.setColour (juce::Colour (0x1dcae3f5));
    g.fillRoundedRectangle (box.toFloat(), 4.0f);
    g.setColour (juce::Colour (0x96cae3f5));
    const int rowHeight = rowAreas[0].getHeight();
    g.setFont (KwCLAF_Base::styleFontPoints ("Medium", 0.27f * (float) rowHeight));

    const char* const titles[3] = { "Midi Transpose", "Midi Snapshot", "Midi Trigger" };
    for (int i = 0; i < 3; ++i)
    {
        auto row = rowAreas[(size_t) i];
        // removeFromTop also shrinks row, so the range text below gets the lower half.
        const auto titleArea = row.removeFromTop (partAtLeastZero (0.5f, rowHeight));
        g.drawFittedText (titles[i], titleArea, juce::Justification::centred, 1, 0.5f);
        g.drawFittedText (rangeTexts[(size_t) i], row, juce::Justification::centred, 1, 0.5f);
    }
}

void KwMarl2_MidiMapMainPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    // Several changes in a row end in one update, which reads the tree as it stands by then.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void KwMarl2_MidiMapMainPanel::handleAsyncUpdate()
{
    readRangeTexts();
    repaint();
}
