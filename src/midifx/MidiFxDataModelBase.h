#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <atomic>
#include <vector>
#include "core/KwParamBlockUtils.h"
#include "core/KwParamOwner.h"
#include "midifx/MidiFxType.h"

// A rack unit's modulatable parameter: value and two modulation slots.
using ModulatedValue = kwblock::ModControl<2, float>;

// Base of the rack units' data models (and of the recorder's model). The processor builds
// the ID lists once and binds them to their host indices; a change then arrives as a
// store by list position.
//
// Derived models normally describe their parameters with bind* calls inside
// buildFxIdsAndTree; the default setFxParameter / writeFxValuesToTree then store and
// write them by position. A model with its own layout overrides those slots instead.
class MidiFxDataModelBase : public KwParamOwner
{
public:
    MidiFxDataModelBase() = default;
    ~MidiFxDataModelBase() override = default;

    // Fresh empty tree of the model's node type and the parameter IDs in their fixed order.
    virtual void buildFxIdsAndTree() = 0;

    // By ID, for the message thread and tests: true when the ID belongs to this model
    // (the value is then stored).
    bool handleParameterChange (const juce::String& id, float value);

    // Stores the value of the ID at `position` of parameterIds. Allocation- and lock-free.
    virtual void setFxParameter (int position, float value) noexcept;

    const juce::StringArray& getParameterIds() const noexcept override { return parameterIds; }
    void storeParameter (int position, float value, int) noexcept override { setFxParameter (position, value); }
    virtual void updateFxModActive (int group) noexcept;
    virtual void writeFxValuesToTree();

    // The modulation sources (kwblock::sourceBit) the model's slots name. Audio thread;
    // allocates nothing.
    juce::uint32 modSourceMask() const noexcept;

    // Message thread, after a document has replaced the processor's rack trees: a model
    // that keeps something of them (the scale map, the velocity curve) takes it again.
    virtual void uiTreesLoaded() {}

    std::atomic<bool> enabled { true };
    juce::StringArray parameterIds;
    juce::ValueTree modelTree;
    juce::CriticalSection modelLock;

    // Parameter values arrive in plain units; a non-finite one is taken as 0 and a source
    // is truncated toward zero.
    static float sanitise (float v) noexcept;
    static int toInt (float v) noexcept;

protected:
    enum class Kind { onOff, value, depth1, depth2, source1, source2, toggle, integer };

    struct Binding
    {
        Kind kind = Kind::value;
        std::atomic<float>* f = nullptr;
        std::atomic<int>* i = nullptr;
        std::atomic<bool>* b = nullptr;
        int group = -1;          // modulation group whose modActive this entry feeds, -1 none
        bool writeToTree = true;
    };

    // Start a fresh list: empties the IDs and bindings and gives the model its new tree.
    void beginIds (const juce::Identifier& nodeType);

    void bindOnOff (const juce::String& id);
    void bindValue (const juce::String& id, std::atomic<float>& f, bool writeToTree = true);
    void bindToggle (const juce::String& id, std::atomic<bool>& b, bool writeToTree = true);
    void bindInteger (const juce::String& id, std::atomic<int>& i, bool writeToTree = true);
    void bindSource (const juce::String& id, std::atomic<int>& i, int group, bool slot2 = false);
    void bindDepth (const juce::String& id, std::atomic<float>& f, int group, bool slot2 = false);

    // "<stem>", "<stem>_modsrc1/2", "<stem>_moddep1/2" in that order, both sources first.
    void bindModulated (const juce::String& stem, ModulatedValue& mv, int group);

    // Groups registered in order, for the default updateFxModActive.
    void addModGroup (ModulatedValue& mv) { modGroups.push_back (&mv); }

    std::vector<Binding> bindings;
    std::vector<ModulatedValue*> modGroups;

private:
    void addBinding (const juce::String& id, const Binding& b);
};

// A token's integer in the rack and scale texts: its leading integer, 0 when it has none
// ("20x" reads 20, "x" reads 0), so a damaged token keeps its place.
juce::int64 leadingInteger (const juce::String& token) noexcept;
