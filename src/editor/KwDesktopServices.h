#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

// What the editor asks of the desktop: file and folder choosers, a folder shown in the
// file browser, a web page in the browser. Off a real desktop the framework cannot tell
// the truth about these, so tests put a stand-in in place of the system's.
class KwDesktopServices
{
public:
    struct ChooserRequest
    {
        enum class Kind { saveFile, folder };
        Kind kind = Kind::saveFile;
        juce::String title;
        juce::File start;
        juce::String patterns { "*" };
        juce::Component* parent = nullptr;   // the dialog is shown inside it
    };
    // The chosen file or folder; juce::File() when the dialog was cancelled.
    using ChooserCallback = std::function<void (const juce::File&)>;

    virtual ~KwDesktopServices() = default;

    // The dialog stays open while the returned chooser lives (a stand-in returns null).
    virtual std::unique_ptr<juce::FileChooser> launchChooser (const ChooserRequest& request,
                                                              ChooserCallback onChosen) = 0;
    // Shows an existing folder in the file browser. Anything that is not a folder is never
    // opened, so a file is never run.
    virtual bool openFolder (const juce::File& folder) = 0;
    // Opens an https address in the default browser.
    virtual bool openWebPage (const juce::URL& address) = 0;
    // The system clipboard's text.
    virtual void copyTextToClipboard (const juce::String& text);
    virtual juce::String getTextFromClipboard();
    // The framework's OK/Cancel question (question icon, no title); the answer comes later,
    // true for OK. Nothing is asked while the message box cannot be shown.
    virtual void askOkCancel (const juce::String& message, juce::Component* over, std::function<void (bool)> onAnswer);
    // The framework's warning box with the button "OK" (no title).
    virtual void showWarning (const juce::String& message, juce::Component* over);

    static KwDesktopServices& get();
    // Tests: every later call goes to the stand-in until this is called with null.
    static void setStandIn (KwDesktopServices* standIn);
};

#if ! JUCE_WINDOWS
namespace kwlaunch
{
// Starts program with exactly one argument, passed as it is: no shell reads it, and the
// program is found on the search path. Returns at once; the program is not waited for.
bool startDetached (const juce::String& program, const juce::String& argument);
}
#endif
