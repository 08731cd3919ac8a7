#pragma once
#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>
#include <array>
#include <atomic>
#include "core/KwParamOwner.h"

// Parameter records of the modulation units and macros. The processor owns one
// ModUnitParamBlock, one MacroParamBlock and, per unit, one record of every engine kind.
// Stores run on whichever thread reports the change and store single atomics; the
// engines read them once per block. The by-ID setters answer whether they claimed the ID.
// Construction values are the host table's defaults.

static constexpr int kNumModUnits = 4;
static constexpr int kNumModUnitTypes = 5;   // LFO, Prob LFO, Step LFO, envelope, S&H
static constexpr int kNumMacros = 8;

// Truncates a plain parameter value toward zero; NaN and absurd magnitudes become 0 or the
// nearest bound so the conversion to int is always defined. Range checks happen at use.
int kwTruncParam (float value) noexcept;

// Four meter values, one per unit, written by the handler about every 40 ms. While any
// editor watches them every unit is rendered; otherwise only what a slot reads.
struct ModMeterValues
{
    ModMeterValues() noexcept { for (auto& v : values) v.store (0.0f); }
    std::atomic<float>& operator[] (int i) noexcept             { return values[(size_t) i]; }
    const std::atomic<float>& operator[] (int i) const noexcept { return values[(size_t) i]; }
    std::array<std::atomic<float>, kNumModUnits> values {};
    std::atomic<int> watchers { 0 };   // open editors

    // Held by an editor for its life.
    struct Watch
    {
        explicit Watch (ModMeterValues& m) noexcept : meters (m) { meters.watchers.fetch_add (1); }
        ~Watch() { meters.watchers.fetch_sub (1); }
        ModMeterValues& meters;
        JUCE_DECLARE_NON_COPYABLE (Watch)
    };
};

//==============================================================================
struct ModUnitParamBlock : KwParamOwner
{
    ModUnitParamBlock() noexcept;

    void buildModUnitParamIds();
    bool setModUnitParam (const juce::String& id, float value) noexcept;
    const juce::StringArray& getParameterIds() const noexcept override { return ids; }
    void storeParameter (int position, float value, int snapshot) noexcept override;

    // Stored type clamped to 0..4 (a bad stored value never selects a missing engine).
    int getType (int unit) const noexcept;
    bool isOn (int unit) const noexcept;

    std::array<std::atomic<int>, kNumModUnits> type {};
    std::array<std::atomic<bool>, kNumModUnits> on {};
    juce::StringArray ids;   // "mod_unit<N>_type" x4, then "mod_unit<N>_onoff" x4
};

//==============================================================================
struct MacroParamBlock : KwParamOwner
{
    MacroParamBlock() noexcept;

    void buildMacroParamIds();
    bool setMacroParam (const juce::String& id, float value) noexcept;
    const juce::StringArray& getParameterIds() const noexcept override { return ids; }
    void storeParameter (int position, float value, int snapshot) noexcept override;

    std::array<std::atomic<float>, kNumMacros> value {}; // raw parameter values
    juce::StringArray ids;                              // "mod_macro1".."mod_macro8"
};

//==============================================================================
struct LfoParamBlock : KwParamOwner
{
    LfoParamBlock();

    void buildLfoParamIds (int unitIndex);
    bool setLfoParam (const juce::String& id, float value) noexcept;
    const juce::StringArray& getParameterIds() const noexcept override { return ids; }
    void storeParameter (int position, float value, int snapshot) noexcept override;

    // Phase the engine reached at the end of its last rendered block (audio thread writes;
    // the editor model's hand-over passes it on).
    double getPublishedPhase() const noexcept { return publishedPhase.load (std::memory_order_relaxed); }

    std::atomic<int> wave {};
    std::atomic<float> rate {};
    std::atomic<bool> sync {};
    std::atomic<float> phase {};
    std::atomic<bool> invert {};
    std::atomic<float> offset {};   // -1..1, from (value - 0.5) * 2
    std::atomic<float> jitter {};
    std::atomic<bool> square {};
    std::atomic<bool> saturate {};
    std::atomic<float> width {};
    std::atomic<float> smooth {};

