/*
 * Builds the Mod page out of four unit strips and two macro panels, and scales everything from the
 * page size. Construction creates the children, binding then connects them to the plug-in
 * parameters, and resizing places them. A strip's power state decides which of its other parts
 * show. Levels take a separate path: a frame callback reads the shared atomic values and hands
 * them to the strips' meters, so nothing here waits on the audio side.
 */
#include "KwMarl2_ModMainPanel.h"
#include "lookandfeel/KwComponentColours.h"
#include "editor/KwParameterAttachment.h"

#include "KwModWindowHost.h"
#include "plugin/KwEditorModel.h"
#include "lookandfeel/KwColourShades.h"

// The index is clamped first because the handle's name and colour are built from it; this relies
// on unitIndex being declared before handle in the class. Unit 2 gives handle "Mod3" and palette
// entry 96.
KwMarl2_ModUnitPanel::KwMarl2_ModUnitPanel (int unit)
    : unitIndex (juce::jlimit (0, 3, unit)),
      handle ("Mod" + juce::String (unitIndex + 1), palette->getColour (94 + unitIndex))
{
    const auto strip = getStripColour();
    meter.setBackgroundColour (palette->getColour (colourSlot + 5));
    meter.setBarColour (strip);
    addAndMakeVisible (handle);
    addAndMakeVisible (meter);

    addAndMakeVisible (powerButton);
    kwWearLook (powerButton, &*powerLook);
    powerButton.setClickingTogglesState (true);
    powerButton.setTooltip ("Modulation unit on/off");
    kwcolours::set (powerButton, { { juce::TextButton::buttonOnColourId, strip },
                                   { juce::TextButton::buttonColourId, juce::Colour (0x00000000) },
                                   { juce::TextButton::textColourOffId, kwshade::darken (strip, 0.5f) },
                                   { juce::TextButton::textColourOnId, kwshade::lighten (strip, 0.5555556f) } });

    addAndMakeVisible (windowButton);
    kwWearLook (windowButton, &*windowLook);
    windowButton.setTooltip ("Opens the modulation signal generator control window.");
    kwcolours::set (windowButton, { { juce::TextButton::buttonOnColourId, strip },
                                    { juce::TextButton::buttonColourId, juce::Colour (0x00000000) },
                                    { juce::TextButton::textColourOffId, strip },
                                    { juce::TextButton::textColourOnId, kwshade::darken (strip, 0.5f) } });
    // The host is looked up at click time because the strip has no parent yet while it is being
    // constructed. Without a host above it, a click does nothing.
    windowButton.onClick = [this]
    {
        if (auto* host = findParentComponentOfClass<KwModWindowHost>())
            host->toggleFloatingModWindow (unitIndex);
    };
    setOpaque (true);
}

KwMarl2_ModUnitPanel::~KwMarl2_ModUnitPanel()
{
    powerAttachment.reset();
    powerButton.setLookAndFeel (nullptr);
    windowButton.setLookAndFeel (nullptr);
}

void KwMarl2_ModUnitPanel::bindModUnitPowerButton (juce::AudioProcessorValueTreeState& state)
{
    // The old attachment goes before the new one is made, so two attachments never drive the
    // button together.
    powerAttachment.reset();
    powerAttachment = kwAttachParameter<juce::ButtonParameterAttachment> (state, "mod_unit" + juce::String (unitIndex + 1) + "_onoff", powerButton);
    // Clicks and host changes both arrive here: the attachment sets the state with a click message.
    powerButton.onClick = [this] { applyPowerState(); };
    // The attachment sends no click when the button already matches the parameter, and its first
    // update comes before onClick is set. Without this call a unit that starts off would still
    // show its meter, handle and window button.
    applyPowerState();
}

void KwMarl2_ModUnitPanel::applyPowerState()
{
    const bool on = powerButton.getToggleState();
    meter.setVisible (on);
    handle.setVisible (on);
    windowButton.setVisible (on);
}

void KwMarl2_ModUnitPanel::paint (juce::Graphics& g)
{
    // The inputs name the same two colours and path that drawBackground reads; a new value used
    // there belongs in this list too.
    kwpaint::Picture::Inputs inputs;
    inputs.add (palette->getColour (colourSlot + 5)).add (getStripColour()).add (backgroundPath);
    background.paint (g, getLocalBounds(), inputs, [this] (juce::Graphics& bg) { drawBackground (bg); });
}

