#include "KwDesktopServices.h"
#include "lookandfeel/KwDialogWindows.h"

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
 #include <shellapi.h>
#else
 #include <sys/types.h>
 #include <sys/wait.h>
 #include <unistd.h>
 #include <cerrno>
#endif

namespace
{
// Not owned: whoever sets it must reset it to null before the object goes.
KwDesktopServices* standInServices = nullptr;

class SystemDesktopServices : public KwDesktopServices
{
public:
    std::unique_ptr<juce::FileChooser> launchChooser (const ChooserRequest& request, ChooserCallback onChosen) override
    {
        // The framework's own dialog, inside the editor: a host window never hides it.
        auto chooser = std::make_unique<juce::FileChooser> (request.title, request.start, request.patterns, false,
                                                            false, request.parent);
        const int flags = request.kind == ChooserRequest::Kind::folder
                              ? juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories
                              : juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                    | juce::FileBrowserComponent::warnAboutOverwriting;
        // The lambda holds its own copy of onChosen, because the dialog answers after this call
        // has returned.
        chooser->launchAsync (flags, [onChosen] (const juce::FileChooser& fc)
        {
            if (onChosen)
                onChosen (fc.getResult());
        });
        return chooser;
    }

    bool openFolder (const juce::File& folder) override
    {
        // Also false for a path that does not exist, so nothing is started for it.
        if (! folder.isDirectory())
            return false;
       #if JUCE_WINDOWS
        // The "explore" verb exists for folders only: whatever lies at the path then, it is never run.
        const auto result = ShellExecuteW (nullptr, L"explore", folder.getFullPathName().toWideCharPointer(), nullptr,
                                           nullptr, SW_SHOWNORMAL);
        // ShellExecuteW reports success by a value above 32; 2, for a file not found, gives false.
        return (INT_PTR) result > 32;
       #elif JUCE_MAC
        return kwlaunch::startDetached ("/usr/bin/open", folder.getFullPathName());
       #else
        // True here says that the launch was forked, not that a file browser appeared.
        return kwlaunch::startDetached ("xdg-open", folder.getFullPathName());
       #endif
    }

    bool openWebPage (const juce::URL& address) override
    {
        // The text includes the query parameters, so the check below sees exactly what is opened.
        const auto text = address.toString (true);
        if (! text.startsWithIgnoreCase ("https://"))
            return false;
       #if JUCE_WINDOWS
        const auto result = ShellExecuteW (nullptr, L"open", text.toWideCharPointer(), nullptr, nullptr, SW_SHOWNORMAL);
        return (INT_PTR) result > 32;
       #elif JUCE_MAC
        return kwlaunch::startDetached ("/usr/bin/open", text);
       #else
        return kwlaunch::startDetached ("xdg-open", text);
       #endif
    }
};
} // namespace

void KwDesktopServices::copyTextToClipboard (const juce::String& text) { juce::SystemClipboard::copyTextToClipboard (text); }

juce::String KwDesktopServices::getTextFromClipboard() { return juce::SystemClipboard::getTextFromClipboard(); }

// The box just shown is the top modal component; it goes with the component it was shown over.
static void closeWithOwner (juce::Component* over)
{
    if (over == nullptr)
        return;
    // The cast gives null when another kind of component is on top, and then nothing is tied to
    // the owner.
    if (auto* box = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent()))
        kwCloseWithOwner (*box, *over);
}

void KwDesktopServices::askOkCancel (const juce::String& message, juce::Component* over, std::function<void (bool)> onAnswer)
{
    auto options = juce::MessageBoxOptions().withIconType (juce::MessageBoxIconType::QuestionIcon).withTitle ({})
                       .withMessage (message).withButton ("OK").withButton ("Cancel").withAssociatedComponent (over);
    juce::AlertWindow::showAsync (options, [onAnswer] (int result)
    {
        // Any result but 1 counts as Cancel.
        if (onAnswer)
            onAnswer (result == 1);
    });
    // Must follow showAsync directly: the box is found by being the current modal component.
    closeWithOwner (over);
}

void KwDesktopServices::showWarning (const juce::String& message, juce::Component* over)
{
    juce::AlertWindow::showAsync (juce::MessageBoxOptions().withIconType (juce::MessageBoxIconType::WarningIcon)
                                      .withTitle ({}).withMessage (message).withButton ("OK").withAssociatedComponent (over),
                                  nullptr);
    closeWithOwner (over);
}

KwDesktopServices& KwDesktopServices::get()
{
    static SystemDesktopServices system;
    // Chosen anew on each call, so a reference kept from before setStandIn still points to the
    // earlier object.
    return standInServices != nullptr ? *standInServices : system;
}


void KwDesktopServices::setStandIn (KwDesktopServices* standIn) { standInServices = standIn; }

namespace kwlaunch
{
#if ! JUCE_WINDOWS
// True means only that the first fork worked. If the program cannot be run, the grandchild ends
// with 127 and the caller is not told.
bool startDetached (const juce::String& program, const juce::String& argument)
{
    if (program.isEmpty())
        return false;

    // Everything the child needs is made before the fork.
    const std::string file (program.toStdString()), arg (argument.toStdString());
    // These pointers lead into file and arg, which must stay alive and unchanged until execvp has
    // read them.
    char* const argv[] = { const_cast<char*> (file.c_str()), const_cast<char*> (arg.c_str()), nullptr };

    // Forked twice, so the program belongs to init and never lingers as our zombie.
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        if (fork() == 0)
        {
            // A session of its own detaches the program from the host's terminal and process
            // group.
            setsid();
            execvp (argv[0], argv);
            // Reached only when execvp failed. _exit skips the exit handlers and stream flushing
            // inherited from the host process.
            _exit (127);
        }
        _exit (0);
    }
    int status = 0;
    // Reaps the middle process, which exits straight after its fork, so the wait is short. A
    // signal that interrupts the wait only repeats it.
    while (waitpid (child, &status, 0) < 0 && errno == EINTR) {}
    return true;
}
#endif
} // namespace kwlaunch
