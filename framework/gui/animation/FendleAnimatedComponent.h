#pragma once

#include "framework/gui/animation/FendleGenericComponentAnimator.h"

namespace fendle
{

/** A component of class T with a mouse animator. The animator starts unattached; the creator
    attaches it with animator.setComponent (this, duration). */
template <class ComponentClass>
class AnimatedComponent : public ComponentClass,
                          public GenericComponentAnimator
{
public:
    template <typename... Args>
    explicit AnimatedComponent (Args&&... args)
        : ComponentClass (std::forward<Args> (args)...)
    {
    }

    ~AnimatedComponent() override = default;
};

/** Right clicks and ctrl+alt clicks are not clicks for the animated drawable and path buttons. */
inline bool isIgnoredButtonMouseDown (const juce::MouseEvent& e) noexcept
{
    return e.mods.isRightButtonDown() || (e.mods.isCtrlDown() && e.mods.isAltDown());
}

} // namespace fendle
