/*
 * Builds the plugin's editor window and carries out what its menus, buttons, file drops and
 * right-clicks ask for. The main panel fills the editor, with the MIDI map window and an overlay
 * message placed above it when needed. Menu ids go through handleMainMenuCommand, which either
 * runs a command, resizes the window or loads a preset through the model. The height follows from
 * the width, the default proportions and whether the bottom area is shown. Each resize restarts a
 * timer, and the size is stored only when that timer fires.
 */
#include "PluginEditor.h"
#include "plugin/KwMidiLearnHandler.h"
#include "plugin/PluginSettingState.h"
#include "editor/KwBufferedWidgets.h"
#include "editor/KwDesktopServices.h"
#include "editor/KwMarl2_SeqModeMainPanel.h"
#include "editor/KwMarlune2_MainPanel.h"
#include "editor/midifx/KwMidiFX_MainPanel.h"
#include "lookandfeel/KwDialogWindows.h"

namespace
{
enum TimerIds { storeSizeTimer = 0 };
constexpr int kStoreSizeDelayMs = 300;
} // namespace

Kwmarlune2_freeAudioProcessorEditor::Kwmarlune2_freeAudioProcessorEditor (juce::AudioProcessor& p, KwEditorModel& m)
    : AudioProcessorEditor (p), model (m), uiState (m.getUiState()), midiMapPanel (m.getMidiMapState())
{
    // Before anything measures or draws text.
    KwCLAF_Base::installAsDefault (*defaultLook);
    defaultLook->setColour (juce::BubbleComponent::backgroundColourId, palette->getColour (120));
    defaultLook->setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffcccccc));

    // A provisional size. The false below keeps the window from fitting itself to the panel; the
    // window gets its bounds in showMidiMapWindow and then sizes the panel to match.
    midiMapPanel.setSize (100, 100);
    midiMapWindow.setContentNonOwned (&midiMapPanel, false);

    mainPanel = std::make_unique<KwMarlune2_MainPanel> (model);
    addAndMakeVisible (*mainPanel);
    // Built on the main panel, so it has to be released before the panel, as the destructor does.
    bufferedWidgets = std::make_unique<KwBufferedWidgets> (*mainPanel);

    auto& settings = model.getSettings();
    const auto scale = (float) settings.getWindowScale();
    // Sets the full default height first, then lets applyBottomAreaHeight correct it from the
    // resulting width. Each setSize that changes the size runs resized(), so mainPanel must exist
    // by now to be laid out.
    const auto sizeToScale = [this, scale]
    {
        setSize ((int) ((float) kDefaultWidth * scale), (int) ((float) kDefaultHeight * scale));
        applyBottomAreaHeight();
    };
    // Sized before the limits go on, as they fit the current size into themselves: a 0 x 0
    // editor was laid out whole at the smallest size first. Sized again in case they moved it.
    sizeToScale();
    applyResizeLimits (settings.getResizeCorner());
    sizeToScale();
    setOpaque (true);
    // The true asks for events from nested children too, so one listener sees right-clicks on
    // controls at any depth.
    addMouseListener (&learnClicks, true);
}

// Takes things down in order of dependence: the listener and timer first, so neither calls in
// during the teardown, then the chooser, the map window, the overlay and the widgets, and last the
// main panel they may rely on. The map panel was set as non-owned content, so
// clearContentComponent detaches it without deleting it.
Kwmarlune2_freeAudioProcessorEditor::~Kwmarlune2_freeAudioProcessorEditor()
{
    removeMouseListener (&learnClicks);
    stopTimer (storeSizeTimer);
    fileChooser.reset();
    hideMidiMapWindow();
    midiMapWindow.clearContentComponent();
    overlayMessage.reset();
    bufferedWidgets.reset();
    mainPanel.reset();
}

void Kwmarlune2_freeAudioProcessorEditor::displayFrame()
{
    // The model reads before the tick, so whatever the tick drives works with this frame's values.
    model.readOnDisplayFrame();
    displayFrames.tick();
}

