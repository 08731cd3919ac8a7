#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include "plugin/KwEditorModel.h"
#include "editor/KwDisplayFrames.h"
#include "editor/KwMainMenuHandler.h"
#include "editor/KwZent2_MidiMapPanel.h"
#include "editor/MyDocumentWindowForMap.h"

#include "lookandfeel/GuiColourPalette.h"
#include "lookandfeel/KwCLAF_Base.h"
#include "lookandfeel/KwSharedInstance.h"
#include "lookandfeel/KwEditorFrame.h"

class KwBufferedWidgets;
class KwMarlune2_MainPanel;
class KwMarl2_SeqModeMainPanel;

// The plug-in's editor window: a thin shell around the main panel. It keeps the window's
// size and scale (base 1140 x 650, a fixed aspect ratio, shorter while the bottom area is
// hidden), stores them after a resize, runs the menu and preset commands, refreshes the
// panels after a state load and loads a preset archive dropped on it. It wears the shared
// plain look as the process's default, so every widget without a look of its own, every
// pop-up and every font go through it.
class Kwmarlune2_freeAudioProcessorEditor : public juce::AudioProcessorEditor,
                                            public juce::MultiTimer,
                                            public KwMainMenuHandler,
                                            public juce::FileDragAndDropTarget,
                                            public juce::DragAndDropContainer,
                                            public KwEditorFrame
{
public:
    Kwmarlune2_freeAudioProcessorEditor (juce::AudioProcessor& p, KwEditorModel& model);
    ~Kwmarlune2_freeAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;
    void timerCallback (int timerId) override;
    void handleMainMenuCommand (int commandId) override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    // The limits and aspect ratio for the bottom area's state, with or without the corner
    // resizer; then applyBottomAreaHeight gives the window the height for the state.
    void applyResizeLimits (bool cornerResizer);
    void applyBottomAreaHeight();
    // "bottompanel" 1 or absent: the bottom area is shown.
    bool isBottomAreaShown() const;
    float bottomAreaFactor() const;   // 1 shown, 0.695 hidden

    // The two menus of the top bar, for the editor's whole area; the button is set back to normal.
    void openMainMenuFromButton (juce::Button& button);
    void openPresetPopupFromButton (juce::Button& button);
    // The preset arrows: the neighbour of the current preset in the preset folder.
    void stepPreset (bool forward);

    // At most one component shown over the whole editor (the About box); null when none.
    void setOverlayMessage (std::unique_ptr<juce::Component> overlay);
    juce::Component* getOverlayMessage() const noexcept { return overlayMessage.get(); }

    juce::Component& frameComponent() noexcept override { return *this; }
    juce::Component* frameOverlayMessage() const noexcept override { return getOverlayMessage(); }
    bool framePagesBuilt() const noexcept override { return getSeqModeMainPanel() != nullptr; }

    KwMarlune2_MainPanel* getMainPanel() const noexcept { return mainPanel.get(); }
    KwMarl2_SeqModeMainPanel* getSeqModeMainPanel() const noexcept;
    KwEditorModel& getModel() noexcept { return model; }

    // One frame of the window: the model reads what the audio thread published and left (its
    // Values tell their listeners), then the shown displays on the frames compare and repaint.
    void displayFrame();
    KwDisplayFrames& getDisplayFrames() noexcept { return displayFrames; }

    // The MIDI map editor: a child of the editor while shown, centred (see
    // MyDocumentWindowForMap::boundsInEditor); hidden it keeps its content.
    void showMidiMapWindow();
    void hideMidiMapWindow();
    MyDocumentWindowForMap& getMidiMapWindow() noexcept { return midiMapWindow; }
    KwZent2_MidiMapPanel& getMidiMapPanel() noexcept { return midiMapPanel; }

    static constexpr int kDefaultWidth = 1140, kDefaultHeight = 650;
    static constexpr float kHiddenBottomFactor = 0.695f;

private:
    void storeWindowSize();
    void resizeToScale (float scale);
    void resetWindowSize();
    void initialiseAllParameters();
    void openPresetFolder();
    void showAbout();
    void saveOverCurrentPreset();
    void chooseFileForSaveAs();
    void choosePresetFolder();
    void loadPresetByMenuId (int id);
    void showSaveFailure (const juce::Result& result);

    // A right-click on any control bound to a learnable parameter opens its learn menu.
    struct LearnClicks : juce::MouseListener
    {
        explicit LearnClicks (KwEditorModel& m) : model (m) {}
        void mouseDown (const juce::MouseEvent& e) override;
        KwEditorModel& model;
    };

    KwEditorModel& model;
    // Before every panel: the displays leave it as they go.
    KwDisplayFrames displayFrames;
    LearnClicks learnClicks { model };
    // While the editor is open every modulation unit renders, for its meter and displays.
    ModMeterValues::Watch meterWatch { model.getModulationRecords().meters };
    KwShared<GuiColourPalette> palette;
    KwShared<KwCLAF_Base> defaultLook;
    std::unique_ptr<KwMarlune2_MainPanel> mainPanel;
    std::unique_ptr<KwBufferedWidgets> bufferedWidgets;
    double aspectRatio = (double) kDefaultWidth / kDefaultHeight;
    std::unique_ptr<juce::Component> overlayMessage;
    juce::ValueTree uiState;
    MyDocumentWindowForMap midiMapWindow;
    KwZent2_MidiMapPanel midiMapPanel;
    std::unique_ptr<juce::FileChooser> fileChooser;
    // The editor's only clock: it runs while the window is on a screen.
    juce::VBlankAttachment frames { this, [this] { displayFrame(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kwmarlune2_freeAudioProcessorEditor)
};

// The plug-in editor among c and its parents; null when c is not inside one.
Kwmarlune2_freeAudioProcessorEditor* findParentPluginEditor (juce::Component* c);
// The sequencer area among c's parents; null when c is not inside one.
KwMarl2_SeqModeMainPanel* findParentSeqModeMainPanel (juce::Component* c);
