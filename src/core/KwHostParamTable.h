#pragma once
#include <juce_core/juce_core.h>
#include <unordered_map>
#include <vector>

// How a table entry's plain value is meant: continuous, whole steps, or a 0/1 switch.
enum class KwParamKind { Float, Int, Bool };

// The static description of every host parameter, indexed by host-parameter index.
// Indices 0..391 are a fixed contract (the reset, the state loader, the key zones and the
// snapshot recall address parameters by index); further families follow from 392 on.
// Built once on construction, read-only afterwards.
class HostParameterTable
{
public:
    static constexpr int kFixedCount = 392;   // indices 0..391

    HostParameterTable();

    // The one table of the process: it never changes once built, so every instance reads
    // the same copy (about 0.6 MB each otherwise).
    static const HostParameterTable& shared();

    // Refills every column from scratch (the constructor calls it).
    void buildParameterTable();

    int size() const noexcept { return (int) ids.size(); }

    const juce::String& getId (int index) const noexcept          { return ids[(size_t) index]; }
    const juce::String& getName (int index) const noexcept        { return names[(size_t) index]; }
    const juce::NormalisableRange<float>& getRange (int index) const noexcept { return ranges[(size_t) index]; }
    float getDefault (int index) const noexcept                   { return defaults[(size_t) index]; }
    KwParamKind getKind (int index) const noexcept                { return kinds[(size_t) index]; }
    const juce::Array<int>& getNonAutomatableIndices() const noexcept { return nonAutomatable; }

    // Index of an ID, -1 when the table has none.
    int indexOf (const juce::String& id) const noexcept;

private:
    void add (const juce::String& id, const juce::String& name, float lo, float hi, float step, float def);
    // The source and depth companions of one parameter: two slots come as src1, src2, dep1, dep2;
    // one slot as src1, dep1.
    void addCompanions (const juce::String& id, const juce::String& stem, int slots);
    void addWithMods (const juce::String& id, const juce::String& name, float lo, float hi, float step,
                      float def, int slots, const juce::String& stem = {});

    void addSeqControls();
    void addHexa();
    void addModUnit (int unit);
    void addMacrosToRecorder();
    void addMidiFxUnits();
    void addSequencerBlocks();

    std::vector<juce::String> ids, names;
    std::vector<juce::NormalisableRange<float>> ranges;
    std::vector<float> defaults;
    std::vector<KwParamKind> kinds;
    juce::Array<int> nonAutomatable;
    std::unordered_map<juce::String, int> byId;
};
