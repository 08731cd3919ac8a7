/*
 * Shows a picture of the 128 keys with markers for three start keys, and lets three combo boxes
 * choose them. The map tree holds the keys: a box writes its choice there and asks for a repaint,
 * and paint reads the tree, not the boxes. Index 0, 1 and 2 stand for transpose, snapshot and
 * trigger in the defaults, property names, captions, boxes and marker areas alike. resized
 * supplies the key width and the areas paint works with, while markerAreas is filled by paint
 * itself and is current only after it.
 */
#include "KwZent2_MidiMapPanel.h"
#include "editor/KwLayoutPart.h"
#include "lookandfeel/KwComponentColours.h"
#include "plugin/HostInfo.h"
#include "lookandfeel/KwColourShades.h"
#include "lookandfeel/KwCLAF_Base.h"

#include <cmath>

namespace
{
using kwlayout::partAtLeastZero;
// Start keys used while the tree holds no value for them.
constexpr int defaultKeys[3] = { 60, 36, 48 };

// Nearest integer, halves to even.
int nearest (float v) { return (int) std::nearbyint (v); }
juce::Rectangle<int> nearestRect (float x, float y, float w, float h)
{
    return { nearest (x), nearest (y), juce::jmax (0, nearest (w)), juce::jmax (0, nearest (h)) };
}
} // namespace

KwZent2_MidiMapPanel::KwZent2_MidiMapPanel (juce::ValueTree midiMapState) : mapTree (midiMapState)
{
    // Only a picture of the keys: it takes no clicks or keys, so no key ever shows pressed.
    addAndMakeVisible (keyboard);
    keyboard.setScrollButtonsVisible (false);
    keyboard.setAvailableRange (0, 127);
    keyboard.setBlackNoteLengthProportion (1.0f);
    keyboard.setInterceptsMouseClicks (false, false);
    keyboard.setWantsKeyboardFocus (false);
    keyboard.clearKeyMappings();
    // Its state never gets a note, so the keyboard's 20 Hz poll for pressed keys has nothing
    // to find; stopped, the panel wakes the message thread only when it is drawn. (The poll is
    // the keyboard's private base; a C-style cast is the one way to reach it.)
    ((juce::Timer&) keyboard).stopTimer();
    kwcolours::set (keyboard, { { juce::MidiKeyboardComponent::whiteNoteColourId, juce::Colour (0xffdddddd) },
                                { juce::MidiKeyboardComponent::blackNoteColourId, juce::Colour (0xff040404) },
                                { juce::MidiKeyboardComponent::keySeparatorLineColourId, juce::Colour (0xff040404) },
                                { juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId, juce::Colour (0x00dddddd) },
                                { juce::MidiKeyboardComponent::textLabelColourId, juce::Colour (0x00000000) },
                                { juce::MidiKeyboardComponent::upDownButtonBackgroundColourId, juce::Colour (0x00dddddd) },
                                { juce::MidiKeyboardComponent::upDownButtonArrowColourId, juce::Colour (0x00dddddd) },
                                { juce::MidiKeyboardComponent::shadowColourId, juce::Colour (0x00dddddd) } });

    const char* const captionTexts[3] = { "Midi Transpose (Uses 25 keys)", "Snapshot Change (Uses 12 keys)",
                                          "Midi Trigger(Uses 1 key)" };
    for (int i = 0; i < 3; ++i)
    {
        auto& c = captions[(size_t) i];
        addAndMakeVisible (c);
        c.setText (captionTexts[i], juce::dontSendNotification);
        c.setEditable (false);
        c.setJustificationType (juce::Justification::centred);
        c.setOpaque (true);
        kwcolours::set (c, { { juce::Label::backgroundColourId, juce::Colour (0xff232e38) },
                             { juce::Label::textColourId, juce::Colour (0xffeeeeee) } });
    }

    const char* const boxNames[3] = { "Midi Transp", "Midi Snapshot", "Midi Trig" };
    // Item IDs are key + 1, because a ComboBox keeps ID 0 for no selection. Filling from key 0
    // without gaps also makes the item index equal to the key, which the getItemText calls below
    // and in paint rely on.
    for (int k = 0; k <= 120; ++k)
        boxes[1].addItem (noteNameForHost (k), k + 1);
    for (int k = 0; k <= 127; ++k)
        boxes[2].addItem (noteNameForHost (k), k + 1);
    // Reuses the names of boxes[1], which must be filled by now. The last start offered is 96: its
    // 25 keys end at 120, while those of 108 would end at 132, past the top note 127.
    for (int k = 0; k <= 96; k += 12)
        boxes[0].addItem (boxes[1].getItemText (k), k + 1);

    for (int i = 0; i < 3; ++i)
    {
        auto& b = boxes[(size_t) i];
        addAndMakeVisible (b);
        b.addItem ("----", kOffId);
        b.setName (boxNames[i]);
        b.setEditableText (false);
        b.setJustificationType (juce::Justification::centred);
        b.setScrollWheelEnabled (true);
        b.setTextWhenNothingSelected ("----");
        kwcolours::set (b, { { juce::ComboBox::textColourId, juce::Colour (0xffeeeeee) },
                             { juce::ComboBox::outlineColourId, juce::Colour (0xff5e6973) },
                             { juce::ComboBox::backgroundColourId, juce::Colour (0xff232e38) } });
        b.getProperties().set ("index", i);
        // Set before the selection below, whose asynchronous notice then also writes a default key
        // into the tree.
        b.onChange = [this, &b] { storeMidiMapStartKey (&b); };

        const int v = storedKey (i);
        // A stored key the box does not offer selects nothing. A transpose key of 61 would need ID
        // 62, but the first box goes from 61 to 73, so it shows "----" while 61 stays stored.
        if (v >= 0 && v < kOffId && b.indexOfItemId (v + 1) >= 0)
            b.setSelectedId (v + 1, juce::sendNotificationAsync);
    }
}

