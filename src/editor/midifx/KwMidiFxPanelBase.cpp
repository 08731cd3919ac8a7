/*
 * Gives an effect unit its frame: a header strip with power, minimise and menu buttons and a
 * turned title, a drag handle for reordering, and loading and saving of presets. A click on a
 * header button, or a notified toggle change from a stored tree, runs the button's onClick
 * handler, which reaches the unit or the rack found among its parents. State leaves as a copy of
 * the data model's tree with the header toggles added, and returns through refreshFromTree. Menu
 * commands and preset stepping share presetFolder, presetFiles and currentPresetPath; a folder
 * scan has to fill presetFiles before an index or a menu id means anything.
 */
#include "KwMidiFxPanelBase.h"
#include "lookandfeel/KwComponentColours.h"

#include "plugin/PluginSettingState.h"
#include "plugin/StoredDocumentReaders.h"
#include "editor/KwDesktopServices.h"
#include "editor/KwParameterAttachment.h"
#include "editor/PluginEditor.h"
#include "editor/modulation/KwModulatableKnob.h"
#include "editor/midifx/KwPresetFolderMenu.h"
#include "lookandfeel/KwColourShades.h"

#include <algorithm>
#include <array>

namespace
{
// The ids start above 0 because a popup menu reports 0 when it is dismissed. kFirstPresetId has to
// stay the highest, since ids from there upwards are read as preset indices. kSaveId and kSaveAsId
// also serve as the mode of saveUnitPreset.
constexpr int kSaveId = 1000, kSaveAsId = 1001, kOpenFolderId = 1002, kSetFolderId = 1003, kInitId = 1004,
              kDeleteId = 1005, kFirstPresetId = 1006;

using kwpresets::existingFolder;

void setHeaderColours (juce::TextButton& b, juce::Colour off, juce::Colour on, juce::Colour textOff, juce::Colour textOn)
{
    kwcolours::set (b, { { juce::TextButton::buttonColourId, off },
                         { juce::TextButton::buttonOnColourId, on },
                         { juce::TextButton::textColourOffId, textOff },
                         { juce::TextButton::textColourOnId, textOn } });
}
} // namespace

// model_ may be null: the unit then has no tree to copy, and its presets are checked against an
// empty tag.
KwMidiFxPanelBase::KwMidiFxPanelBase (KwEditorModel& model, MidiFxDataModelBase* model_)
    : editorModel (model), unitModel (model_)
{
    // Added in type order, so the index of a description in this array is the unit type;
    // itemDropped relies on that.
    for (int t = 0; t < kNumMidiFxTypes; ++t)
        acceptedDragDescriptions.add ("midifx" + juce::String (t));

    const auto e5 = palette->getColour (5), e111 = palette->getColour (111), e113 = palette->getColour (113);

    // The turned title sits in the strip between the header buttons.
    addAndMakeVisible (titleLabel);
    kwWearLook (titleLabel, &unitLabelLook.get());
    titleLabel.setJustificationType (juce::Justification::centred);
    kwcolours::set (titleLabel, { { juce::Label::backgroundColourId, e113 },
                                  { juce::Label::textColourId, kwshade::lighten (e111, 0.43478262f) } });
    // A press on the title reaches the panel and may start a drag.
    titleLabel.setInterceptsMouseClicks (false, false);

    powerButton.setButtonText ("Power");
    powerButton.setTooltip ("Toggles the fx unit on/off");
    kwWearLook (powerButton, &powerLook.get());
    setHeaderColours (powerButton, e113, e5, kwshade::darken (e5, 0.71428573f), kwshade::lighten (e5, 0.22222222f));

    minimiseButton.setTooltip ("Minimizes the unit panel");
    kwWearLook (minimiseButton, &showHideLook.get());
    setHeaderColours (minimiseButton, e113, e5, kwshade::darken (e5, 0.71428573f), kwshade::lighten (e5, 0.34482756f));

    menuButton.setButtonText ("Menu");
    menuButton.setTooltip ("Menu");
    kwWearLook (menuButton, &menuLook.get());
    setHeaderColours (menuButton, e113, kwshade::darken (e111, 0.5f), kwshade::lighten (e111, 0.33333334f),
                      kwshade::darken (e111, 0.5f));

    // These two flip their toggle state before onClick runs, so the handlers below read the new
    // state. The menu button stays a plain push button.
    for (auto* b : { &powerButton, &minimiseButton })
        b->setClickingTogglesState (true);
    for (auto* b : { &powerButton, &minimiseButton, &menuButton })
    {
        addAndMakeVisible (*b);
        b->setOpaque (true);
    }
    // Set silently and before onClick is assigned, so the virtual setPowered is not called during
    // construction.
    powerButton.setToggleState (true, juce::dontSendNotification);

    powerButton.onClick = [this] { setPowered (powerButton.getToggleState()); };
    minimiseButton.onClick = [this] { onMinimiseClicked(); };
    menuButton.onClick = [this] { showUnitPresetMenu(); };

}

