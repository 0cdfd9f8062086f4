#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/core/curves/FendleFunction.h"

namespace fendle
{

class FunctionComponent;

/** What the curve editor asks of the framework look-and-feel: the component lays out and paints nothing
    itself. The component aliases this as its FendleLookAndFeelMethods; children it lacks are
    passed as null and skipped.
*/
class FunctionComponentLookAndFeelMethods
{
public:
    virtual ~FunctionComponentLookAndFeelMethods() = default;

    virtual void drawFunctionBackground (juce::Graphics& g, FunctionComponent& editor) = 0;

    virtual void drawFunctionPoint (juce::Graphics& g,
                                    FunctionComponent& editor,
                                    const FendleFunction::Point* point) = 0;

    /** points holds the curve's points in x order. */
    virtual void drawFunctionCurve (juce::Graphics& g,
                                    FunctionComponent& editor,
                                    const FendleFunction::Point* const* points,
                                    int count) = 0;

    /** Half the side, in pixels, of a point's hit box. */
    virtual int getFunctionPointSize (FunctionComponent& editor) = 0;
};

} // namespace fendle
