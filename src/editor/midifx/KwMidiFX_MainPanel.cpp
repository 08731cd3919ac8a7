/*
 * Hosts the MIDI effect rack in a scrolling viewport, with a menu and lock tab and the recorder
 * beside it. Layout asks the rack for its content width, sizes it, builds the painted outlines and
 * finally restores the scroll position. Scroll moves travel back to the state tree through a short
 * timer, and the lock button writes its flag there directly. Menu choices arrive as ids that
 * either drive the rack or save and load preset files. Menus and file choosers answer
 * asynchronously, so their callbacks hold a SafePointer to the panel.
 */
#include "KwMidiFX_MainPanel.h"
#include "lookandfeel/KwComponentColours.h"

#include "KwMidiFX_RackContentPanel.h"
#include "KwPresetFolderMenu.h"
#include "plugin/PluginSettingState.h"
#include "plugin/StoredDocumentReaders.h"
#include "editor/KwDesktopServices.h"
#include "editor/PluginEditor.h"
#include "lookandfeel/KwColourShades.h"
#include "lookandfeel/KwDialogWindows.h"

#include <cmath>

namespace
{
// Slot of midiFxPresetFolders that holds the rack's folder. Building the menu, opening the folder
// and storing a new one must all use the same slot.
constexpr int kRackFolderIndex = 9;

} // namespace

using kwpresets::existingFolder;

KwMidiFX_MainPanel::KwMidiFX_MainPanel (KwEditorModel& m)
    : model (m), stateTree (m.getMidiFxState()), recorder (m)
{
    // The recorder binds its length knob to record_leng itself, with the "----" / " Bar" text.
    addAndMakeVisible (recorder);

    setupRackAreaButton (menuButton, "Menu");
    menuButton.onClick = [this] { showRackPresetMenu(); };

    setupRackAreaButton (lockButton, "Lock");
    // Replaces the look that setupRackAreaButton has just given the button. The tooltip and three
    // of the colours below are replaced the same way, so the shared setup has to run first.
    kwWearLook (lockButton, &lockLook.get());
    lockButton.setClickingTogglesState (true);
    lockButton.setTooltip ("If lock is active, midi fx units will ignore preset change");
    kwcolours::set (lockButton, { { juce::TextButton::buttonOnColourId, juce::Colour (0xffdddddd) },
                                  { juce::TextButton::textColourOffId, juce::Colour (0xff414141) },
                                  { juce::TextButton::textColourOnId, juce::Colour (0xffdddddd) } });
    lockButton.getProperties().set ("reduce", 0.13);
    // Read through a string so that a number and its text form, as a tree loaded from XML holds
    // it, give the same result. No notification is sent, as this only mirrors the tree.
    lockButton.setToggleState (stateTree.getProperty ("midifx_lock", 0).toString().getIntValue() > 0,
                               juce::dontSendNotification);
    lockButton.onClick = [this]
    {
        if (stateTree.isValid())
            stateTree.setProperty ("midifx_lock", lockButton.getToggleState() ? 1 : 0, nullptr);
    };

    addAndMakeVisible (viewport);
    viewport.getHorizontalScrollBar().addListener (this);

    rack = std::make_unique<KwMidiFX_RackContentPanel> (model, stateTree);
    // The viewport does not own the rack (false); the unique_ptr does. The destructor therefore
    // empties the viewport before it resets the rack.
    viewport.setViewedComponent (rack.get(), false);
    viewport.setScrollBarsShown (false, true, false, false);
    auto& bar = viewport.getHorizontalScrollBar();
    // Keeps the horizontal bar on show even when the whole rack fits.
    bar.setAutoHide (false);
    bar.setLookAndFeel (&defaultLook.get());
    kwcolours::set (bar, { { juce::ScrollBar::thumbColourId, juce::Colour (0xffcccccc) },
                           { juce::ScrollBar::backgroundColourId, kwshade::lighten (palette->getColour (5), 0.89285713f) } });

    setOpaque (true);
}