// The attachment listens to powerButton and must go while the button still exists. The looks are
// taken off the children so that none of them still refers to a look at its own destruction.
KwMidiFxPanelBase::~KwMidiFxPanelBase()
{
    powerAttachment.reset();
    presetChooser.reset();
    for (juce::Component* c : { (juce::Component*) &powerButton, (juce::Component*) &minimiseButton,
                                (juce::Component*) &menuButton, (juce::Component*) &titleLabel })
        c->setLookAndFeel (nullptr);
}

//==============================================================================
void KwMidiFxPanelBase::attachPowerButton (const juce::String& parameterId)
{
    // The old attachment is destroyed before the new one is built; plain assignment would for a
    // moment leave two of them tied to the same button.
    powerAttachment.reset();
    powerAttachment = kwAttachParameter<juce::ButtonParameterAttachment> (editorModel.getParameters(), parameterId,
                                                                          powerButton);
}

// Returns an invalid tree when there is no data model, so callers test isValid().
juce::ValueTree KwMidiFxPanelBase::copyUnitTreeWithHeader()
{
    if (unitModel == nullptr)
        return {};
    // The model writes its current values into its tree first, otherwise the copy would hold
    // whatever was stored last. The copy is deep, so the header properties set below do not end up
    // in the model's own tree.
    unitModel->writeFxValuesToTree();
    auto copy = unitModel->modelTree.createCopy();
    copy.setProperty (powerPropertyName, isPowered(), nullptr);
    copy.setProperty (minimisedPropertyName, isMinimised(), nullptr);
    return copy;
}

// Appends an independent copy, so later edits in the unit don't change what the parent holds.
// Without a data model nothing is appended.
void KwMidiFxPanelBase::storeStateToTree (juce::ValueTree& parent)
{
    auto copy = copyUnitTreeWithHeader();
    if (copy.isValid() && parent.isValid() && ! parent.isAChildOf (copy))
        parent.appendChild (copy, nullptr);
}

// This version restores only the two header toggles; a unit with values of its own has to restore
// them in its override.
void KwMidiFxPanelBase::refreshFromTree (const juce::ValueTree& unitTree)
{
    refreshHeaderFromTree (unitTree);
}

// The root tag is the type of the model's tree, the same tag loadUnitPreset passes to its shape
// check. Without a tree the result is an empty element, named after the preset if that is a valid
// XML name and "MidiFX" otherwise, so this version does not return null and writePresetFile can
// dereference it.
std::unique_ptr<juce::XmlElement> KwMidiFxPanelBase::createPresetXml (const juce::String& name)
{
    auto copy = copyUnitTreeWithHeader();
    auto xml = copy.isValid() ? copy.createXml() : nullptr;
    if (xml == nullptr)
        xml = std::make_unique<juce::XmlElement> (juce::XmlElement::isValidXmlName (name) ? name : juce::String ("MidiFX"));
    else
        xml->setAttribute ("presetname", name);
    return xml;
}

