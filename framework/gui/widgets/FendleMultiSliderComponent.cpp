/*
 * Draws a row of vertical bar sliders and sets them from the mouse itself. The sliders ignore
 * clicks; a press or drag maps x to a column and y to a value. setColumnFromDrag fills in columns
 * skipped by a fast drag, using linear interpolation. Listeners hear every value set, plus a drag
 * start and end for each column the mouse enters and leaves. Colours and gaps come from the
 * framework look-and-feel.
 */
#include "framework/gui/widgets/FendleMultiSliderComponent.h"
#include "framework/core/common/FendleListeners.h"
#include "framework/gui/lookandfeel/FendleColourLookup.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

MultiSliderComponent::MultiSliderComponent (int columns, double minimumIn, double maximumIn)
{
    // The range is set first so the sliders created next take it.
    setRange (minimumIn, maximumIn);
    setNumColumns (columns);
    // Sets the initial opacity from the background colour.
    colourChanged();
}

MultiSliderComponent::~MultiSliderComponent() = default;

void MultiSliderComponent::setNumColumns (int columns)
{
    numColumns = juce::jmax (1, columns);
    // A new column count deletes the old sliders, so their values are not kept.
    sliders.clear();

    for (int i = 0; i < numColumns; ++i)
    {
        auto* s = sliders.add (new juce::Slider (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox));
        s->setRange (minimum, maximum);
        // The component takes the mouse for all columns.
        s->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (s);
    }

    resized();
}

void MultiSliderComponent::setRange (double minimumIn, double maximumIn)
{
    minimum = minimumIn;
    maximum = maximumIn;

    for (auto* s : sliders)
        s->setRange (minimum, maximum);
}

int MultiSliderComponent::getColumnAt (float x) const noexcept
{
    const double c = (double) getWidth() / numColumns;
    // Width 200 with 4 columns gives 50 px columns, so x 120 is column 2. Positions past either
    // edge clamp to the first or last column, and a zero width gives column 0.
    const int column = c > 0.0 ? (int) (x / c) : 0;
    return juce::jlimit (0, numColumns - 1, column);
}

juce::Rectangle<int> MultiSliderComponent::getColumnBounds (int column) const noexcept
{
    const double c = (double) getWidth() / numColumns;
    // Width 200 with 3 columns gives column 1 at x 67 with width 66.
    return { juce::roundToInt (column * c), 0, (int) c, getHeight() };
}

double MultiSliderComponent::getValueAt (float y) const noexcept
{
    const float h = (float) juce::jmax (1, getHeight());
    // The top edge is the maximum: height 100, range 0 to 1 and y 25 give 0.75. jmax keeps a zero
    // height from dividing by zero.
    return (h - y) / h * (maximum - minimum) + minimum;
}

void MultiSliderComponent::addListener (Listener* l)
{
    if (l != nullptr)
        listeners.addIfNotAlreadyThere (l);
}

void MultiSliderComponent::removeListener (Listener* l)
{
    listeners.removeFirstMatchingValue (l);
}

void MultiSliderComponent::setColumnValue (int column, double value)
{
    // A column out of range gives null and is ignored.
    auto* s = sliders[column];

    if (s == nullptr)
        return;

    // The slider is notified asynchronously, but the listeners here are called at once with the
    // slider and its column.
    s->setValue (value, juce::sendNotificationAsync);
    callListenersLastToFirst (listeners, [&] (Listener& l) { l.multiSliderValueChanged (s, column); });
}

void MultiSliderComponent::setColumnFromDrag (int column, float y)
{
    // A lastColumn of -1 means there is no earlier position in this gesture.
    if (lastColumn >= 0 && std::abs (column - lastColumn) > 1)
    {
        // A fast drag skipped columns: give each the y between the last position and this one.
        const int step = column > lastColumn ? 1 : -1;

        // From column 1 at y 10 to column 4 at y 40, columns 2, 3 and 4 get y 20, 30 and 40.
        for (int c = lastColumn + step;; c += step)
        {
            const float t = (float) (c - lastColumn) / (float) (column - lastColumn);
            setColumnValue (c, getValueAt (lastY + t * (y - lastY)));

            if (c == column)
                break;
        }
    }
    else
    {
        setColumnValue (column, getValueAt (y));
    }

    lastColumn = column;
    lastY = y;
    repaint();
}

void MultiSliderComponent::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    const auto pos = e.getEventRelativeTo (this).position;
    const int column = getColumnAt (pos.x);
    // Recorded before setColumnFromDrag, so a press never interpolates from an earlier gesture.
    lastColumn = column;
    lastY = pos.y;
    columnDragged = column;
    // The start is reported before the first value is set.
    callListenersLastToFirst (listeners, [&] (Listener& l) { l.multiSliderDragStarted (sliders[column], column); });
    setColumnFromDrag (column, pos.y);
}

void MultiSliderComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    const auto pos = e.getEventRelativeTo (this).position;
    const int column = getColumnAt (pos.x);

    // Crossing into a new column ends the old column's drag and starts the new one's. Columns
    // filled by interpolation get values without start or end calls.
    if (column != columnDragged)
    {
        if (columnDragged >= 0)
        {
            const int ended = columnDragged;
            callListenersLastToFirst (listeners, [&] (Listener& l) { l.multiSliderDragEnded (sliders[ended], ended); });
        }

        columnDragged = column;
        callListenersLastToFirst (listeners, [&] (Listener& l) { l.multiSliderDragStarted (sliders[column], column); });
    }

    setColumnFromDrag (column, pos.y);
}

void MultiSliderComponent::mouseUp (const juce::MouseEvent&)
{
    if (columnDragged >= 0)
    {
        const int ended = columnDragged;
        callListenersLastToFirst (listeners, [&] (Listener& l) { l.multiSliderDragEnded (sliders[ended], ended); });
    }

    // Reset so the next press starts fresh and an unmatched end is not sent again.
    columnDragged = -1;
    lastColumn = -1;
}

void MultiSliderComponent::colourChanged()
{
    // Without the framework look-and-feel (not yet given, or taken away) the opacity stays as it is.
    if (const auto background = findSpecifiedColour (*this, backgroundColourId))
        setOpaque (background->isOpaque());

    repaint();
}

void MultiSliderComponent::paint (juce::Graphics& g)
{
    if (auto* lf = dynamic_cast<FendleLookAndFeel*> (&getLookAndFeel()))
        static_cast<FendleLookAndFeelMethods&> (*lf).drawMultiSliderBackground (g, *this);
}

void MultiSliderComponent::resized()
{
    float hGap = 0.0f, vGap = 0.0f;

    if (auto* lf = dynamic_cast<FendleLookAndFeel*> (&getLookAndFeel()))
    {
        auto& methods = static_cast<FendleLookAndFeelMethods&> (*lf);
        hGap = methods.getMultiSliderHorizontalGap (*this);
        vGap = methods.getMultiSliderVerticalGap (*this);
    }

    for (int i = 0; i < sliders.size(); ++i)
        sliders[i]->setBounds (getColumnBounds (i).toFloat().reduced (hGap * 0.5f, vGap).getSmallestIntegerContainer());
}

} // namespace fendle
