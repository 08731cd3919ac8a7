#pragma once
#include "plugin/KwEditorModel.h"
#include "lookandfeel/KwCLAF_TextButtons.h"
#include "lookandfeel/KwCLAF_TextLabels.h"
#include "lookandfeel/KwMarlune2_GuiBase.h"
#include "render/KwPicture.h"

// The "Midi Map" bottom page: which incoming keys drive the transpose zone, the snapshot
// zone and the trigger key, redrawn whenever the MIDI-map tree changes; its button opens
// the map editor window inside the editor.
class KwMarl2_MidiMapMainPanel : public KwMarlune2_GuiBase,
                                 public juce::ValueTree::Listener
{
public:
    explicit KwMarl2_MidiMapMainPanel (KwEditorModel& model);
    ~KwMarl2_MidiMapMainPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleAsyncUpdate() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    // Takes the panel colour of colourSlot.
    void refreshPaletteColours() override;

    void layoutMapTab();

    // The range text of a column: "C3 to C5", "C1 to B1", "C2"; "--------" when off.
    static juce::String rangeText (int column, int startKey);
    // The same for the start key the tree holds (a missing one counts as off).
    juce::String columnRangeText (int column) const;

    juce::Label& getDescription() noexcept { return description; }
    juce::TextButton& getEditorButton() noexcept { return editorButton; }
    // The display as last copied from its picture.
    const juce::Image& getDisplayImage() const noexcept { return display.getImage(); }

    KwShared<KwCLAF_MultilineLabel> textLook;
    KwShared<KwCLAF_MidiMapButton> buttonLook;

    juce::Rectangle<int> displayArea;
    std::array<juce::Rectangle<int>, 3> rowAreas;   // in the display image

private:
    juce::Colour pageColour() const { return palette->getColour (5 + colourSlot); }
    void readRangeTexts();
    void drawDisplay (juce::Graphics& g) const;

    juce::Label description;
    juce::TextButton editorButton { "Map Editor" };
    kwpaint::Picture display { juce::Image::RGB };
    std::array<juce::String, 3> rangeTexts;   // as the last delivered change of the tree left them
    const std::array<juce::Identifier, 3> propertyNames { juce::Identifier ("midimap_tp"), juce::Identifier ("midimap_snap"),
                                                          juce::Identifier ("midimap_trig") };
    juce::ValueTree mapTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMarl2_MidiMapMainPanel)
};