KwMidiFX_MainPanel::~KwMidiFX_MainPanel()
{
    // Must come first, while the rack and viewport still exist to be measured. It also keeps a
    // scroll made less than 300 ms ago, whose timer is stopped next.
    storeRackScrollPosition();
    stopTimer (kScrollStoreTimer);
    presetChooser.reset();
    // The listener goes before the viewport is emptied, so a bar change caused by the teardown
    // cannot restart the timer.
    viewport.getHorizontalScrollBar().removeListener (this);
    viewport.setViewedComponent (nullptr, false);
    rack.reset();
    viewport.getHorizontalScrollBar().setLookAndFeel (nullptr);
    for (auto* b : { &menuButton, &lockButton })
        b->setLookAndFeel (nullptr);
}

void KwMidiFX_MainPanel::setupRackAreaButton (juce::TextButton& button, const juce::String& text)
{
    addAndMakeVisible (button);
    button.setButtonText (text);
    kwWearLook (button, &menuLook.get());
    button.setTooltip ("Midi FX Menu: ");
    button.setOpaque (true);
    const auto e111 = palette->getColour (111);
    kwcolours::set (button, { { juce::TextButton::buttonColourId, palette->getColour (5) },
                              { juce::TextButton::buttonOnColourId, kwshade::darken (e111, 0.5f) },
                              { juce::TextButton::textColourOffId, kwshade::lighten (e111, 1.0f / 3.0f) },
                              { juce::TextButton::textColourOnId, kwshade::darken (e111, 0.5f) } });
}

//==============================================================================
void KwMidiFX_MainPanel::resized()
{
    if (rack == nullptr)
        return;
    const int W = getWidth(), H = getHeight();
    // For a panel of 1200 by 200, m is 4 and x0 is 10. The area is first 1180 by 192, then gives
    // up a quarter of its width (295) to the tab and recorder, leaving 885. The scroll bar
    // thickness s is 8.
    const int m = juce::jlimit (1, 10, (int) (W * 0.0041));
    const int x0 = (int) (W * 0.009);

    juce::Rectangle<int> a (x0, m, juce::jmax (0, W - 2 * x0), juce::jmax (0, H - 2 * m));
    a.setWidth (a.getWidth() - (int) (a.getWidth() * 0.25));
    viewportArea = a;
    const int s = juce::jmax (2, (int) (a.getHeight() * 0.045));

    // The rack lays out its units in the height left above the scroll bar and returns the width
    // they need, which decides the rack's size below.
    const int c = rack->layoutRackUnits ({ a.getX(), a.getY(), a.getWidth(), juce::jmax (0, a.getHeight() - s) });
    viewport.setBounds (a);
    viewport.setScrollBarThickness (s);
    // Resizing the rack can move the view, so the pixel position is carried across. If the tree
    // has a stored fraction, the restore at the end of this method takes precedence.
    const auto view = viewport.getViewPosition();
    // Content wider than the viewport keeps its own width and gives up the bar's height: c = 1000
    // in an 885 by 192 area makes the rack 1000 by 184. Narrower content is stretched to the full
    // area.
    if (juce::jmax (0, c) > a.getWidth())
        rack->setSize (c, a.getHeight() - juce::jmin (a.getHeight(), s));
    else
        rack->setSize (a.getWidth(), a.getHeight());
    viewport.setViewPosition (view);

    frameArea = a.toFloat().withX ((float) a.getX() - 4.0f).withWidth ((float) a.getWidth() + 8.0f);
    const auto& f = frameArea;
    framePath.clear();
    // The top right corner stays square because the tab joins the frame there. The tab's left
    // corners are square for the same reason, and both shapes share one path so that they are
    // filled as one.
    framePath.addRoundedRectangle (f.getX(), f.getY(), f.getWidth(), f.getHeight(), 4.0f, 4.0f, true, false, true, true);
    tabArea = { f.getRight(), f.getY(), juce::jmax (0.0f, f.getWidth() * 0.025f),
                f.getHeight() - juce::jmin (f.getHeight(), f.getHeight() * 0.65f) };
    const auto& g = tabArea;
    framePath.addRoundedRectangle (g.getX(), g.getY(), g.getWidth(), g.getHeight(), 4.0f, 4.0f, false, true, false, true);

    const juce::Rectangle<float> innerF (g.getX() + 1.0f, g.getY() + 1.0f, juce::jmax (0.0f, g.getWidth() - 2.0f),
                                         juce::jmax (0.0f, g.getHeight() - 2.0f));
    tabInnerArea = { juce::roundToInt (innerF.getX()), juce::roundToInt (innerF.getY()),
                     juce::roundToInt (innerF.getWidth()), juce::roundToInt (innerF.getHeight()) };
    const auto& t = tabInnerArea;
    // Splits the tab between the two buttons, Lock below and Menu above. With an inner height of
    // 65, h2 is 32 and s2 is 3: Menu takes 27 pixels from 3 down, Lock 26 pixels from 36 down.
    const int h2 = juce::jmin (t.getHeight(), (int) (t.getHeight() * 0.5));
    const int s2 = (int) (h2 * 0.1);
    lockButton.setBounds (t.getX(), t.getY() + t.getHeight() - h2 + s2, juce::jmax (0, t.getWidth()),
                          juce::jmax (0, h2 - 2 * s2));
    menuButton.setBounds (t.getX(), t.getY() + s2, juce::jmax (0, t.getWidth()), juce::jmax (0, (t.getHeight() - h2) - 2 * s2));

    // The recorder fills what is left after the tab and a small gap, and ends as far from the
    // right edge as the frame starts from the left. At width 1200 the frame starts at 6, so the
    // box ends at 1194.
    const float x1 = g.getRight() + (float) juce::jmax (1, (int) (W * 0.006)) + 1.0f;
    const juce::Rectangle<float> r (juce::jmin ((float) W - f.getX(), x1), f.getY(),
                                    juce::jmax (0.0f, (float) W - f.getX() - x1), f.getHeight());
    recorderArea = r.toNearestInt();
    recorderPath.clear();
    recorderPath.addRoundedRectangle (r, 4.0f);
    recorder.setBounds (juce::Rectangle<float> (r.getX() + 5.0f, f.getY() + 5.0f, juce::jmax (0.0f, r.getWidth() - 10.0f),
                                                juce::jmax (0.0f, f.getHeight() - 10.0f)).toNearestInt());

    // Has to come last, because the stored fraction is multiplied by the rack's new width.
    restoreRackScrollPosition();
}

