#include "framework/gui/widgets/FendlePluginWidget.h"
#include "framework/core/processor/FendlePluginProcessor.h"

namespace fendle
{

PluginWidget::PluginWidget (PluginProcessor* p, Param* paramsIn[2])
    : processor (p)
{
    if (paramsIn != nullptr)
        for (int i = 0; i < 2; ++i)
            if (paramsIn[i] != nullptr)
                params.add (paramsIn[i]);

    initialise();
}

PluginWidget::PluginWidget (PluginProcessor* p, const juce::String& paramId)
    : processor (p)
{
    if (processor != nullptr)
        if (auto* param = processor->getParam (paramId))
            params.add (param);

    jassert (! params.isEmpty()); // no parameter of that identifier
    initialise();
}

void PluginWidget::initialise()
{
    if (processor != nullptr)
        midiMapper = processor->getMidiMapper();

    if (auto* first = getParam (0))
    {
        midiLearnable = first->midiLearnable;
        setName (first->getId() + "Widget");
    }
    else
    {
        setEnabled (false);
    }
}

PluginWidget::~PluginWidget()
{
    closePopups();
}

Param* PluginWidget::getParam (int index) const noexcept { return params[index]; }

void PluginWidget::paramChanged (Param*, double, double, int) {}

void PluginWidget::setMidiLearnMode (bool) {}
void PluginWidget::closePopups() {}
bool PluginWidget::refreshIfChanged() { return false; }
bool PluginWidget::isFrozen() const noexcept { return false; }

void PluginWidget::mouseEnter (const juce::MouseEvent&) {}
void PluginWidget::mouseExit (const juce::MouseEvent&) {}
void PluginWidget::mouseDown (const juce::MouseEvent&) {}
void PluginWidget::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}
void PluginWidget::lookAndFeelChanged() {}
void PluginWidget::paint (juce::Graphics&) {}

void PluginWidget::paramValueChanged (Param* param, double value, double normalised, int source)
{
    if (source != ChangeSource::userInterface)
        changed.exchange (true);

    paramChanged (param, value, normalised, source);
}

void PluginWidget::paramLockedChanged (Param*, bool) {}
void PluginWidget::paramFrozenChanged (Param*, bool) {}
void PluginWidget::componentBeingDeleted (juce::Component&) {}
void PluginWidget::endCallOut() {}

} // namespace fendle
