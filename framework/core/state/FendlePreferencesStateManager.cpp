/*
 * Keeps per-instance string preferences in a key/value array that ignores case, guarded by one
 * lock. They are saved as attributes of the manager's element. The default constructor uses the
 * name instancePrefs; the base class stores that name in upper case.
 */
#include "framework/core/state/FendlePreferencesStateManager.h"

namespace fendle
{

PreferencesStateManager::PreferencesStateManager()
    : PreferencesStateManager ("instancePrefs")
{
}

PreferencesStateManager::PreferencesStateManager (const juce::String& nameIn)
    : PresetStateManager (nameIn)
{
}

juce::String PreferencesStateManager::getPreference (const juce::String& key, const juce::String& defaultValue) const
{
    const juce::ScopedLock sl (lock);
    // The key must be looked up first, because the array's operator[] returns an empty string both
    // for a missing key and for a key stored empty.
    return preferences.getAllKeys().contains (key, true) ? preferences[key] : defaultValue;
}

bool PreferencesStateManager::setPreference (const juce::String& key, const juce::String& value)
{
    if (! juce::XmlElement::isValidXmlName (key))
        return false;

    {
        const juce::ScopedLock sl (lock);
        preferences.set (key, value);
    }

    // Listeners are called after the lock is released, so they run without it held.
    notifyStateChanged();
    return true;
}

void PreferencesStateManager::writeState (juce::XmlElement& element)
{
    const juce::ScopedLock sl (lock);
    const auto& keys = preferences.getAllKeys();
    const auto& values = preferences.getAllValues();

    for (int i = 0; i < keys.size(); ++i)
        element.setAttribute (keys[i], values[i]);
}

void PreferencesStateManager::loadState (const juce::XmlElement& element)
{
    const juce::ScopedLock sl (lock);

    // Merges the attributes into the array. Keys that are not in the element keep their values,
    // and names that are not valid XML are skipped. The notification comes from loadFromXml, not
    // from here.
    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto key = element.getAttributeName (i);

        if (juce::XmlElement::isValidXmlName (key))
            preferences.set (key, element.getAttributeValue (i));
    }
}

} // namespace fendle
