#pragma once
#include <juce_data_structures/juce_data_structures.h>

// What the state reader does with a parsed document before it applies anything: reads
// every attribute as a number and turns every child into a tree.
inline void walkStateDocument (const juce::XmlElement& xml)
{
    double sum = 0.0;
    for (int i = 0; i < xml.getNumAttributes(); ++i)
        sum += xml.getDoubleAttribute (xml.getAttributeName (i));
    for (auto* child : xml.getChildIterator())
    {
        const auto tree = juce::ValueTree::fromXml (*child);
        if (tree.isValid())
            sum += tree.getNumProperties() + tree.getNumChildren();
    }
    // Keeps the work from being optimised away.
    volatile double sink = sum;
    (void) sink;
}