// Part 0 is the main value, parts 1 and 2 are the depths, parts 3 and 4 the sources. For k = 2, id
// + "_modsrc2" goes to part 4 and id + "_moddep2" to part 2. A property the tree lacks leaves its
// part as it is.
void KwMidiFxPanelBase::refreshModulatableKnobFromTree (KwModulatableKnob& knob, const juce::ValueTree& tree,
                                                        const juce::String& id)
{
    if (tree.hasProperty (id))
        knob.setModulatableKnobPart (0, (double) tree[id]);
    for (int k = 1; k <= 2; ++k)
    {
        const juce::Identifier source (id + "_modsrc" + juce::String (k)), depth (id + "_moddep" + juce::String (k));
        if (tree.hasProperty (source))
            knob.setModulatableKnobPart (k + 2, (double) tree[source]);
        if (tree.hasProperty (depth))
            knob.setModulatableKnobPart (k, (double) tree[depth]);
    }
}

//==============================================================================
void KwMidiFxPanelBase::layoutUnitHeader()
{
    // Worked through for an open unit with W = 600 and H = 310: the strip is 40 wide, m = 1, s =
    // 38, t = 7 and g = 10. Power then covers y 7 to 45, Minimise 55 to 93, and Menu starts at
    // 265.
    const int W = getWidth(), H = getHeight();
    headerPath.clear();
    contentPath.clear();
    if (! isMinimised())
    {
        const int hw = juce::jmin (W, (int) (0.13f * (float) H));
        headerArea = { 0.0, 0.0, (double) hw, (double) H };
        headerPath.addRoundedRectangle (0.0f, 0.0f, (float) hw, (float) H, 4.0f, 4.0f, true, false, true, false);
        contentPath.addRoundedRectangle ((float) hw, 0.0f, (float) (W - hw), (float) H, 4.0f, 4.0f,
                                         false, true, false, true);
        contentArea = { hw, 0, W - hw, H };
    }
    else
    {
        // When minimised the whole panel is the header, so the buttons take their size from the
        // full width. headerPath stays empty and contentArea keeps its last open value.
        headerArea = { 0.0, 0.0, (double) W, (double) H };
        contentPath.addRoundedRectangle (0.0f, 0.0f, (float) W, (float) H, 4.0f);
    }

    const auto strip = headerArea.toNearestInt();
    const int x = strip.getX(), w = strip.getWidth();
    // The margin is at most one pixel, and zero for a strip narrower than 10.
    const int m = juce::jmin ((int) (0.1f * (float) w), 1);
    const int s = juce::jmax (w - 2 * m, 0);
    const int t = (int) (0.023f * (float) H);
    const int g = juce::jmax ((int) (0.035f * (float) H), 2);

    powerButton.setBounds (x + m, t, s, s);
    minimiseButton.setBounds (x + m, t + s + g, s, s);
    menuButton.setBounds (x + m, H - s - t, s, s);

    // The title reads upwards in the gap between Minimise and Menu, so a long name is fitted
    // there instead of running under the buttons.
    const int gapTop = minimiseButton.getBottom() + g / 2, gapBottom = menuButton.getY() - g / 2;
    // The label is laid out flat at the origin, with the gap's height as its width, then turned a
    // quarter anticlockwise about the origin and moved so that its text starts at the bottom of
    // the gap. With the numbers above, a 162 by 38 box lands on x 1 to 39 and y 98 to 260.
    titleLabel.setBounds (0, 0, juce::jmax (0, gapBottom - gapTop), s);
    titleLabel.setTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi)
                                 .translated ((float) (x + m), (float) gapBottom));
}

void KwMidiFxPanelBase::paintUnitHeader (juce::Graphics& g)
{
    // The rounded shapes leave the corners uncovered, so the whole area is filled first.
    g.fillAll (palette->getColour (5));
    if (isMinimised())
    {
        g.setColour (palette->getColour (113));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
        return;
    }
    g.setColour (palette->getColour (113));
    g.fillPath (headerPath);
    g.setColour (palette->getColour (111));
    g.fillPath (contentPath);
}

