/*
 * Reads animation progress for the look-and-feels from a component's ComponentMouseAnimator, found
 * by casting the component to GenericComponentAnimator. Components without one, or a null pointer,
 * give the caller's default value; disabled ones give fixed values, and the press and release
 * readers share one helper.
 */
#include "framework/gui/animation/FendleGenericComponentAnimator.h"

namespace fendle
{

namespace
{
const ComponentMouseAnimator* findAnimator (const juce::Component* component)
{
    if (auto* generic = dynamic_cast<const GenericComponentAnimator*> (component))
        return &generic->animator;

    return nullptr;
}

// Example: counter 2 of duration 4 gives 0.5.
float fraction (int counter, int duration)
{
    // A zero duration counts as finished.
    return duration > 0 ? (float) counter / (float) duration : 1.0f;
}

float phaseProgress (const juce::Component* component, float defaultValue, ComponentMouseAnimator::Phase p)
{
    auto* animator = findAnimator (component);

    if (animator == nullptr)
        return defaultValue;

    // At rest or disabled, a press or release reads as complete.
    if (! component->isEnabled() || animator->getPhase() == ComponentMouseAnimator::idle)
        return 1.0f;

    return juce::jlimit (0.0f, 1.0f, fraction (animator->getCounter (p), animator->getDuration (p)));
}
} // namespace

float GenericComponentAnimator::getHoverAmount (const juce::Component* component, float defaultValue)
{
    auto* animator = findAnimator (component);

    if (animator == nullptr)
        return defaultValue;

    if (! component->isEnabled())
        return 0.0f;

    // Enter is checked before exit: with enter at counter 1 of 4 the amount is 0.25; with enter
    // done and exit at 3 of 4 it is 1 - 0.75 = 0.25. Once both are done, or in the idle phase, the
    // hovered flag decides.
    if (animator->getPhase() != ComponentMouseAnimator::idle)
    {
        auto e = juce::jmin (1.0f, fraction (animator->getCounter (ComponentMouseAnimator::enter),
                                             animator->getDuration (ComponentMouseAnimator::enter)));
        if (e < 1.0f)
            return e;

        auto x = juce::jmin (1.0f, fraction (animator->getCounter (ComponentMouseAnimator::exit),
                                             animator->getDuration (ComponentMouseAnimator::exit)));
        if (x < 1.0f)
            return 1.0f - x;
    }

    return animator->isHovered() ? 1.0f : 0.0f;
}

float GenericComponentAnimator::getPressProgress (const juce::Component* component, float defaultValue)
{
    return phaseProgress (component, defaultValue, ComponentMouseAnimator::press);
}

float GenericComponentAnimator::getReleaseProgress (const juce::Component* component, float defaultValue)
{
    return phaseProgress (component, defaultValue, ComponentMouseAnimator::release);
}

} // namespace fendle
