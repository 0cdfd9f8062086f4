#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/core/settings/FendleSettingsFile.h"
#include "support/MessageLoop.h"
#include "support/TestProcessorFixture.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "tests/framework/gui/animation/GuiTestEvents.h"

namespace fendle::test
{

/** The framework's test processor with the parameters the editor pages care about: one that
    cannot be frozen and two that share a name. */
inline void addEditorTestParams (ParamSet& set)
{
    new ParamFloat ("gain", "Gain", &set, 0.0, -60.0, 12.0, 0.1, "dB");
    new ParamFloat ("levelA", "Level", &set, 0.0, 0.0, 1.0, 0.01, {});
    auto* internal = new ParamInt ("internal", "Internal", &set, 0.0, 0.0, 100.0, 1.0, {});
    internal->freezable = false;
    new ParamFloat ("levelB", "Level", &set, 0.0, 0.0, 1.0, 0.01, {});
}

inline std::unique_ptr<ombrel::test::TestProcessor> makeEditorTestProcessor()
{
    return ombrel::test::makeTestProcessor (juce::AudioProcessor::wrapperType_VST3, addEditorTestParams);
}

/** A click as the mouse gives it: down and up over the button. */
inline void click (juce::Button& button)
{
    auto& c = static_cast<juce::Component&> (button);
    c.mouseDown (ombrel::test::makeMouseEvent (button, { 2.0f, 2.0f }));
    c.mouseUp (ombrel::test::makeMouseEvent (button, { 2.0f, 2.0f }));
}

using ombrel::test::runMessageLoop;

/** Types the text into the editor key by key; the editor tells its listeners through the message loop. */
inline void type (juce::TextEditor& editor, const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        static_cast<juce::Component&> (editor).keyPressed (juce::KeyPress ((int) *p, {}, *p));

    runMessageLoop (5);
}

inline void pressReturn (juce::TextEditor& editor)
{
    static_cast<juce::Component&> (editor).keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    runMessageLoop (5);
}

inline void clearText (juce::TextEditor& editor)
{
    editor.selectAll();
    static_cast<juce::Component&> (editor).keyPressed (juce::KeyPress (juce::KeyPress::deleteKey));
    runMessageLoop (5);
}

} // namespace fendle::test
