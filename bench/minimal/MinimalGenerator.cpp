// The reference the block-cost script measures against: about the least a JUCE plug-in
// can do to play a 16-step pattern from the host transport, with an editor of a few widgets.
#include "BareMidiProcessor.h"
#include "MinimalEditor.h"
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
class MinimalGenerator final : public BareMidiProcessor
{
public:
    const juce::String getName() const override { return "KW Bench Minimal Generator"; }
    void prepareToPlay (double rate, int) override { sampleRate = rate; }
    void releaseResources() override {}
    // KW_BENCH_MINIMAL_METERS=1 in the environment gives the editor with moving displays,
    // =single the one with only one meter moving.
    juce::AudioProcessorEditor* createEditor() override
    {
        if (const char* v = std::getenv ("KW_BENCH_MINIMAL_METERS"); v != nullptr)
        {
            if (std::strcmp (v, "1") == 0)
                return new MinimalMeterEditor (*this, playedStep);
            if (std::strcmp (v, "single") == 0)
                return new MinimalMeterEditor (*this, playedStep, true);
        }
        return new MinimalEditor (*this);
    }
    bool hasEditor() const override { return true; }

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        buffer.clear();
        midi.clear();

        const auto* head = getPlayHead();
        const auto pos = head != nullptr ? head->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo>();
        const bool playing = pos.hasValue() && pos->getIsPlaying();
        if (! playing || ! pos->getPpqPosition().hasValue() || ! pos->getBpm().hasValue())
        {
            if (sounding >= 0)
                midi.addEvent (juce::MidiMessage::noteOff (1, sounding), 0);
            sounding = -1;
            playedStep.store (-1, std::memory_order_relaxed);
            return;
        }

        // Sixteenth steps: a note-on where a step begins, the previous step's note-off there.
        const double ppq = *pos->getPpqPosition();
        const double stepsPerSample = *pos->getBpm() / 60.0 / sampleRate * 4.0;
        const int n = buffer.getNumSamples();
        const double first = ppq * 4.0;
        const double last = first + stepsPerSample * n;
        for (auto step = (juce::int64) std::ceil (first); (double) step < last; ++step)
        {
            const int at = juce::jlimit (0, n - 1, (int) (((double) step - first) / stepsPerSample));
            if (sounding >= 0)
                midi.addEvent (juce::MidiMessage::noteOff (1, sounding), at);
            sounding = pattern[(size_t) (step % 16)];
            playedStep.store ((int) (step % 16), std::memory_order_relaxed);
            midi.addEvent (juce::MidiMessage::noteOn (1, sounding, (juce::uint8) 100), at);
        }
    }

private:
    double sampleRate = 48000.0;
    int sounding = -1;
    std::atomic<int> playedStep { -1 };
    const std::array<int, 16> pattern { 48, 55, 60, 63, 48, 58, 60, 67, 48, 55, 62, 63, 51, 58, 60, 65 };
};
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new MinimalGenerator(); }
