#pragma once

#include "framework/gui/lists/FendleButtonsDropDownList.h"
#include "framework/gui/widgets/FendlePluginWidget.h"

namespace fendle
{

/** A parameter shown as a ButtonsDropDownList: the value is the selected index. */
class ButtonsDropDownListWidget : public PluginWidget,
                                  public ButtonsDropDownList::Listener
{
public:
    /** Takes ownership of the list; a new text-button list when null. */
    ButtonsDropDownListWidget (PluginProcessor* processor, const juce::String& paramId, ButtonsDropDownList* list = nullptr);
    ~ButtonsDropDownListWidget() override;

    ButtonsDropDownList& getList() noexcept { return *list; }

    void updateFromParams() override;
    void buttonsDropDownListChanged (ButtonsDropDownList*, int index) override;
    void colourChanged() override;
    void resized() override;

private:
    std::unique_ptr<ButtonsDropDownList> list;
    juce::UndoManager* undoManager = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonsDropDownListWidget)
};

} // namespace fendle