// Rows of steps take the clicks of their controls, which ignore the mouse: the learnable
// control is the one under the pointer, however deep.
static juce::Component* learnableAt (juce::Component& c, juce::Point<int> p, const KwMidiLearnHandler& learn)
{
    // Goes from the last child, which is frontmost, to the first, and into each visible child
    // under the point before judging the component itself. The deepest learnable control therefore
    // wins, and a front child without one lets the search go on behind it. The point is moved into
    // the child's coordinates: (50, 20) over a child at (40, 10) becomes (10, 10).
    const auto& children = c.getChildren();
    for (int i = children.size(); --i >= 0;)
        if (auto* child = children.getUnchecked (i); child->isVisible() && child->getBounds().contains (p))
            if (auto* found = learnableAt (*child, p - child->getPosition(), learn))
                return found;
    return learn.learnIdForComponent (&c).isNotEmpty() ? &c : nullptr;
}

void Kwmarlune2_freeAudioProcessorEditor::LearnClicks::mouseDown (const juce::MouseEvent& e)
{
    // Only popup-menu clicks count here; ordinary presses are left to the controls.
    if (! e.mods.isPopupMenu() || e.originalComponent == nullptr)
        return;
    auto& learn = model.getMidiLearn();
    const auto at = e.getEventRelativeTo (e.originalComponent).getPosition();
    auto* target = learnableAt (*e.originalComponent, at, learn);
    if (target == nullptr)
        return;

    // The button has taken the press already; released now, the click that opened the
    // menu does not also switch it.
    for (auto* c = target; c != nullptr && c != e.originalComponent->getParentComponent(); c = c->getParentComponent())
        if (auto* button = dynamic_cast<juce::Button*> (c))
            button->setState (juce::Button::buttonNormal);

    // The event is rebuilt with the target as both its event component and its original component,
    // and with positions in the target's coordinates. The learn menu then refers to the control
    // that was found, not to the row that received the click.
    const auto local = e.getEventRelativeTo (target);
    learn.showLearnMenu (juce::MouseEvent (e.source, local.position, e.mods, e.pressure, e.orientation, e.rotation, e.tiltX,
                                           e.tiltY, target, target, e.eventTime, local.mouseDownPosition, e.mouseDownTime,
                                           e.getNumberOfClicks(), false));
}

//==============================================================================
void Kwmarlune2_freeAudioProcessorEditor::paint (juce::Graphics& g) { g.fillAll (palette->getColour (1)); }

void Kwmarlune2_freeAudioProcessorEditor::resized()
{
    // Both parts are optional: the overlay exists only while a message is set, and the main panel
    // is gone late in the destructor.
    if (mainPanel != nullptr)
        mainPanel->setBounds (getLocalBounds());
    if (overlayMessage != nullptr)
        overlayMessage->setBounds (getLocalBounds());
    // Starting a running timer begins its delay again, so dragging the corner keeps putting the
    // save off until the size has been still for 300 ms.
    startTimer (storeSizeTimer, kStoreSizeDelayMs);
}

void Kwmarlune2_freeAudioProcessorEditor::timerCallback (int timerId)
{
    if (timerId == storeSizeTimer)
        storeWindowSize();
}

void Kwmarlune2_freeAudioProcessorEditor::storeWindowSize()
{
    // JUCE timers repeat, so stopping it here makes this a single save for each burst of resizing.
    stopTimer (storeSizeTimer);
    auto& settings = model.getSettings();
    // Without the corner resizer nothing is stored from here; resizeToScale stores the scale of a
    // menu choice itself.
    if (! settings.getResizeCorner())
        return;
    if (getWidth() != settings.getWindowSize().getWidth())
        settings.setWindowSize (getWidth(), getHeight());
    // Taken from the width alone, because the height also depends on the bottom area and would
    // give a different scale when that is hidden.
    const float scale = (float) getWidth() / (float) kDefaultWidth;
    if ((double) scale != settings.getWindowScale())
        settings.setWindowScale (scale);
    settings.saveSettings();
}

//==============================================================================
bool Kwmarlune2_freeAudioProcessorEditor::isBottomAreaShown() const
{
    // A state without the property counts as shown; once it exists, any value but 1 means hidden.
    return ! uiState.hasProperty ("bottompanel") || (int) uiState.getProperty ("bottompanel") == 1;
}

float Kwmarlune2_freeAudioProcessorEditor::bottomAreaFactor() const
{
    return isBottomAreaShown() ? 1.0f : kHiddenBottomFactor;
}

