#include "KwExternalFileDrag.h"

namespace
{
struct SystemFileDrag : KwExternalFileDrag
{
    bool dragFiles (const juce::StringArray& files, juce::Component& source) override
    {
        return juce::DragAndDropContainer::performExternalDragDropOfFiles (files, false, &source, nullptr);
    }
};

KwExternalFileDrag*& standInSlot()
{
    static KwExternalFileDrag* slot = nullptr;
    return slot;
}
} // namespace

KwExternalFileDrag& KwExternalFileDrag::get()
{
    static SystemFileDrag system;
    // Looked up on each call, so a change by setStandIn counts from the next get().
    if (auto* s = standInSlot())
        return *s;
    return system;
}

void KwExternalFileDrag::setStandIn (KwExternalFileDrag* standIn) { standInSlot() = standIn; }