// The top 40% holds power button and meter, the rest window button and handle. At 60 x 100, L is
// 60 and U is 40, so the power area is 32 x 32 at (5, 5) and the meter 16 x 20 at (42, 16). The
// meter is placed directly here; the other three wait for resized().
void KwMarl2_ModUnitPanel::computeLayout()
{
    const int W = getWidth(), H = getHeight();
    const int L = (int) (0.6 * H), U = H - L;

    const int p = (int) (0.1 * U);
    powerArea = juce::Rectangle<int> (1, 1, U, U).reduced (p);

    const int P = juce::jmin (W, U);
    const int mx = (int) (0.1 * (W - P)), my = (int) (0.12 * U);
    const int inner = juce::jmax (0, U - 2 * my), t = (int) (0.39 * inner);
    meter.setBounds (P + mx, my + t, juce::jmax (0, W - P - 2 * mx), inner - t);

    // For the same 60 x 100 strip, mg is 7, B is 46 and q is 4, which leaves two areas of 14 x 38
    // at x 8 and x 38.
    const int mg = juce::jmax (1, (int) (0.13 * L));
    const int B = juce::jmax (0, L - 2 * mg);
    const int half = (int) (0.5 * W);
    // The inset also follows the half width, so a tall strip keeps a handle to grab.
    const int q = juce::jmax (1, (int) (0.15 * juce::jmin (B, half)));
    const int y = U + mg + q, h = juce::jmax (0, B - 2 * q);
    windowArea = { 2 * q, y, juce::jmax (0, half - 4 * q), h };
    handleArea = { half + 2 * q, y, juce::jmax (0, W - half - 4 * q), h };

    // Adding to a path appends, so outlines of earlier sizes must be cleared first.
    backgroundPath.clear();
    backgroundPath.addRoundedRectangle (0.0f, 0.0f, (float) W, (float) H, 2.0f);
}

void KwMarl2_ModUnitPanel::resized()
{
    computeLayout();
    powerButton.setBounds (powerArea);
    windowButton.setBounds (windowArea);
    handle.setBounds (handleArea);
}

void KwMarl2_ModUnitPanel::drawBackground (juce::Graphics& g) const
{
    const auto strip = getStripColour();
    // The full fill comes first because the rounded path leaves the corners uncovered and the
    // strip is declared opaque.
    g.fillAll (palette->getColour (colourSlot + 5));
    g.setColour (kwshade::darken (strip, 0.625f).withAlpha ((juce::uint8) 0x1a));
    g.fillPath (backgroundPath);
    g.setColour (kwshade::lighten (strip, 0.7407407f).withAlpha ((juce::uint8) 0x99));
    g.strokePath (backgroundPath, juce::PathStrokeType (1.0f));
}

//==============================================================================
KwMarl2_ModMainPanel::KwMarl2_ModMainPanel (juce::ValueTree uiState, const ModMeterValues& unitLevels)
    : macroButtons (uiState), levels (unitLevels)
{
    for (int u = 0; u < 4; ++u)
    {
        strips[(size_t) u] = std::make_unique<KwMarl2_ModUnitPanel> (u);
        addAndMakeVisible (*strips[(size_t) u]);
    }
    addAndMakeVisible (macroKnobs);
    addAndMakeVisible (macroButtons);
    setOpaque (true);
}

// The page keeps a reference to the model's meter values, not a copy, so the model must outlive
// the page.
KwMarl2_ModMainPanel::KwMarl2_ModMainPanel (KwEditorModel& model)
    : KwMarl2_ModMainPanel (model.getUiState(), model.getModulationRecords().meters)
{
}

KwMarl2_ModMainPanel::~KwMarl2_ModMainPanel() = default;

void KwMarl2_ModMainPanel::bindModMainPanel (juce::AudioProcessorValueTreeState& state)
{
    for (auto& strip : strips)
        strip->bindModUnitPowerButton (state);
    macroKnobs.bindMacroKnobs (state);
    macroButtons.bindMacroButtons (state);
}

void KwMarl2_ModMainPanel::readMacroButtonModes()
{
    macroButtons.readMacroButtonModes();
}

void KwMarl2_ModMainPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (colourSlot + 5));
}

// With W = 1000, the strips share S = 420 and the macros get A = 580. Strips are 99 wide with gaps
// of 7, starting at x 1, 107, 213 and 319; the knobs take 425 to 741 and the buttons 746 to 1000.
void KwMarl2_ModMainPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int m = (int) (0.012 * H);
    const int y = m, h = juce::jmax (0, H - 2 * m);

    const int A = (int) (0.58 * W), S = W - A;
    const int g = (int) (0.018 * S), c = (int) (0.236 * S);
    stripRects.clear();
    int x = (int) ((S - 4 * c - 3 * g) / 2);
    for (int u = 0; u < 4; ++u)
    {
        stripRects.add ({ x, y, c, h });
        x += c + g;
    }

    // The jmin calls keep widths from going negative on a tiny page: with A = 0, both R and the
    // gap become 0.
    const int i = juce::jmax (1, (int) (0.01 * A));
    const int R = A - juce::jmin (A, i);
    const int k = (int) (0.55 * R);
    const int knobX = S + juce::jmin (A, i);
    macroKnobs.setBounds (knobX, y, k, h);
    const int gap = juce::jmin (R - k, i);
    macroButtons.setBounds (knobX + k + gap, y, (R - k) - gap, h);

    for (int u = 0; u < 4; ++u)
        strips[(size_t) u]->setBounds (stripRects[u]);
}

// Runs on the meter frames subscription. Relaxed loads are enough because the levels are
// independent numbers and no other data is read on the strength of them.
void KwMarl2_ModMainPanel::followMeters()
{
    std::array<float, 4> shown;
    for (int u = 0; u < 4; ++u)
        shown[(size_t) u] = levels[u].load (std::memory_order_relaxed);
    for (int u = 0; u < 4; ++u)
        strips[(size_t) u]->setModUnitLevel (shown[(size_t) u]);
}
