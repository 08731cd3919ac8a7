/*
 * Draws the Euclid patterns as rings of dots into a stored image, which paint then only scales
 * onto the component. Patterns come in through setTrackPattern or, on display frames, through
 * handOverPatterns. Each change redraws the image under displayLock and asks for a repaint once
 * the lock is released. renderDisplay takes no lock itself, so its callers must hold it.
 */
#include "EuclidSeq_RhythmDispPanel.h"

#include "lookandfeel/KwColourShades.h"

#include <cmath>

EuclidPattern euclidDisplayPattern (double stepsValue, double pulseValue, double rotateValue) noexcept
{
    // Clamping comes before the cast because converting a double outside int's range is undefined;
    // NaN and infinity become 0. The remainder drops full turns: rotate 18 on 16 steps gives 2.
    auto whole = [] (double v) { return std::isfinite (v) ? (int) std::floor (juce::jlimit (-1.0e6, 1.0e6, v)) : 0; };
    const auto ring = euclidRingSize (stepsValue, pulseValue);
    const int r = whole (rotateValue) % ring.steps;
    return rotatedRight (makeEuclidPattern (ring.steps, ring.pulses), r);
}

EuclidSeq_RhythmDispPanel::EuclidSeq_RhythmDispPanel (EuclidParamBlock* b, const juce::Value& position)
    : block (b)
{
    for (auto& p : patterns)
    {
        // Until a pattern arrives, each track shows a full ring with all steps set.
        p.length = EuclidPattern::kMaxSteps;
        p.steps.fill (1);
    }
    for (auto& e : enabled)
        e.store (true);
    // Shares the caller's value source. valueChanged is empty, so a moving position causes no
    // drawing.
    playPosition.referTo (position);
    playPosition.addListener (this);
    setOpaque (true);
    // Mouse clicks pass through to whatever lies behind the display.
    setInterceptsMouseClicks (false, false);
}

EuclidSeq_RhythmDispPanel::~EuclidSeq_RhythmDispPanel()
{
    playPosition.removeListener (this);
}

void EuclidSeq_RhythmDispPanel::setTrackPattern (int track, const EuclidPattern& pattern)
{
    if (track < 0 || track >= numTracks)
        return;
    {
        // The pattern and its image change under one lock, so paint cannot run between the two.
        const juce::ScopedLock sl (displayLock);
        patterns[(size_t) track] = pattern;
        renderDisplay();
    }
    repaint();
}

void EuclidSeq_RhythmDispPanel::setTrackEnabled (int track, bool on)
{
    if (track < 0 || track >= numTracks)
        return;
    enabled[(size_t) track].store (on);
    {
        const juce::ScopedLock sl (displayLock);
        renderDisplay();
    }
    repaint();
}

std::vector<int> EuclidSeq_RhythmDispPanel::getTrackPattern (int track) const
{
    const juce::ScopedLock sl (displayLock);
    // The getters clamp a track number out of range, while the setters ignore it.
    return patterns[(size_t) juce::jlimit (0, numTracks - 1, track)].toVector();
}

bool EuclidSeq_RhythmDispPanel::isTrackEnabled (int track) const
{
    return enabled[(size_t) juce::jlimit (0, numTracks - 1, track)].load();
}

void EuclidSeq_RhythmDispPanel::handOverPatterns()
{
    // Without a block, patterns come from setTrackPattern alone.
    if (block == nullptr)
        return;
    bool taken = false;
    {
        const juce::ScopedLock sl (displayLock);
        // The block's hand-over never waits on the engine; the set is copied out whole.
        if (block->takePublishedPatterns (patterns))
        {
            taken = true;
            renderDisplay();
        }
    }
    // Frames that bring no new set cost neither a render nor a repaint.
    if (taken)
        repaint();
}

juce::Colour EuclidSeq_RhythmDispPanel::trackColour (int track) const
{
    // Each slot has four entries in a row, one per track: slot 2, track 1 reads entry 82.
    return palette->getColour (73 + 4 * colourSlot + track);
}

float EuclidSeq_RhythmDispPanel::dotDiameter (float height) noexcept
{
    return 2.0f * juce::jmax (1.0f, 0.021f * height);
}

