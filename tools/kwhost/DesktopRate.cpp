/*
 * Gives an X screen a chosen refresh rate through RandR and reads back the rate the framework
 * sees. Setting it opens a separate X connection, builds a mode of the current size whose pixel
 * clock yields the rate, switches the controller to it and publishes a work area. It has to happen
 * before the framework caches its displays. Elsewhere than on Linux, setting only reports a
 * reason.
 */
#include "DesktopRate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

#if JUCE_LINUX
 #include <X11/Xatom.h>
 #include <X11/Xlib.h>
 #include <X11/extensions/Xrandr.h>

 #include <memory>
#endif

namespace kwhost
{
#if JUCE_LINUX
namespace
{
// Locals are destroyed in reverse order, so every RandR reply held this way is freed before the
// display connection, which is declared first, closes.
template <typename T, typename Free>
auto own (T* p, Free f) { return std::unique_ptr<T, Free> (p, f); }
} // namespace

bool setPrivateDisplayRate (int hz, std::string& error)
{
    auto display = own (XOpenDisplay (nullptr), [] (Display* d) { if (d != nullptr) XCloseDisplay (d); });
    if (display == nullptr)
    {
        error = "cannot open the display";
        return false;
    }
    auto* d = display.get();
    int eventBase = 0, errorBase = 0;
    if (! XRRQueryExtension (d, &eventBase, &errorBase))
    {
        error = "the display has no RandR";
        return false;
    }

    const auto root = DefaultRootWindow (d);
    auto resources = own (XRRGetScreenResources (d, root), XRRFreeScreenResources);
    if (resources == nullptr || resources->noutput < 1)
    {
        error = "the display has no output";
        return false;
    }
    const auto output = resources->outputs[0];
    auto outputInfo = own (XRRGetOutputInfo (d, resources.get(), output), XRRFreeOutputInfo);
    if (outputInfo == nullptr || outputInfo->crtc == None)
    {
        error = "the display's output has no controller";
        return false;
    }
    auto crtc = own (XRRGetCrtcInfo (d, resources.get(), outputInfo->crtc), XRRFreeCrtcInfo);
    if (crtc == nullptr)
    {
        error = "the display's controller cannot be read";
        return false;
    }

    // Blanking as a flat panel's; the rate is what the framework reads back from it.
    XRRModeInfo mode {};
    mode.width = crtc->width;
    mode.height = crtc->height;
    mode.hTotal = crtc->width + 160;
    mode.vTotal = crtc->height + 35;
    mode.hSyncStart = crtc->width + 48;
    mode.hSyncEnd = crtc->width + 80;
    mode.vSyncStart = crtc->height + 3;
    mode.vSyncEnd = crtc->height + 9;
    // The rate is the clock divided by the total pixels, blanking included. For 1920 x 1080 at 60
    // Hz the totals are 2080 x 1115, which gives a clock of 139152000.
    mode.dotClock = (unsigned long) mode.hTotal * mode.vTotal * (unsigned long) hz;
    auto name = std::to_string (mode.width) + "x" + std::to_string (mode.height) + "_" + std::to_string (hz);
    // The mode only points at the text, so the string must stay alive and unchanged until the mode
    // has been created.
    mode.name = name.data();
    mode.nameLength = (unsigned int) name.size();

    // The order matters: a mode must exist before an output can list it, and the output must list
    // it before the controller can use it.
    const auto id = XRRCreateMode (d, root, &mode);
    XRRAddOutputMode (d, output, id);
    auto out = output;
    if (XRRSetCrtcConfig (d, resources.get(), outputInfo->crtc, CurrentTime, crtc->x, crtc->y, id,
                          crtc->rotation, &out, 1) != Success)
    {
        error = "the display refused the mode";
        return false;
    }

    // The framework reads the displays' modes only where a window manager has set this.
    const long area[4] = { 0, 0, (long) crtc->width, (long) crtc->height };
    // Xlib takes format 32 data as an array of long, even where long has 64 bits, hence the type
    // of the array.
    XChangeProperty (d, root, XInternAtom (d, "_NET_WORKAREA", False), XA_CARDINAL, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*> (area), 4);
    // Waits until the server has handled the requests, so the framework's own connection finds the
    // new state.
    XSync (d, False);
    return true;
}
#else
bool setPrivateDisplayRate (int, std::string& error)
{
    error = "display rates are set on Linux only";
    return false;
}
#endif

int reportedDisplayRate()
{
    // A missing, non-finite or non-positive rate gives 0; a fractional one is rounded, so 59.94
    // reports 60.
    if (const auto* main = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        if (const double hz = main->verticalFrequencyHz.value_or (0.0); std::isfinite (hz) && hz > 0.0)
            return juce::roundToInt (hz);
    return 0;
}
} // namespace kwhost