// The callbacks refer to this panel and its boxes; cleared first, they cannot run while the
// members are torn down.
KwZent2_MidiMapPanel::~KwZent2_MidiMapPanel()
{
    for (auto& b : boxes)
        b.onChange = nullptr;
}

int KwZent2_MidiMapPanel::storedKey (int index) const
{
    const auto v = mapTree.getProperty (propertyNames[(size_t) index]);
    return v.isVoid() ? defaultKeys[index] : (int) v;
}

// Stores the ID less 1, so the "----" item is kept as kOffId - 1; removing the property instead
// would bring the default key back. The "index" given to the box in the constructor picks the
// property.
void KwZent2_MidiMapPanel::storeMidiMapStartKey (juce::ComboBox* box)
{
    if (box == nullptr)
        return;
    const int id = box->getSelectedId();
    // Nothing selected: the stored key is one this box does not offer; keep it.
    if (id <= 0)
        return;
    const int index = juce::jlimit (0, 2, (int) box->getProperties().getWithDefault ("index", 0));
    mapTree.setProperty (propertyNames[(size_t) index], id - 1, nullptr);
    repaint();
}

void KwZent2_MidiMapPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int e = juce::jmin (H, partAtLeastZero (0.65f, H));
    topArea = { 0, 0, W, e };
    bottomArea = { 0, e, W, juce::jmax (0, H - e) };

    // JUCE needs a key width above 0, hence the floor of 1. A panel width of 1000 gives 0.013 *
    // 980 = 12.74 for a white key; the 75 white keys of notes 0 to 127 and one spare pixel make
    // about 956, which is centred.
    const float kw = juce::jmax (1.0f, 0.013f * ((float) W - 2.0f * 0.01f * (float) W));
    keyWidth = kw;
    if (kw != keyboard.getKeyWidth())
        keyboard.setKeyWidth (kw);
    const float kbWidth = 75.0f * kw + 1.0f;
    keyboard.setBounds (nearestRect (0.5f * (float) W - 0.5f * kbWidth, 0.15f * (float) e, kbWidth, 0.45f * 0.7f * (float) e));

    const int bh = bottomArea.getHeight();
    const int mx = partAtLeastZero (0.01f, W), my = partAtLeastZero (0.2f, bh);
    const juce::Rectangle<int> inner (bottomArea.getX() + mx, bottomArea.getY() + my, juce::jmax (0, W - 2 * mx),
                                      juce::jmax (0, bh - 2 * my));
    const int iw = inner.getWidth(), ih = inner.getHeight();
    const int c = partAtLeastZero (0.3f, iw), a = partAtLeastZero (0.04f, iw), f = juce::jmin (ih, partAtLeastZero (0.4f, ih));
    // At a width of 1000, iw is 980, a column c 294 and a gap a 39. The 20 left over are halved,
    // so the first column starts at 10 + 10 = 20. A box is 294 - 2 * 79 = 136 wide, centred in its
    // column.
    const int x0 = (int) (0.5f * (float) (iw - 3 * c - 2 * a)) + partAtLeastZero (0.01f, W);
    const int b = c - 2 * partAtLeastZero (0.27f, c);
    const int r = ih - f, h = juce::jmin (r, partAtLeastZero (0.65f, r));
    for (int i = 0; i < 3; ++i)
    {
        const int cx = x0 + i * (c + a);
        captions[(size_t) i].setBounds (cx, inner.getY(), c, f);
        boxes[(size_t) i].setBounds (cx + c / 2 - b / 2, inner.getY() + f + r - h, juce::jmax (0, b), juce::jmax (0, h));
    }

    const auto kb = keyboard.getBounds().toFloat();
    const float s1 = kb.getY() - 0.07f * kb.getHeight();
    // Capped at s1, so the strip's height cannot go below 0 in a low panel.
    const float s0 = juce::jmin ((float) partAtLeastZero (0.02f, H), s1);
    noteNameStrip = { 0.0f, s0, (float) W, s1 - s0 };
}

