#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace juce
{
    // The dependency's own step of its message loop (Linux).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace ombrel::test
{

/** Runs the host's message loop, which also serves the hosted plug-in's X events and timers. */
inline void pump (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

/** Runs the host's message loop until the condition holds or the time is up; whether it held. The
    plug-ins answer on that loop (or on threads of their own), so a busy machine only makes this
    take longer. */
inline bool waitUntil (const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    for (;;)
    {
        if (condition())
            return true;

        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        pump (20);
    }
}

/** The editor shown in a desktop window, as a host shows it. */
struct EditorWindow
{
    explicit EditorWindow (juce::AudioPluginInstance& plugin)
    {
        editor = plugin.createEditorIfNeeded();

        if (editor != nullptr)
        {
            window = std::make_unique<juce::DocumentWindow> ("host", juce::Colours::black, 0, true);
            window->setContentNonOwned (editor, true);
            window->setVisible (true);
            pump (100);
        }
    }

    ~EditorWindow()
    {
        // Drain the X events while the host's embedding component still exists: JUCE's
        // hosting posts callbacks on that component from its X event handler, and one
        // delivered after it is gone reads freed memory in the host, not in the plug-in.
        pump (50);

        if (window != nullptr)
            window->clearContentComponent();

        window.reset();
        delete editor;
    }

    juce::AudioProcessorEditor* editor = nullptr;
    std::unique_ptr<juce::DocumentWindow> window;

    JUCE_DECLARE_NON_COPYABLE (EditorWindow)
};

} // namespace ombrel::test