// Fixes the size range and the locked proportions for the present state of the bottom area. The
// ratio is worked out on each call, so a change of the bottom area reaches it only when this runs
// again.
void Kwmarlune2_freeAudioProcessorEditor::applyResizeLimits (bool cornerResizer)
{
    const float t = (float) kDefaultHeight * bottomAreaFactor();
    setResizable (true, cornerResizer);
    aspectRatio = (double) ((float) kDefaultWidth / t);
    setResizeLimits ((int) (kDefaultWidth * 0.4), (int) (kDefaultHeight * 0.4), kDefaultWidth * 8, (int) (8.0f * t));
    // JUCE's constrainer reads a ratio of 0 as no fixed proportions, hence the floor at 0.
    if (auto* constrainer = getConstrainer())
        constrainer->setFixedAspectRatio (juce::jmax (0.0, aspectRatio));
}

void Kwmarlune2_freeAudioProcessorEditor::applyBottomAreaHeight()
{
    // Keeps the width and derives the height: at 1.5 times the default width, the height is 1.5
    // times the default height times the bottom area's factor, cut to whole pixels.
    setSize (getWidth(), (int) ((double) getWidth() / kDefaultWidth * kDefaultHeight * (double) bottomAreaFactor()));
}

void Kwmarlune2_freeAudioProcessorEditor::resizeToScale (float scale)
{
    setSize ((int) ((float) kDefaultWidth * scale), (int) ((float) kDefaultHeight * scale * bottomAreaFactor()));
    auto& settings = model.getSettings();
    // An unchanged scale is not written to the settings again.
    if ((double) scale != settings.getWindowScale())
    {
        settings.setWindowScale (scale);
        settings.saveSettings();
    }
}

void Kwmarlune2_freeAudioProcessorEditor::resetWindowSize()
{
    // The height follows the bottom area, so the window keeps its locked aspect ratio.
    setSize (kDefaultWidth, kDefaultHeight);
    applyBottomAreaHeight();
}

//==============================================================================
void Kwmarlune2_freeAudioProcessorEditor::handleCommandMessage (int commandId)
{
    // Only command 1 is handled: it brings the sequencer area and the rack displays up to date
    // with the loaded state.
    if (commandId != 1 || mainPanel == nullptr)
        return;
    if (auto* seqArea = mainPanel->getSequencerArea())
        seqArea->refreshAfterStateLoad();
    mainPanel->getRack().refreshRackUnitDisplays();
}

void Kwmarlune2_freeAudioProcessorEditor::handleMainMenuCommand (int commandId)
{
    // The named commands return from the switch; ids that fall through are tried as window sizes
    // and then as presets.
    switch (commandId)
    {
        case cmdSave:             saveOverCurrentPreset(); return;
        case cmdSaveAs:           chooseFileForSaveAs(); return;
        case cmdInitialise:       initialiseAllParameters(); return;
        case cmdSetPresetFolder:  choosePresetFolder(); return;
        case cmdOpenPresetFolder: openPresetFolder(); return;
        case cmdVisitWebSite:     KwDesktopServices::get().openWebPage (webSiteAddress()); return;
        case cmdManualPage:       KwDesktopServices::get().openWebPage (manualPageAddress()); return;
        case cmdBugReport:        KwDesktopServices::get().openWebPage (contactPageAddress()); return;
        case cmdAbout:            showAbout(); return;
        case cmdResetWindowSize:  resetWindowSize(); return;
        default: break;
    }

    // The resize ids run in steps of 0.1 from 0.5, so cmdResizeFirst + 3 gives a scale of 0.8.
    if (commandId >= cmdResizeFirst && commandId <= cmdResizeLast)
        resizeToScale ((float) (commandId - cmdResizeFirst) * 0.1f + 0.5f);
    else if (commandId >= 1 && (commandId < firstCommandId || commandId > lastCommandId))
        loadPresetByMenuId (commandId);
}

void Kwmarlune2_freeAudioProcessorEditor::loadPresetByMenuId (int id)
{
    juce::String path;
    const auto file = presetFileForMenuId (id, path);
    // An empty File means the id has no preset behind it, and the current one stays loaded.
    if (file != juce::File())
        model.loadPreset (file);
}