void KwMidiFX_MainPanel::paint (juce::Graphics& g)
{
    kwpaint::Picture::Inputs inputs;
    // Lists what the drawing below depends on. A further colour or path used in the lambda must be
    // added here too, or a change to it would not renew the kept picture. The black outline is
    // constant and needs no entry.
    inputs.add (palette->getColour (1)).add (palette->getColour (5)).add (framePath).add (recorderPath);
    backdrop.paint (g, getLocalBounds(), inputs, [this] (juce::Graphics& bg)
    {
        bg.fillAll (palette->getColour (1));
        bg.setColour (palette->getColour (5));
        bg.fillPath (framePath);
        bg.fillPath (recorderPath);
        bg.setColour (juce::Colours::black);
        bg.strokePath (recorderPath, juce::PathStrokeType (1.5f));
    });
}

//==============================================================================
void KwMidiFX_MainPanel::scrollBarMoved (juce::ScrollBar*, double)
{
    // Starting a running timer begins its 300 ms again, so a continuous scroll writes to the tree
    // once, after it comes to rest.
    startTimer (kScrollStoreTimer, 300);
}

void KwMidiFX_MainPanel::timerCallback (int timerId)
{
    if (timerId != kScrollStoreTimer)
        return;
    // JUCE timers repeat, so this one is stopped to make it fire once per scroll.
    stopTimer (kScrollStoreTimer);
    storeRackScrollPosition();
}