float EuclidSeq_RhythmDispPanel::dotRadius (float height, int track) noexcept
{
    // Each track's box is inset by a tenth of the height per side, and the dots lie 5% of that box
    // further in. At height 200 the radii are 90, 72, 54 and 36.
    const float ringHeight = height - 0.2f * (float) track * height;
    return height / 2.0f - (float) track * 0.1f * height - 0.05f * ringHeight;
}

juce::Point<float> EuclidSeq_RhythmDispPanel::dotCentre (int track, int step, int numSteps) const noexcept
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float radius = dotRadius (h, track);
    // Step 0 is at the top and steps run clockwise, so step 4 of 16 is at the right. The minimum
    // of 1 avoids a division by zero.
    const float angle = juce::MathConstants<float>::twoPi * (float) step / (float) juce::jmax (1, numSteps);
    return { w / 2.0f + radius * std::sin (angle), h / 2.0f - radius * std::cos (angle) };
}

// Under the display lock.
void EuclidSeq_RhythmDispPanel::renderDisplay()
{
    // An image needs at least one pixel each way, also before the component has a size.
    const int w = juce::jmax (1, getWidth()), h = juce::jmax (1, getHeight());
    // Drawn at the screen's pixel density, so a scaled editor keeps sharp rings.
    const float scale = juce::jlimit (1.0f, 4.0f, juce::Component::getApproximateScaleFactorForComponent (this));
    juce::Image image (juce::Image::RGB, juce::roundToInt ((float) w * scale), juce::roundToInt ((float) h * scale), true);
    {
        juce::Graphics g (image);
        // The image is larger by scale, but drawing stays in component coordinates, so the dot
        // geometry needs no change.
        g.addTransform (juce::AffineTransform::scale (scale));
        g.fillAll (panelColour);

        const float W = (float) getWidth(), H = (float) getHeight();
        const float d = dotDiameter (H);
        for (int t = 0; t < numTracks; ++t)
        {
            if (! enabled[(size_t) t].load())
                continue;
            const auto colour = trackColour (t);
            const float boxInset = (float) t * 0.1f * H;
            const float ringHeight = H - 0.2f * (float) t * H;
            // The faint line runs under the dots: at a 200 by 200 display, track 1 has a radius of
            // 71.68 against 72 for its dots.
            const auto ring = juce::Rectangle<float> (0.0f, 0.0f, W, H).reduced (boxInset + 0.052f * ringHeight);
            g.setColour (colour.withAlpha ((juce::uint8) 13));
            g.drawEllipse (ring, d);

            const auto& pattern = patterns[(size_t) t];
            // Keeps the loop inside the step array whatever length the pattern carries.
            const int n = juce::jlimit (0, EuclidPattern::kMaxSteps, pattern.length);
            for (int j = 0; j < n; ++j)
            {
                const auto c = dotCentre (t, j, n);
                if (pattern.steps[(size_t) j] != 0)
                {
                    // A set step is first filled with the panel colour to hide the ring line, then
                    // outlined. An empty step is a darker dot of half the diameter.
                    const auto dot = juce::Rectangle<float> (d, d).withCentre (c);
                    g.setColour (panelColour);
                    g.fillEllipse (dot);
                    g.setColour (colour);
                    g.drawEllipse (dot, 1.0f);
                }
                else
                {
                    g.setColour (kwshade::darken (colour, 0.6666667f));
                    g.fillEllipse (juce::Rectangle<float> (d / 2.0f, d / 2.0f).withCentre (c));
                }
            }
        }
    }
    // The stored image is replaced only after the inner scope has ended the drawing.
    displayImage = image;
    ++renders;
}

void EuclidSeq_RhythmDispPanel::paint (juce::Graphics& g)
{
    const juce::ScopedLock sl (displayLock);
    // The component is opaque, so it must cover its area even without a valid image.
    g.fillAll (panelColour);
    if (displayImage.isValid())
        g.drawImage (displayImage, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}

void EuclidSeq_RhythmDispPanel::resized()
{
    {
        const juce::ScopedLock sl (displayLock);
        renderDisplay();
    }
    repaint();
}

void EuclidSeq_RhythmDispPanel::refreshPaletteColours()
{
    // Set before the render, which uses it for the background and the set dots.
    panelColour = palette->getColour (colourSlot + 9);
    {
        const juce::ScopedLock sl (displayLock);
        renderDisplay();
    }
    repaint();
}