void Kwmarlune2_freeAudioProcessorEditor::stepPreset (bool forward)
{
    auto& settings = model.getSettings();
    const int id = neighbourPresetId (forward, settings.currentPresetFile, settings.presetLocationValue.toString());
    // Preset ids start at 1, so the list's size is itself a valid id. A neighbour outside the list
    // is ignored.
    if (id >= 1 && id <= getPresetList().size())
        handleMainMenuCommand (id);
}

void Kwmarlune2_freeAudioProcessorEditor::initialiseAllParameters()
{
    model.resetAllParameters();
    auto& settings = model.getSettings();
    settings.publishPresetName ("init*");
    // An empty current file also makes the next plain Save ask for a file name, as
    // saveOverCurrentPreset does when it finds none.
    settings.setCurrentPresetFile ({});
    if (mainPanel == nullptr)
        return;
    mainPanel->getRack().clearRackUnlessLocked();
    // Stopped across the envelope reset and started again afterwards, so the next timer callback
    // comes once the reset is complete.
    mainPanel->stopTimer (KwMarlune2_MainPanel::noteNameTimer);
    if (auto* seqArea = mainPanel->getSequencerArea())
        seqArea->resetFloatingUnitEnvelopes();
    mainPanel->startTimer (KwMarlune2_MainPanel::noteNameTimer, 10);
}

void Kwmarlune2_freeAudioProcessorEditor::openPresetFolder()
{
    if (mainPanel == nullptr)
        return;
    const auto path = model.getPresetLocationValue().toString();
    // juce::File expects an absolute path, so anything else becomes an empty File. That is no
    // directory, and the user gets the not-found message.
    const juce::File folder (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());
    // Only an existing folder is handed on; a file at that path is never run.
    if (folder.isDirectory() && KwDesktopServices::get().openFolder (folder))
        return;
    auto& topBar = mainPanel->getTopBar();
    topBar.showPresetFolderNotFound (topBar.getMenuButton());
}

void Kwmarlune2_freeAudioProcessorEditor::showAbout()
{
    setOverlayMessage (std::make_unique<KwMessageWindow> (
        "KW-Marlune2 free " JucePlugin_VersionString " by KW-Plugins\n \nVST is a trademark of Steinberg Media Technologies GmbH"
        "\nAudio Units is a trademark of Apple Inc",
        juce::Colour (0xff202020), juce::Colour (0xffdddddd)));
}

void Kwmarlune2_freeAudioProcessorEditor::saveOverCurrentPreset()
{
    // With no current file there is nothing to write over, so Save turns into Save as.
    if (model.getSettings().currentPresetFile.isEmpty())
    {
        chooseFileForSaveAs();
        return;
    }
    showSaveFailure (model.saveCurrentPreset());
}

void Kwmarlune2_freeAudioProcessorEditor::chooseFileForSaveAs()
{
    auto& settings = model.getSettings();
    KwDesktopServices::ChooserRequest request;
    request.kind = KwDesktopServices::ChooserRequest::Kind::saveFile;
    request.title = "Save preset as...";
    // Starts in the folder of the last save, or in the preset location if there has been none.
    const auto startPath = settings.lastSaveFolder.isNotEmpty() ? settings.lastSaveFolder
                                                                : model.getPresetLocationValue().toString();
    request.start = juce::File::isAbsolutePath (startPath) ? juce::File (startPath) : juce::File();
    request.parent = this;

    // The chooser answers through a callback that may come after the editor is gone; the
    // SafePointer is null by then, and the answer is dropped.
    juce::Component::SafePointer<Kwmarlune2_freeAudioProcessorEditor> safeThis (this);
    fileChooser = KwDesktopServices::get().launchChooser (request, [safeThis] (const juce::File& chosen)
    {
        // An empty File means that nothing was chosen, so nothing is saved and no failure is
        // reported.
        if (safeThis != nullptr && chosen != juce::File())
            safeThis->showSaveFailure (safeThis->model.savePresetAs (chosen));
    });
}