void KwMidiFX_MainPanel::storeRackScrollPosition()
{
    // The property is only updated, never created: a tree without it does not remember the scroll
    // position.
    if (! stateTree.isValid() || ! stateTree.hasProperty ("viewposfactorx"))
        return;
    // Stored as a share of the rack's width so that it survives a resize. A view at 250 in a 1000
    // wide rack gives 0.25, which is restored as 350 when the rack is 1400 wide. A rack without
    // width gives 0.
    const double fraction = rack != nullptr && rack->getWidth() > 0
                                ? (double) viewport.getViewPositionX() / (double) rack->getWidth() : 0.0;
    stateTree.setProperty ("viewposfactorx", fraction, nullptr);
}

void KwMidiFX_MainPanel::restoreRackScrollPosition()
{
    if (rack == nullptr || ! stateTree.isValid() || ! stateTree.hasProperty ("viewposfactorx"))
        return;
    const auto stored = stateTree.getProperty ("viewposfactorx");
    // A tree loaded from XML holds text, which is parsed here. A value that is not finite becomes
    // 0 below, since converting it to int would be undefined.
    const double fraction = stored.isDouble() || stored.isInt() || stored.isInt64() ? (double) stored
                                                                                    : stored.toString().getDoubleValue();
    viewport.setViewPosition ((int) (rack->getWidth() * (std::isfinite (fraction) ? fraction : 0.0)), 0);
}

void KwMidiFX_MainPanel::itemDragMove (const SourceDetails& details)
{
    // The drag position is relative to this panel, but autoScroll expects viewport coordinates.
    // The scrolling zone is 8% of the panel's width, at least 10 pixels: 96 for a width of 1200.
    const auto at = viewport.getLocalPoint (this, details.localPosition);
    viewport.autoScroll (at.x, at.y, juce::jmax (10, (int) (getWidth() * 0.08)), 5);
}

//==============================================================================
void KwMidiFX_MainPanel::clearRackUnlessLocked()
{
    if (stateTree.getProperty ("midifx_lock", 0).toString().getIntValue() == 0 && rack != nullptr)
        rack->clearRack();
}

void KwMidiFX_MainPanel::refreshRackUnitDisplays()
{
    // Follows the loaded tree without a notification, so that the button's onClick does not write
    // the flag back.
    lockButton.setToggleState (stateTree.getProperty ("midifx_lock", 0).toString().getIntValue() > 0,
                               juce::dontSendNotification);
    if (rack != nullptr)
        rack->refreshRackUnitDisplays();
}

void KwMidiFX_MainPanel::storeScaleUnitLabel (const juce::String& text)
{
    if (rack != nullptr)
        rack->storeScaleUnitLabel (text);
}

//==============================================================================
void KwMidiFX_MainPanel::showRackPresetMenu()
{
    auto* editor = findParentPluginEditor (this);
    // The editor is the menu's parent and its width sets the menu's scale, so without a sized
    // editor no menu opens. A width of 1200 gives items 27 pixels high.
    if (editor == nullptr || editor->getWidth() <= 0 || editor->getHeight() <= 0)
        return;
    const int ew = editor->getWidth();
    juce::PopupMenu menu;
    buildRackPresetMenu (menu);
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth (juce::jmax (16, (int) (ew * 0.05)))
                             .withStandardItemHeight (juce::jmax (6, (int) (ew * 0.023)))
                             .withMaximumNumColumns (16)
                             .withTargetComponent (&menuButton)
                             .withTargetScreenArea (menuButton.getScreenBounds())
                             .withParentComponent (editor);
    menu.showMenuAsync (options, [safe = juce::Component::SafePointer<KwMidiFX_MainPanel> (this)] (int result)
    {
        // The panel may be gone by the time the user chooses. A result of 0 means the menu was
        // dismissed.
        if (auto* area = safe.getComponent(); area != nullptr && result > 0)
            area->handleRackPresetCommand (result);
    });
    menuButton.setState (juce::Button::buttonNormal);
}

