#include "PluginEditor.h"

Kwmarlune2_freeAudioProcessorEditor::Kwmarlune2_freeAudioProcessorEditor (juce::AudioProcessor& p, KwEditorModel& m)
    : AudioProcessorEditor (p), model (m), midiMapPanel (m.getMidiMapState())
{
    // Before anything measures or draws text.
    KwCLAF_Base::installAsDefault (*defaultLook);
    defaultLook->setColour (juce::BubbleComponent::backgroundColourId, palette->getColour (120));
    defaultLook->setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffcccccc));

    midiMapPanel.setSize (100, 100);
    midiMapWindow.setContentNonOwned (&midiMapPanel, false);

    setResizable (true, true);
    setResizeLimits (kDefaultWidth / 2, kDefaultHeight / 2, kDefaultWidth * 2, kDefaultHeight * 2);
    setSize (kDefaultWidth, kDefaultHeight);
}

Kwmarlune2_freeAudioProcessorEditor::~Kwmarlune2_freeAudioProcessorEditor()
{
    hideMidiMapWindow();
    midiMapWindow.clearContentComponent();
    overlayMessage.reset();
}

void Kwmarlune2_freeAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (5));
    g.setColour (palette->getColour (9));
    g.setFont (KwCLAF_Base::styleFont ("Logo", (float) getHeight() * 0.08f, false));
    g.drawFittedText ("KW-Marlune2_free", getLocalBounds(), juce::Justification::centred, 1);
}

void Kwmarlune2_freeAudioProcessorEditor::resized()
{
    if (overlayMessage != nullptr)
        overlayMessage->setBounds (getLocalBounds());
}

void Kwmarlune2_freeAudioProcessorEditor::setOverlayMessage (std::unique_ptr<juce::Component> overlay)
{
    overlayMessage = std::move (overlay);
    if (overlayMessage != nullptr)
    {
        addAndMakeVisible (*overlayMessage);
        overlayMessage->setBounds (getLocalBounds());
    }
}

void Kwmarlune2_freeAudioProcessorEditor::showMidiMapWindow()
{
    midiMapWindow.setBounds (MyDocumentWindowForMap::boundsInEditor (getWidth(), getHeight()));
    addAndMakeVisible (midiMapWindow);
    // Its title-bar buttons work only while it is the active window: focus it.
    midiMapWindow.toFront (true);
}

void Kwmarlune2_freeAudioProcessorEditor::hideMidiMapWindow()
{
    if (midiMapWindow.getParentComponent() == this)
        removeChildComponent (&midiMapWindow);
}

void Kwmarlune2_freeAudioProcessorEditor::attachMainPanels (juce::Component* main, juce::Component* seqModeMain)
{
    mainPanel = main;
    seqModeMainPanel = seqModeMain;
}

Kwmarlune2_freeAudioProcessorEditor* findParentPluginEditor (juce::Component* c)
{
    for (; c != nullptr; c = c->getParentComponent())
        if (auto* editor = dynamic_cast<Kwmarlune2_freeAudioProcessorEditor*> (c))
            return editor;
    return nullptr;
}
