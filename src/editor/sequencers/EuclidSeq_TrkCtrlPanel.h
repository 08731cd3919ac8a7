#pragma once

#include "EuclidSeq_RhythmDispPanel.h"
#include "KwRndRstButton.h"
#include "editor/modulation/KwModulatableKnob.h"
#include "lookandfeel/KwCLAF_IconButtons.h"
#include "lookandfeel/KwCLAF_FramedButtons.h"
#include "lookandfeel/KwCLAF_KnobLooks.h"
#include "lookandfeel/KwCLAF_MenuLabels.h"
#include "lookandfeel/KwCLAF_TextButtons.h"
#include "lookandfeel/KwCLAF_TextLabels.h"
#include "lookandfeel/KwComboBox.h"
#include "render/KwPicture.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The controls of one Euclid track: power, the knobs of its rhythm and its notes, and
// (tracks 2 to 4) the pitch relative to track 1. Its rhythm knobs tell the page's display
// the track's pattern as they change; its power button turns the track's ring on and off.
class EuclidSeq_TrkCtrlPanel : public KwMarlune2_GuiBase
{
public:
    enum Knob { steps, pulse, rotate, pitch, velo, gate, acc, pitchShift, numKnobs };

    explicit EuclidSeq_TrkCtrlPanel (int trackIndex);
    ~EuclidSeq_TrkCtrlPanel() override;

    void attachTrackParameters (juce::AudioProcessorValueTreeState& state);

    // The pattern of the Steps, Pulse and Rotate knobs, handed to the enclosing page's
    // display; returned also when there is no page.
    EuclidPattern computeDisplayPattern();
    // Left button randomises the track, right button initialises it.
    void randomiseTrack();
    void initialiseTrack();

    bool hasRelativeControls() const noexcept { return trackIndex > 0; }
    const juce::String& noteName (int note) const { return noteNames[juce::jlimit (0, 127, note)]; }

    KwModulatableKnob& getKnob (Knob k) { return knobs[(size_t) k]; }
    juce::TextButton& getPowerButton() noexcept { return powerButton; }
    juce::TextButton& getRelativeButton() noexcept { return relativeButton; }
    KwComboBox& getModRangeMenu() noexcept { return modRangeMenu; }
    juce::Label& getModRangeLabel() noexcept { return modRangeLabel; }
    KwRndRstButton& getRandomButton() noexcept { return randomButton; }
    juce::Colour trackColour() const;
    // The background as last copied from its picture.
    const juce::Image& getBackgroundImage() const noexcept { return background.getImage(); }

    const int trackIndex;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshPaletteColours() override;

private:
    void showActivePitchKnob();
    void drawBackground (juce::Graphics& g) const;
    void forEachTrackKnob (const std::function<void (KwModulatableKnob&, juce::RangedAudioParameter&)>& f);

    KwShared<KwCLAF_EuclidPowerButton> powerLook;
    KwShared<KwCLAF_SeqCtrlKnob> knobLook;
    KwShared<KwCLAF_PitchRelativeButton> relativeLook;
    KwShared<KwCLAF_EuclidModRangeLabel> labelLook;
    KwShared<KwCLAF_SeqStepMenu> menuLook;
    KwShared<KwCLAF_RcButton2> randomLook;

    juce::TextButton powerButton;
    std::array<KwModulatableKnob, numKnobs> knobs;
    juce::TextButton relativeButton;
    juce::Label modRangeLabel;
    KwComboBox modRangeMenu;
    KwRndRstButton randomButton;
    juce::StringArray noteNames;

    std::unique_ptr<juce::ButtonParameterAttachment> powerAttachment;
    std::unique_ptr<juce::ComboBoxParameterAttachment> modRangeAttachment;
    std::unique_ptr<juce::ButtonParameterAttachment> relativeAttachment;
    juce::AudioProcessorValueTreeState* boundState = nullptr;

    kwpaint::Picture background { juce::Image::RGB };
    juce::Random random;
    juce::CriticalSection panelLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EuclidSeq_TrkCtrlPanel)
};
