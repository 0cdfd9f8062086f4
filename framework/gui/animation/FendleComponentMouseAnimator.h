#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

/** Counts the hover, press, release and show phases of one component on a 40 ms timer and
    repaints it on every tick; the look-and-feels read the progress while painting. */
class ComponentMouseAnimator : public juce::Timer,
                               public juce::MouseListener,
                               public juce::ComponentListener
{
public:
    enum Phase
    {
        idle = 0,
        enter,
        exit,
        press,
        release,
        show
    };

    ComponentMouseAnimator() = default;
    ~ComponentMouseAnimator() override;

    void timerCallback() override;
    virtual void repaintComponent();

    /** Attaches to a component (null detaches) and sets every phase duration; all phases count as finished. */
    void setComponent (juce::Component* newComponent, int duration);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void componentVisibilityChanged (juce::Component&) override;

    juce::Component* getComponent() const noexcept { return component.get(); }
    int getPhase() const noexcept { return phase; }
    bool isHovered() const noexcept { return hovered; }
    int getCounter (Phase p) const noexcept { return counters[slot (p)]; }
    int getDuration (Phase p) const noexcept { return durations[slot (p)]; }

    /** Gives one phase its own duration, finished (the shell's icon buttons shorten their enter phase). */
    void setPhaseDuration (Phase p, int duration) noexcept { durations[slot (p)] = counters[slot (p)] = duration; }

    static constexpr int numPhases = 5;

private:
    static int slot (Phase p) noexcept { return juce::jlimit (0, numPhases - 1, (int) p - 1); }
    void startPhase (Phase p);
    void detach();

    juce::WeakReference<juce::Component> component;
    int tickMs = 40;
    int counters[numPhases] {};
    int durations[numPhases] {};
    int phase = idle;
    bool hovered = false;

    JUCE_DECLARE_NON_COPYABLE (ComponentMouseAnimator)
};

} // namespace fendle
