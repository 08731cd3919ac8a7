/*
 * Draws and drives a row of vertical bars that one mouse drag can sweep across. The constructor
 * picks texts by kind, attachHexaStepSliders ties the bars and their slots to parameters, and
 * resized() records the cells that the mouse handlers search. The bars ignore the mouse
 * themselves: the row finds the one under the pointer, keeps it in currentSlider and passes it
 * translated events. Until resized() has run, the cells are empty and no bar can be found.
 */
#include "HexaSeq_MSlider.h"
#include "lookandfeel/KwComponentColours.h"

#include "HexaSeq_NumbBox.h"
#include "KwSeqPageServices.h"
#include "lookandfeel/KwColourShades.h"
#include "editor/KwParameterAttachment.h"

namespace
{
struct RowKind
{
    const char* title;
    const char* prefix;
    // Shorter lists leave the remaining entries null, which the constructor shows as empty text.
    const char* labels[HexaSeq_MSlider::maxSteps];
    int iconLabels;   // how many labels, from the first, are drawn as icons
};

// Indexed by kind, so the order here must match the numbers 0 to 2 that callers pass.
const RowKind rowKinds[] = {
    { "Step Action", "hexa_stepact", { ">", "<", "=", "?", "C" }, 5 },
    { "Center Step Action", "hexa_centerstepact", { "=", "1", "2", "3", "4", "5", "6" }, 1 },
    { "Step Octave", "hexa_stepoct", { "-2", "-1", "0", "+1", "+2" }, 0 },
};

// Clamps, so a kind outside 0 to 2 gets the nearest entry instead of reading past the table.
const RowKind& rowKind (int kind) { return rowKinds[juce::jlimit (0, 2, kind)]; }
} // namespace

HexaSeq_MSlider::HexaSeq_MSlider (int steps, int k) : stepCount (juce::jlimit (1, maxSteps, steps)), kind (k)
{
    const auto& rk = rowKind (kind);
    for (int i = 0; i < stepCount; ++i)
    {
        auto& s = sliders[(size_t) i];
        addAndMakeVisible (s);
        s.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        s.setSliderStyle (juce::Slider::LinearBarVertical);
        s.setRange (0.0, 1.0, 0.01);
        kwWearLook (s, &*sliderLook);
        // Lets the mouse fall through to the row. JUCE keeps sending a drag to the component it
        // started on, so a bar that took the press would hold the whole drag.
        s.setInterceptsMouseClicks (false, false);
        s.setOpaque (true);

        auto& l = labels[(size_t) i];
        addAndMakeVisible (l);
        l.setText (rk.labels[i] != nullptr ? rk.labels[i] : "", juce::dontSendNotification);
        l.setJustificationType (juce::Justification::centred);
        l.setEditable (false, false, false);
        kwWearLook (l, &*labelLook);
        // In the centre row only "=" becomes an icon; "1" to "6" stay text.
        if (i < rk.iconLabels)
            l.getProperties().set ("SVG", 0);
        l.setOpaque (true);

        auto& slot = slots[(size_t) i];
        slot.slotIndex = 0;
        addAndMakeVisible (slot);
    }

    setupMSliderTitleLabel (*this, titleLabel, rk.title, &*titleLook);
    setOpaque (true);
}

HexaSeq_MSlider::~HexaSeq_MSlider()
{
    // The attachments refer to the sliders, so they go first. The looks are then detached while
    // both they and the components still exist.
    attachments.clear();
    for (auto& s : sliders)
        s.setLookAndFeel (nullptr);
    for (auto& l : labels)
        l.setLookAndFeel (nullptr);
    titleLabel.setLookAndFeel (nullptr);
}

void HexaSeq_MSlider::attachHexaStepSliders (juce::AudioProcessorValueTreeState& state)
{
    // Dropped first so that a second call doesn't leave two attachments on one slider.
    attachments.clear();
    for (int i = 0; i < stepCount; ++i)
    {
        // Parameter numbers start at 1: step 0 of kind 2 is "hexa_stepoct1", and its slot uses
        // "hexa_stepoct1_modsrc1" and "hexa_stepoct1_moddep1".
        const auto id = juce::String (rowKind (kind).prefix) + juce::String (i + 1);
        if (auto a = kwAttachParameter<juce::SliderParameterAttachment> (state, id, sliders[(size_t) i]))
            attachments.add (a.release());
        slots[(size_t) i].bindModSlot (state, id + "_modsrc1", id + "_moddep1");
    }
}

