/*
 * Builds the two macro panels, one with four knobs for macros 1 to 4 and one with four buttons for
 * macros 5 to 8. Each unit pairs its control with a drag handle of the same macro name and
 * attaches the control to the matching "mod_macro" parameter. The panels create the units, pass
 * binding on to them and place them with macroUnitRects. Button units also keep a momentary or
 * toggle mode, which is stored in the UI state tree and not in a parameter.
 */
#include "KwMarl2_MacroPanels.h"
#include "lookandfeel/KwComponentColours.h"
#include "editor/KwParameterAttachment.h"

#include "lookandfeel/KwColourShades.h"

namespace
{

void paintMacroPanel (juce::Graphics& g, const KwMarlune2_GuiBase& panel)
{
    g.fillAll (panel.palette->getColour (panel.colourSlot + 5));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x26));
    g.drawRoundedRectangle (panel.getLocalBounds().toFloat(), 2.0f, 2.0f);
}
} // namespace

// Splits a panel into four equal columns with 1 pixel gaps. For 212 by 110 with knobs, inner is
// 210 and c is 48; d is 7, b is 96, e is 6 and t is 1, so each unit starts at y 14 and is 89 high.
// Without knobs it starts at 13 and is 90 high, with the same bottom edge.
juce::Array<juce::Rectangle<int>> macroUnitRects (int W, int H, bool knobs)
{
    const int inner = juce::jmax (0, W - 2);
    const int c = (int) (0.23 * inner);
    const int d = juce::jmax (1, (int) (0.07 * H));
    const int b = juce::jmax (0, H - 2 * d);
    // e cannot exceed b, nor t what is left of it, so a very low panel gives units of height 0 and
    // not a negative one.
    const int e = juce::jmin (b, juce::jmax (1, (int) (0.07 * b)));
    const int t = knobs ? juce::jmin (b - e, 1) : 0;

    juce::Array<juce::Rectangle<int>> rects;
    // Centres the row: in the 212 wide panel 210 - 195 leaves 15, so the columns start at x 8, 57,
    // 106 and 155.
    int x = 1 + (inner - 4 * c - 3) / 2;
    for (int i = 0; i < 4; ++i)
    {
        rects.add ({ x, d + e + t, c, b - e - t });
        x += c + 1;
    }
    return rects;
}

//==============================================================================
KwMarl2_MacroKnobUnit::KwMarl2_MacroKnobUnit (int unit)
    : unitIndex (juce::jlimit (0, 3, unit)),
      handle ("Macro" + juce::String (unitIndex + 1), palette->getColour (colourSlot + 106))
{
    addAndMakeVisible (handle);
    addAndMakeVisible (knob);
    knob.setName ("Macro" + juce::String (unitIndex + 1));
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    kwWearLook (knob, &*knobLook);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The middle of this sweep is 2 pi, so the knob points straight up at half travel.
    knob.setRotaryParameters (juce::MathConstants<float>::pi * 1.2f, juce::MathConstants<float>::pi * 2.8f, true);
    knob.setTooltip ("Macro knob");
    // JUCE paints nothing behind an opaque component, so the look has to cover the knob's whole
    // area.
    knob.setOpaque (true);
    const auto background = palette->getColour (colourSlot + 5);
    kwcolours::set (knob, { { juce::Slider::rotarySliderOutlineColourId, kwshade::lighten (background, 0.8333333f) },
                            { juce::Slider::backgroundColourId, background },
                            { juce::Slider::trackColourId, juce::Colour (0xfffdede4) },
                            { juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd) } });
    setOpaque (true);
}

KwMarl2_MacroKnobUnit::~KwMarl2_MacroKnobUnit()
{
    // The attachment listens to the knob, so it is dropped before the knob is destroyed.
    attachment.reset();
    knob.setLookAndFeel (nullptr);
}

void KwMarl2_MacroKnobUnit::bindMacroKnobUnit (juce::AudioProcessorValueTreeState& state)
{
    // Assignment alone would build the new attachment while the old one was still listening to the
    // knob.
    attachment.reset();
    attachment = kwAttachParameter<juce::SliderParameterAttachment> (state, "mod_macro" + juce::String (unitIndex + 1), knob);
}

void KwMarl2_MacroKnobUnit::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (colourSlot + 5));
}

void KwMarl2_MacroKnobUnit::resized()
{
    const int W = getWidth(), H = getHeight();
    // A unit 90 wide gives 26 to the handle and 64 to the knob.
    const int h = (int) (0.29 * W);
    knob.setBounds (0, 0, W - h, H);
    handle.setBounds (W - h, 0, h, H);
}

//==============================================================================
KwMarl2_MacroButtonUnit::KwMarl2_MacroButtonUnit (int unit, juce::ValueTree tree)
    : unitIndex (juce::jlimit (0, 3, unit)),
      uiState (tree),
      handle ("Macro" + juce::String (unitIndex + 5), palette->getColour (colourSlot + 106)),
      button (unitIndex)
{
    const auto background = palette->getColour (colourSlot + 5);
    const auto text = "Macro" + juce::String (unitIndex + 5);
    addAndMakeVisible (handle);

    addAndMakeVisible (button);
    button.setButtonText (text);
    // The off text has the background's own colour; the label below the button carries the name.
    kwcolours::set (button, { { juce::TextButton::buttonColourId, background },
                              { juce::TextButton::buttonOnColourId, juce::Colour (0xfffdede4) },
                              { juce::TextButton::textColourOffId, background },
                              { juce::TextButton::textColourOnId, background } });
    kwWearLook (button, &*buttonLook);
    button.setTooltip ("Macro button, Right-click to change momentary/toggle mode");
    button.setOpaque (true);
    // The starting mode, kept until a stored mode is read or a right click flips it.
    button.momentary = true;
    // The button does nothing on a press of its own: this unit turns it on or flips it.
    button.addMouseListener (this, false);

    addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    kwWearLook (label, &*labelLook);
    label.setJustificationType (juce::Justification::centred);
    kwcolours::set (label, { { juce::Label::backgroundColourId, background },
                             { juce::Label::textColourId, kwshade::lighten (palette->getColour (111), 0.43478262f) } });
    label.setOpaque (true);
    setOpaque (true);
}

