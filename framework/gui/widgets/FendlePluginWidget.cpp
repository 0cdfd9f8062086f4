/*
 * Implements the base of parameter-bound widgets. Construction collects the non-null parameters;
 * initialise then takes the processor's MIDI mapper, creates a private bubble look-and-feel, and
 * reads the name, learnability and enabled state from the first parameter. Parameter callbacks
 * only raise the atomic changed flag for changes that don't come from the interface;
 * refreshIfChanged later turns that flag into updateFromParams. In learn mode a mouse-down opens a
 * call-out box with a learn component and starts the processor's learn. endCallOut is reached from
 * closePopups or from the box's deletion; it clears both pointers and stops the learn.
 */
#include "framework/gui/widgets/FendlePluginWidget.h"
#include "framework/core/midi/FendleParamsMidiMapper.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/editor/FendleMidiCCLearnComponent.h"
#include "framework/editor/FendlePluginEditor.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "framework/gui/lookandfeel/FendleTooltipBubbleLookAndFeel.h"
#include "framework/gui/tooltips/FendlePopupBubbleComponent.h"

namespace fendle
{

PluginWidget::PluginWidget (PluginProcessor* p, Param* paramsIn[2])
    : processor (p)
{
    // Null entries are skipped, so a widget given only a first parameter holds exactly one.
    if (paramsIn != nullptr)
        for (int i = 0; i < 2; ++i)
            if (paramsIn[i] != nullptr)
                params.add (paramsIn[i]);

    initialise();
}

PluginWidget::PluginWidget (PluginProcessor* p, const juce::Array<Param*>& paramsIn)
    : processor (p)
{
    // Null entries drop out and later ones move up: a list {null, a, b} binds a as index 0, the
    // main parameter.
    for (auto* param : paramsIn)
        if (param != nullptr)
            params.add (param);

    initialise();
}

PluginWidget::PluginWidget (PluginProcessor* p, const juce::String& paramId)
    : processor (p)
{
    if (processor != nullptr)
        if (auto* param = processor->getParam (paramId))
            params.add (param);

    // An identifier that names no parameter of the processor leaves the widget disabled.
    initialise();
}

// Has to run after params is filled, since everything below reads getParam (0).
void PluginWidget::initialise()
{
    if (processor != nullptr)
        midiMapper = processor->getMidiMapper();

    bubbleLookAndFeel = std::make_unique<TooltipBubbleLookAndFeel>();
    copyBubbleColours();

    if (auto* first = getParam (0))
    {
        midiLearnable = first->midiLearnable;
        setName (first->getId() + "Widget");
    }
    else
    {
        // With nothing bound the widget is disabled; setMidiLearnMode keeps it that way.
        setEnabled (false);
    }
}

PluginWidget::~PluginWidget()
{
    closePopups();
    tooltipBubble.reset();
    bubbleLookAndFeel.reset();
}

Param* PluginWidget::getParam (int index) const noexcept
{
    // juce::Array's operator[] returns null for an index out of range, so getParam (1) on a
    // one-parameter widget gives nullptr.
    return params[index];
}

void PluginWidget::paramChanged (Param*, double, double, int) {}

//==============================================================================
void PluginWidget::paramValueChanged (Param* param, double value, double normalised, int source)
{
    // Any thread: record only; the editor's refresh acts on the message thread.
    if (source != ChangeSource::userInterface)
        changed.exchange (true);

    // Runs for every source, interface changes included, on the caller's thread.
    paramChanged (param, value, normalised, source);
}

void PluginWidget::paramLockedChanged (Param*, bool locked)
{
    // Each bound parameter's lock sets the enabled state of the whole widget, and the latest call
    // decides it.
    setEnabled (! locked);
}

void PluginWidget::paramFrozenChanged (Param*, bool)
{
    repaint();
}

bool PluginWidget::refreshIfChanged()
{
    // The plain load skips the read-modify-write when nothing changed. exchange (false) clears the
    // flag atomically, so a change raised after it sets the flag again and is caught by the next
    // refresh.
    if (! changed.load() || ! changed.exchange (false))
        return false;

    updateFromParams();
    return true;
}

bool PluginWidget::isFrozen() const noexcept
{
    auto* first = getParam (0);
    // Only the first parameter decides the frozen state.
    return first != nullptr && first->isFrozen();
}

//==============================================================================
void PluginWidget::setMidiLearnMode (bool on)
{
    // An unbound widget stays disabled whatever the mode.
    setEnabled (! on && ! params.isEmpty());

    // midiLearnMode turns on only for a learnable first parameter; any other widget is just
    // disabled.
    if (auto* first = getParam (0))
    {
        if (first->midiLearnable)
        {
            midiLearnMode = on;
            repaint();
        }
    }
}

void PluginWidget::closePopups()
{
    if (auto* box = callOut.getComponent())
    {
        // The box goes away later, after this widget may be gone: stop listening to it now, and
        // end the learn it started here, or the next controller would map to this parameter.
        box->removeComponentListener (this);

        // Deleted later with its box, maybe after the processor: let go of the mapper now.
        if (auto* content = learnContent.getComponent())
            content->detachFromMapper();

        // Dismisses the box, whose deletion comes later; that is why the listener was removed
        // first.
        box->exitModalState (0);
        // Called directly because componentBeingDeleted no longer reaches this widget once the
        // listener is gone.
        endCallOut();
    }

    tooltipBubble.reset();
}

void PluginWidget::endCallOut()
{
    callOut = nullptr;
    learnContent = nullptr;

    // The flag makes stopMidiLearn run only for a call-out this widget opened, and only once per
    // call-out.
    if (callOutOpen)
    {
        callOutOpen = false;

        if (processor != nullptr)
            processor->stopMidiLearn();
    }

    repaint();
}

void PluginWidget::componentBeingDeleted (juce::Component& component)
{
    // Whatever closed the call-out, the learn it started ends with it.
    component.removeComponentListener (this);
    endCallOut();
}

//==============================================================================
void PluginWidget::mouseEnter (const juce::MouseEvent&)
{
    repaint();
    showBubble();
}

void PluginWidget::mouseExit (const juce::MouseEvent&)
{
    tooltipBubble.reset();
    repaint();
}

void PluginWidget::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
    // The inner control has applied the wheel; it is not passed on to the parent.
    if (showTooltipBubble && getTooltip().isNotEmpty() && tooltipBubble != nullptr)
        setBubbleText (getTooltip());
}