void KwZent2_MidiMapPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (kwshade::darken (backgroundColour, 0.5555556f));
    g.fillRect (0.0f, (float) bottomArea.getY(), (float) getWidth(), 1.0f);

    const auto kb = keyboard.getBounds().toFloat();
    const float kw = keyWidth;
    const auto start = [this] (int key) { return keyboard.getKeyStartPosition (key); };

    // Not const, because caption overwrites it: the warning at the end takes the caption colour
    // once a marker has been drawn, and the note names' colour when none has.
    auto textColour = kwshade::lighten (backgroundColour, 0.625f);
    g.setColour (textColour);
    g.setFont (KwCLAF_Base::styleFont ("Medium", 0.5f * noteNameStrip.getHeight()));
    for (int n = 0; n <= 120; n += 12)
        g.drawFittedText (boxes[2].getItemText (n),
                          nearestRect (kb.getX() + start (n), noteNameStrip.getY(), kw, noteNameStrip.getHeight()),
                          juce::Justification::centred, 1, 0.5f);

    const auto lineColour = kwshade::lighten (backgroundColour, 0.6666667f);
    const auto captionColour = kwshade::lighten (backgroundColour, 0.5263158f);
    const float y0 = kb.getBottom() + 3.0f;
    const auto stroke = [&] (const juce::Path& p)
    {
        g.setColour (lineColour);
        g.strokePath (p, juce::PathStrokeType (1.2f));
    };
    const auto caption = [&] (const char* text, float fontHeight, juce::Rectangle<int> area)
    {
        g.setColour (captionColour);
        textColour = captionColour;
        g.setFont (KwCLAF_Base::styleFont ("Medium", fontHeight));
        g.drawFittedText (text, area, juce::Justification::centred, 1, 0.3f);
    };
    const auto bracket = [&] (int index, const char* text, float inset, int spanKeys)
    {
        const int v = storedKey (index);
        markerAreas[(size_t) index] = {};
        // As unsigned, a negative key is a huge number, so one test drops it along with keys above
        // 127 and leaves the marker area empty.
        if ((unsigned) v > 127u)
            return;
        const float x = kb.getX() + start (v) + inset;
        // The span is the position of note spanKeys counted from key 0, less both insets: 12 gives
        // seven white keys less 2 pixels for the snapshot.
        const float w = start (spanKeys) - 2.0f * inset;
        const float d = 0.45f * kb.getHeight() - 4.0f;
        juce::Path p;
        p.startNewSubPath (x, y0);
        p.lineTo (x, y0 + d);
        p.lineTo (x + w, y0 + d);
        p.lineTo (x + w, y0);
        stroke (p);
        markerAreas[(size_t) index] = { x, y0, w, d };
        caption (text, 0.55f * d, nearestRect (x, y0, w, 0.85f * d));
    };
    bracket (0, "Midi Transpose", 2.0f, 25);
    bracket (1, "Snapshot", 1.0f, 12);

    // The trigger line's depth does not depend on the key, so the warning's place is
    // the same while the trigger is off.
    const float td = 1.21f * kb.getHeight() - 4.0f;
    markerAreas[2] = {};
    const int trig = storedKey (2);
    if ((unsigned) trig <= 127u)
    {
        const float x = kb.getX() + start (trig) + 0.5f * kw;
        const float length = start (18);
        // Keys below 64 send the line to the right and the others to the left, which keeps it
        // within the keyboard.
        const bool rightwards = trig < 64;
        const float end = rightwards ? x + length : x - length;
        juce::Path p;
        p.startNewSubPath (x, y0);
        p.lineTo (x, y0 + td);
        p.lineTo (end, y0 + td);
        stroke (p);
        // JUCE sorts the two corners, so a line drawn to the left also gets a positive width.
        markerAreas[2] = juce::Rectangle<float> (juce::Point<float> (x, y0), juce::Point<float> (end, y0 + td));
        caption ("Midi Trigger", 0.19f * td, nearestRect (rightwards ? x : x - length, y0 + 0.6f * td, length, 0.4f * td));
    }

    const int t = bottomArea.getY();
    // The warning takes the room between the trigger line and the separator at t; with none left,
    // its height becomes 0.
    const int top = juce::jmin (t - 1, (int) (0.5f * noteNameStrip.getHeight() + y0 + td));
    const juce::Rectangle<int> warning (0, top, getWidth(), juce::jmax (0, t - 1 - top));
    g.setColour (textColour);
    g.setFont (KwCLAF_Base::styleFont ("Medium", 0.59f * (float) warning.getHeight()));
    g.drawFittedText (kWarningText, warning, juce::Justification::centred, 1, 0.3f);
}
