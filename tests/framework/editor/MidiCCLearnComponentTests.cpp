/*
 * Tests the MIDI CC learn component, which shows the controller mapped to one parameter and offers
 * a cross button that removes the mapping. Changes in the mapper show up only on the component's
 * timer tick, so the tests call timerCallback by hand. A call to setMidiCC shows up at once. The
 * tests also cover detaching from the mapper, destruction, and layout and colours taken from
 * FendleLookAndFeel, either set on the component or inherited from a parent.
 */
#include <gtest/gtest.h>

#include "framework/core/midi/FendleParamsMidiMapper.h"
#include "framework/editor/FendleMidiCCLearnComponent.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "tests/framework/gui/widgets/WidgetTestSupport.h"

#include <thread>

using namespace fendle;
using namespace fendle::test;

TEST (MidiCCLearnComponent, ShowsTheControllerAndFollowsTheMapping)
{
    auto p = makeWidgetProcessor();
    auto& mapper = *p->getMidiMapper();
    MidiCCLearnComponent c (&mapper, "width");
    // With no controller the label reads "CC :  --", with two spaces before the dashes.
    EXPECT_EQ (c.getCcLabel().getText(), "CC :  --");

    mapper.assignCc (7, "width");
    EXPECT_EQ (c.getCcLabel().getText(), "CC :  --"); // shown by the next tick
    c.timerCallback();
    EXPECT_EQ (c.getCcLabel().getText(), "CC : 7");

    // Another parameter's mapping changes nothing.
    mapper.assignCc (9, "dry");
    c.timerCallback();
    EXPECT_EQ (c.getCcLabel().getText(), "CC : 7");

    c.setMidiCC (12);
    // setMidiCC updates the label at once, without waiting for a tick.
    EXPECT_EQ (c.getDisplayedCc(), 12);
    EXPECT_EQ (c.getCcLabel().getText(), "CC : 12");
}

TEST (MidiCCLearnComponent, CrossRemovesTheMapping)
{
    auto p = makeWidgetProcessor();
    auto& mapper = *p->getMidiMapper();
    MidiCCLearnComponent c (&mapper, "width");

    // On an unmapped parameter the cross leaves the empty state.
    c.getRemoveMappingButton().triggerClick();
    // The click is pumped through the message loop before the tick reads the mapper.
    settleMessages();
    c.timerCallback();
    EXPECT_EQ (c.getCcLabel().getText(), "CC :  --");

    mapper.assignCc (3, "width");
    c.timerCallback();
    // A direct click removes the mapping from the mapper at once: getCcForParam then returns -1.
    c.buttonClicked (&c.getRemoveMappingButton());
    EXPECT_EQ (mapper.getCcForParam ("width"), -1);
    c.timerCallback();
    EXPECT_EQ (c.getCcLabel().getText(), "CC :  --");
}

TEST (MidiCCLearnComponent, MappingChangedOnAnotherThreadIsShownByTheTimer)
{
    auto p = makeWidgetProcessor();
    MidiCCLearnComponent c (p->getMidiMapper(), "width");
    // A change reported on another thread is only recorded there. The displayed CC stays -1 until
    // the timer runs on this thread.
    std::thread other ([&] { c.midiMappingChanged (p->getMidiMapper(), "width", 64); });
    other.join();
    EXPECT_EQ (c.getDisplayedCc(), -1);
    c.timerCallback();
    EXPECT_EQ (c.getCcLabel().getText(), "CC : 64");
}

TEST (MidiCCLearnComponent, LeavesTheMapperWhenDetachedOrDestroyed)
{
    auto p = makeWidgetProcessor();
    auto& mapper = *p->getMidiMapper();

    {
        MidiCCLearnComponent c (&mapper, "width");
        // Once detached, the component neither shows the new mapping nor removes it with the
        // cross.
        c.detachFromMapper();
        mapper.assignCc (5, "width");
        c.timerCallback();
        EXPECT_EQ (c.getCcLabel().getText(), "CC :  --");
        c.buttonClicked (&c.getRemoveMappingButton());
        EXPECT_EQ (mapper.getCcForParam ("width"), 5);
    }

    // A destroyed component is no longer told anything.
    mapper.assignCc (6, "width");
    SUCCEED();
}

TEST (MidiCCLearnComponent, LayoutFromTheLookAndFeel)
{
    auto p = makeWidgetProcessor();
    FendleLookAndFeel lf;
    MidiCCLearnComponent c (p->getMidiMapper(), "width");
    c.setLookAndFeel (&lf);
    c.setSize (120, 30);
    EXPECT_EQ (c.getCcLabel().getBounds(), juce::Rectangle<int> (0, 0, 120, 30));
    // The label font takes the full 30 px height of the component.
    EXPECT_FLOAT_EQ (c.getCcLabel().getFont().getHeight(), 30.0f);
    // c = round (15) = 15; x = 120 - round (22.5) = 98; y = round ((30 - 15 + 1) / 2) = 8.
    EXPECT_EQ (c.getRemoveMappingButton().getBounds(), juce::Rectangle<int> (98, 8, 15, 15));
    EXPECT_EQ (c.getCcLabel().getJustificationType(), juce::Justification::centredLeft);
    c.setLookAndFeel (nullptr);

    // Under another look-and-feel nothing is placed.
    juce::LookAndFeel_V4 v4;
    MidiCCLearnComponent other (p->getMidiMapper(), "width");
    other.setLookAndFeel (&v4);
    other.setSize (120, 30);
    EXPECT_TRUE (other.getCcLabel().getBounds().isEmpty());
    other.setLookAndFeel (nullptr);
}

TEST (MidiCCLearnComponent, ColoursComeFromItsIdentifiers)
{
    auto p = makeWidgetProcessor();
    MidiCCLearnComponent c (p->getMidiMapper(), "width");
    c.setColour (MidiCCLearnComponent::textColourId, juce::Colours::red);
    EXPECT_EQ (c.getCcLabel().findColour (juce::Label::textColourId), juce::Colours::red);
}

// A call-out lends its content the editor's look-and-feel through its parents only, which sends
// no look-and-feel change: the content still takes the framework's colours and layout.
TEST (MidiCCLearnComponent, TakesColoursAndLayoutFromTheLookAndFeelOfItsParents)
{
    auto p = makeWidgetProcessor();
    FendleLookAndFeel lf;
    juce::Component parent;
    parent.setLookAndFeel (&lf);

    MidiCCLearnComponent c (p->getMidiMapper(), "width");
    c.setSize (120, 30);
    // Until it has a parent holding the framework look-and-feel, the component places nothing.
    EXPECT_TRUE (c.getCcLabel().getBounds().isEmpty());

    parent.addAndMakeVisible (c);
    // The label's colour, bounds and cross icon appear once the component is added to the parent,
    // although no look-and-feel change reached the component itself.
    EXPECT_EQ (c.getCcLabel().findColour (juce::Label::textColourId), lf.findColour (MidiCCLearnComponent::textColourId));
    EXPECT_EQ (c.getCcLabel().getBounds(), juce::Rectangle<int> (0, 0, 120, 30));
    EXPECT_EQ (c.getRemoveMappingButton().getBounds(), juce::Rectangle<int> (98, 8, 15, 15));
    auto* cross = dynamic_cast<juce::DrawableButton*> (&c.getRemoveMappingButton());
    ASSERT_NE (cross, nullptr);
    EXPECT_NE (cross->getNormalImage(), nullptr);

    parent.removeChildComponent (&c);
    parent.setLookAndFeel (nullptr);
}
