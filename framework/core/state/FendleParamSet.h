/*
 * Holds framework parameters in one preset-state element. Two arrays are kept in step: the ids and
 * the owned parameters. Each parameter added is also registered as a listener, so that value
 * changes turn into state notifications.
 */
#pragma once

#include "framework/core/state/FendlePresetStateManager.h"

namespace fendle
{

/** The framework parameters with their identifiers, written as one element of attributes. */
class ParamSet : public PresetStateManager,
                 public Param::Listener
{
public:
    explicit ParamSet (const juce::String& name);
    ~ParamSet() override;

    void addParam (Param* param);

    Param* getParam (const juce::String& id) const;
    // OwnedArray's operator[] returns null for an index out of range.
    Param* getParam (int index) const noexcept { return params[index]; }
    int indexOf (const Param* param) const noexcept { return params.indexOf (param); }
    int size() const noexcept { return params.size(); }
    // Ids are in the order the parameters were added, matching getParam (int).
    const juce::StringArray& getIds() const noexcept { return ids; }

    void setDefaultsFromXml (const juce::XmlElement& paramsElement);

    void writeState (juce::XmlElement& element) override;
    void loadState (const juce::XmlElement& element) override;

    void paramValueChanged (Param*, double, double, int) override;

private:
    juce::StringArray ids;
    juce::OwnedArray<Param> params;
};

} // namespace fendle
