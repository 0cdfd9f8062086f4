/*
 * Tests for the animated button classes. Drawable and filled-path buttons must ignore right clicks
 * and ctrl+alt clicks, and both are driven by one table of modifier sets. Tab buttons of an
 * animated tabbed component must be animated components without keyboard focus. The single-image
 * button factory must show one drawable in every state but on.
 */
#include <gtest/gtest.h>

#include "framework/gui/animation/FendleAnimatedDrawableButton.h"
#include "framework/gui/animation/FendleAnimatedFilledPathButton.h"
#include "framework/gui/animation/FendleAnimatedTabbedComponent.h"
#include "framework/gui/animation/FendleSingleImageButton.h"
#include "tests/framework/gui/animation/GuiTestEvents.h"

namespace
{

// Each case presses at (5,5) with its modifiers and releases with none; the button triggers on
// mouse-down, so the count after the pair shows whether the press was taken. Left and ctrl+left
// click once, while right and ctrl+alt+left never do.
template <class ButtonType>
void checkIgnoredClicks (ButtonType& button)
{
    struct Click { const char* name; juce::ModifierKeys mods; bool clicked; };
    const Click clicks[] = {
        { "left", juce::ModifierKeys::leftButtonModifier, true },
        { "right", juce::ModifierKeys::rightButtonModifier, false },
        { "ctrl+alt left", juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier
                                               | juce::ModifierKeys::altModifier), false },
        { "ctrl left", juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier), true },
    };

    button.setBounds (0, 0, 30, 30);
    button.setVisible (true);
    button.setTriggeredOnMouseDown (true);
    int count = 0;
    button.onClick = [&count] { ++count; };

    for (auto& c : clicks)
    {
        SCOPED_TRACE (c.name);
        // Reset per case, so each expectation sees only that case's click.
        count = 0;
        button.mouseDown (ombrel::test::makeMouseEvent (button, { 5.0f, 5.0f }, c.mods));
        // mouseUp is reached through the Component interface; being virtual, it still dispatches
        // to the button's own override.
        static_cast<juce::Component&> (button).mouseUp (ombrel::test::makeMouseEvent (button, { 5.0f, 5.0f }, {}));
        EXPECT_EQ (count, c.clicked ? 1 : 0);
    }
}

TEST (AnimatedButtons, RightAndCtrlAltClicksAreIgnored)
{
    {
        SCOPED_TRACE ("drawable");
        fendle::AnimatedDrawableButton button ("d");
        EXPECT_EQ (button.getStyle(), juce::DrawableButton::ImageFitted);
        checkIgnoredClicks (button);
    }
    {
        SCOPED_TRACE ("path");
        juce::Path p;
        p.addRectangle (0.0f, 0.0f, 4.0f, 4.0f);
        fendle::AnimatedFilledPathButton button (juce::String(), p);
        checkIgnoredClicks (button);
    }
}

TEST (AnimatedButtons, TabButtonsAreAnimatedWithoutKeyboardFocus)
{
    fendle::AnimatedTabbedComponent tabs (juce::TabbedButtonBar::TabsAtTop);
    tabs.addTab ("one", juce::Colours::grey, nullptr, false);
    tabs.addTab ("two", juce::Colours::grey, nullptr, false);

    for (int i = 0; i < 2; ++i)
    {
        auto* button = tabs.getTabbedButtonBar().getTabButton (i);
        // Each tab button must be this animated type, its animator must watch the button itself,
        // and its press phase must last 120 ms.
        auto* animated = dynamic_cast<fendle::AnimatedComponent<juce::TabBarButton>*> (button);
        ASSERT_NE (animated, nullptr);
        EXPECT_FALSE (button->getWantsKeyboardFocus());
        EXPECT_EQ (animated->animator.getComponent(), button);
        EXPECT_EQ (animated->animator.getDuration (fendle::ComponentMouseAnimator::press), 120);
    }
}

TEST (AnimatedButtons, SingleImageButtonShowsTheDrawableInEveryStateButOn)
{
    juce::DrawablePath drawable;
    juce::Path square;
    square.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
    drawable.setPath (square);

    // The factory gets the drawable's address; its normal, over and down images must all have that
    // drawable's bounds.
    auto button = fendle::createSingleImageButton (&drawable);
    ASSERT_NE (button, nullptr);
    EXPECT_TRUE (button->getName().isEmpty());
    EXPECT_EQ (button->getStyle(), juce::DrawableButton::ImageFitted);
    EXPECT_EQ (button->getEdgeIndent(), 3);

    for (auto* image : { button->getNormalImage(), button->getOverImage(), button->getDownImage() })
    {
        ASSERT_NE (image, nullptr);
        EXPECT_EQ (image->getDrawableBounds(), drawable.getDrawableBounds());
    }

    // Toggled on, the current image is expected to be the normal one rather than a separate on
    // image.
    button->setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (button->getCurrentImage(), button->getNormalImage());
}

} // namespace
