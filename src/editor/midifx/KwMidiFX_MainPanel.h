#pragma once

#include "plugin/KwEditorModel.h"
#include "editor/KwMarl2_RecorderPanel.h"
#include "lookandfeel/KwCLAF_IconButtons.h"
#include "lookandfeel/KwCLAF_SymbolButtons.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "render/KwPicture.h"

#include <memory>

class KwMidiFX_RackContentPanel;

// The MIDI-effect area of the bottom area: the rack in a horizontally scrolling viewport
// inside one rounded frame, a tab on the frame's right edge with "Menu" (rack presets)
// above "Lock", and the recorder panel in a box of its own to the right. It keeps the
// rack's scroll position and lock flag in the state's "midifx" tree.
// Message thread only.
class KwMidiFX_MainPanel : public KwMarlune2_GuiBase,
                           public juce::DragAndDropTarget,
                           public juce::ScrollBar::Listener
{
public:
    explicit KwMidiFX_MainPanel (KwEditorModel& model);
    ~KwMidiFX_MainPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback (int timerId) override;
    void scrollBarMoved (juce::ScrollBar*, double) override;

    // Everything may be dragged over the area; a unit dragged near the viewport's edge scrolls it.
    bool isInterestedInDragSource (const SourceDetails&) override { return true; }
    void itemDragMove (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override {}

    // Hooks of the editor shell:
    // initialise-all: the rack back to its defaults, unless it is locked;
    void clearRackUnlessLocked();
    // after a state load: the units show the loaded curves, maps, titles and order.
    void refreshRackUnitDisplays();

    void storeRackScrollPosition();
    void restoreRackScrollPosition();
    void storeScaleUnitLabel (const juce::String& text);

    //==========================================================================
    // Rack presets (the Menu button).
    enum MenuIds
    {
        kSaveId = 1000, kSaveAsId = 1001, kOpenFolderId = 1002, kSetFolderId = 1003, kInitId = 1004,
        kMinimiseAllId = 1005, kMaximiseAllId = 1006, kFirstPresetId = 1007
    };
    void showRackPresetMenu();
    void buildRackPresetMenu (juce::PopupMenu& menu);
    void buildRackPresetList (juce::PopupMenu& menu, const juce::String& folder);
    void handleRackPresetCommand (int id);
    // 1000 saves over the current preset, 1001 asks for a new file. A failed write keeps
    // the old file, is told at the Menu button and given back.
    juce::Result saveRackPreset (int mode);
    juce::Result writeRackPresetFile (const juce::File& chosen);
    std::unique_ptr<juce::XmlElement> buildRackPresetTree (const juce::String& presetName);
    void loadRackPreset (int index);
    void storeRackPresetFolder (const juce::File& folder);
    void showRackPresetFolderNotFound();

    KwMidiFX_RackContentPanel& getRack() noexcept { return *rack; }
    juce::Viewport& getViewport() noexcept { return viewport; }
    KwMarl2_RecorderPanel& getRecorderPanel() noexcept { return recorder; }
    juce::TextButton& getMenuButton() noexcept { return menuButton; }
    juce::TextButton& getLockButton() noexcept { return lockButton; }
    KwEditorModel& getModel() noexcept { return model; }

    static constexpr int kScrollStoreTimer = 0;

    KwShared<KwCLAF_Base> defaultLook;
    KwShared<KwCLAF_MenuButton> menuLook;
    KwShared<KwCLAF_LockButton2> lockLook;

    juce::Path framePath, recorderPath;
    // The frame and the recorder's box, copied while neither they nor their colours change.
    kwpaint::Picture backdrop;
    juce::Rectangle<int> viewportArea, tabInnerArea, recorderArea;
    juce::Rectangle<float> frameArea, tabArea;

    juce::StringArray presetFiles;
    juce::String presetFolder, currentPresetPath;
    const juce::String presetExtension { ".midifxrack" };

private:
    void setupRackAreaButton (juce::TextButton& button, const juce::String& text);
    juce::Result writePresetTo (const juce::File& file);

    KwEditorModel& model;
    juce::ValueTree stateTree;
    juce::Viewport viewport;
    juce::TextButton menuButton, lockButton;
    KwMarl2_RecorderPanel recorder;
    std::unique_ptr<KwMidiFX_RackContentPanel> rack;
    std::unique_ptr<juce::FileChooser> presetChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMidiFX_MainPanel)
};
