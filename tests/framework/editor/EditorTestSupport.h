#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/core/settings/FendleSettingsFile.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "tests/framework/gui/animation/GuiTestEvents.h"

namespace juce
{
    // The dependency's own step of its message loop (Linux).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace fendle::test
{

/** A framework processor with parameters the editor pages care about: a parameter that cannot
    be frozen and two that share a name. */
class EditorTestProcessor : public PluginProcessor
{
public:
    EditorTestProcessor()
    {
        new ParamFloat ("gain", "Gain", &getParams(), 0.0, -60.0, 12.0, 0.1, "dB");
        new ParamFloat ("levelA", "Level", &getParams(), 0.0, 0.0, 1.0, 0.01, {});
        auto* internal = new ParamInt ("internal", "Internal", &getParams(), 0.0, 0.0, 100.0, 1.0, {});
        internal->freezable = false;
        new ParamFloat ("levelB", "Level", &getParams(), 0.0, 0.0, 1.0, 0.01, {});
        initialise();
    }

    ~EditorTestProcessor() override
    {
        getUndoManager().clearUndoHistory();
        getSettingsFile()->getPropertiesFile().removeValue (SettingsFile::Keys::frozen);
    }

    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }
    void processAudioBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    int getProductConstant() override { return 0; }
    PluginEditor* createPluginEditor() override { return nullptr; }
    void parameterChanged (Param*, double, double, int) override {}
};

/** A click as the mouse gives it: down and up over the button. */
inline void click (juce::Button& button)
{
    auto& c = static_cast<juce::Component&> (button);
    c.mouseDown (ombrel::test::makeMouseEvent (button, { 2.0f, 2.0f }));
    c.mouseUp (ombrel::test::makeMouseEvent (button, { 2.0f, 2.0f }));
}

/** Delivers the messages posted so far, and those they post, for up to the given time. */
inline void runMessageLoop (int milliseconds = 30)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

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
