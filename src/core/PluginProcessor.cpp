/*
 * Constructs the processor with a single stereo output bus and no input, and supplies the plug-in
 * factory function.
 */
#include "PluginProcessor.h"
Kwmarlune2_freeAudioProcessor::Kwmarlune2_freeAudioProcessor()
    : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)) {}
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new Kwmarlune2_freeAudioProcessor(); }
