/*
 * Draws the small option and waveform buttons of the LFO panels, each in two passes: a background
 * with the shared option face, then a symbol on top. The option buttons pick a fixed icon from the
 * button text, while the waveform buttons turn the text into an index and stroke the library icon
 * at that index. The waveform background also leaves its stroke width in a member that the text
 * pass reads, so the two passes must run in that order for the same button. The two name lists and
 * the index lookup are shared helpers.
 */
#include "KwCLAF_LfoButtons.h"

#include "KwLookDrawing.h"

using juce::TextButton;

namespace
{
// Fill when on, a faint outline always, a bold one on hover.
void drawOptionFace (juce::Graphics& g, const juce::Button& b, const juce::Path& face, bool bold)
{
    const auto on = b.findColour (TextButton::buttonOnColourId);
    if (b.getToggleState())
    {
        g.setColour (on);
        g.fillPath (face);
    }
    // Alpha 153 of 255 is 60 %. On a lit button this lies over a fill of the same colour.
    g.setColour (on.withAlpha ((juce::uint8) 153));
    g.strokePath (face, juce::PathStrokeType (1.0f));
    if (bold)
    {
        g.setColour (on);
        g.strokePath (face, juce::PathStrokeType (2.0f));
    }
}
} // namespace

void KwCLAF_LfoButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    juce::Path face;
    // The one pixel margin leaves room for the 2 px hover stroke, which is centred on the path and
    // so reaches 1 px outwards. The jmax calls keep the size from going negative on a tiny button.
    face.addRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (0, b.getWidth() - 2), (float) juce::jmax (0, b.getHeight() - 2), 3.0f);
    drawOptionFace (g, b, face, highlighted && b.isEnabled() && b.getButtonText() != "----");
}

void KwCLAF_LfoButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    if (! b.isEnabled())
        return;
    const auto text = b.getButtonText();
    const bool on = b.getToggleState();
    // An unassigned "----" button asks for the off colour even while it is toggled on.
    g.setColour (kwlook::textColour (b, on && text != "----"));

    // Truncated to whole pixels: a height of 24 gives e = 4 and a symbol box from y 4 to 20.
    const int e = (int) (0.2f * (float) b.getHeight());
    const juce::Rectangle<float> box (0.0f, (float) e, (float) b.getWidth(), (float) juce::jmax (0, b.getHeight() - 2 * e));
    // Text that matches none of these names draws nothing. "SC" is the one whose icon changes with
    // the toggle state.
    if (text == "Sync")      kwlook::fillIcon (g, KwIcon::metronome, box);
    else if (text == "Phi")  kwlook::fillIcon (g, KwIcon::phase, box);
    else if (text == "Exp")  kwlook::fillIcon (g, KwIcon::xSquared, box);
    else if (text == "Sat")  kwlook::fillIcon (g, KwIcon::fuelPump, box);
    else if (text == "SC")   kwlook::fillIcon (g, on ? KwIcon::plugIn : KwIcon::plugOut, box.reduced (0.06f * box.getWidth()));
}

const juce::StringArray& kwLfoWaveNames()
{
    static const juce::StringArray names { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" };
    return names;
}

const juce::StringArray& kwStepWaveNames()
{
    static const juce::StringArray names { "Sin", "SinRev", "Tri", "TriRev", "Up", "Down", "UpC1", "DownC1",
                                           "UpC2", "DownC2", "RectUp", "RectDown", "Bias" };
    return names;
}

int kwWaveIndex (const juce::StringArray& names, const juce::String& name)
{
    // indexOf returns -1 for a missing name, which jmax turns into 0. The result depends on the
    // list: "Tri" is 1 among the LFO names but 2 among the step names.
    return juce::jmax (0, names.indexOf (name));
}

void KwCLAF_WaveformButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool)
{
    g.fillAll (b.findColour (TextButton::buttonColourId));
    // Set before the face is tested, so the icon gets its width even when there is no face. A
    // height of 31 gives 1.8 px; at 17 or less the 1 px minimum applies.
    strokeThickness = juce::jmax (0.06f * (float) (b.getHeight() - 1), 1.0f);
    const auto face = kwlook::standardFace (b);
    if (! face.isEmpty())
        drawOptionFace (g, b, face, highlighted && b.isEnabled());
}

void KwCLAF_WaveformButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    // There is no enabled test here, so a disabled waveform button keeps its icon.
    g.setColour (kwlook::hoverText (b, 0.7f));
    const auto icon = waveShapes->getLfoWaveIcon (kwWaveIndex (lfoWaveNames, b.getButtonText()));
    kwlook::strokeFitted (g, icon, kwlook::inset (b, (float) (int) (0.2f * (float) b.getHeight())), strokeThickness);
}
