/*
 * Opens a plug-in editor in a real X window, then either copies its pixels or measures what it
 * costs the message thread. Both paths run on that thread: they create the editor from the
 * session's plug-in, scale it, put it on the desktop, run messages until it settles, and close it
 * before returning. The picture path polls until the window shows more than one colour, while the
 * cost path streams audio and takes differences of thread counters. Pictures can then be written
 * as PNG. Off Linux, both paths only fail with a reason.
 */
#include "EditorPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <functional>
#include <vector>

#if JUCE_LINUX
 #include <X11/Xlib.h>
 #include <X11/Xutil.h>
 #include <sys/resource.h>
 #include <time.h>

namespace juce
{
// The framework's own message wait, which sleeps until something arrives.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}
#endif

namespace kwhost
{
#if JUCE_LINUX
namespace
{
// Both copies of the framework (ours and the plug-in's) share one Xlib; without a
// handler Xlib ends the process on the first failed request.
int ignoreXError (Display*, XErrorEvent*) { return 0; }

// Samples every second pixel of every second row, a quarter of the image, and stops at the first
// difference. Detail lying only on skipped pixels still counts as one colour.
bool isOneColour (const juce::Image& image)
{
    const auto first = image.getPixelAt (0, 0);
    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
            if (image.getPixelAt (x, y) != first)
                return false;
    return true;
}

// Uses a short-lived connection of its own, closed on both outcomes. A null image means failure,
// and error then holds the reason.
juce::Image grabWindow (::Window window, juce::String& error)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        error = "cannot open the X display";
        return {};
    }

    juce::Image picture;
    XWindowAttributes attributes {};
    if (XGetWindowAttributes (display, window, &attributes) != 0 && attributes.width > 0 && attributes.height > 0)
    {
        // The plug-in draws into its own child window; the parent's image holds it.
        if (XImage* x = XGetImage (display, window, 0, 0, (unsigned) attributes.width, (unsigned) attributes.height,
                                   AllPlanes, ZPixmap))
        {
            picture = juce::Image (juce::Image::RGB, attributes.width, attributes.height, false);
            const juce::Image::BitmapData out (picture, juce::Image::BitmapData::writeOnly);
            const auto rm = x->red_mask, gm = x->green_mask, bm = x->blue_mask;
            // Scales one colour channel to 0..255 whatever its bit width. With mask 0xF800 the
            // shift is 11 and the mask becomes 31, so a field of 31 gives 255 and one of 16 gives
            // 131. An empty mask gives 0.
            auto channel = [] (unsigned long p, unsigned long mask)
            {
                int shift = 0;
                while (mask != 0 && (mask & 1) == 0) { mask >>= 1; ++shift; }
                return (juce::uint8) (((p >> shift) & mask) * 255 / (mask == 0 ? 1 : mask));
            };
            for (int y = 0; y < attributes.height; ++y)
                for (int px = 0; px < attributes.width; ++px)
                {
                    const auto p = XGetPixel (x, px, y);
                    out.setPixelColour (px, y, juce::Colour (channel (p, rm), channel (p, gm), channel (p, bm)));
                }
            XDestroyImage (x);
        }
        else
        {
            error = "cannot read the editor window's pixels";
        }
    }
    else
    {
        error = "the editor window has no size";
    }
    XCloseDisplay (display);
    return picture;
}
} // namespace

juce::Image captureEditor (Session& session, float scale, int settleMs, juce::String& error)
{
    XSetErrorHandler (ignoreXError);
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        error = "no X display to open the editor on";
        return {};
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor (session.plugin().createEditorIfNeeded());
    if (editor == nullptr)
    {
        error = "the plug-in has no editor";
        return {};
    }

    if (scale != 1.0f)
        editor->setScaleFactor (scale);
    // The scale is set before this point, so the editor already knows it when its window is
    // created.
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (0);
    editor->setVisible (true);

    // The plug-in attaches, sizes itself to the scale and paints through the message loop;
    // a picture of one colour is a window not painted yet, so it waits a little longer.
    Session::pumpMessages (juce::jmax (100, settleMs));

    juce::Image picture;
    // Twenty tries with 250 ms between them add at most about five seconds to the settling time.
    // An editor that really is one colour uses them all, and its last picture is still returned.
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        auto* peer = editor->getPeer();
        if (peer == nullptr)
        {
            error = "the editor window did not open";
            break;
        }
        picture = grabWindow ((::Window) (juce::pointer_sized_uint) peer->getNativeHandle(), error);
        // A failed grab ends the loop at once with its reason in error; only a one-colour picture
        // is tried again.
        if (picture.isNull() || ! isOneColour (picture))
            break;
        Session::pumpMessages (250);
    }

    // The window goes first, then the editor, while the session's plug-in is still alive. The last
    // pump lets messages posted during closing be handled.
    editor->removeFromDesktop();
    editor.reset();
    Session::pumpMessages (50);
    return picture;
}

