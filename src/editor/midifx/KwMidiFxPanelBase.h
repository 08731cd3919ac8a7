#pragma once

#include "plugin/KwEditorModel.h"
#include "editor/midifx/KwMidiFxRackHost.h"
#include "lookandfeel/KwCLAF_MenuLabels.h"
#include "lookandfeel/KwCLAF_SymbolButtons.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "render/KwPicture.h"
#include "midifx/MidiFxDataModelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

class KwModulatableKnob;

// Frame of every effect unit of the rack: the header strip along the left edge (power,
// minimise, Menu, the title written upwards), the content area right of it, reordering by
// dragging the header onto another unit, the right-click "Delete This FX", the unit menu
// and the unit's preset files. A unit sets its title, widthRatio and presetExtension,
// lays itself out inside contentArea and overrides the six unit operations.
// Message thread only.
class KwMidiFxPanelBase : public KwMarlune2_GuiBase,
                          public juce::DragAndDropContainer,
                          public juce::DragAndDropTarget
{
public:
    // unitModel: the unit's own data model (storeStateToTree and createPresetXml copy its
    // tree); null for none.
    KwMidiFxPanelBase (KwEditorModel& model, MidiFxDataModelBase* unitModel);
    ~KwMidiFxPanelBase() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // 0 overwrites the current preset, 1 saves as a new file.
    void onOverwriteChoice (int choice) override;

    //==========================================================================
    // The unit operations the rack and the presets call without knowing the unit.
    // Initial state: minimise off and power on (both notifying), controls at defaults,
    // modulation slots cleared.
    virtual void resetToDefaults() {}
    // After a click on the minimise toggle, once the rack has been laid out again.
    virtual void afterMinimiseToggled() {}
    // The unit's tree with its power and minimised state, appended to parent.
    virtual void storeStateToTree (juce::ValueTree& parent);
    // Header state first (refreshHeaderFromTree), then every control whose property the
    // tree holds; the others keep their values.
    virtual void refreshFromTree (const juce::ValueTree& unitTree);
    // Enables or disables the unit's controls.
    virtual void setPowered (bool on) { juce::ignoreUnused (on); }
    // The unit's tree as a preset document with "presetname".
    virtual std::unique_ptr<juce::XmlElement> createPresetXml (const juce::String& name);

    //==========================================================================
    // What units call from their own resized and paint.
    void layoutUnitHeader();
    void paintUnitHeader (juce::Graphics&);
    void paintDropHighlight (juce::Graphics&);
    // The whole paint of a unit whose controls stand on one plate: header, the plate (when
    // not empty) in palette entry 112, the drop highlight.
    void paintUnitWithPlate (juce::Graphics&, const juce::Path& plate);
    // The header part of every unit's reset: minimise off, then power on, both notifying.
    void resetHeaderToDefaults();
    // Power, then minimised, from "fx_harm_onoff" and "minimized"; a missing property keeps its toggle.
    void refreshHeaderFromTree (const juce::ValueTree& tree);

    // Binds the power toggle to the unit's on/off parameter (an earlier attachment goes first).
    void attachPowerButton (const juce::String& parameterId);
    bool isMinimised() const { return minimiseButton.getToggleState(); }
    bool isPowered() const { return powerButton.getToggleState(); }

    // A modulatable knob from the tree: the value under id, then per slot the source before the depth.
    static void refreshModulatableKnobFromTree (KwModulatableKnob& knob, const juce::ValueTree& tree,
                                                const juce::String& id);

    //==========================================================================
    // Reordering.
    juce::String getDragDescription() const { return "midifx" + juce::String (unitType); }
    // Presses in the header strip above the band of the Menu button's height may start a drag.
    bool isInReorderHandle (juce::Point<int> position) const;
    // False when the press is elsewhere, a drag runs, or there is no container or image.
    bool startReorderDrag (const juce::MouseEvent&);

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    // The right-click menu ("Delete This FX", id 1005) inside the editor; its answer comes
    // back while this unit still exists.
    void showContextMenu();
    void applyContextMenuResult (int itemId);

    KwMidiFxRackHost* findRack() const;

    //==========================================================================
    // Unit presets.
    void showUnitPresetMenu();
    void buildUnitPresetMenu (juce::PopupMenu& menu);
    // Rebuilds presetFiles: sub-folders (any depth, side by side) first, then the folder's own files.
    void scanUnitPresetFolder (juce::PopupMenu& menu, const juce::String& folder);
    void handleUnitPresetCommand (int menuId);
    // 1000 overwrites currentPresetPath, 1001 asks for a new file. A write that fails leaves
    // the old file, says so at the Menu button and gives the failure.
    juce::Result saveUnitPreset (int mode);
    juce::Result saveUnitPresetAs (const juce::File& chosen);
    void loadUnitPreset (int index);
    void stepUnitPreset (bool forward);
    // Stores a folder location (index 0..9) in the settings and saves them.
    void storeUnitPresetFolder (int folderIndex, const juce::String& path);
    // The Scale unit's title, kept by the rack around the unit; nothing outside a rack.
    void storeScaleUnitLabel (const juce::String& text);
    // The settings' folder for this unit type (re-read now).
    juce::String readUnitPresetFolder() const;

    //==========================================================================
    int unitType = 0;
    double widthRatio = 0.1;
    juce::String presetExtension, presetFolder, currentPresetPath;
    juce::StringArray presetFiles;
    const juce::String powerPropertyName { "fx_harm_onoff" };
    const juce::String minimisedPropertyName { "minimized" };
    juce::StringArray acceptedDragDescriptions;
    bool isDragOver = false;
    juce::Rectangle<double> headerArea;
    juce::Rectangle<int> contentArea;
    juce::Path headerPath, contentPath;

    KwShared<KwCLAF_PowerButton2> powerLook;
    KwShared<KwCLAF_ShowHideArrowButton> showHideLook;
    KwShared<KwCLAF_MenuButton> menuLook;
    KwShared<KwCLAF_FxUnitLabel> unitLabelLook;

    juce::TextButton powerButton, minimiseButton, menuButton;
    juce::Label titleLabel;
    std::unique_ptr<juce::ButtonParameterAttachment> powerAttachment;
    std::unique_ptr<juce::FileChooser> presetChooser;

protected:
    KwEditorModel& editorModel;
    MidiFxDataModelBase* const unitModel;

private:
    void onMinimiseClicked();
    void drawUnitPlate (juce::Graphics&, const juce::Path& plate);

    // The header, content and plate, copied while none of what they are drawn from changes.
    kwpaint::Picture platePicture;
    // The unit tree copied with the header state.
    juce::ValueTree copyUnitTreeWithHeader();
    juce::Result writePresetFile (const juce::File& file);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMidiFxPanelBase)
};
