#pragma once
#include "core/MidiRecorder.h"
#include "midifx/MidiFxDataModelBase.h"

// The recorder's settings as a data model: the record length from its host parameter, the
// flags the editor's recorder panel sets and polls, and the recording state it listens to.
class MidiRecData : public MidiFxDataModelBase,
                    public MidiRecFlags
{
public:
    void buildFxIdsAndTree() override;
    void setFxParameter (int position, float value) noexcept override;
    void writeFxValuesToTree() override {}

    // Message thread: hands the audio thread's recording state on to the Value.
    void handOverRecordingState();

    juce::Value recordingStateValue { juce::var (0) };
};
