// Cost of opening the editor off screen: construction, the first paint into an image and
// a full repaint, at display scales 1 and 2, beside a minimal editor of the same framework.
//
//   kw_editor_bench [--runs N] [--repaints N]
//   kw_editor_bench --once plugin|minimal [--scale S] [--repaint-only [--repaints N]]
//   kw_editor_bench --once plugin [--scale S] --frames-only [--repaints N]
//
// --once opens and paints one editor inside openAndPaintOnce and nothing else, for
// callgrind's --toggle-collect (scripts/run-callgrind.sh editor). With --repaint-only the
// open and first paint happen outside it and repaintOnly paints the open editor N times
// more (scripts/run-callgrind.sh repaint). With --frames-only paintFramesOnly paints N display
// frames of a playing editor instead: only the areas its moving displays repaint, through a
// clip region as a window's repaint would (scripts/run-callgrind.sh frame).
#include "editor/modulation/ModSigDispCom.h"
#include "editor/sequencers/AcidSeq_StepLedPanel.h"
#include "plugin/PluginProcessor.h"
#include "plugin/PluginSettingState.h"
#include "minimal/BareMidiProcessor.h"
#include "minimal/MinimalEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kwbench
{
namespace
{
class MinimalEditorProcessor final : public BareMidiProcessor
{
public:
    const juce::String getName() const override { return "Minimal editor"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override { buffer.clear(); }
    juce::AudioProcessorEditor* createEditor() override { return new MinimalEditor (*this); }
    bool hasEditor() const override { return true; }
};

std::unique_ptr<juce::AudioProcessor> makeProcessor (bool minimal)
{
    if (minimal)
        return std::make_unique<MinimalEditorProcessor>();
    return std::make_unique<Kwmarlune2_freeAudioProcessor>();
}

using Clock = std::chrono::steady_clock;

double msSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

// An image of the editor's size times scale, painted as a window at that display scale would
// be: through the context its look makes for a window, scaled to the display.
void paintInto (juce::Image& image, juce::Component& editor, float scale,
                const juce::RectangleList<int>& clip)
{
    auto context = editor.getLookAndFeel().createGraphicsContext (image, {}, clip);
    context->addTransform (juce::AffineTransform::scale (scale));
    juce::Graphics g (*context);
    editor.paintEntireComponent (g, true);
}

void paintInto (juce::Image& image, juce::Component& editor, float scale)
{
    paintInto (image, editor, scale, image.getBounds());
}

juce::Image imageFor (const juce::Component& editor, float scale)
{
    return { juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) editor.getWidth() * scale)),
             juce::jmax (1, juce::roundToInt ((float) editor.getHeight() * scale)), true };
}

struct Times
{
    double construct = 0, firstPaint = 0, repaint = 0;
};

Times openPaintClose (juce::AudioProcessor& processor, float scale, int repaints)
{
    Times t;
    auto start = Clock::now();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    t.construct = msSince (start);

    auto image = imageFor (*editor, scale);
    start = Clock::now();
    paintInto (image, *editor, scale);
    t.firstPaint = msSince (start);

    start = Clock::now();
    for (int i = 0; i < repaints; ++i)
        paintInto (image, *editor, scale);
    t.repaint = msSince (start) / juce::jmax (1, repaints);

    processor.editorBeingDeleted (editor.get());
    editor.reset();
    return t;
}

double median (std::vector<double> v)
{
    std::sort (v.begin(), v.end());
    return v.empty() ? 0.0 : (v.size() % 2 == 1 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]));
}

void runTable (int runs, int repaints)
{
    std::printf ("Editor opened off screen and painted into an image; milliseconds, median of %d opens\n"
                 "(the first open of the process, which also loads typefaces and shared looks, in brackets)\n\n",
                 runs);
    std::printf ("%-34s %6s %18s %18s %18s %10s\n", "editor", "scale", "construction", "first paint",
                 "construct+paint", "repaint");
    for (const bool minimal : { true, false })
    {
        bool firstOfProcess = true;
        for (const float scale : { 1.0f, 2.0f })
        {
            std::vector<double> construct, first, sum, repaint;
            Times cold;
            for (int r = 0; r < runs + (firstOfProcess ? 1 : 0); ++r)
            {
                auto processor = makeProcessor (minimal);
                const auto t = openPaintClose (*processor, scale, repaints);
                if (firstOfProcess && r == 0)
                {
                    cold = t;
                    continue;
                }
                construct.push_back (t.construct);
                first.push_back (t.firstPaint);
                sum.push_back (t.construct + t.firstPaint);
                repaint.push_back (t.repaint);
            }
            const auto cell = [&] (double warm, double coldValue) {
                char text[64];
                if (firstOfProcess)
                    std::snprintf (text, sizeof text, "%8.2f (%7.2f)", warm, coldValue);
                else
                    std::snprintf (text, sizeof text, "%8.2f          ", warm);
                return std::string (text);
            };
            std::printf ("%-34s %6.1f %18s %18s %18s %10.2f\n",
                         minimal ? "minimal editor (reference)" : "plug-in editor", (double) scale,
                         cell (median (construct), cold.construct).c_str(),
                         cell (median (first), cold.firstPaint).c_str(),
                         cell (median (sum), cold.construct + cold.firstPaint).c_str(), median (repaint));
            firstOfProcess = false;
        }
    }
}
} // namespace