void KwMidiFX_MainPanel::buildRackPresetMenu (juce::PopupMenu& menu)
{
    // Taken afresh from the settings for each menu. saveRackPreset relies on this copy for its
    // folder check and the chooser's start.
    presetFolder = model.getSettings().midiFxPresetFolders[kRackFolderIndex];
    if (presetFolder.isNotEmpty())
    {
        juce::PopupMenu presets;
        buildRackPresetList (presets, presetFolder);
        menu.addSubMenu ("Preset", presets, true);
    }
    menu.addSeparator();
    menu.addItem (kSaveId, "Save");
    menu.addItem (kSaveAsId, "Save as...");
    menu.addSeparator();
    menu.addItem (kOpenFolderId, "Open Preset Folder");
    menu.addItem (kSetFolderId, "Set Preset Folder");
    menu.addSeparator();
    menu.addItem (kMinimiseAllId, "Minimize All FX Panels");
    menu.addItem (kMaximiseAllId, "Maximize All FX Panels");
    menu.addSeparator();
    menu.addItem (kInitId, "Initialize");
}

void KwMidiFX_MainPanel::buildRackPresetList (juce::PopupMenu& menu, const juce::String& folderPath)
{
    kwpresets::fillPresetMenu (menu, folderPath, presetExtension, kFirstPresetId, currentPresetPath, presetFiles);
}

void KwMidiFX_MainPanel::handleRackPresetCommand (int id)
{
    switch (id)
    {
        case kSaveId:
            // Overwriting is offered only for a current preset that is also in the list behind the
            // menu; otherwise Save acts as "Save as...".
            if (currentPresetPath.isNotEmpty() && presetFiles.contains (currentPresetPath))
                rack->confirmPresetOverwrite (menuButton);
            else
                saveRackPreset (kSaveAsId);
            return;
        case kSaveAsId:
            saveRackPreset (kSaveAsId);
            return;
        case kOpenFolderId:
        {
            const auto folder = existingFolder (model.getSettings().midiFxPresetFolders[kRackFolderIndex]);
            if (folder == juce::File())
                showRackPresetFolderNotFound();
            else
                KwDesktopServices::get().openFolder (folder);
            return;
        }
        case kSetFolderId:
        {
            const auto current = model.getSettings().midiFxPresetFolders[kRackFolderIndex];
            KwDesktopServices::ChooserRequest request;
            request.kind = KwDesktopServices::ChooserRequest::Kind::folder;
            request.title = "Select Preset Folder";
            // juce::File expects an absolute path, so any other setting falls back to the
            // documents folder.
            request.start = juce::File::isAbsolutePath (current) ? juce::File (current)
                                                                 : PluginSettingState::getDocumentsFolder();
            request.parent = findParentPluginEditor (this);
            // The old chooser is destroyed before a new one is launched. The member keeps the new
            // one alive, which an asynchronous JUCE chooser needs until it has answered.
            presetChooser.reset();
            presetChooser = KwDesktopServices::get().launchChooser (
                request, [safe = juce::Component::SafePointer<KwMidiFX_MainPanel> (this)] (const juce::File& chosen)
                {
                    if (auto* area = safe.getComponent())
                        area->storeRackPresetFolder (chosen);
                });
            return;
        }
        case kInitId:
            rack->clearRack();
            // With no current preset the next Save asks for a file instead of overwriting the one
            // used before.
            currentPresetPath.clear();
            return;
        case kMinimiseAllId:
            rack->minimizeAllRackUnits();
            return;
        case kMaximiseAllId:
            rack->maximizeAllRackUnits();
            return;
        default:
            break;
    }
    // Ids from kFirstPresetId up are positions in presetFiles, so 1009 loads index 2. A new
    // command id must therefore stay below kFirstPresetId, and an id past the list's end does
    // nothing.
    const int index = id - kFirstPresetId;
    if (index >= 0 && index < presetFiles.size())
        loadRackPreset (index);
}

std::unique_ptr<juce::XmlElement> KwMidiFX_MainPanel::buildRackPresetTree (const juce::String& presetName)
{
    auto xml = rack->buildRackPresetTree().createXml();
    xml->setAttribute ("presetname", presetName);
    return xml;
}

juce::Result KwMidiFX_MainPanel::writePresetTo (const juce::File& file)
{
    // The stored name follows the file, so "Lead.midifxrack" is written with the presetname
    // "Lead".
    const auto xml = buildRackPresetTree (file.getFileNameWithoutExtension());
    const auto result = kwpresets::writeReplacing (*xml, file);
    if (result.failed())
        showMessage ("Preset not saved: " + result.getErrorMessage(), menuButton);
    return result;
}

