/*
 * Shows which controller the mapper holds for one parameter and lets the user remove that mapping.
 * Mapping notifications, from whatever thread sends them, only store the controller in an atomic.
 * A 40 ms timer on the message thread compares that value with the one shown and relabels. Colours
 * and layout come from the framework look-and-feel and are applied again whenever the component
 * gets a new parent. Detaching, by the destructor or earlier, stops the timer and the
 * notifications.
 */
#include "framework/editor/FendleMidiCCLearnComponent.h"
#include "framework/gui/artwork/FendleIconPaths.h"
#include "framework/gui/lookandfeel/FendleColourLookup.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

MidiCCLearnComponent::MidiCCLearnComponent (ParamsMidiMapper* mapperIn, const juce::String& paramIdIn)
    : mapper (mapperIn), paramId (paramIdIn)
{
    addAndMakeVisible (ccLabel);
    ccLabel.setText (getTextForCc (-1), juce::dontSendNotification);
    ccLabel.setJustificationType (juce::Justification::centredLeft);

    addAndMakeVisible (removeMappingButton);
    removeMappingButton.addListener (this);

    // Without a mapper the cross does nothing and no notification arrives.
    if (mapper != nullptr)
        mapper->addListener (this);

    colourChanged();
    startTimer (40);
}

MidiCCLearnComponent::~MidiCCLearnComponent()
{
    detachFromMapper();
    removeMappingButton.removeListener (this);
}

void MidiCCLearnComponent::detachFromMapper()
{
    stopTimer();

    if (mapper != nullptr)
        mapper->removeListener (this);

    // Nulling the pointer makes a second call, and any later click, do nothing.
    mapper = nullptr;
}

juce::String MidiCCLearnComponent::getTextForCc (int cc)
{
    // E.g. 7 gives "CC : 7", and -1 gives "CC :  --".
    return "CC : " + (cc == -1 ? juce::String (" --") : juce::String (cc));
}

void MidiCCLearnComponent::setMidiCC (int cc)
{
    // Storing it as pending too keeps the next timer tick from putting back an older recorded
    // value.
    pendingCc.store (cc);
    displayedCc = cc;
    ccLabel.setText (getTextForCc (cc), juce::dontSendNotification);
}

void MidiCCLearnComponent::midiMappingChanged (ParamsMidiMapper*, const juce::String& parameterId, int cc)
{
    // May come from the thread that changed the mapping: only record it.
    if (parameterId == paramId)
        pendingCc.store (cc);
}

void MidiCCLearnComponent::timerCallback()
{
    const int cc = pendingCc.load();

    if (cc != displayedCc)
        setMidiCC (cc);
}

void MidiCCLearnComponent::buttonClicked (juce::Button* button)
{
    // The label is left alone here and follows whatever midiMappingChanged then records.
    if (button == &removeMappingButton && mapper != nullptr)
        mapper->removeMapping (paramId);
}

void MidiCCLearnComponent::resized()
{
    if (auto* lf = dynamic_cast<FendleLookAndFeel*> (&getLookAndFeel()))
        static_cast<FendleLookAndFeelMethods*> (lf)->layoutMidiCCLearnComponent (*this, &ccLabel, &removeMappingButton, paramId);
}

void MidiCCLearnComponent::parentHierarchyChanged()
{
    // A call-out hands the editor's look-and-feel down through its parents, which sends no
    // look-and-feel change: take its colours and layout here.
    colourChanged();
    resized();
}

void MidiCCLearnComponent::colourChanged()
{
    // Without the framework look-and-feel (not yet given, or taken away) the colours stay as they are.
    if (const auto text = findSpecifiedColour (*this, textColourId))
        ccLabel.setColour (juce::Label::textColourId, *text);

    const auto normalColour = findSpecifiedColour (*this, learnButtonColourId);
    const auto overColour = findSpecifiedColour (*this, learnButtonOverColourId);
    const auto downColour = findSpecifiedColour (*this, learnButtonDownColourId);

    // All three colours are needed; otherwise the button keeps its current images.
    if (! normalColour.has_value() || ! overColour.has_value() || ! downColour.has_value())
        return;

    const auto cross = IconPaths::createCrossPath();

    auto makeImage = [&] (juce::Colour colour)
    {
        auto drawable = std::make_unique<juce::DrawablePath>();
        drawable->setPath (cross);
        drawable->setFill (colour);
        return drawable;
    };

    auto normal = makeImage (*normalColour);
    auto over = makeImage (*overColour);
    auto down = makeImage (*downColour);
    // DrawableButton copies the drawables, so the temporaries may die at the end of this call.
    removeMappingButton.setImages (normal.get(), over.get(), down.get());
}

} // namespace fendle
