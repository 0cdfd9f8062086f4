#pragma once

namespace fendle
{

/** A component that shows parameters that can be frozen without being a parameter widget.

    The flat look-and-feel draws a component inside one in the secondary accent when the first
    of its frozen flags is set.
*/
class FreezableParamWidget
{
public:
    virtual ~FreezableParamWidget() = default;

    /** How many frozen flags it shows; the first belongs to its main parameter. */
    virtual int getNumFrozenFlags() const = 0;

    virtual bool isFrozenFlagSet (int index) const = 0;
};

} // namespace fendle