void PluginWidget::mouseDown (const juce::MouseEvent&)
{
    tooltipBubble.reset();

    auto* first = getParam (0);

    // The tooltip bubble is gone whatever happens; the call-out opens only when learn mode is on,
    // both learnable flags are set and no call-out is already open.
    if (! midiLearnMode || ! midiLearnable || first == nullptr || ! first->midiLearnable || callOutOpen)
        return;

    auto content = std::make_unique<MidiCCLearnComponent> (midiMapper, first->getId());

    if (midiMapper != nullptr)
    {
        // -1 means no controller is mapped; otherwise the content starts out showing the current
        // one.
        const int cc = midiMapper->getCcForParam (first->getId());

        if (cc != -1)
            content->setMidiCC (cc);
    }

    if (auto* lf = dynamic_cast<FendleLookAndFeel*> (&getLookAndFeel()))
    {
        auto& methods = static_cast<FendleLookAndFeelMethods&> (*lf);
        content->setSize (methods.getMidiLearnPopupWidth (*this), methods.getMidiLearnPopupHeight (*this));
    }
    else
    {
        content->setSize (getFallbackPopupWidth(), getFallbackPopupHeight());
    }

    auto* editor = findParentComponentOfClass<PluginEditor>();
    // The box is placed inside the editor, so the bounds are converted to its coordinates. Without
    // an editor, screen bounds go with a null parent, which puts the box on the desktop.
    const auto area = editor != nullptr ? editor->getLocalArea (this, getLocalBounds()) : getScreenBounds();

    // Taken before the move, after which content is empty.
    learnContent = content.get();
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (content), area, editor);
    // A SafePointer becomes null once JUCE deletes the asynchronously launched box.
    callOut = &box;
    box.setArrowSize (14.0f);
    box.addComponentListener (this);
    callOutOpen = true;

    if (processor != nullptr)
        processor->startMidiLearn (first->getId());

    repaint();
}

int PluginWidget::getFallbackPopupWidth() const
{
    // For example, 1000 px wide gives 100 by 25; 400 px wide gives 40 and 10, raised to 80 by 20.
    return juce::jmax (80, juce::roundToInt (0.1 * getWidth()));
}

int PluginWidget::getFallbackPopupHeight() const
{
    return juce::jmax (20, juce::roundToInt (0.025 * getWidth()));
}

//==============================================================================
void PluginWidget::showBubble()
{
    if (! showTooltipBubble || getTooltip().isEmpty() || ! isEnabled())
        return;

    if (tooltipBubble == nullptr)
    {
        tooltipBubble = std::make_unique<PopupBubbleComponent> (this);
        tooltipBubble->setLookAndFeel (bubbleLookAndFeel.get());
        // Because this is a listener of the desktop bubble too, moving onto or off the bubble
        // reaches this widget's mouse handlers.
        tooltipBubble->addMouseListener (this, true);
        tooltipBubble->addToDesktop (0);
        tooltipBubble->showAfterDelay();
    }

    setBubbleText (getTooltip());
}

void PluginWidget::setBubbleText (const juce::String& text)
{
    if (tooltipBubble != nullptr)
        tooltipBubble->setText (text);
}

//==============================================================================
void PluginWidget::paint (juce::Graphics& g)
{
    if (! midiLearnMode || ! midiLearnable)
        return;

    auto* lf = dynamic_cast<FendleLookAndFeel*> (&getLookAndFeel());

    if (lf == nullptr)
        return;

    bool overOrDragging = false;

    // Every mouse source is checked: a mouse counts while hovering, a touch only while dragging.
    for (auto& source : juce::Desktop::getInstance().getMouseSources())
    {
        auto* under = source.getComponentUnderMouse();

        if (under != nullptr && (under == this || isParentOf (under))
            && (source.isDragging() || ! source.isTouch()))
        {
            overOrDragging = true;
            break;
        }
    }

    static_cast<FendleLookAndFeelMethods&> (*lf).drawPluginWidgetFrame (g, *this, overOrDragging, callOutOpen);
}

void PluginWidget::lookAndFeelChanged()
{
    copyBubbleColours();
}

void PluginWidget::copyBubbleColours()
{
    if (bubbleLookAndFeel == nullptr)
        return;

    // The bubble's own look-and-feel takes these three colours from the widget's look-and-feel;
    // lookAndFeelChanged repeats the copy.
    for (auto id : { (int) juce::BubbleComponent::backgroundColourId,
                     (int) juce::BubbleComponent::outlineColourId,
                     (int) juce::TooltipWindow::textColourId })
        bubbleLookAndFeel->setColour (id, findColour (id));
}

} // namespace fendle
