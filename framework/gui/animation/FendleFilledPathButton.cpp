/*
 * Stores a button's three paths and its insets, and paints it by handing the face colour and the
 * insets to the framework look-and-feel, whose methods fill the chosen path.
 */
#include "framework/gui/animation/FendleFilledPathButton.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

FilledPathButton::FilledPathButton (const juce::String& name, const juce::Path& path)
    : juce::Button (name), normalPath (path), onPath (path), overPath (path)
{
}

// Comparing addresses means that passing the button's own getters back leaves those paths as they
// are; the button repaints either way.
void FilledPathButton::setPaths (const juce::Path& normal, const juce::Path& on, const juce::Path& over)
{
    // Copy only what is not already the very path held.
    if (&normal != &normalPath)
        normalPath = normal;

    if (&on != &onPath)
        onPath = on;

    if (&over != &overPath)
        overPath = over;

    repaint();
}

void FilledPathButton::setPathInsets (const juce::BorderSize<int>& insets)
{
    pathInsets = insets;
}

void FilledPathButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // Without a FendleLookAndFeel nothing is drawn; pressed wins over highlighted, so down and
    // highlighted together pick downColourId.
    auto* lf = dynamic_cast<FendleLookAndFeel*> (&getLookAndFeel());

    if (lf == nullptr)
        return;

    const auto faceId = down ? downColourId : (highlighted ? overColourId : normalColourId);
    lf->drawButtonBackground (g, *this, findColour (faceId), highlighted, down);
    lf->drawFilledPathButton (g, *this, highlighted, down, pathInsets);
}

} // namespace fendle