    std::atomic<double> publishedPhase { 0.0 };
    juce::StringArray ids;          // "mod<N>_lfo_wave" .. "mod<N>_lfo_smth"
};

//==============================================================================
struct ProbLfoParamBlock : KwParamOwner
{
    ProbLfoParamBlock();

    void buildProbLfoParamIds (int unitIndex);
    bool setProbLfoParam (const juce::String& id, float value) noexcept;
    const juce::StringArray& getParameterIds() const noexcept override { return ids; }
    void storeParameter (int position, float value, int snapshot) noexcept override;

    double getPublishedLevel() const noexcept { return publishedLevel.load (std::memory_order_relaxed); }

    std::array<std::atomic<float>, 8> weight {};
    std::atomic<bool> rateRangeOn {};
    std::atomic<float> rateRangeMin {}, rateRangeMax {};
    std::atomic<bool> phaseRangeOn {};
    std::atomic<float> phaseRangeMin {}, phaseRangeMax {};
    std::atomic<float> rate {};
    std::atomic<bool> sync {};
    std::atomic<float> phase {};
    std::atomic<bool> invert {};
    std::atomic<bool> square {};    // set by "_plfo_sat"
    std::atomic<bool> saturate {};  // set by "_plfo_squ"

    std::atomic<bool> rateChanged {}, rateRangeChanged {}, phaseRangeChanged {}, weightsChanged {};

    std::atomic<double> publishedLevel { 0.0 };
    juce::StringArray ids;          // 20 IDs
};

//==============================================================================
struct StepLfoParamBlock : KwParamOwner
{
    static constexpr int kNumSteps = 16;

    StepLfoParamBlock();

    void buildStepLfoParamIds (int unitIndex);
    bool setStepLfoParam (const juce::String& id, float value) noexcept;
    // The engine's 85 IDs, then the panel's 17.
    const juce::StringArray& getParameterIds() const noexcept override { return ownedIds; }
    void storeParameter (int position, float value, int snapshot) noexcept override;

    // Mode-2 rate value 0..1 to its multiplier 0.1..20 (1 at 0.5).
    static float mapMode2Rate (float value) noexcept;

    int getPublishedStep() const noexcept { return publishedStep.load (std::memory_order_relaxed); }

    int unitIndex = 0;
    std::array<std::atomic<int>, kNumSteps> wave {};
    std::array<std::atomic<float>, kNumSteps> level {};
    std::array<std::atomic<int>, kNumSteps> mode1Rate {};
    std::array<std::atomic<float>, kNumSteps> mode2Rate {};
    std::array<std::atomic<float>, kNumSteps> stepOn {};
    std::array<std::atomic<float>, kNumSteps> mode1RateHz {}; // derived by the engine
    std::atomic<int> stepRateMode {};
    std::atomic<int> speedIndex {};
    std::atomic<int> start {};
    std::atomic<int> size {};
    std::atomic<float> swing {};
    std::atomic<bool> speedChanged {};
    std::atomic<bool> mode1RatesChanged {};

    // The panel's own parameters, kept here for the editor; the engine reads neither.
    std::atomic<int> panelWave {};                       // "_slfo_wave", 0..13
    std::array<std::atomic<bool>, kNumSteps> stepLock {}; // "_slfo_lk1".."_slfo_lk16"

    std::atomic<int> publishedStep { 0 };
    juce::StringArray ids;          // 85 IDs
    juce::StringArray panelIds;     // "_slfo_wave", then "_slfo_lk1".."_slfo_lk16"
    juce::StringArray ownedIds;     // ids, then panelIds
};

//==============================================================================
struct SahParamBlock : KwParamOwner
{
    SahParamBlock() noexcept;

    void buildSahParamIds (int unitIndex);
    bool setSahParam (const juce::String& id, float value) noexcept;
    const juce::StringArray& getParameterIds() const noexcept override { return ids; }
    void storeParameter (int position, float value, int snapshot) noexcept override;

