#include "HostFixture.h"

using kwhost::Session;
using Set = juce::AudioChannelSet;

TEST_F (HostedPlugin, ReportsItsIdentityAndMidiCapabilities)
{
    host().prepare (48000.0, 512);
    const auto f = host().facts();

    EXPECT_EQ (f.name, "KW-Marlune2_free");
    EXPECT_EQ (f.vendor, "KW-Plugins");
    EXPECT_EQ (f.version, "1.4.0");
    EXPECT_TRUE (f.isInstrument);
    EXPECT_TRUE (f.category.contains ("Instrument"));
    EXPECT_TRUE (f.acceptsMidi);
    EXPECT_TRUE (f.producesMidi);
    EXPECT_FALSE (f.isMidiEffect);
    EXPECT_EQ (f.tailSeconds, 0.0);
}

TEST_F (HostedPlugin, HasOneStereoOutputBusAndNoInputBus)
{
    const auto f = host().facts();

    EXPECT_TRUE (f.inputBuses.empty());
    ASSERT_EQ (f.outputBuses.size(), 1u);
    EXPECT_EQ (f.outputBuses[0].name, "Output");
    EXPECT_EQ (f.outputBuses[0].numChannels, 2);
    EXPECT_TRUE (f.outputBuses[0].enabled);
}

// A single program isn't published as a program list by the VST3 wrapper,
// so a VST3 host sees at most that one, and never a program switch. A VST2 host
// always sees a program count of at least one, so there the one program must be
// there in earnest: with its name.
TEST_F (HostedPlugin, ExposesNoMoreThanOneProgram)
{
    const auto f = host().facts();

    EXPECT_LE (f.numPrograms, 1);
    EXPECT_EQ (f.currentProgram, 0);
    EXPECT_EQ (f.programNames.size(), f.numPrograms);
    for (const auto& name : f.programNames)
        EXPECT_TRUE (name.isNotEmpty());

#ifdef KW_VST2_LIBRARY
    juce::String error;
    auto vst2 = Session::tryLoad (KW_VST2_LIBRARY, kwhost::PluginFormat::vst2, error);
    ASSERT_NE (vst2, nullptr) << error;
    const auto g = vst2->facts();
    EXPECT_EQ (g.numPrograms, 1);
    EXPECT_EQ (g.currentProgram, 0);
    ASSERT_EQ (g.programNames.size(), 1);
    EXPECT_TRUE (g.programNames[0].isNotEmpty());
    vst2->plugin().setCurrentProgram (0);
    EXPECT_EQ (vst2->plugin().getCurrentProgram(), 0);
#endif
}

// Through VST3 a host can only propose layouts with the plug-in's own bus
// counts (no input bus, one output bus); layouts with an input bus are
// refused before the plug-in is asked, so "input bus without channels"
// can't be put to it.
TEST_F (HostedPlugin, AcceptsOnlyAStereoOutputWithoutInput)
{
    struct Case
    {
        const char* what;
        Session::BusesLayout layout;
        bool accepted;
    };

    const Case cases[] = {
        { "no input, stereo out", Session::makeLayout ({}, { Set::stereo() }), true },
        { "no input, mono out", Session::makeLayout ({}, { Set::mono() }), false },
        { "no input, LCR out", Session::makeLayout ({}, { Set::createLCR() }), false },
        { "no input, quad out", Session::makeLayout ({}, { Set::quadraphonic() }), false },
        { "stereo in, stereo out", Session::makeLayout ({ Set::stereo() }, { Set::stereo() }), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (host().supportsLayout (c.layout), c.accepted) << c.what;

    // Probing must not leave a refused layout behind.
    EXPECT_EQ (host().facts().outputBuses.at (0).numChannels, 2);
}

TEST_F (HostedPlugin, ParametersAreFoundByTheirHostIdAndName)
{
    const auto params = host().parameters();
    ASSERT_FALSE (params.empty());

    for (const auto& p : params)
    {
        ASSERT_EQ (host().findParameter (p.id), p.index) << p.name;
        const int byName = host().findParameter (p.name);
        ASSERT_GE (byName, 0) << p.name;
        EXPECT_EQ (host().parameterInfo (byName).name, p.name);
    }

    EXPECT_EQ (host().findParameter ("no_such_parameter_id"), -1);
    EXPECT_FALSE (host().setParameter ("no_such_parameter_id", 0.5f));
    EXPECT_FALSE (host().setParameterIndex ((int) params.size(), 0.5f));
}
