#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

class ForegroundQuery;

/** Hosts don't tell an editor when its window moves, when the host goes to the background or when
    the window lands on a display of another scale: this polls for the three every 59 ms. */
class PluginMoveDetector : private juce::Timer
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void editorMoved (PluginMoveDetector*) = 0;
        virtual void hostFocusChanged (PluginMoveDetector*, bool inBackground) = 0;
        virtual void hiResDisplayChanged (PluginMoveDetector*, bool hiRes) = 0;
    };

    /** Watches the editor; foreground is asked of the given query, or of the system when null. */
    explicit PluginMoveDetector (juce::Component& editor, ForegroundQuery* foregroundQuery = nullptr);
    ~PluginMoveDetector() override;

    /** Tells the listener the current hi-res state at once, then adds it. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    bool isHostInForeground() const noexcept { return hostInForeground; }
    bool isHiRes() const noexcept            { return hiRes; }

    /** Scales 2, 4, ... are hi-res; 1.5 and 3 are not. */
    static bool isHiResScale (double scale) noexcept;

    void timerCallback() override;

private:
    juce::ListenerList<Listener> listeners;
    juce::Component::SafePointer<juce::Component> editor;
    juce::Component::SafePointer<juce::Component> topLevel;
    juce::Point<float> lastPosition;
    bool hostInForeground = false;
    bool hiRes = false;
    ForegroundQuery& foreground;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginMoveDetector)
};

} // namespace fendle
