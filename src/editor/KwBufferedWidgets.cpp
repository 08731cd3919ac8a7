/*
 * Walks a component tree, listens to each component in it and gives the plain widgets an image
 * buffer. The watched set is the shared state: watch adds to it, componentBeingDeleted takes out,
 * and the destructor unregisters from what is left.
 */
#include "KwBufferedWidgets.h"

#include "lookandfeel/KwBareSlider.h"
#include "render/KwWidgetBuffer.h"

#include <typeinfo>

namespace
{
bool isPlainWidget (const juce::Component& c)
{
    // typeid compares the exact class, so a subclass with its own paint does not count as plain.
    const auto& type = typeid (c);
    return type == typeid (juce::Slider) || type == typeid (KwBareSlider) || type == typeid (juce::TextButton)
        || type == typeid (juce::ToggleButton) || type == typeid (juce::Label);
}
} // namespace

KwBufferedWidgets::KwBufferedWidgets (juce::Component& root)
{
    watch (root);
}

KwBufferedWidgets::~KwBufferedWidgets()
{
    for (auto* c : watched)
        c->removeComponentListener (this);
}

void KwBufferedWidgets::watch (juce::Component& c)
{
    // A component already known ends the walk here, so none is registered or buffered twice.
    if (! watched.insert (&c).second)
        return;
    c.addComponentListener (this);
    if (isPlainWidget (c))
        kwpaint::bufferToImage (c);
    for (auto* child : c.getChildren())
        watch (*child);
}

void KwBufferedWidgets::componentChildrenChanged (juce::Component& c)
{
    for (auto* child : c.getChildren())
        watch (*child);
}

void KwBufferedWidgets::componentNameChanged (juce::Component& c)
{
    if (kwpaint::isBufferedToImage (c))
        c.repaint();
}

void KwBufferedWidgets::componentBeingDeleted (juce::Component& c)
{
    c.removeComponentListener (this);
    watched.erase (&c);
}
