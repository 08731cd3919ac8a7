#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

namespace
{
// One message manager for the whole run, so sessions come and go without
// tearing it down between tests.
class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override    { juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { juce.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new JuceEnvironment);
} // namespace