// The line is centred on the top edge, so only its lower half is visible: at H = 200 it is 6 thick
// and 3 pixels show.
void KwMidiFxPanelBase::paintDropHighlight (juce::Graphics& g)
{
    if (! isDragOver)
        return;
    g.setColour (juce::Colour (0xe6e6e054));
    g.drawLine (0.0f, 0.0f, (float) getWidth(), 0.0f, juce::jmax (0.03f * (float) getHeight(), 2.0f));
}

// Draws the picture that paintUnitWithPlate keeps. An empty plate adds nothing to the header
// fills.
void KwMidiFxPanelBase::drawUnitPlate (juce::Graphics& g, const juce::Path& plate)
{
    paintUnitHeader (g);
    if (! plate.isEmpty())
    {
        g.setColour (palette->getColour (112));
        g.fillPath (plate);
    }
}

void KwMidiFxPanelBase::paintUnitWithPlate (juce::Graphics& g, const juce::Path& plate)
{
    // Four fills of paths over the whole unit cost more than copying what they drew.
    const std::array<juce::Colour, 4> colours { palette->getColour (5), palette->getColour (113),
                                                palette->getColour (111), palette->getColour (112) };
    // The inputs name what drawUnitPlate draws from: the minimised state, the three paths and the
    // four palette colours. Keep the two in step, so that a new fill there also has its source
    // listed here.
    kwpaint::Picture::Inputs inputs;
    inputs.add ((int) isMinimised()).add (headerPath).add (contentPath).add (plate);
    for (const auto c : colours)
        inputs.add (c);
    platePicture.paint (g, getLocalBounds(), inputs, [&] (juce::Graphics& pg) { drawUnitPlate (pg, plate); });
    // What follows draws on as after the fills themselves.
    g.setColour (isMinimised() ? colours[1] : plate.isEmpty() ? colours[2] : colours[3]);
    // Drawn outside the kept picture, because it comes and goes with a drag and isDragOver is not
    // among the inputs.
    paintDropHighlight (g);
}

// The notification runs the onClick handlers, so the rack and the power state follow, but only for
// a toggle that really changes. A button already at its default triggers nothing.
void KwMidiFxPanelBase::resetHeaderToDefaults()
{
    minimiseButton.setToggleState (false, juce::sendNotificationSync);
    powerButton.setToggleState (true, juce::sendNotificationSync);
}

// A property missing from the tree leaves its toggle alone.
void KwMidiFxPanelBase::refreshHeaderFromTree (const juce::ValueTree& tree)
{
    for (auto* entry : { &powerPropertyName, &minimisedPropertyName })
        if (tree.hasProperty (*entry))
        {
            auto& toggle = entry == &powerPropertyName ? powerButton : minimiseButton;
            // Going through text reads both a bool from a live tree, which turns into "1" or "0",
            // and the same digits as stored in XML. Text that doesn't start with a number counts
            // as off.
            toggle.setToggleState (tree[juce::Identifier (*entry)].toString().getIntValue() != 0,
                                   juce::sendNotificationSync);
        }
}

