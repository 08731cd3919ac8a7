/*
 * Builds a row of eight vertical bars, each with a label below it, and ties the bars to
 * parameters. Bars and labels let the mouse through to the row, which passes its events to
 * rowMouse, and rowMouse finds the slider by the bounds that resized has set. bindWaveProbSliders
 * makes the attachments after construction, and the destructor drops them before the sliders go.
 */
#include "KwProbLFO_WaveProbSliderPanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "editor/KwParameterAttachment.h"
#include "lookandfeel/KwColourShades.h"

KwProbLFO_WaveProbSliderPanel::KwProbLFO_WaveProbSliderPanel (int colourIndex)
{
    unitColourIndex = colourIndex;
    const auto m = palette->getColour (94 + colourIndex);
    const auto back = palette->getColour (5);
    for (int i = 0; i < numWeights; ++i)
    {
        auto& s = sliders[(size_t) i];
        addAndMakeVisible (s);
        s.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        s.setSliderStyle (juce::Slider::LinearBarVertical);
        s.setInterceptsMouseClicks (false, false);
        s.setOpaque (true);
        s.setLookAndFeel (&*sliderLook);
        kwcolours::set (s, { { juce::Slider::thumbColourId, kwshade::lighten (m, 0.7692f) },
                             { juce::Slider::trackColourId, kwshade::lighten (m, 0.7692f).withAlpha ((juce::uint8) 0xe6) },
                             { juce::Slider::backgroundColourId, back },
                             { juce::Slider::rotarySliderOutlineColourId, juce::Colour (0x00000000) },
                             { juce::Slider::textBoxOutlineColourId, kwshade::darken (m, 0.7692f) } });

        auto& l = labels[(size_t) i];
        addAndMakeVisible (l);
        l.setText (waveNames[i], juce::dontSendNotification);
        l.setEditable (false, false, false);
        l.setInterceptsMouseClicks (false, false);
        l.setOpaque (true);
        l.setJustificationType (juce::Justification::centredLeft);
        l.setLookAndFeel (&*labelLook);
        kwcolours::set (l, { { juce::Label::backgroundColourId, back },
                             { juce::Label::textColourId, kwshade::darken (m, 0.8333f) } });
    }
    // The pointers stay valid for the row's lifetime because a std::array never moves its
    // elements. The order must be left to right, since a drag is clamped between the first and the
    // last slider.
    for (auto& s : sliders)
        rowMouse.sliders.push_back (&s);
}

KwProbLFO_WaveProbSliderPanel::~KwProbLFO_WaveProbSliderPanel()
{
    // The attachments refer to the sliders, which are declared later and so destroyed earlier;
    // without this reset they would outlive them.
    for (auto& a : attachments)
        a.reset();
    for (auto& s : sliders)
        s.setLookAndFeel (nullptr);
    for (auto& l : labels)
        l.setLookAndFeel (nullptr);
}

void bindWaveProbSliders (KwProbLFO_WaveProbSliderPanel& row, juce::AudioProcessorValueTreeState& state, int unitIndex)
{
    // Ids count from 1: unitIndex 0 with k 0 gives "mod1_plfo_wp1", unitIndex 2 with k 7 gives
    // "mod3_plfo_wp8".
    const juce::String prefix ("mod" + juce::String (unitIndex + 1) + "_plfo_wp");
    for (int k = 0; k < KwProbLFO_WaveProbSliderPanel::numWeights; ++k)
        row.attachments[(size_t) k] = kwAttachParameter<juce::SliderParameterAttachment> (state, prefix + juce::String (k + 1),
                                                                                          row.getSlider (k));
    row.setComponentID ("problfo1");
}

void KwProbLFO_WaveProbSliderPanel::computeLayout()
{
    const int W = getWidth(), H = getHeight();
    const int w = (int) (W * 0.121);
    const int top = (int) (H * 0.072), bottom = (int) (H * 0.78);
    // Centres eight bars with seven gaps of one pixel: a width of 400 gives w 48 and x0 4, so the
    // bars start at 4, 53 and so on up to 347, and the last ends at 395.
    const int x0 = (int) ((W - 8 * w - 7) / 2.0);
    const int labelTop = bottom + juce::jmax (1, (int) (H * 0.02));
    const int labelBottom = H - (int) (H * 0.04);
    for (int i = 0; i < numWeights; ++i)
    {
        const int x = x0 + i * (w + 1);
        sliderRects[(size_t) i] = { x, top, w, juce::jmax (0, bottom - top) };
        labelRects[(size_t) i] = { x, labelTop, w, juce::jmax (0, labelBottom - labelTop) };
    }
}

void KwProbLFO_WaveProbSliderPanel::resized()
{
    computeLayout();
    for (int i = 0; i < numWeights; ++i)
    {
        sliders[(size_t) i].setBounds (sliderRects[(size_t) i]);
        labels[(size_t) i].setBounds (labelRects[(size_t) i]);
    }
}

void KwProbLFO_WaveProbSliderPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (5));
}

// Events arrive in the row's coordinates, the same ones the slider bounds use, so rowMouse can
// compare them directly.
void KwProbLFO_WaveProbSliderPanel::mouseDown (const juce::MouseEvent& e) { rowMouse.mouseDown (e); }
void KwProbLFO_WaveProbSliderPanel::mouseDrag (const juce::MouseEvent& e) { rowMouse.mouseDrag (e); }
void KwProbLFO_WaveProbSliderPanel::mouseUp (const juce::MouseEvent& e) { rowMouse.mouseUp (e); }
void KwProbLFO_WaveProbSliderPanel::mouseExit (const juce::MouseEvent& e) { rowMouse.mouseExit (e); }