    std::atomic<int> sourceWave {};
    std::atomic<float> sourceRate {};
    std::atomic<bool> sourceSync {};
    std::atomic<float> sourcePhase {};
    std::atomic<float> clockRate {};
    std::atomic<bool> clockSync {};
    std::atomic<float> smoothing {};
    std::atomic<bool> sourceChanged {}, clockChanged {};
    std::atomic<float> displayValue1 {}, displayValue2 {};
    juce::StringArray ids;          // 7 IDs
};

//==============================================================================
// Envelope record of one unit: rates, the drawn points tree and the 1024-value table.
struct PlxEnvTableShare : KwParamOwner
{
    static constexpr int kTableSize = 1024;
    static constexpr int kTableBytes = kTableSize * 4;

    PlxEnvTableShare();

    void buildPlexenEnvParamIds (int unitIndex);
    bool setPlexenEnvParam (const juce::String& id, float value) noexcept;
    const juce::StringArray& getParameterIds() const noexcept override { return ids; }
    void storeParameter (int position, float value, int snapshot) noexcept override;

    // Restores both tables from the state text ("plxtblstr" + N). An empty text, or one
    // that does not decode to exactly 4096 bytes, leaves the tables unchanged.
    // Returns true when a table was installed.
    bool loadPlexenTableFromString (const juce::String& base64Text);

    // Base-64 text of the state table (non-finite entries written as 0). Takes the lock.
    juce::String getStateTableAsString() const;

    // Editor side: installs a new table (clamped to 0..1) into both copies and raises
    // tableDirty. Takes the lock.
    void installTable (const float* values, int numValues);

    double getPublishedPosition() const noexcept { return publishedPosition.load (std::memory_order_relaxed); }

    std::atomic<float> freeRate { 0.5f };
    std::atomic<float> syncedRate { 12.0f };
    std::atomic<bool> sync { false };
    std::atomic<bool> tableDirty { false };   // new table in place, engine has not taken it
    std::atomic<bool> tableBusy { false };

    std::atomic<double> publishedPosition { 0.0 };
    juce::ValueTree envelopeTree;   // "plx" + N, exchanged under envelopeLock
    juce::StringArray ids;          // 3 IDs

    std::array<float, kTableSize> engineTable {};
    std::array<float, kTableSize> stateTable {};
    juce::CriticalSection envelopeLock;
};

//==============================================================================
using LfoParamBlocks     = std::array<LfoParamBlock, kNumModUnits>;
using ProbLfoParamBlocks = std::array<ProbLfoParamBlock, kNumModUnits>;
using StepLfoParamBlocks = std::array<StepLfoParamBlock, kNumModUnits>;
using PlxEnvTableShares  = std::array<PlxEnvTableShare, kNumModUnits>;
using SahParamBlocks     = std::array<SahParamBlock, kNumModUnits>;

// References to every modulation record, in the handler's constructor order.
struct ModRecords
{
    ModUnitParamBlock& units;
    LfoParamBlocks& lfo;
    ProbLfoParamBlocks& probLfo;
    StepLfoParamBlocks& stepLfo;
    PlxEnvTableShares& envelope;
    SahParamBlocks& sah;
    MacroParamBlock& macros;
    ModMeterValues& meters;
};

// Optional owner of every modulation record, for a processor that wants them in one
// member: builds all ID lists and routes a parameter change in the dispatcher's order
// (LFO 1..4, Prob LFO 1..4, Step LFO 1..4, envelope 1..4, S&H 1..4, macros, units).
struct ModRecordStore
{
    ModRecordStore();

    void buildParameterIds();
    bool setParameter (const juce::String& id, float value) noexcept;
    ModRecords refs() noexcept;

    ModUnitParamBlock units;
    LfoParamBlocks lfo;
    ProbLfoParamBlocks probLfo;
    StepLfoParamBlocks stepLfo;
    PlxEnvTableShares envelope;
    SahParamBlocks sah;
    MacroParamBlock macros;
    ModMeterValues meters;
};