// Walks up the parents to the nearest rack host. The result is null while the unit sits outside a
// rack, and callers have to test for that.
KwMidiFxRackHost* KwMidiFxPanelBase::findRack() const
{
    for (auto* c = getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (auto* rack = dynamic_cast<KwMidiFxRackHost*> (c))
            return rack;
    return nullptr;
}

// Runs after the toggle has changed, so isMinimised() already gives the new state to the rack and
// to the layout below.
void KwMidiFxPanelBase::onMinimiseClicked()
{
    if (auto* rack = findRack())
    {
        rack->relayoutRack();
        rack->encodeRackOrder();
    }
    // The header's layout follows the toggle even when the rack keeps the unit's size.
    resized();
    repaint();
    afterMinimiseToggled();
}

//==============================================================================
void KwMidiFxPanelBase::mouseDown (const juce::MouseEvent& e)
{
    // A right press opens the menu. Any other press tries a drag, which startReorderDrag refuses
    // until the pointer has moved.
    if (e.mods.isRightButtonDown())
        showContextMenu();
    else
        startReorderDrag (e);
}

// Tries again on each move. Once a drag is active, startReorderDrag returns early, so the repeated
// calls start nothing more.
void KwMidiFxPanelBase::mouseDrag (const juce::MouseEvent& e)
{
    startReorderDrag (e);
}

// An interval of 0 ends the repeated drag events requested in startReorderDrag.
void KwMidiFxPanelBase::mouseUp (const juce::MouseEvent&)
{
    beginDragAutoRepeat (0);
}

// The handle is the header strip less a piece at the bottom as high as the menu button, so bandTop
// is the handle's lower limit. At H = 310 with 38 pixel buttons it ends at y = 272. The right and
// lower limits are exclusive.
bool KwMidiFxPanelBase::isInReorderHandle (juce::Point<int> p) const
{
    const auto h = headerArea;
    const double bandTop = h.getY() + juce::jmax (h.getHeight() - (double) menuButton.getHeight(), 0.0);
    return p.x >= h.getX() && p.x < h.getRight() && p.y >= h.getY() && p.y < bandTop;
}

// Returns true only when a drag has really begun. The position is converted to this panel's
// coordinates first, since the event may come from a child.
bool KwMidiFxPanelBase::startReorderDrag (const juce::MouseEvent& e)
{
    if (! isInReorderHandle (e.getEventRelativeTo (this).getPosition()))
        return false;
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    // The framework drags only for a source that is dragging; a bare press waits for its move.
    if (container == nullptr || container->isDragAndDropActive() || ! e.source.isDragging())
        return false;

    const int W = getWidth(), H = getHeight();
    auto snapshot = createComponentSnapshot (getLocalBounds(), true, 1.0f);
    const int w = (int) (0.8f * (float) W), h = (int) (0.8f * (float) H);
    // A panel too small to leave a pixel after scaling has no image to drag.
    if (! snapshot.isValid() || w <= 0 || h <= 0)
        return false;
    // A snapshot of an opaque component has no alpha channel, so it is converted to ARGB before it
    // is made translucent.
    auto image = snapshot.rescaled (w, h).convertedToFormat (juce::Image::ARGB);
    image.multiplyAllAlphas (0.68f);

    // Measured on the full size while the image is scaled to 0.8. For 600 by 310 the image is 480
    // by 248 and the offset is (-120, -155), which puts the pointer a quarter of the way across
    // and five eighths of the way down.
    const juce::Point<int> offset (-(int) (0.2f * (float) W), -(int) (0.5f * (float) H));
    container->startDragging (getDragDescription(), this, juce::ScaledImage (image, 1.0), false, &offset,
                              &e.source);
    if (! container->isDragAndDropActive())
        return false;
    // The rack's viewport scrolls while the pointer rests near its edge.
    beginDragAutoRepeat (2);
    return true;
}

// Accepts only the descriptions listed in the constructor, and not the unit's own, so a unit can't
// be dropped on itself.
bool KwMidiFxPanelBase::isInterestedInDragSource (const SourceDetails& details)
{
    const auto text = details.description.toString();
    return acceptedDragDescriptions.contains (text) && text != getDragDescription();
}

void KwMidiFxPanelBase::itemDragEnter (const SourceDetails&)
{
    isDragOver = true;
    repaint();
}

void KwMidiFxPanelBase::itemDragExit (const SourceDetails&)
{
    isDragOver = false;
    repaint();
}

// A drop is not preceded by itemDragExit, so the highlight is cleared here as well.
void KwMidiFxPanelBase::itemDropped (const SourceDetails& details)
{
    isDragOver = false;
    repaint();
    // The index is the dragged unit's type; -1 means the description is not one of a unit.
    const int dragged = acceptedDragDescriptions.indexOf (details.description.toString());
    if (dragged < 0 || dragged == unitType)
        return;
    if (auto* rack = findRack())
        rack->moveRackUnit (dragged, unitType);
}

//==============================================================================
void KwMidiFxPanelBase::showContextMenu()
{
    auto* editor = findParentPluginEditor (this);
    if (editor == nullptr)
        return;
    const int ew = editor->getWidth();
    juce::PopupMenu menu;
    menu.addItem (kDeleteId, "Delete This FX");
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&minimiseButton)
                             .withTargetScreenArea (minimiseButton.getScreenBounds())
                             .withParentComponent (editor)
                             .withMinimumWidth (juce::jmax ((int) (0.08f * (float) ew), 20))
                             .withStandardItemHeight (juce::jmax ((int) (0.027f * (float) ew), 5))
                             .withMaximumNumColumns (16);
    // The menu is asynchronous and the unit may be deleted while it is open, so the callback holds
    // a SafePointer instead of a bare this.
    menu.showMenuAsync (options, [safe = juce::Component::SafePointer<KwMidiFxPanelBase> (this)] (int result)
    {
        if (auto* unit = safe.getComponent())
            unit->applyContextMenuResult (result);
    });
}

