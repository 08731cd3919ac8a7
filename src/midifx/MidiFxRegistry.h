#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <array>
#include <atomic>
#include <memory>
#include "midifx/MidiFxDataModelBase.h"
#include "midifx/MidiFxType.h"

class KwMidiFxProcBase;

// The processor's trees a rack unit's model may keep: handles owned by the processor,
// renewed in place, so a model keeps the reference rather than a copy.
struct MidiFxModelContext
{
    juce::ValueTree& scaleTree;
    juce::ValueTree& veloCurveTree;
};

// One rack unit: its type, a maker for its data model and one for its engine (null while
// the unit has no engine; the rack then skips it). The table of the nine lives in
// MidiFxRegistry.cpp, one line per unit, in rack-type order.
struct MidiFxUnitType
{
    MidiFxType type;
    std::unique_ptr<MidiFxDataModelBase> (*makeModel) (const MidiFxModelContext&);
    std::unique_ptr<KwMidiFxProcBase> (*makeEngine) (MidiFxDataModelBase&);
};

const std::array<MidiFxUnitType, kNumMidiFxTypes>& midiFxUnitTypes() noexcept;

// The transpose key zone's switch and base note, which the processor's key-zone scan reads.
struct MidiFxTransposeZone
{
    std::atomic<bool>& enabled;   // fx_tp_midictrl
    std::atomic<int>& baseNote;   // 129 until the processor sets it
};

// The nine rack units' data models, one per type, owned for the life of the processor.
class MidiFxModels
{
public:
    explicit MidiFxModels (const MidiFxModelContext& context);

    MidiFxDataModelBase& operator[] (MidiFxType type) noexcept             { return *models[(size_t) type]; }
    const MidiFxDataModelBase& operator[] (MidiFxType type) const noexcept { return *models[(size_t) type]; }

    // A model by its class; every model names its rack type.
    template <typename Model>
    Model& get() noexcept { return static_cast<Model&> ((*this)[Model::rackType]); }

    // Every model's ID list (and its tree), once before parameters arrive.
    void buildParameterIds();

    // Message thread, after a document has replaced the rack's trees.
    void uiTreesLoaded();

    MidiFxTransposeZone transposeZone() noexcept;

    // The modulation sources any unit's slots name (kwblock::sourceBit). Audio thread.
    juce::uint32 modSourceMask() const noexcept
    {
        juce::uint32 mask = 0;
        for (const auto& m : models)
            if (m != nullptr)
                mask |= m->modSourceMask();
        return mask;
    }

    auto begin() noexcept { return models.begin(); }
    auto end() noexcept   { return models.end(); }

private:
    std::array<std::unique_ptr<MidiFxDataModelBase>, kNumMidiFxTypes> models;
};

//==============================================================================
// Registration helper: a unit with its model (made from the context, or default) and engine.
template <typename Model, typename Engine = void>
MidiFxUnitType kwMidiFxUnit()
{
    MidiFxUnitType t { Model::rackType, nullptr, nullptr };
    t.makeModel = [] (const MidiFxModelContext& c) -> std::unique_ptr<MidiFxDataModelBase>
    {
        if constexpr (std::is_constructible_v<Model, const MidiFxModelContext&>)
        {
            return std::make_unique<Model> (c);
        }
        else
        {
            juce::ignoreUnused (c);
            return std::make_unique<Model>();
        }
    };
    if constexpr (! std::is_void_v<Engine>)
        t.makeEngine = [] (MidiFxDataModelBase& m) -> std::unique_ptr<KwMidiFxProcBase>
        {
            return std::make_unique<Engine> (static_cast<Model&> (m));
        };
    return t;
}
