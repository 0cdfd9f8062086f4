/*
 * Keeps the MIDI controller assignments in two maps guarded by writeLock, and after each change
 * rebuilds a flat per-controller table that the audio thread reads through an atomic pointer
 * without locking. Writers gather Change records under the lock, publish a new table, and only
 * after releasing the lock call the listeners and notifyStateChanged. The audio thread records a
 * learnt controller in the packed atomic learnt; handleControllerValue honours it at once, and the
 * next writer or commitLearntController folds it into the maps. Replaced tables wait in
 * retiredTables until activeReaders is seen at zero.
 */
#include "framework/core/midi/FendleParamsMidiMapper.h"
#include "framework/core/common/FendleListeners.h"
#include "framework/core/processor/FendlePluginProcessor.h"

namespace fendle
{

namespace
{
    // learnt keeps the controller in the low seven bits and the parameter index above them: index
    // 3 with cc 10 packs to (3 << 7) | 10 = 394, which unpacks as 394 >> 7 = 3 and 394 & 127 = 10.
    constexpr int learntCcBits = 7;
    constexpr int learntCcMask = (1 << learntCcBits) - 1;
}

ParamsMidiMapper::ParamsMidiMapper (const juce::String& nameIn, PluginProcessor& p)
    : PresetStateManager (nameIn), processor (p)
{
    // The table is never null while the mapper lives, so handleControllerValue dereferences it
    // without a check.
    table.store (new ControllerTable());
}

ParamsMidiMapper::~ParamsMidiMapper()
{
    // The audio thread has stopped by now: nothing can still read the table.
    delete table.exchange (nullptr);
}

//==============================================================================
void ParamsMidiMapper::assignCc (int cc, const juce::String& parameterId)
{
    // Changes are only collected under the lock and sent after it is released, so listener
    // callbacks never run with writeLock held.
    Changes changes;

    {
        const juce::ScopedLock sl (writeLock);

        // A controller learnt before this call is older than it: commit that first.
        commitLearntLocked (changes);

        if (assignLocked (cc, parameterId, changes))
            publishLocked();
    }

    sendChanges (changes);
}

void ParamsMidiMapper::removeMapping (const juce::String& parameterId)
{
    Changes changes;

    {
        const juce::ScopedLock sl (writeLock);
        commitLearntLocked (changes);

        if (removeLocked (parameterId, changes))
            publishLocked();
    }

    sendChanges (changes);
}

int ParamsMidiMapper::getCcForParam (const juce::String& parameterId) const
{
    const juce::ScopedLock sl (writeLock);
    // An unmapped parameter yields -1.
    return ccByParameter.contains (parameterId) ? ccByParameter[parameterId] : -1;
}

juce::StringArray ParamsMidiMapper::getParamsForCc (int cc) const
{
    const juce::ScopedLock sl (writeLock);
    // A controller with no assignments yields an empty array.
    return parametersByCc[cc];
}

void ParamsMidiMapper::commitLearntController()
{
    Changes changes;

    {
        const juce::ScopedLock sl (writeLock);
        commitLearntLocked (changes);
        // Runs even when nothing was committed, so tables retired by an earlier publish are freed
        // once their readers have left.
        reclaimLocked();
    }

    sendChanges (changes);
}

//==============================================================================
bool ParamsMidiMapper::assignLocked (int cc, const juce::String& parameterId, Changes& changes)
{
    const bool wasMapped = ccByParameter.contains (parameterId);
    const int old = wasMapped ? ccByParameter[parameterId] : -1;

    // No change is recorded when the parameter already follows this controller, or when an
    // unmapped parameter is given -1.
    if (wasMapped && cc == old)
        return false;

    if (! wasMapped && cc == -1)
        return false;

    if (wasMapped)
    {
        // Drops the parameter from its old controller and removes that controller's entry once
        // empty, so parametersByCc holds no empty lists.
        auto& previous = parametersByCc.getReference (old);
        previous.removeString (parameterId, false);

        if (previous.isEmpty())
            parametersByCc.remove (old);
    }

    // getReference creates the list when this controller had none.
    parametersByCc.getReference (cc).addIfNotAlreadyThere (parameterId, false);
    ccByParameter.set (parameterId, cc);
    changes.push_back ({ parameterId, cc });
    return true;
}

bool ParamsMidiMapper::removeLocked (const juce::String& parameterId, Changes& changes)
{
    if (! ccByParameter.contains (parameterId))
        return false;

    const int old = ccByParameter[parameterId];

    // getReference would insert an entry for a missing key, so it is only reached when the
    // controller is present.
    if (parametersByCc.contains (old))
    {
        auto& previous = parametersByCc.getReference (old);
        previous.removeString (parameterId, false);

        if (previous.isEmpty())
            parametersByCc.remove (old);
    }

    ccByParameter.remove (parameterId);
    changes.push_back ({ parameterId, -1 });
    return true;
}

bool ParamsMidiMapper::commitLearntLocked (Changes& changes)
{
    // packed stays the expected value for the compare-exchange below, so only the learnt value
    // read here is cleared.
    int packed = learnt.load();

    if (packed < 0)
        return false;

    const auto parameterId = processor.getParams().getIds()[packed >> learntCcBits];
    bool changed = false;

    // An empty identifier means the index named no parameter; the learnt value is then only
    // cleared.
    if (parameterId.isNotEmpty())
    {
        changed = assignLocked (packed & learntCcMask, parameterId, changes);

        // The new table must be out before the audio thread stops applying the learnt value.
        if (changed)
            publishLocked();
    }

    // Fails when the audio thread learnt again meanwhile: that one is committed next time.
    learnt.compare_exchange_strong (packed, -1);
    return changed;
}

void ParamsMidiMapper::publishLocked()
{
    // start[cc] to start[cc + 1] bound the indices of controller cc. With cc 1 driving parameters
    // 4 and 7 and cc 2 driving 5, start[0] = start[1] = 0, start[2] = 2, start[3] through
    // start[128] = 3, and indices = {4, 7, 5}.
    auto next = std::make_unique<ControllerTable>();
    const auto& ids = processor.getParams().getIds();

    for (int cc = 0; cc < numControllers; ++cc)
    {
        next->start[cc] = (int) next->indices.size();

        if (parametersByCc.contains (cc))
        {
            for (auto& id : parametersByCc.getReference (cc))
            {
                const int index = ids.indexOf (id);

                // Identifiers that no longer name a parameter are left out of the table.
                if (index >= 0)
                    next->indices.push_back (index);
            }
        }
    }

    next->start[numControllers] = (int) next->indices.size();

    // A reader may still hold the old table, so it is retired rather than deleted.
    retiredTables.emplace_back (table.exchange (next.release()));
    reclaimLocked();
}

void ParamsMidiMapper::reclaimLocked()
{
    // A reader that could still hold a retired table entered before it was replaced; once the
    // count of readers has been seen at zero after the replacement, every such reader has left.
    if (! retiredTables.empty() && activeReaders.load() == 0)
        retiredTables.clear();
}

// Each change gets its own listener round and its own state notification, in the order recorded.
void ParamsMidiMapper::sendChanges (const Changes& changes)
{
    for (auto& change : changes)
    {
        {
            const juce::ScopedLock sl (listenerLock);

            callListenersLastToFirst (listeners, [&] (auto& l) { l.midiMappingChanged (this, change.parameterId, change.cc); });
        }

        notifyStateChanged();
    }
}

//==============================================================================
void ParamsMidiMapper::handleControllerValue (int cc, int value) noexcept
{
    // Out-of-range controllers return before the reader count is raised.
    if (! juce::isPositiveAndBelow (cc, numControllers))
        return;

    // Raised before the table is loaded, so a writer that later sees zero knows no reader still
    // holds a retired table.
    activeReaders.fetch_add (1);

    const auto* current = table.load();
    const int packed = learnt.load();
    const int learntIndex = packed >= 0 ? packed >> learntCcBits : -1;
    const int learntCc = packed >= 0 ? packed & learntCcMask : -1;
    bool learntDone = false;
    auto& params = processor.getParams();

    for (int i = current->start[cc]; i < current->start[cc + 1]; ++i)
    {
        const int index = current->indices[(size_t) i];

        // A controller learnt but not yet committed overrides the table for its parameter.
        if (index == learntIndex)
        {
            // The learnt parameter is skipped under the controller it is leaving; under the learnt
            // controller it is set here and marked so it is not set twice.
            if (learntCc != cc)
                continue;

            learntDone = true;
        }

        if (auto* param = params.getParam (index))
            param->setValueFromMidi (value, ChangeSource::midiControlChange);
    }

    // The learnt parameter is not yet in the table under this controller: e.g. parameter 3 learnt
    // on cc 10 while the table still puts it under cc 5 is set here for cc 10 messages and skipped
    // for cc 5.
    if (learntCc == cc && ! learntDone)
        if (auto* param = params.getParam (learntIndex))
            param->setValueFromMidi (value, ChangeSource::midiControlChange);

    activeReaders.fetch_sub (1);
}

void ParamsMidiMapper::learnController (int cc, int parameterIndex) noexcept
{
    // The upper bound keeps parameterIndex << 7 inside int, so a packed value is never negative
    // and cannot be mistaken for the empty -1.
    if (! juce::isPositiveAndBelow (cc, numControllers) || parameterIndex < 0
        || parameterIndex > (std::numeric_limits<int>::max() >> learntCcBits))
        return;

    // A newer learn overwrites one not yet committed.
    learnt.store ((parameterIndex << learntCcBits) | cc);
}

//==============================================================================
void ParamsMidiMapper::addListener (Listener* listener)
{
    const juce::ScopedLock sl (listenerLock);

    // Null listeners are ignored and a listener is never added twice.
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void ParamsMidiMapper::removeListener (Listener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.removeFirstMatchingValue (listener);
}

//==============================================================================
void ParamsMidiMapper::writeState (juce::XmlElement& element)
{
    const juce::ScopedLock sl (writeLock);
    const auto& ids = processor.getParams().getIds();

    // Only mapped parameters get an attribute, named by identifier with the controller as value.
    for (int i = ids.size(); --i >= 0;)
        if (ccByParameter.contains (ids[i]))
            element.setAttribute (ids[i], ccByParameter[ids[i]]);
}

void ParamsMidiMapper::loadState (const juce::XmlElement& element)
{
    Changes changes;

    {
        const juce::ScopedLock sl (writeLock);
        commitLearntLocked (changes);

        bool changed = false;
        const auto ids = processor.getParams().getIds();

        for (auto& id : ids)
        {
            // A text that is not a number reads as 0. Controllers outside MIDI's range, like -1,
            // mean no mapping.
            const int cc = element.hasAttribute (id) ? element.getStringAttribute (id).getIntValue() : -1;

            // Every known parameter is visited, so one missing from the element loses its mapping;
            // all changes go out in one published table.
            if (juce::isPositiveAndBelow (cc, numControllers))
                changed = assignLocked (cc, id, changes) || changed;
            else
                changed = removeLocked (id, changes) || changed;
        }

        if (changed)
            publishLocked();
    }

    sendChanges (changes);
}

} // namespace fendle
