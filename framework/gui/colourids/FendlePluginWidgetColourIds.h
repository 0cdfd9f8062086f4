#pragma once

namespace fendle
{

/** Colour identifiers of the parameter widgets.

    The component derives from this struct, so they read PluginWidget::xxxColourId; they are kept apart
    so that the look-and-feel installs their defaults without the component's header. Saved
    colours and products rely on the values.
*/
struct PluginWidgetColourIds
{
    enum ColourIds
    {
        frameColourId       = 0x0ce42eb0,
        activeFrameColourId = 0x0c6b0101
    };
};

} // namespace fendle
