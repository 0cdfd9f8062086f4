/*
 * Two preset state managers that save themselves as attributes of one XML element: one keeps a
 * frozen flag per parameter id and passes each change on to the processor's parameter, the other
 * keeps free-form preferences in a named value set.
 */
#include "framework/core/FendleFrozenPresetStateManager.h"
#include "framework/core/FendlePluginProcessor.h"

namespace fendle
{

FrozenPresetStateManager::FrozenPresetStateManager (const juce::String& nameIn, PluginProcessor& p)
    : PresetStateManager (nameIn), processor (p)
{
}

bool FrozenPresetStateManager::isFrozen (const juce::String& paramId) const
{
    auto it = frozenById.find (paramId);
    return it != frozenById.end() && it->second;
}

void FrozenPresetStateManager::setFrozen (const juce::String& paramId, bool frozen)
{
    // The flag is kept even when no parameter has this id, so it is still written and restored.
    frozenById[paramId] = frozen;

    if (auto* param = processor.getParam (paramId))
        param->setFrozen (frozen);
}

void FrozenPresetStateManager::writeState (juce::XmlElement& element)
{
    for (auto& [id, frozen] : frozenById)
        element.setAttribute (id, frozen ? 1 : 0);
}

void FrozenPresetStateManager::loadState (const juce::XmlElement& element)
{
    // Flags not named in the element keep their current values; a value that isn't a number reads
    // as 0, so unfrozen.
    for (int i = 0; i < element.getNumAttributes(); ++i)
        setFrozen (element.getAttributeName (i), element.getAttributeValue (i).getIntValue() != 0);
}

//==============================================================================
PreferencesStateManager::PreferencesStateManager (const juce::String& nameIn)
    : PresetStateManager (nameIn)
{
}

juce::var PreferencesStateManager::getPreference (const juce::String& key, const juce::var& defaultValue) const
{
    return values.getWithDefault (key, defaultValue);
}

bool PreferencesStateManager::setPreference (const juce::String& key, const juce::var& value)
{
    // Keys become attribute names in writeState, so a key that XML can't hold is refused here.
    if (! juce::XmlElement::isValidXmlName (key))
        return false;

    values.set (key, value);
    return true;
}

void PreferencesStateManager::writeState (juce::XmlElement& element)
{
    for (auto& v : values)
        element.setAttribute (v.name, v.value.toString());
}

void PreferencesStateManager::loadState (const juce::XmlElement& element)
{
    values.clear();

    // Values come back as strings, so a number stored before a save returns as text after a load.
    for (int i = 0; i < element.getNumAttributes(); ++i)
        values.set (element.getAttributeName (i), element.getAttributeValue (i));
}

} // namespace fendle
