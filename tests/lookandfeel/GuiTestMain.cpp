// Entry of the editor tests: a display when none is set (a private Xvfb), one
// framework initialisation and a scratch home for the whole run.

#include "support/ScopedTestHome.h"
#include "support/gui/Desktop.h"

#include "lookandfeel/KwDialogWindows.h"
#include "render/KwPicture.h"

#include <xvfb/KwXvfb.h>

#include <gtest/gtest.h>

#include <cstring>

#include <X11/Xlib.h>

namespace
{
// Hosts keep a non-fatal X error handler; without one Xlib ends the process on the
// first failed request (the framework sets properties a bare X server lacks).
int ignoreXError (Display*, XErrorEvent*) { return 0; }

struct GuiEnvironment : ::testing::Environment
{
    void SetUp() override
    {
        home = std::make_unique<ScopedTestHome>();
        // No test process is ever in front (nothing gives it the focus), and the framework
        // closes call-outs 200 ms after opening them there: on a busy machine before the
        // test has looked at them. The process counts as in front unless a test says not.
        kwSetCallOutForegroundStandIn ([] { return true; });
        // Every test that paints a panel also checks that its pictures name what they show.
        kwpaint::Picture::checkInputs ([] { ADD_FAILURE() << "a picture was kept whose drawing now differs: "
                                                             "the drawing reads something its inputs do not name"; });
    }
    void TearDown() override
    {
        kwpaint::Picture::checkInputs ({});
        kwSetCallOutForegroundStandIn ({});
        home.reset();
    }
    std::unique_ptr<ScopedTestHome> home;
};
} // namespace

int main (int argc, char** argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strncmp (argv[i], "--gtest_list_tests", 18) == 0;

    // The framework connects to the X server once, at its first use of the desktop,
    // so the display has to exist before anything else runs.
    kwx::PrivateXServer xserver;
    if (! listing && std::getenv ("KW_GUI_TESTS_NO_DISPLAY") == nullptr)
    {
        std::string error;
        if (! xserver.ensureDisplay (error))
            std::fprintf (stderr, "kw_gui_tests: %s; tests that need a desktop are skipped\n", error.c_str());
    }

    XSetErrorHandler (ignoreXError);
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new GuiEnvironment());
    const int result = RUN_ALL_TESTS();
    return result;
}