// A dismissed menu reports 0 and falls out at the first test.
void KwMidiFxPanelBase::applyContextMenuResult (int itemId)
{
    if (itemId != kDeleteId)
        return;
    if (auto* rack = findRack())
        rack->removeRackUnit (unitType);
}

//==============================================================================
juce::String KwMidiFxPanelBase::readUnitPresetFolder() const
{
    return editorModel.getSettings().midiFxPresetFolders[unitType];
}

// Building the menu also rescans the folder, so the ids offered match presetFiles when the result
// arrives.
void KwMidiFxPanelBase::showUnitPresetMenu()
{
    auto* editor = findParentPluginEditor (this);
    if (editor == nullptr || editor->getWidth() <= 0 || editor->getHeight() <= 0)
        return;
    const int ew = editor->getWidth();
    juce::PopupMenu menu;
    buildUnitPresetMenu (menu);
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&menuButton)
                             .withTargetScreenArea (menuButton.getScreenBounds())
                             .withParentComponent (editor)
                             .withMinimumWidth ((int) (0.05f * (float) ew))
                             .withStandardItemHeight ((int) (0.023f * (float) ew))
                             .withMaximumNumColumns (16);
    menu.showMenuAsync (options, [safe = juce::Component::SafePointer<KwMidiFxPanelBase> (this)] (int result)
    {
        // A result of 0 means the menu was dismissed. The unit may also have been deleted in the
        // meantime.
        if (auto* unit = safe.getComponent(); unit != nullptr && result > 0)
            unit->handleUnitPresetCommand (result);
    });
    // showMenuAsync returns at once, so this runs while the menu is still open and keeps the
    // button from being drawn as pressed beneath it.
    menuButton.setState (juce::Button::buttonNormal);
}

// Reads the folder afresh, because it may have changed in the settings since the last time.
// saveUnitPreset later uses the presetFolder set here. An empty path leaves out the "Preset"
// submenu.
void KwMidiFxPanelBase::buildUnitPresetMenu (juce::PopupMenu& menu)
{
    presetFolder = readUnitPresetFolder();
    if (presetFolder.isNotEmpty())
    {
        juce::PopupMenu presets;
        scanUnitPresetFolder (presets, presetFolder);
        menu.addSubMenu ("Preset", presets, true);
        menu.addSeparator();
    }
    menu.addItem (kSaveId, "Save");
    menu.addItem (kSaveAsId, "Save as...");
    menu.addSeparator();
    menu.addItem (kOpenFolderId, "Open Preset Folder");
    menu.addItem (kSetFolderId, "Set Preset Folder");
    menu.addSeparator();
    menu.addItem (kInitId, "Initialize");
    menu.addSeparator();
    menu.addItem (kDeleteId, "Delete This FX");
}

// The ids count up from kFirstPresetId in step with presetFiles, which is what
// handleUnitPresetCommand subtracts to get back to an index.
void KwMidiFxPanelBase::scanUnitPresetFolder (juce::PopupMenu& menu, const juce::String& folderPath)
{
    kwpresets::fillPresetMenu (menu, folderPath, presetExtension, kFirstPresetId, currentPresetPath, presetFiles);
}

