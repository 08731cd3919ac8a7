#pragma once
#include <array>
#include "MidiFxDataModelBase.h"
#include "MidiFxRegistry.h"

// Scale unit: a 12-entry map (-1 drops the note) read relative to a root key. The map
// arrives as text through the processor's "scale" tree and is handed to the engine
// through modelLock and mapChanged.
class MidiFxScaleData : public MidiFxDataModelBase,
                        private juce::ValueTree::Listener
{
public:
    static constexpr MidiFxType rackType = MidiFxType::scale;

    // The tree is the processor's handle, kept by reference: the handle is renewed in place
    // when the parameters are created, and this model follows it.
    explicit MidiFxScaleData (juce::ValueTree& scaleTree);
    explicit MidiFxScaleData (const MidiFxModelContext& context) : MidiFxScaleData (context.scaleTree) {}
    ~MidiFxScaleData() override;

    void buildFxIdsAndTree() override;
    void writeFxValuesToTree() override;
    void uiTreesLoaded() override;

    // Message thread. "SCALE:" and up to twelve integers -1..12, read as ScaleMapText::read
    // does; a text without the prefix changes nothing, a text equal to the stored one is
    // ignored. Returns true when a new map was stored.
    bool setScaleMapText (const juce::String& text);

    // Parses a scale-map text into map; false (map untouched) without the "SCALE:" prefix.
    static bool parseScaleMapText (const juce::String& text, std::array<int, 12>& map);

    static std::array<int, 12> identityMap() noexcept;
    static const juce::String defaultMapText;

    juce::String getMapText() const;
    // The processor's "scale" tree (shared), whose scale_map the map editor keeps.
    juce::ValueTree getScaleTree() const { return scaleTree; }

    ModulatedValue root { 0.0f };          // group 0, 0..11
    std::atomic<bool> rootShift { false }; // fx_scale_rootshft
    std::atomic<bool> mapChanged { true };
    std::array<int, 12> map = identityMap(); // guarded by modelLock

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    juce::String mapText { defaultMapText }; // guarded by modelLock
    juce::ValueTree& scaleTree;
};
