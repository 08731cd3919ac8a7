/*
 * Keeps a two-thumb slider and two parameters in step. A parameter change is stored in its slot,
 * then reaches the slider directly on the message thread or through an async update from any other
 * thread. A slider move goes the other way, through writeParameterValue to the host. The
 * ignoreCallbacks flag keeps the first path from starting the second. A derived class sends the
 * initial values and removes the listeners itself, because both depend on its applyValueToControl.
 */
#include "TwoValueSliderAttachment.h"

MultiValueAttachedControlBase::MultiValueAttachedControlBase (juce::AudioProcessorValueTreeState& s,
                                                              const juce::StringArray& parameterIds)
    : state (s), ids (parameterIds), lastValues (new std::atomic<float>[(size_t) parameterIds.size()] {})
{
    // An ID keeps its index in ids even when the state has no such parameter, so slot i in
    // lastValues belongs to ids[i].
    for (int i = 0; i < ids.size(); ++i)
        if (state.getParameter (ids[i]) != nullptr)
            state.addParameterListener (ids[i], this);
}

MultiValueAttachedControlBase::~MultiValueAttachedControlBase()
{
    // By now the derived part is gone and applyValueToControl has no body to run, so the derived
    // destructor must already have called removeParameterListeners.
    cancelPendingUpdate();
}

void MultiValueAttachedControlBase::removeParameterListeners()
{
    for (const auto& id : ids)
        if (state.getParameter (id) != nullptr)
            state.removeParameterListener (id, this);
}

// Goes through parameterChanged, so the slots are filled along with the control. It has to be
// called from the derived constructor, since the virtual call cannot reach the override while the
// base is being built.
void MultiValueAttachedControlBase::sendInitialValues()
{
    for (const auto& id : ids)
        if (auto* p = state.getParameter (id))
            parameterChanged (id, p->convertFrom0to1 (p->getValue()));
}

void MultiValueAttachedControlBase::parameterChanged (const juce::String& parameterId, float newValue)
{
    const int i = ids.indexOf (parameterId);
    if (i < 0)
        return;
    // The value is stored before the thread check, so the async update finds it in the slot.
    lastValues[(size_t) i].store (newValue);
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        cancelPendingUpdate();
        applyValueToControl (parameterId, newValue);
    }
    else
    {
        // Several changes made before the message thread gets round to it collapse into one
        // update, which reads the latest stored values.
        triggerAsyncUpdate();
    }
}

void MultiValueAttachedControlBase::handleAsyncUpdate()
{
    for (int i = 0; i < ids.size(); ++i)
        applyValueToControl (ids[i], lastValues[(size_t) i].load());
}

void MultiValueAttachedControlBase::writeParameterValue (const juce::String& parameterId, float plainValue)
{
    if (auto* p = state.getParameter (parameterId))
    {
        // The comparison is made in the host's 0..1 scale: on a linear 0..200 range, 50 becomes
        // 0.25. An equal value is not sent, so writing both thumbs after one has moved does not
        // notify the host about the other.
        const float normalised = p->convertTo0to1 (plainValue);
        if (normalised != p->getValue())
            p->setValueNotifyingHost (normalised);
    }
}

void MultiValueAttachedControlBase::beginGesture (const juce::String& parameterId)
{
    if (auto* p = state.getParameter (parameterId))
        p->beginChangeGesture();
}

void MultiValueAttachedControlBase::endGesture (const juce::String& parameterId)
{
    if (auto* p = state.getParameter (parameterId))
        p->endChangeGesture();
}

//==============================================================================
class TwoValueSliderAttachment::Pimpl : public MultiValueAttachedControlBase,
                                        private juce::Slider::Listener
{
public:
    Pimpl (juce::AudioProcessorValueTreeState& s, const juce::String& minId, const juce::String& maxId, juce::Slider& sl)
        : MultiValueAttachedControlBase (s, juce::StringArray { minId, maxId }),
          minParameterId (minId), maxParameterId (maxId), slider (sl)
    {
        // The slider runs from the minimum parameter's start to the maximum parameter's end, with
        // the latter's interval and skew: ranges 0..100 and 50..200 give 0..200. A missing
        // parameter counts as 0..1.
        auto* minParam = state.getParameter (minId);
        auto* maxParam = state.getParameter (maxId);
        const juce::NormalisableRange<float> unit (0.0f, 1.0f);
        const auto& lo = minParam != nullptr ? minParam->getNormalisableRange() : unit;
        const auto& hi = maxParam != nullptr ? maxParam->getNormalisableRange() : unit;
        slider.setRange ((double) lo.start, (double) hi.end, (double) hi.interval);
        slider.setSkewFactor ((double) hi.skew, false);

        // The range must be in place first, because the slider limits its thumbs to it. The
        // listener is added last, so that the initial values are not written back.
        sendInitialValues();
        slider.addListener (this);
    }

    ~Pimpl() override
    {
        // Both registrations end while the slider reference and the override still exist.
        slider.removeListener (this);
        removeParameterListeners();
    }

    // Message thread only, as is every slider callback: nothing here needs a lock.
    void applyValueToControl (const juce::String& parameterId, float newValue) override
    {
        // The setters below notify synchronously, and the flag stops sliderValueChanged from
        // writing those values back. They may also push the other thumb: with the high thumb at
        // 40, a new minimum of 60 moves both to 60, and the flag keeps that push out of the
        // maximum parameter.
        const juce::ScopedValueSetter<bool> svs (ignoreCallbacks, true);
        if (parameterId == minParameterId)
            slider.setMinValue ((double) newValue, juce::sendNotificationSync, true);
        else if (parameterId == maxParameterId)
            slider.setMaxValue ((double) newValue, juce::sendNotificationSync, true);
    }

private:
    void sliderValueChanged (juce::Slider*) override
    {
        if (ignoreCallbacks || juce::ModifierKeys::currentModifiers.isRightButtonDown())
            return;
        // Either thumb may have moved, so both are written, and writeParameterValue drops the
        // unchanged one.
        writeParameterValue (minParameterId, (float) slider.getMinValue());
        writeParameterValue (maxParameterId, (float) slider.getMaxValue());
    }

    void sliderDragStarted (juce::Slider*) override
    {
        // Gestures open on both parameters because a drag writes both; sliderDragEnded must close
        // the same two.
        beginGesture (minParameterId);
        beginGesture (maxParameterId);
    }

    void sliderDragEnded (juce::Slider*) override
    {
        endGesture (minParameterId);
        endGesture (maxParameterId);
    }

    const juce::String minParameterId, maxParameterId;
    juce::Slider& slider;
    bool ignoreCallbacks = false;
};

//==============================================================================
TwoValueSliderAttachment::TwoValueSliderAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& minParameterId,
                                                    const juce::String& maxParameterId, juce::Slider& slider)
    : pimpl (std::make_unique<Pimpl> (state, minParameterId, maxParameterId, slider))
{
}

// Defaulted here, where Pimpl is a complete type, as unique_ptr needs to delete it.
TwoValueSliderAttachment::~TwoValueSliderAttachment() = default;
