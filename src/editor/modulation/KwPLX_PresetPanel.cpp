/*
 * Joins three buttons into one bar and keeps the middle button's text in step with a juce::Value.
 * The constructor registers the panel as listener of nameValue, so a change there reaches
 * valueChanged, which rewrites the text. A click on the middle button goes up to the owning PLX
 * panel, which opens the menu beside that button.
 */
#include "KwPLX_PresetPanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwMod2_PlxPanel.h"

KwPLX_PresetPanel::KwPLX_PresetPanel()
{
    struct Spec { juce::TextButton* b; const char* id; const char* text; const char* tip; int edges; };
    const Spec specs[] = {
        { &leftButton, "<", "<", "Arrow: Preset change arrow left", juce::Button::ConnectedOnRight },
        { &presetButton, "preset", "Preset", "Preset Menu:", juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight },
        { &rightButton, ">", ">", "Arrow: Preset change arrow right", juce::Button::ConnectedOnLeft },
    };
    for (const auto& s : specs)
    {
        addAndMakeVisible (*s.b);
        s.b->setName ("Preset Buttons");
        s.b->setComponentID (s.id);
        s.b->setButtonText (s.text);
        s.b->setTooltip (s.tip);
        s.b->setConnectedEdges (s.edges);
        kwWearLook (*s.b, &*presetButtonLook);
        s.b->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    }
    presetButton.onClick = [this]
    {
        // Outside a PLX panel the search gives null and the click does nothing.
        if (auto* page = findOwningPlxPanel (this))
            page->showPlxPresetMenu (presetButton);
    };
    nameValue.addListener (this);
    setOpaque (true);
}

KwPLX_PresetPanel::~KwPLX_PresetPanel()
{
    nameValue.removeListener (this);
    // JUCE expects no component to use a LookAndFeel that is being destroyed, so the buttons let
    // go of theirs first.
    for (auto* b : { &leftButton, &presetButton, &rightButton })
        b->setLookAndFeel (nullptr);
}

void KwPLX_PresetPanel::valueChanged (juce::Value& v)
{
    const auto name = v.toString();
    if (name.isNotEmpty())   // an empty name never blanks the button
        presetButton.setButtonText (name);
}

void KwPLX_PresetPanel::applyMainColour (const juce::Colour& colour)
{
    const auto panel = palette->getColour (colourSlot + 5);
    for (auto* b : { &leftButton, &presetButton, &rightButton })
    {
        // The two states swap colours: off is the main colour on the panel colour, on is the
        // reverse.
        kwcolours::set (*b, { { juce::TextButton::buttonOnColourId, colour },
                              { juce::TextButton::buttonColourId, panel },
                              { juce::TextButton::textColourOnId, panel },
                              { juce::TextButton::textColourOffId, colour } });
    }
    repaint();
}

void KwPLX_PresetPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (colourSlot + 5));
}

void KwPLX_PresetPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    int v = (int) (0.1 * H);
    // Results of 0 and 1 both end as 1, so a margin of one pixel remains.
    if (v < 2) v = 1;
    const int a = juce::jmax ((int) (0.12 * W), 0);
    int g = (int) (0.03 * W);
    if (g < 2) g = 1;
    const int h = juce::jmax (H - 2 * v, 0);
    leftButton.setBounds (g, v, a, h);
    rightButton.setBounds (W - g - a, v, a, h);
    // The middle button fills the space between the arrows, so the connected edges meet: a width
    // of 410 gives g 12 and a 49, so it runs from 61 to 349, where the right arrow starts.
    presetButton.setBounds (g + a, v, juce::jmax (W - 2 * (g + a), 0), h);
}
