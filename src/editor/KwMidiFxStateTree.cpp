#include "KwMidiFxStateTree.h"
#include "core/PluginProcessor.h"

juce::ValueTree getMidiFxStateTree (const KwEditorModel& model)
{
    // The model's settings are its processor's, which also holds the state's trees.
    if (auto* processor = dynamic_cast<Kwmarlune2_freeAudioProcessor*> (&model.getSettings()))
        return processor->midiFxTree;
    return {};
}
