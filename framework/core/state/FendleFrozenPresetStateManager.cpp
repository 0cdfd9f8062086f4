/*
 * Keeps each parameter's frozen flag in a map guarded by mapLock, and pushes changes to the
 * parameter, to listeners and to the state-change notification. Every bulk setter and loadState()
 * go through setFrozen(), which acts only on a real change. writeState() stores one "1" or "0"
 * attribute per parameter, and loadState() reads them back.
 */
#include "framework/core/state/FendleFrozenPresetStateManager.h"
#include "framework/core/processor/FendlePluginProcessor.h"

namespace fendle
{

FrozenPresetStateManager::FrozenPresetStateManager (PluginProcessor& p)
    : FrozenPresetStateManager ("frozenParams", p)
{
}

FrozenPresetStateManager::FrozenPresetStateManager (const juce::String& nameIn, PluginProcessor& p)
    : PresetStateManager (nameIn), processor (p)
{
}

bool FrozenPresetStateManager::isFrozen (const juce::String& paramId) const
{
    const juce::ScopedLock sl (mapLock);
    auto it = frozenById.find (paramId);
    // An identifier never set counts as not frozen.
    return it != frozenById.end() && it->second;
}

void FrozenPresetStateManager::setFrozen (const juce::String& paramId, bool frozen)
{
    {
        const juce::ScopedLock sl (mapLock);
        auto it = frozenById.find (paramId);
        const bool current = it != frozenById.end() && it->second;

        // Setting the current value does nothing, so listeners hear only real changes.
        if (frozen == current)
            return;

        // The lock covers only the map; the parameter and listeners are called after it is
        // released.
        frozenById[paramId] = frozen;
    }

    // Skipped while the processor has no parameters yet; the map still records the flag.
    if (processor.getParams().size() > 0)
        if (auto* param = processor.getParam (paramId))
            param->setFrozen (frozen);

    listeners.callLastToFirst ([&] (Listener& l) { l.frozenChanged (this, paramId, frozen); });

    notifyStateChanged();
}

void FrozenPresetStateManager::unfreezeAll()
{
    for (auto& id : processor.getAllParamIds())
        setFrozen (id, false);
}

void FrozenPresetStateManager::setFrozenFromPairs (const juce::StringPairArray& pairs)
{
    const auto& keys = pairs.getAllKeys();
    const auto& values = pairs.getAllValues();

    // "1" freezes and any other value unfreezes; identifiers not in the pairs are left as they
    // are.
    for (int i = 0; i < keys.size(); ++i)
        setFrozen (keys[i], values[i] == "1");
}

void FrozenPresetStateManager::addListener (Listener* listener)
{
    listeners.add (listener);
}

void FrozenPresetStateManager::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void FrozenPresetStateManager::writeState (juce::XmlElement& element)
{
    for (auto& id : processor.getAllParamIds())
        if (juce::XmlElement::isValidXmlName (id))
            element.setAttribute (id, isFrozen (id) ? "1" : "0");
}

void FrozenPresetStateManager::loadState (const juce::XmlElement& element)
{
    for (auto& id : processor.getAllParamIds())
        setFrozen (id, element.getBoolAttribute (id, isFrozen (id)));

    // Sent once more after the loop, even when no flag changed.
    notifyStateChanged();
}

} // namespace fendle