// Kept out of line and named, so callgrind can collect inside it alone.
__attribute__ ((noinline)) void openAndPaintOnce (juce::AudioProcessor& processor, float scale)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    auto image = imageFor (*editor, scale);
    paintInto (image, *editor, scale);
    processor.editorBeingDeleted (editor.get());
}

__attribute__ ((noinline)) void repaintOnly (juce::Component& editor, juce::Image& image, float scale, int repaints)
{
    for (int i = 0; i < repaints; ++i)
        paintInto (image, editor, scale);
}

namespace
{
// The editor's visible components of one kind (the editor itself is never put on screen here).
template <typename Kind>
void findShown (juce::Component& parent, std::vector<Kind*>& found)
{
    for (auto* c : parent.getChildren())
    {
        if (! c->isVisible())
            continue;
        if (auto* k = dynamic_cast<Kind*> (c))
            found.push_back (k);
        findShown (*c, found);
    }
}

// What one display frame of a playing editor repaints, in the editor's coordinates: every
// shown meter's stretch where the end of its bar moves, and on every third frame (the
// step LEDs change about 8 times a second, the meters 25) the old and the new lit step.
juce::RectangleList<int> frameRegion (juce::Component& editor, int frame)
{
    std::vector<ModSigDispCom*> meters;
    std::vector<AcidSeq_StepLedPanel*> strips;
    findShown (editor, meters);
    findShown (editor, strips);
    juce::RectangleList<int> region;
    // A level sweeping up the bar and falling back to the start.
    const auto levelAt = [] (int f) { return (float) ((f + 12) % 12) / 11.0f; };
    for (auto* m : meters)
        region.add (editor.getLocalArea (m, ModSigDispCom::changedArea (levelAt (frame - 1), levelAt (frame),
                                                                        m->getWidth(), m->getHeight())));
    if (frame % 3 == 0)
        for (auto* strip : strips)
            for (const int step : { frame % 16, (frame + 1) % 16 })
                region.add (editor.getLocalArea (strip, strip->getLed (step)));
    return region;
}

// As a window paints the areas it was asked to repaint: into the image it keeps, clipped to them.
void paintRegion (juce::Component& editor, juce::Image& image, const juce::RectangleList<int>& area, float scale)
{
    juce::RectangleList<int> clip;
    for (const auto& r : area)
        clip.add ((r.toFloat() * scale).getSmallestIntegerContainer());
    if (! clip.isEmpty())
        paintInto (image, editor, scale, clip);
}
} // namespace

__attribute__ ((noinline)) void paintFramesOnly (juce::Component& editor, juce::Image& image,
                                                 const std::vector<juce::RectangleList<int>>& frames, float scale)
{
    for (const auto& area : frames)
        paintRegion (editor, image, area, scale);
}

void openThenPaintFrames (juce::AudioProcessor& processor, float scale, int frames)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    auto image = imageFor (*editor, scale);
    paintInto (image, *editor, scale);
    std::vector<juce::RectangleList<int>> areas;
    for (int i = 0; i < frames; ++i)
        areas.push_back (frameRegion (*editor, i));
    paintFramesOnly (*editor, image, areas, scale);
    processor.editorBeingDeleted (editor.get());
}

void openThenRepaint (juce::AudioProcessor& processor, float scale, int repaints)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    auto image = imageFor (*editor, scale);
    paintInto (image, *editor, scale);
    repaintOnly (*editor, image, scale, repaints);
    processor.editorBeingDeleted (editor.get());
}
} // namespace kwbench

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;

    // A scratch home: the user's window size and settings never reach the figures.
    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("kw_editor_bench_" + juce::Uuid().toString());
    home.createDirectory();
    PluginSettingState::overrideLocations ({ home.getChildFile ("config"), home.getChildFile ("Documents") });

    int runs = 5, repaints = 10;
    float scale = 1.0f;
    std::string once;
    bool onlyRepaints = false, onlyFrames = false;
    for (int i = 1; i < argc; ++i)
    {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp (argv[i], "--runs") == 0 && hasValue) runs = juce::jmax (1, std::atoi (argv[++i]));
        else if (std::strcmp (argv[i], "--repaints") == 0 && hasValue) repaints = juce::jmax (1, std::atoi (argv[++i]));
        else if (std::strcmp (argv[i], "--scale") == 0 && hasValue) scale = juce::jlimit (0.5f, 4.0f, (float) std::atof (argv[++i]));
        else if (std::strcmp (argv[i], "--once") == 0 && hasValue) once = argv[++i];
        else if (std::strcmp (argv[i], "--repaint-only") == 0) onlyRepaints = true;
        else if (std::strcmp (argv[i], "--frames-only") == 0) onlyFrames = true;
        else
        {
            std::fprintf (stderr, "usage: kw_editor_bench [--runs N] [--repaints N] | --once plugin|minimal [--scale S] [--repaint-only | --frames-only [--repaints N]]\n");
            home.deleteRecursively();
            return 1;
        }
    }

    if (once.empty())
        kwbench::runTable (runs, repaints);
    else
    {
        auto processor = kwbench::makeProcessor (once == "minimal");
        if (onlyFrames)
            kwbench::openThenPaintFrames (*processor, scale, repaints);
        else if (onlyRepaints)
            kwbench::openThenRepaint (*processor, scale, repaints);
        else
            kwbench::openAndPaintOnce (*processor, scale);
    }

    PluginSettingState::clearLocationsOverride();
    home.deleteRecursively();
    return 0;
}
