/*
 * Keeps a rack unit's parameters in two parallel lists, IDs and bindings, so a position in one
 * names the same parameter in the other. A derived model fills both through the bind calls after
 * beginIds. From then on a change arrives by position, is cleaned and lands in the bound atomic,
 * and a modulation entry also refreshes its group. The same bindings serve the way back, when
 * current values go into the model's tree, and the scan that collects the modulation sources.
 */
#include "MidiFxDataModelBase.h"
#include <cmath>
#include <limits>

float MidiFxDataModelBase::sanitise (float v) noexcept
{
    return std::isfinite (v) ? v : 0.0f;
}

int MidiFxDataModelBase::toInt (float v) noexcept
{
    if (! std::isfinite (v)) return 0;
    // 2147483520 is the largest float below 2^31, and casting 2^31 or more to int is undefined, so
    // both ends saturate before the cast. In between the cast truncates: 2.9 gives 2 and -2.9
    // gives -2.
    if (v >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483520.0f) return std::numeric_limits<int>::min();
    return (int) v;
}

bool MidiFxDataModelBase::handleParameterChange (const juce::String& id, float value)
{
    return storeById (id, value);
}

void MidiFxDataModelBase::setFxParameter (int index, float value) noexcept
{
    if (index < 0 || index >= (int) bindings.size())
        return;

    const auto& b = bindings[(size_t) index];
    value = sanitise (value);

    switch (b.kind)
    {
        case Kind::onOff:   enabled.store (value > 0.5f); break;
        case Kind::toggle:  b.b->store (value > 0.5f); break;
        case Kind::integer: b.i->store (toInt (value)); break;
        case Kind::source1:
        case Kind::source2:
            // exchange stores the new source and returns the old one in a single step, so the
            // routing notice goes out on a real change and not when the same source is sent again.
            if (const int s = toInt (value); b.i->exchange (s) != s)
                kwblock::modRoutingMayHaveChanged();
            break;
        case Kind::value:
        case Kind::depth1:
        case Kind::depth2:  b.f->store (value); break;
    }

    // Runs after the store so that the group's update can see the new source or depth. Values,
    // toggles, integers and the on/off switch keep group -1 and skip it.
    if (b.group >= 0)
        updateFxModActive (b.group);
}

juce::uint32 MidiFxDataModelBase::modSourceMask() const noexcept
{
    juce::uint32 mask = 0;
    // Depths are not consulted: a slot whose depth is 0 still adds its source's bit.
    for (const auto& b : bindings)
        if (b.kind == Kind::source1 || b.kind == Kind::source2)
            mask |= kwblock::sourceBit (b.i->load());
    return mask;
}

void MidiFxDataModelBase::updateFxModActive (int group) noexcept
{
    if (group >= 0 && group < (int) modGroups.size())
        modGroups[(size_t) group]->updateModActive();
}

void MidiFxDataModelBase::writeFxValuesToTree()
{
    if (! modelTree.isValid())
        return;

    for (int index = 0; index < (int) bindings.size() && index < parameterIds.size(); ++index)
    {
        const auto& b = bindings[(size_t) index];
        // The on/off switch stays out of the tree whatever its writeToTree flag says.
        if (! b.writeToTree || b.kind == Kind::onOff)
            continue;

        const juce::Identifier name (parameterIds[index]);
        juce::var v;
        switch (b.kind)
        {
            case Kind::toggle:  v = b.b->load(); break;
            case Kind::integer:
            case Kind::source1:
            case Kind::source2: v = b.i->load(); break;
            case Kind::value:
            case Kind::depth1:
            case Kind::depth2:  v = (double) b.f->load(); break;
            case Kind::onOff:   break;
        }
        modelTree.setProperty (name, v, nullptr);
    }
}

void MidiFxDataModelBase::beginIds (const juce::Identifier& nodeType)
{
    // The three lists are emptied together so that a rebuild counts positions and groups from 0
    // again; otherwise a second build would append every parameter twice.
    modelTree = juce::ValueTree (nodeType);
    parameterIds.clear();
    bindings.clear();
    modGroups.clear();
}

void MidiFxDataModelBase::addBinding (const juce::String& id, const Binding& b)
{
    parameterIds.add (id);
    bindings.push_back (b);
}

void MidiFxDataModelBase::bindOnOff (const juce::String& id)
{
    Binding b; b.kind = Kind::onOff; b.writeToTree = false;
    addBinding (id, b);
}

void MidiFxDataModelBase::bindValue (const juce::String& id, std::atomic<float>& f, bool writeToTree)
{
    // The binding keeps the address of the atomic, not its value, so the atomic must live as long
    // as the binding does.
    Binding b; b.kind = Kind::value; b.f = &f; b.writeToTree = writeToTree;
    addBinding (id, b);
}

void MidiFxDataModelBase::bindToggle (const juce::String& id, std::atomic<bool>& flag, bool writeToTree)
{
    Binding b; b.kind = Kind::toggle; b.b = &flag; b.writeToTree = writeToTree;
    addBinding (id, b);
}

void MidiFxDataModelBase::bindInteger (const juce::String& id, std::atomic<int>& i, bool writeToTree)
{
    Binding b; b.kind = Kind::integer; b.i = &i; b.writeToTree = writeToTree;
    addBinding (id, b);
}

void MidiFxDataModelBase::bindSource (const juce::String& id, std::atomic<int>& i, int group, bool slot2)
{
    Binding b; b.kind = slot2 ? Kind::source2 : Kind::source1; b.i = &i; b.group = group;
    addBinding (id, b);
}

void MidiFxDataModelBase::bindDepth (const juce::String& id, std::atomic<float>& f, int group, bool slot2)
{
    Binding b; b.kind = slot2 ? Kind::depth2 : Kind::depth1; b.f = &f; b.group = group;
    addBinding (id, b);
}

void MidiFxDataModelBase::bindModulated (const juce::String& stem, ModulatedValue& mv, int group)
{
    // The knob value is bound without a group, so turning it does not refresh modActive; the four
    // slot entries do. With stem fx_oct after a switch at 0, the value sits at 1, the sources at 2
    // and 3, the depths at 4 and 5.
    bindValue (stem, mv.value);
    bindSource (stem + "_modsrc1", mv.source[0], group);
    bindSource (stem + "_modsrc2", mv.source[1], group, true);
    bindDepth (stem + "_moddep1", mv.depth[0], group);
    bindDepth (stem + "_moddep2", mv.depth[1], group, true);
}

// An optional sign and the digits after it, up to the first other character; huge
// values saturate.
juce::int64 leadingInteger (const juce::String& token) noexcept
{
    auto p = token.getCharPointer();
    bool negative = false;
    // One sign is taken; in "--5" the second one ends the scan and the result is 0.
    if (*p == '-' || *p == '+') { negative = (*p == '-'); ++p; }

    juce::int64 v = 0;
    for (; ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c < '0' || c > '9') break;
        // The cap of 2^40 is applied at each digit, so the next v * 10 + 9 stays far below the
        // 64-bit limit however long the token is.
        v = juce::jmin ((juce::int64) 1 << 40, v * 10 + (c - '0'));
    }
    return negative ? -v : v;
}