void HexaSeq_MSlider::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void HexaSeq_MSlider::resized()
{
    // The height splits into title, bars, then labels with slots. At H = 210 the title band is 21,
    // the lowest band 56 (30% of the remaining 189) and the bars get 133.
    const int W = getWidth(), H = getHeight();
    const int g = juce::jmax (1, (int) (0.015 * H));
    const int t = juce::jmin (H, (int) (0.1 * H));
    const int k = (int) (0.05 * W);
    titleLabel.setBounds (k, 0, juce::jmax (0, W - 2 * k), juce::jmax (0, t - juce::jmin (t, g) - 1));

    const int r1 = H - t;
    const int b = juce::jmin (r1, (int) (0.3 * r1));
    const int S = r1 - b;
    const int B = juce::jmax (0, W - 2);
    // Columns are whole pixels and the leftover is shared between both sides: W = 302 with 5 steps
    // gives B = 300, E = 58 and x0 = 6.
    const int E = (int) (B * 0.97 / juce::jmax (1, stepCount));
    const int x0 = 1 + (B - stepCount * E) / 2;

    const int y0 = t + S + juce::jmin (b, g);
    const int o = b - juce::jmin (b, g);
    const int p1 = juce::jmin (o, (int) (0.1 * o));
    const int yl = y0 + p1, r = o - p1;
    const int lh = juce::jmin (r, (int) (0.5 * r)), kh = r - lh;
    const int qq = juce::jmin (lh, (int) (0.2 * lh));
    const int side = juce::jmax (0, lh - qq - 2);

    for (int i = 0; i < stepCount; ++i)
    {
        const int xi = x0 + i * E;
        cells[(size_t) i] = { xi, t + 1, E, juce::jmax (0, S - 2) };
        sliders[(size_t) i].setBounds (cells[(size_t) i]);
        labels[(size_t) i].setBounds (xi + 1, yl + 1, juce::jmax (0, E - 2), juce::jmax (0, kh - 2));
        slots[(size_t) i].setBounds (xi + E / 2 - (lh - qq) / 2 + 1, yl + kh + qq + 1, side, side);
    }

    // A height inside the bars, so a drag is matched by x alone however far the pointer strays up
    // or down. The x limits lie inside the outer cells because contains() excludes the right edge.
    rowY = H / 2;
    sliderTop = t + 1;
    lowestX = cells[0].getX() + 1;
    highestX = cells[(size_t) (stepCount - 1)].getRight() - 1;
}

void HexaSeq_MSlider::refreshPaletteColours()
{
    backgroundColour = palette->getColour (colourSlot + 9);
    for (int i = 0; i < stepCount; ++i)
    {
        auto& s = sliders[(size_t) i];
        kwcolours::set (s, { { juce::Slider::backgroundColourId, backgroundColour },
                             { juce::Slider::thumbColourId, kwshade::lighten (accentColour, 0.6666667f) },
                             { juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000) } });
        auto& l = labels[(size_t) i];
        kwcolours::set (l, { { juce::Label::textColourId, kwshade::lighten (backgroundColour, 0.6060606f) },
                             { juce::Label::backgroundColourId, kwshade::lighten (backgroundColour, 0.9090909f) } });
        slots[(size_t) i].setModSlotOutlineColour (palette->getColour (colourSlot + 25));
        slots[(size_t) i].setModSlotColour (backgroundColour);
    }
    kwHexaTitleColours (titleLabel, backgroundColour);
    repaint();
}

juce::Slider* HexaSeq_MSlider::findStepSliderAt (juce::Point<int> p)
{
    for (int i = 0; i < stepCount; ++i)
        if (cells[(size_t) i].contains (p))
            return &sliders[(size_t) i];
    return nullptr;
}

// The row's x, the y measured from the sliders' top.
juce::MouseEvent HexaSeq_MSlider::forSlider (const juce::MouseEvent& e, juce::Slider& s) const
{
    // Above the bars y is held at the slider's top: with sliderTop = 22, a pointer at y = 10 gives
    // 0 rather than -12. The same point also serves as the mouse-down position.
    const juce::Point<float> p (e.position.x, juce::jmax (0.0f, e.position.y - (float) sliderTop));
    return { e.source, p, e.mods, e.pressure, e.orientation, e.rotation, e.tiltX, e.tiltY, &s, &s, e.eventTime,
             p, e.mouseDownTime, e.getNumberOfClicks(), false };
}

void HexaSeq_MSlider::mouseDown (const juce::MouseEvent& e)
{
    // Null when the press misses the bars, for example on a label; mouseDrag can still pick up a
    // bar later.
    currentSlider = findStepSliderAt (e.getPosition());
    if (currentSlider != nullptr)
        currentSlider->mouseDown (forSlider (e, *currentSlider));
}

void HexaSeq_MSlider::mouseDrag (const juce::MouseEvent& e)
{
    // The inner jmax keeps the range valid when the row is so narrow that highestX falls below
    // lowestX.
    const int x = juce::jlimit (lowestX, juce::jmax (lowestX, highestX), e.x);
    auto* found = findStepSliderAt ({ x, rowY });
    if (found == nullptr)
        return;
    if (found == currentSlider)
    {
        found->mouseDrag (forSlider (e, *found));
        return;
    }
    // Crossing into another column ends the old slider's press before the new one begins, so the
    // old one isn't left in mid-drag.
    if (currentSlider != nullptr)
        currentSlider->mouseUp (forSlider (e, *currentSlider));
    currentSlider = found;
    currentSlider->mouseDown (forSlider (e, *currentSlider));
}

void HexaSeq_MSlider::mouseUp (const juce::MouseEvent& e)
{
    if (currentSlider != nullptr)
        currentSlider->mouseUp (forSlider (e, *currentSlider));
    currentSlider = nullptr;
}

void HexaSeq_MSlider::mouseEnter (const juce::MouseEvent& e)
{
    currentSlider = findStepSliderAt (e.getPosition());
    if (currentSlider != nullptr)
    {
        currentSlider->mouseEnter (forSlider (e, *currentSlider));
        currentSlider->repaint();
    }
}

void HexaSeq_MSlider::mouseExit (const juce::MouseEvent& e)
{
    if (currentSlider != nullptr)
    {
        // A press still held is ended before the exit, because clearing currentSlider below leaves
        // mouseUp nothing to forward to.
        if (e.mods.isAnyMouseButtonDown())
            currentSlider->mouseUp (forSlider (e, *currentSlider));
        currentSlider->mouseExit (forSlider (e, *currentSlider));
    }
    currentSlider = nullptr;
}