void KwMidiFxPanelBase::handleUnitPresetCommand (int menuId)
{
    switch (menuId)
    {
        case kSaveId:
            // Save offers to overwrite only when the current preset is among the files of the last
            // scan; otherwise it acts as "Save as...".
            if (presetFiles.contains (currentPresetPath) && currentPresetPath.isNotEmpty())
                confirmPresetOverwrite (menuButton);
            else
                saveUnitPreset (kSaveAsId);
            return;
        case kSaveAsId:
            saveUnitPreset (kSaveAsId);
            return;
        case kOpenFolderId:
        {
            const auto folder = existingFolder (readUnitPresetFolder());
            if (folder == juce::File())
                showPresetFolderNotFound (menuButton);
            else
                KwDesktopServices::get().openFolder (folder);
            return;
        }
        case kSetFolderId:
        {
            const auto current = readUnitPresetFolder();
            KwDesktopServices::ChooserRequest request;
            request.kind = KwDesktopServices::ChooserRequest::Kind::folder;
            request.title = "Select Preset Folder";
            // Starts one level above the current folder, so that folder itself can be seen and
            // picked. A path that isn't absolute can't be made into a File and gives way to the
            // documents folder.
            request.start = juce::File::isAbsolutePath (current) ? juce::File (current).getParentDirectory()
                                                                 : PluginSettingState::getDocumentsFolder();
            request.parent = findParentPluginEditor (this);
            // Closes an earlier chooser before the next one is launched, so the two don't overlap.
            presetChooser.reset();
            presetChooser = KwDesktopServices::get().launchChooser (
                request, [safe = juce::Component::SafePointer<KwMidiFxPanelBase> (this)] (const juce::File& chosen)
                {
                    // An empty path means the dialog was cancelled, and the stored folder then
                    // stays as it was.
                    if (auto* unit = safe.getComponent(); unit != nullptr && chosen.getFullPathName().isNotEmpty())
                        unit->storeUnitPresetFolder (unit->unitType, chosen.getFullPathName());
                });
            return;
        }
        case kInitId:
            resetToDefaults();
            return;
        case kDeleteId:
            // Without a rack there is nothing to remove the unit from, so its values are not reset
            // either.
            if (auto* rack = findRack())
            {
                resetToDefaults();
                rack->removeRackUnit (unitType);
            }
            return;
        default:
            break;
    }
    // Id 1006 gives index 0 and id 1008 gives index 2. The bounds test drops ids that match no
    // scanned file.
    const int index = menuId - kFirstPresetId;
    if (index >= 0 && index < presetFiles.size())
        loadUnitPreset (index);
}

// Choice 0 overwrites the current file and choice 1 asks for a new name; any other value leaves
// the files untouched.
void KwMidiFxPanelBase::onOverwriteChoice (int choice)
{
    if (choice == 0)
        saveUnitPreset (kSaveId);
    else if (choice == 1)
        saveUnitPreset (kSaveAsId);
}

// The file's name without its extension becomes the "presetname" attribute. A failure is shown to
// the user here and also returned, so callers needn't report it again.
juce::Result KwMidiFxPanelBase::writePresetFile (const juce::File& file)
{
    const auto xml = createPresetXml (file.getFileNameWithoutExtension());
    const auto result = kwpresets::writeReplacing (*xml, file);
    if (result.failed())
        showMessage ("Preset not saved: " + result.getErrorMessage(), menuButton);
    return result;
}

// With kSaveId and an absolute current path the file is written at once. In the other cases a
// chooser opens, and ok then means only that it was launched: the write comes later, in
// saveUnitPresetAs.
juce::Result KwMidiFxPanelBase::saveUnitPreset (int mode)
{
    if (mode == kSaveId && currentPresetPath.isNotEmpty() && juce::File::isAbsolutePath (currentPresetPath))
        return writePresetFile (juce::File (currentPresetPath));

    // existingFolder gives an empty File when the folder can't be used, so the chooser isn't
    // opened on a missing place.
    if (existingFolder (presetFolder) == juce::File())
    {
        showPresetFolderNotFound (menuButton);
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
        request, [safe = juce::Component::SafePointer<KwMidiFxPanelBase> (this)] (const juce::File& chosen)
        {
            if (auto* unit = safe.getComponent())
                unit->saveUnitPresetAs (chosen);
        });
    return juce::Result::ok();
}

