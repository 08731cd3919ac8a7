#include "Desktop.h"

#include <cstdlib>

namespace kwtest
{
bool desktopAvailable()
{
    const char* d = std::getenv ("DISPLAY");
    if (d == nullptr || *d == 0)
        return false;
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

void pumpMessages (int ms)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    do
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    } while (juce::Time::getMillisecondCounter() < end);
}
} // namespace kwtest
