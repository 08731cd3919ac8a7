#pragma once

#include "support/WaitUntil.h"

#include <kwhost/KwHost.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

// The bundle runs the timers of all its instances on a message thread of its own, in the
// order they fall due, whether or not the host runs its message loop. A change made in a
// second instance now marks that instance's preset once its hand-over and its preset-mark
// timer have run, so once the mark shows, every hand-over, recall, rack-order install and
// preset mark that any instance had started before has run too. A test that needs "nothing
// more came" checks it after this; it reaches no timer that runs longer than the mark's
// (the restore period, the rack-order install a construction starts).
inline void waitForPluginTimerRound()
{
    kwhost::Session witness (KW_VST3_BUNDLE);
    auto presetName = [&]
    {
        const auto chunk = witness.getPluginChunk();
        const auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
        return xml != nullptr ? xml->getStringAttribute ("presetName") : juce::String();
    };
    if (presetName().contains ("*"))
    {
        ADD_FAILURE() << "a fresh instance's preset shows as changed: " << presetName();
        return;
    }
    witness.setParameterText ("seq_velo", "0.3");
    witness.runBlock (64);
    if (! kwtest::waitUntil ([&] { return presetName().contains ("*"); }))
        ADD_FAILURE() << "a change did not mark the preset within " << kwtest::kWaitDeadlineMs << " ms";
}

// The restores of the first moments after construction are complete ones (hosts restore
// twice); once that period has ended, a load is a later one, which keeps the instance's MIDI
// channel. Loads chunk, which must hold the session's own channel, until a probe with another
// channel in it keeps the session's: a later load, after which the session holds chunk. Each
// load starts the period again, so the probes come further apart each time, until the
// deadline.
inline bool waitForLaterLoads (kwhost::Session& s, const juce::MemoryBlock& chunk)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    if (xml == nullptr)
        return false;
    xml->setAttribute ("seq_midich", (xml->getIntAttribute ("seq_midich") + 1) % 16);
    juce::MemoryBlock probe;
    juce::AudioProcessor::copyXmlToBinary (*xml, probe);

    s.setPluginChunk (chunk);
    const auto channel = s.parameterText ("seq_midich");
    const double start = juce::Time::getMillisecondCounterHiRes();
    for (int gap = 250;; gap *= 2)
    {
        kwhost::Session::pumpMessages (gap);
        s.setPluginChunk (probe);
        if (s.parameterText ("seq_midich") == channel)
            return true;
        s.setPluginChunk (chunk);
        if (juce::Time::getMillisecondCounterHiRes() - start + 2 * gap > (double) kwtest::kWaitDeadlineMs)
            return false;
    }
}

// Loads the built bundle afresh for every test.
class HostedPlugin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The host's MIDI trace (KW_HOST_MIDI_TRACE) gets each test's name before its messages.
        if (const char* trace = std::getenv ("KW_HOST_MIDI_TRACE"); trace != nullptr && *trace != 0)
            if (auto* file = std::fopen (trace, "a"))
            {
                const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
                std::fprintf (file, "test %s.%s\n", info->test_suite_name(), info->name());
                std::fclose (file);
            }

        juce::String error;
        session = kwhost::Session::tryLoad (KW_VST3_BUNDLE, kwhost::PluginFormat::vst3, error);
        ASSERT_NE (session, nullptr) << error;
    }

    void TearDown() override { session.reset(); }

    kwhost::Session& host() { return *session; }
    const kwhost::Session& host() const { return *session; }

    std::unique_ptr<kwhost::Session> session;
};