namespace
{
// The calling thread's sleeps so far: each one ends in a wake-up.
long threadWaits()
{
    // Counts voluntary context switches of the calling thread alone, so two readings can be
    // subtracted only when both come from the same thread.
    rusage usage {};
    getrusage (RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

double threadCpuMs()
{
    // This clock advances only while the calling thread runs, so time asleep in the message wait
    // adds nothing.
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
}

// A loop that sleeps until the next message, as a host's does: pumpMessages polls every
// millisecond, which would cost more than what is measured. onWholeSecond, when given, is
// called at the end of each whole second with its length.
void runMessageLoop (double ms, const std::function<void (double secondMs)>& onWholeSecond = {})
{
    const auto t0 = juce::Time::getMillisecondCounterHiRes();
    double now = t0, secondStart = t0;
    while (now - t0 < ms)
    {
        // Blocks until a message arrives, so the loop can end later than ms. Callers therefore
        // divide by the time they measured, not by the time they asked for.
        juce::dispatchNextMessageOnSystemQueue (false);
        now = juce::Time::getMillisecondCounterHiRes();
        // The next second starts at the actual wake-up. If a message arrives 1004 ms after the
        // start, 1004 is passed on and counting restarts there. A part of a second left at the end
        // is not reported.
        if (onWholeSecond && now - secondStart >= 1000.0)
        {
            onWholeSecond (now - secondStart);
            secondStart = now;
        }
    }
}
} // namespace

// Must run on the message thread: it dispatches messages itself, and the CPU and wake-up figures
// are those of the calling thread. The result counts only when true is returned.
bool measureEditorCost (Session& session, float scale, int blockSize, int settleMs, int measureMs,
                        EditorCost& result, juce::String& error)
{
    XSetErrorHandler (ignoreXError);
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        error = "no X display to open the editor on";
        return false;
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor (session.plugin().createEditorIfNeeded());
    if (editor == nullptr)
    {
        error = "the plug-in has no editor";
        return false;
    }

    if (scale != 1.0f)
        editor->setScaleFactor (scale);
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (0);
    editor->setVisible (true);

    // Streaming starts before the settling time, so the start-up work of both audio and editor
    // falls before the first reading.
    session.startStreaming (blockSize, true);
    runMessageLoop (juce::jmax (100, settleMs));

    const int blocks0 = session.streamedBlocks();
    const double cpu0 = threadCpuMs();
    const long waits0 = threadWaits();
    const auto t0 = juce::Time::getMillisecondCounterHiRes();
    std::vector<double> perSecond;
    // Room is reserved up front so that growing the list does not add to the CPU time being
    // measured.
    perSecond.reserve ((size_t) measureMs / 1000 + 1);
    double secondCpu = cpu0;
    runMessageLoop (measureMs, [&] (double secondMs)
    {
        const double c = threadCpuMs();
        // Scales to an exact second: 30 ms of CPU over a 1200 ms stretch counts as 25 ms per
        // second.
        perSecond.push_back ((c - secondCpu) * 1000.0 / secondMs);
        secondCpu = c;
    });
    result.elapsedMs = juce::Time::getMillisecondCounterHiRes() - t0;
    const double cpu = threadCpuMs() - cpu0;
    result.wholeSeconds = (int) perSecond.size();
    if (! perSecond.empty())
    {
        // Sorting turns positions into ranks. With 20 seconds, index 10 is the median and index 2
        // the lowest tenth; with fewer than ten, the lowest tenth is simply the smallest value.
        std::sort (perSecond.begin(), perSecond.end());
        result.medianMsPerSecond = perSecond[perSecond.size() / 2];
        result.lowestTenthMsPerSecond = perSecond[perSecond.size() / 10];
    }
    // The floor of 1 ms keeps the division valid when hardly any time was measured.
    result.wakeUpsPerSecond = (double) (threadWaits() - waits0) * 1000.0 / juce::jmax (1.0, result.elapsedMs);
    result.blocks = session.streamedBlocks() - blocks0;
    result.cpuMsPerSecond = cpu * 1000.0 / juce::jmax (1.0, result.elapsedMs);
    session.stopStreaming();

    // Asked before the window is removed, because removal destroys the peer and the answer would
    // then be no.
    const bool open = editor->getPeer() != nullptr;
    editor->removeFromDesktop();
    editor.reset();
    Session::pumpMessages (50);
    if (! open)
        error = "the editor window did not open";
    return open;
}
#else
juce::Image captureEditor (Session&, float, int, juce::String& error)
{
    error = "editor pictures are made on Linux only";
    return {};
}

bool measureEditorCost (Session&, float, int, int, int, EditorCost&, juce::String& error)
{
    error = "the editor's cost is measured on Linux only";
    return false;
}
#endif

bool writePng (const juce::Image& image, const juce::File& file, juce::String& error)
{
    // A JUCE file stream appends to an existing file, so an old picture has to go first or the new
    // one would land behind it.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    if (! out.openedOk() || ! png.writeImageToStream (image, out))
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }
    return true;
}
} // namespace kwhost
