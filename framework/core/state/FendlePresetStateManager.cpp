/*
 * Base of every named part of the plug-in state. Saving writes one child element, tagged with the
 * manager's upper-case name, through writeState. Loading looks first for a child with that tag,
 * ignoring case. Failing that, it uses a parent whose type attribute equals the manager's type.
 * Failing both, it calls handleMissingState. Each successful load ends with notifyStateChanged.
 * readFiniteAttribute is the shared way number attributes are read, so non-finite text never
 * replaces a fallback.
 */
#include "framework/core/state/FendlePresetStateManager.h"
#include "framework/core/common/FendleListeners.h"
#include "framework/core/state/FendleFrozenPresetStateManager.h"
#include "framework/core/state/FendleUntrustedInput.h"

#include <cmath>

namespace fendle
{

// Both strings are stored in upper case. The type attribute is compared exactly, so it matches
// only when the text is also upper case, as saveToXml writes it.
PresetStateManager::PresetStateManager (const juce::String& nameIn, const juce::String& typeIn)
    : name (nameIn.toUpperCase()), type (typeIn.toUpperCase())
{
}

PresetStateManager::~PresetStateManager()
{
    // Clears the weak-reference master first, so weak references to this manager read as null from
    // the start of destruction.
    masterReference.clear();
}

const juce::XmlElement* PresetStateManager::findOwnChild (const juce::XmlElement& parent) const
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (name))
            return child;

    return nullptr;
}

bool PresetStateManager::canLoad (const juce::XmlElement& parent) const
{
    if (findOwnChild (parent) != nullptr)
        return true;

    return type.isNotEmpty() && parent.getStringAttribute ("type") == type;
}

void PresetStateManager::saveToXml (juce::XmlElement& parent)
{
    // Ownership of the new element passes to the parent at addChildElement.
    auto* child = new juce::XmlElement (name);
    writeState (*child);

    // The type attribute is set after writeState, so it replaces any type attribute the subclass
    // wrote.
    if (type.isNotEmpty())
        child->setAttribute ("type", type);

    parent.addChildElement (child);
}

bool PresetStateManager::loadFromXml (const juce::XmlElement& parent)
{
    if (canLoad (parent))
    {
        if (auto* child = findOwnChild (parent))
        {
            loadState (*child);
            notifyStateChanged();
            return true;
        }

        // Matched by type alone: the first child is loaded, whatever its tag. If the parent has no
        // child elements, nothing is loaded and nothing is notified, but the call still returns
        // true.
        if (type.isNotEmpty() && parent.getStringAttribute ("type") == type)
        {
            if (auto* first = parent.getFirstChildElement())
            {
                loadState (*first);
                notifyStateChanged();
            }

            return true;
        }
    }

    // The subclass's last chance; the base version returns false, so loading then fails.
    if (handleMissingState())
    {
        notifyStateChanged();
        return true;
    }

    return false;
}

void PresetStateManager::notifyStateChanged()
{
    callListenersLastToFirst (listeners, [&] (auto& l) { l.presetStateChanged (this); });
}

void PresetStateManager::addListener (Listener* listener)
{
    // Null pointers and listeners already registered are ignored.
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void PresetStateManager::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

//==============================================================================
bool readFiniteAttribute (const juce::XmlElement& element, const juce::String& attribute, double& result)
{
    // On failure, result is left untouched, so callers put the fallback value in it beforehand.
    if (! element.hasAttribute (attribute))
        return false;

    const double v = element.getDoubleAttribute (attribute);

    // A text that reads as NaN or infinity must never reach a parameter.
    if (! std::isfinite (v))
        return false;

    result = v;
    return true;
}

} // namespace fendle