KwMarl2_MacroButtonUnit::~KwMarl2_MacroButtonUnit()
{
    attachment.reset();
    // The button holds a plain pointer to this unit as its listener.
    button.removeMouseListener (this);
    button.setLookAndFeel (nullptr);
    label.setLookAndFeel (nullptr);
}

void KwMarl2_MacroButtonUnit::bindMacroButtonUnit (juce::AudioProcessorValueTreeState& state)
{
    attachment.reset();
    // Unit 0 is bound to "mod_macro5", as the knob units use 1 to 4.
    attachment = kwAttachParameter<juce::ButtonParameterAttachment> (state, "mod_macro" + juce::String (unitIndex + 5), button);
}

void KwMarl2_MacroButtonUnit::mouseDown (const juce::MouseEvent& e)
{
    // Presses on the unit's own area arrive here as well, so the source of the event is checked.
    if (e.eventComponent != &button || ! button.isEnabled())
        return;
    if (e.mods.isPopupMenu())
    {
        // 0 is stored for momentary and 1 for toggle. The key counts from 1, so Macro5 uses
        // "macrobutton_mode1". Without a valid tree the mode still changes but is not stored.
        button.momentary = ! button.momentary;
        if (uiState.isValid())
            uiState.setProperty ("macrobutton_mode" + juce::String (unitIndex + 1), button.momentary ? 0 : 1, nullptr);
        return;
    }
    // Momentary: on at the press, off again at the release (the button does that part).
    button.setToggleState (button.momentary || ! button.getToggleState(), juce::sendNotificationSync);
}

void KwMarl2_MacroButtonUnit::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (colourSlot + 5));
}

void KwMarl2_MacroButtonUnit::resized()
{
    const int W = getWidth(), H = getHeight();
    const int inner = juce::jmax (0, W - 2);
    // For 74 by 62, l is 24 and m is 4: the label is 20 high from y 42, below a gap of 4. The
    // button is 43 by 38, and the handle gets 25 by 32 at x 46 after its margins.
    const int l = (int) (0.4 * H), m = (int) (0.2 * l);
    label.setBounds (1, H - l + m, inner, l - m);
    const int u = H - l, g = (int) (0.6 * inner);
    button.setBounds (1, 0, g, u);
    const int f = inner - g, mx = (int) (0.1 * f), my = (int) (0.1 * u);
    handle.setBounds (1 + g + mx, my, juce::jmax (0, f - 2 * mx), juce::jmax (0, u - 2 * my));
}

//==============================================================================
KwMarl2_MacroKnobPanel::KwMarl2_MacroKnobPanel()
{
    for (int i = 0; i < 4; ++i)
    {
        units[(size_t) i] = std::make_unique<KwMarl2_MacroKnobUnit> (i);
        addAndMakeVisible (*units[(size_t) i]);
    }
    setOpaque (true);
}

void KwMarl2_MacroKnobPanel::bindMacroKnobs (juce::AudioProcessorValueTreeState& state)
{
    for (auto& unit : units)
        unit->bindMacroKnobUnit (state);
}

void KwMarl2_MacroKnobPanel::paint (juce::Graphics& g) { paintMacroPanel (g, *this); }

void KwMarl2_MacroKnobPanel::resized()
{
    const auto rects = macroUnitRects (getWidth(), getHeight(), true);
    for (int i = 0; i < 4; ++i)
        units[(size_t) i]->setBounds (rects[i]);
}

//==============================================================================
KwMarl2_MacroButtonPanel::KwMarl2_MacroButtonPanel (juce::ValueTree tree) : uiState (tree)
{
    for (int i = 0; i < 4; ++i)
    {
        units[(size_t) i] = std::make_unique<KwMarl2_MacroButtonUnit> (i, uiState);
        addAndMakeVisible (*units[(size_t) i]);
    }
    // Has to follow the loop, because it writes to the units.
    readMacroButtonModes();
    setOpaque (true);
}

void KwMarl2_MacroButtonPanel::bindMacroButtons (juce::AudioProcessorValueTreeState& state)
{
    for (auto& unit : units)
        unit->bindMacroButtonUnit (state);
}

void KwMarl2_MacroButtonPanel::readMacroButtonModes()
{
    // Without a tree the units stay in their momentary starting mode.
    if (! uiState.isValid())
        return;
    for (int k = 1; k <= 4; ++k)
    {
        // Going through text accepts a mode stored as a number or as a string. A missing property
        // reads as 0, so that button is momentary; any other number means toggle.
        const int mode = uiState.getProperty ("macrobutton_mode" + juce::String (k)).toString().getIntValue();
        units[(size_t) (k - 1)]->setMomentary (mode == 0);
    }
}

void KwMarl2_MacroButtonPanel::paint (juce::Graphics& g) { paintMacroPanel (g, *this); }

void KwMarl2_MacroButtonPanel::resized()
{
    // Buttons do without the extra pixel that macroUnitRects puts above knobs.
    const auto rects = macroUnitRects (getWidth(), getHeight(), false);
    for (int i = 0; i < 4; ++i)
        units[(size_t) i]->setBounds (rects[i]);
}