juce::Result KwMidiFX_MainPanel::saveRackPreset (int mode)
{
    // Only kSaveId with an absolute current path writes at once. Anything else goes on to the
    // chooser.
    if (mode == kSaveId && currentPresetPath.isNotEmpty() && juce::File::isAbsolutePath (currentPresetPath))
        return writePresetTo (juce::File (currentPresetPath));

    if (existingFolder (presetFolder) == juce::File())
    {
        showRackPresetFolderNotFound();
        return juce::Result::fail ("Preset folder not found");
    }
    KwDesktopServices::ChooserRequest request;
    request.kind = KwDesktopServices::ChooserRequest::Kind::saveFile;
    request.title = "save preset as...";
    request.start = juce::File (presetFolder);
    request.patterns = "*" + presetExtension;
    request.parent = findParentPluginEditor (this);
    presetChooser.reset();
    presetChooser = KwDesktopServices::get().launchChooser (
        request, [safe = juce::Component::SafePointer<KwMidiFX_MainPanel> (this)] (const juce::File& chosen)
        {
            if (auto* area = safe.getComponent())
                area->writeRackPresetFile (chosen);
        });
    // Means only that the chooser was launched. The write happens later in writeRackPresetFile,
    // which reports a failure itself.
    return juce::Result::ok();
}

juce::Result KwMidiFX_MainPanel::writeRackPresetFile (const juce::File& chosen)
{
    juce::Component::SafePointer<KwMidiFX_MainPanel> safe (this);
    return kwpresets::saveAsAskingToReplace (chosen, presetExtension, findParentPluginEditor (this),
                                             [safe] (const juce::File& file)
                                             {
                                                 auto* area = safe.getComponent();
                                                 // The panel closed before the file was settled, so
                                                 // nothing is written and there is no failure to
                                                 // show.
                                                 if (area == nullptr)
                                                     return juce::Result::ok();
                                                 area->currentPresetPath = file.getFullPathName();
                                                 return area->writePresetTo (file);
                                             });
}

void KwMidiFX_MainPanel::loadRackPreset (int index)
{
    if (index < 0 || index >= presetFiles.size())
        return;
    const auto path = presetFiles[index];
    // The list dates from when the menu was filled; a file that has vanished since is ignored
    // without a message.
    if (! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
        return;
    currentPresetPath = path;
    const juce::File file (path);
    // The document is checked against the rack preset shape first. A refusal is shown at the Menu
    // button and leaves the rack untouched.
    const auto read = StoredDocumentReaders::readDocumentFile (file, StoredDocumentReaders::rackPresetShape());
    if (! read)
        showMessage (file.getFileName() + " not loaded: " + read.refusal, menuButton);
    else if (rack != nullptr)
        rack->applyRackPreset (juce::ValueTree::fromXml (*read.xml));
}

void KwMidiFX_MainPanel::storeRackPresetFolder (const juce::File& folder)
{
    const auto path = folder.getFullPathName();
    // An empty file carries no choice, so the panel and the settings keep their folder.
    if (path.isEmpty())
        return;
    presetFolder = path;
    auto& settings = model.getSettings();
    // StringArray::set appends when the index is past the end, which would put the path in the
    // wrong slot, hence the check.
    if (kRackFolderIndex < settings.midiFxPresetFolders.size())
    {
        settings.midiFxPresetFolders.set (kRackFolderIndex, path);
        settings.saveSettings();
    }
}

void KwMidiFX_MainPanel::showRackPresetFolderNotFound()
{
    auto window = std::make_unique<KwMessageWindow> ("Preset folder not found", juce::Colour (palette->getColour (120)),
                                                     juce::Colour (palette->getColour (121)));
    window->setSize ((int) (getHeight() * 0.3), (int) (getHeight() * 0.1));
    kwLaunchCallOut (std::move (window), menuButton.getBounds(), this);
}