void Kwmarlune2_freeAudioProcessorEditor::choosePresetFolder()
{
    KwDesktopServices::ChooserRequest request;
    request.kind = KwDesktopServices::ChooserRequest::Kind::folder;
    request.title = "Select Preset Folder of KW-Marlune2 free";
    request.start = model.getPresetFolder();
    request.parent = this;

    juce::Component::SafePointer<Kwmarlune2_freeAudioProcessorEditor> safeThis (this);
    fileChooser = KwDesktopServices::get().launchChooser (request, [safeThis] (const juce::File& chosen)
    {
        // The choice is passed on as it is, so applyChosenPresetFolder decides what an empty one
        // means.
        if (safeThis != nullptr)
            safeThis->model.getSettings().applyChosenPresetFolder (chosen);
    });
}

void Kwmarlune2_freeAudioProcessorEditor::showSaveFailure (const juce::Result& result)
{
    // A save that did not happen is said so, never passed over in silence.
    if (result.wasOk() || mainPanel == nullptr)
        return;
    auto& topBar = mainPanel->getTopBar();
    topBar.showMessage ("Preset not saved: " + result.getErrorMessage(), topBar.getSaveButton());
}

//==============================================================================
bool Kwmarlune2_freeAudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray&) { return true; }

void Kwmarlune2_freeAudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    // Only the first dropped file is looked at, and it is loaded only if its extension is .zip in
    // upper or lower case.
    if (files.isEmpty() || ! juce::File::isAbsolutePath (files[0]))
        return;
    const juce::File file (files[0]);
    if (file.getFileExtension().equalsIgnoreCase (".zip"))
        model.loadPresetFile (file);
}

//==============================================================================
void Kwmarlune2_freeAudioProcessorEditor::openMainMenuFromButton (juce::Button& button)
{
    showMainMenu (getLocalBounds(), button);
    // Set back by hand, so the button does not go on looking pressed after the menu call.
    button.setState (juce::Button::buttonNormal);
}

void Kwmarlune2_freeAudioProcessorEditor::openPresetPopupFromButton (juce::Button& button)
{
    auto& settings = model.getSettings();
    showPresetPopup (getLocalBounds(), settings.presetLocationValue.toString(), settings.currentPresetFile, button);
    button.setState (juce::Button::buttonNormal);
}

void Kwmarlune2_freeAudioProcessorEditor::showMidiMapWindow()
{
    // Placed anew at each opening from the editor's size at that moment; resized() does not move
    // it.
    midiMapWindow.setBounds (MyDocumentWindowForMap::boundsInEditor (getWidth(), getHeight()));
    addAndMakeVisible (midiMapWindow);
    // Its title-bar buttons work only while it is the active window: focus it.
    midiMapWindow.toFront (true);
}

void Kwmarlune2_freeAudioProcessorEditor::hideMidiMapWindow()
{
    // Checks the parent first, so calling this while the window is hidden does nothing. The window
    // is only detached, and showMidiMapWindow can add it again.
    if (midiMapWindow.getParentComponent() == this)
        removeChildComponent (&midiMapWindow);
}

void Kwmarlune2_freeAudioProcessorEditor::setOverlayMessage (std::unique_ptr<juce::Component> overlay)
{
    // Taking over the new overlay deletes the previous one, and a null overlay simply clears the
    // message.
    overlayMessage = std::move (overlay);
    if (overlayMessage != nullptr)
    {
        addAndMakeVisible (*overlayMessage);
        overlayMessage->toFront (false);
        overlayMessage->setBounds (getLocalBounds());
    }
}

KwMarl2_SeqModeMainPanel* Kwmarlune2_freeAudioProcessorEditor::getSeqModeMainPanel() const noexcept
{
    return mainPanel != nullptr ? mainPanel->getSequencerArea() : nullptr;
}

//==============================================================================
Kwmarlune2_freeAudioProcessorEditor* findParentPluginEditor (juce::Component* c)
{
    // Starts with the component itself, so passing the editor returns it; a null start or a chain
    // without an editor gives null.
    for (; c != nullptr; c = c->getParentComponent())
        if (auto* editor = dynamic_cast<Kwmarlune2_freeAudioProcessorEditor*> (c))
            return editor;
    return nullptr;
}

KwMarl2_SeqModeMainPanel* findParentSeqModeMainPanel (juce::Component* c)
{
    // The same walk for the sequencer area, with null for a component outside it, so callers must
    // check the result.
    for (; c != nullptr; c = c->getParentComponent())
        if (auto* panel = dynamic_cast<KwMarl2_SeqModeMainPanel*> (c))
            return panel;
    return nullptr;
}
