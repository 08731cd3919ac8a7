#pragma once
#include <array>
#include <memory>
#include "core/KwSnapshotBlock.h"
#include "sequencers/KwSeqEngBase.h"

// One sequencer type: its number (the value of seq_mode), its data block (none while the
// type has no parameters of its own) and its engine.
struct KwSequencerSlot
{
    int type = 0;
    std::unique_ptr<KwSnapshotBlock> block;
    std::unique_ptr<KwSeqEngBase> engine;   // made after the block, so it goes first
};

// What a type brings along: a maker for its block and one for its engine (given the
// block). The table of the six lives in KwSequencerSlots.cpp, one line per type.
struct KwSequencerType
{
    int type;
    std::unique_ptr<KwSnapshotBlock> (*makeBlock)();
    std::unique_ptr<KwSeqEngBase> (*makeEngine) (KwSnapshotBlock* block);
};

// The six sequencer types in seq_mode order: 0 Acid, 1 Dark, 2 M5816, 3 Step16, 4 Hexa,
// 5 Euclid. The processor, the state document and the main engine iterate it; none of
// them knows a type by name.
class KwSequencerSlots
{
public:
    static constexpr int kNumTypes = 6;

    KwSequencerSlots();

    // Slot of a type; the number is clamped to 0..5 (the host range).
    KwSequencerSlot& operator[] (int type) noexcept             { return slots[(size_t) juce::jlimit (0, kNumTypes - 1, type)]; }
    const KwSequencerSlot& operator[] (int type) const noexcept { return slots[(size_t) juce::jlimit (0, kNumTypes - 1, type)]; }

    KwSnapshotBlock* block (int type) noexcept { return (*this)[type].block.get(); }
    KwSeqEngBase& engine (int type) noexcept   { return *(*this)[type].engine; }

    auto begin() noexcept { return slots.begin(); }
    auto end() noexcept   { return slots.end(); }
    auto begin() const noexcept { return slots.begin(); }
    auto end() const noexcept   { return slots.end(); }

    // The blocks in the order the state document writes their snapshot trees.
    std::array<KwSnapshotBlock*, kNumTypes> blocksInDocumentOrder() const noexcept;

    static const std::array<KwSequencerType, kNumTypes>& types() noexcept;

private:
    std::array<KwSequencerSlot, kNumTypes> slots;
};

//==============================================================================
// Registration helpers: a type with its own block and engine, or a type not built yet,
// which keeps its slot with no block and an engine that plays rests.
template <typename Block, typename Engine>
KwSequencerType kwSequencerType (int type)
{
    return { type,
             [] () -> std::unique_ptr<KwSnapshotBlock> { return std::make_unique<Block>(); },
             [] (KwSnapshotBlock* b) -> std::unique_ptr<KwSeqEngBase> { return std::make_unique<Engine> (static_cast<Block&> (*b)); } };
}

KwSequencerType kwRestingSequencerType (int type);