// The write runs in a callback that may come after the unit is gone. It then writes nothing and
// reports ok, as there is no unit left to show a message.
juce::Result KwMidiFxPanelBase::saveUnitPresetAs (const juce::File& chosen)
{
    juce::Component::SafePointer<KwMidiFxPanelBase> safe (this);
    return kwpresets::saveAsAskingToReplace (chosen, presetExtension, findParentPluginEditor (this),
                                             [safe] (const juce::File& file)
                                             {
                                                 auto* unit = safe.getComponent();
                                                 return unit != nullptr ? unit->writePresetFile (file) : juce::Result::ok();
                                             });
}

// A path that is empty, relative or no longer a file is skipped without a message, and the current
// preset stays as it was.
void KwMidiFxPanelBase::loadUnitPreset (int index)
{
    if (index < 0 || index >= presetFiles.size())
        return;
    const auto path = presetFiles[index];
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
        return;
    // Current even when refused, so the arrows step on past a damaged file.
    currentPresetPath = path;
    const juce::File file (path);
    // The type name of the model's tree tells the reader which unit's preset to expect. A refused
    // file returns before refreshFromTree, so the unit keeps its values.
    const auto tag = unitModel != nullptr ? unitModel->modelTree.getType().toString() : juce::String();
    const auto read = StoredDocumentReaders::readDocumentFile (file, StoredDocumentReaders::unitPresetShape (tag));
    if (! read)
    {
        showMessage (file.getFileName() + " not loaded: " + read.refusal, menuButton);
        return;
    }
    const auto& xml = read.xml;
    refreshFromTree (juce::ValueTree::fromXml (*xml));
    // The scale unit shows the preset's file name as its title and passes it to the rack to be
    // stored; other units keep their title.
    if (unitType == (int) MidiFxType::scale)
    {
        titleLabel.setText (file.getFileNameWithoutExtension(), juce::dontSendNotification);
        storeScaleUnitLabel (titleLabel.getText());
    }
}

// Steps to the next or previous preset and wraps at both ends. The folder is scanned again first,
// so files added or removed since the last menu are taken into account.
void KwMidiFxPanelBase::stepUnitPreset (bool forward)
{
    presetFolder = readUnitPresetFolder();
    if (presetFolder.isNotEmpty())
    {
        // The scan fills a menu as well as presetFiles; only the file list is wanted here.
        juce::PopupMenu thrownAway;
        scanUnitPresetFolder (thrownAway, presetFolder);
    }
    const int n = presetFiles.size();
    if (n == 0)
        return;
    if (currentPresetPath.isEmpty())
        return loadUnitPreset (forward ? 0 : n - 1);
    const int c = presetFiles.indexOf (currentPresetPath);
    // The current preset is no longer in the folder, so both directions start again at the first
    // file.
    if (c < 0)
        return loadUnitPreset (0);
    // Adding n before subtracting 1 keeps the left operand of % from going negative. With n = 5,
    // forward from 4 gives 0 and back from 0 gives 4.
    loadUnitPreset (forward ? (c + 1) % n : (c + n - 1) % n);
}

// An index outside the settings' list is ignored. A valid one is saved straight away, so the
// choice doesn't wait for a later save.
void KwMidiFxPanelBase::storeUnitPresetFolder (int folderIndex, const juce::String& path)
{
    auto& settings = editorModel.getSettings();
    if (folderIndex < 0 || folderIndex >= settings.midiFxPresetFolders.size())
        return;
    settings.midiFxPresetFolders.set (folderIndex, path);
    settings.saveSettings();
}

// Outside a rack the text is dropped, as the rack is what stores it.
void KwMidiFxPanelBase::storeScaleUnitLabel (const juce::String& text)
{
    if (auto* rack = findRack())
        rack->storeScaleUnitLabel (text);
}
