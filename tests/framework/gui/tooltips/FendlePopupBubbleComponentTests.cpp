/*
 * Tests PopupBubbleComponent: its look-and-feel and font come from the target, it waits a delay
 * before showing, it is placed against the target or a given point, and it reports no size and
 * paints nothing until it is showing. Scene puts the target and the bubble in one parent under a
 * flat look-and-feel. The tests stand in for the delay running out by calling timerCallback
 * directly. The font test builds a plugin editor around the target to show the font height
 * following the editor's height.
 */
#include <gtest/gtest.h>

#include "framework/editor/FendlePluginEditor.h"
#include "framework/gui/lookandfeel/FendleFlatLookAndFeel.h"
#include "support/TestProcessor.h"
#include "framework/gui/tooltips/FendlePopupBubbleComponent.h"

namespace
{

using fendle::PopupBubbleComponent;

// w and h start at -1, so if getContentSize wrote nothing the result would be (-1, -1) rather than
// passing for an empty size.
juce::Point<int> contentSize (PopupBubbleComponent& bubble)
{
    int w = -1, h = -1;
    bubble.getContentSize (w, h);
    return { w, h };
}

/** A target and a bubble in one parent, so that bubble positions are parent coordinates. */
struct Scene
{
    fendle::FendleFlatLookAndFeel lf;
    juce::Component parent, target;
    std::unique_ptr<PopupBubbleComponent> bubble;

    Scene()
    {
        parent.setLookAndFeel (&lf);
        parent.setSize (400, 400);
        parent.addAndMakeVisible (target);
        target.setBounds (20, 20, 60, 20);

        bubble = std::make_unique<PopupBubbleComponent> (&target);
        // addChildComponent keeps the bubble hidden, so showing it is left to showAfterDelay and
        // the timer.
        parent.addChildComponent (*bubble);
    }

    ~Scene()
    {
        // The bubble is destroyed before the parent drops the look-and-feel, so no component using
        // lf remains when that happens; lf itself, declared first, is destroyed last.
        bubble.reset();
        parent.setLookAndFeel (nullptr);
    }
};

TEST (FendlePopupBubble, TakesTheTargetsLookAndFeelAndIsEmptyUntilShown)
{
    Scene scene;
    auto& bubble = *scene.bubble;

    EXPECT_EQ (&bubble.getLookAndFeel(), &scene.lf);
    EXPECT_TRUE (bubble.isAlwaysOnTop());
    EXPECT_FLOAT_EQ (bubble.getFont().getHeight(), 20.0f) << "no editor above the target";

    bubble.setText ("value");
    // setText alone leaves the content size at zero; the size follows the text only once showing
    // has been requested.
    EXPECT_EQ (contentSize (bubble), juce::Point<int> (0, 0));
    EXPECT_FALSE (bubble.isVisible());

    bubble.showAfterDelay();
    const auto font = bubble.getFont();
    // The width is the text width rounded up plus 18 and the height is 1.6 times the font height;
    // with the 20-pixel font used outside an editor, the height is 32.
    EXPECT_EQ (contentSize (bubble), juce::Point<int> ((int) std::ceil (font.getStringWidthFloat ("value")) + 18,
                                                       (int) (1.6f * font.getHeight())));
    EXPECT_FALSE (bubble.isVisible()) << "not before the delay";
    EXPECT_TRUE (bubble.isTimerRunning());
    EXPECT_EQ (bubble.getTimerInterval(), 200);

    // Calling timerCallback directly stands for the 200 ms running out.
    bubble.timerCallback();
    EXPECT_TRUE (bubble.isVisible());
    EXPECT_FALSE (bubble.isTimerRunning());

    // Hidden again, it reports no size at all.
    bubble.setVisible (false);
    // Hiding also clears the show request, which is why the size drops back to zero.
    EXPECT_FALSE (bubble.isShowingRequested());
    EXPECT_EQ (contentSize (bubble), juce::Point<int> (0, 0));
}

TEST (FendlePopupBubble, DelayedShowKeepsAPositionSetAtAPoint)
{
    Scene scene;
    auto& bubble = *scene.bubble;

    bubble.showAfterDelay();
    // setTextAt during the delay places the bubble against the point (300, 300), far from the
    // target at (20, 20, 60, 20).
    bubble.setTextAt ({ 300, 300 }, "0.25");
    const auto placed = bubble.getBounds();
    ASSERT_FALSE (placed.isEmpty());

    bubble.timerCallback();
    EXPECT_TRUE (bubble.isVisible());
    EXPECT_EQ (bubble.getBounds(), placed) << "the point is kept, not the target";
    // Placed at the point, the bubble does not come within 20 px of the target.
    EXPECT_FALSE (bubble.getBounds().intersects (scene.target.getBounds().expanded (20)));

    // setText points at the whole target again.
    bubble.setText ("0.5");
    // This is measured between centres, so the check does not depend on which side of the target
    // the bubble is placed.
    EXPECT_LT (bubble.getBounds().getCentre().getDistanceFrom (scene.target.getBounds().getCentre()), 80);
}

TEST (FendlePopupBubble, SecondRequestRestartsTheDelay)
{
    Scene scene;
    auto& bubble = *scene.bubble;
    bubble.setText ("x");

    bubble.showAfterDelay();
    bubble.stopTimer(); // as if it had been counting for a while

    // A second request starts the whole 200 ms again; the bubble stays hidden meanwhile.
    bubble.showAfterDelay();
    EXPECT_TRUE (bubble.isTimerRunning());
    // After the second request the interval is the full 200 again, not what was left of the first
    // one.
    EXPECT_EQ (bubble.getTimerInterval(), 200);
    EXPECT_FALSE (bubble.isVisible());

    bubble.timerCallback();
    EXPECT_TRUE (bubble.isVisible());
}

TEST (FendlePopupBubble, PaintsNothingUntilShowing)
{
    Scene scene;
    auto& bubble = *scene.bubble;
    // The text colour is set on the target, not on the bubble, and the bubble has to pick it up
    // from there.
    scene.target.setColour (juce::TooltipWindow::textColourId, juce::Colours::red);
    bubble.setText ("MMMM");

    auto paint = [&]
    {
        auto image = juce::Image (juce::Image::ARGB, 100, 40, true);
        juce::Graphics g (image);
        bubble.paintContent (g, 100, 40);
        return image;
    };

    // Despite its name, this counts every pixel with any alpha on an image that starts clear, so
    // it catches the text whatever its shade.
    auto redPixels = [] (const juce::Image& image)
    {
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        return count;
    };

    EXPECT_EQ (redPixels (paint()), 0);

    bubble.showAfterDelay();
    bubble.timerCallback();
    EXPECT_GT (redPixels (paint()), 0) << "the text, in the target's tooltip text colour";
}

TEST (FendlePopupBubble, FontFollowsTheEditorAboveTheTarget)
{
    fendle::FendleFlatLookAndFeel lf;
    auto processor = ombrel::test::makeTestProcessor();
    fendle::PluginEditor editor (*processor);
    editor.setLookAndFeel (&lf);

    juce::Component panel, target;
    editor.addAndMakeVisible (panel);
    panel.addAndMakeVisible (target);

    // max (11, height / 35) inside an editor, 20 outside one.
    const struct { int editorHeight; float fontHeight; } cases[] = { { 200, 11.0f }, { 700, 20.0f }, { 1050, 30.0f } };

    // Expected heights: 200 / 35 is about 5.7, so the floor of 11 applies; 700 / 35 gives 20 and
    // 1050 / 35 gives 30.
    for (const auto& c : cases)
    {
        editor.setSize (500, c.editorHeight);
        // A new bubble is built for each case after the editor has been resized, and each is
        // checked against the editor's current height.
        PopupBubbleComponent bubble (&target);
        EXPECT_FLOAT_EQ (bubble.getFont().getHeight(), c.fontHeight) << c.editorHeight;
        // Inside the editor the typeface is the look-and-feel's monoFont.
        EXPECT_EQ (bubble.getFont().getTypefaceName(), lf.monoFont.getTypefaceName());
    }

    // Removing the target from the panel takes it out of the editor, so the bubble falls back to
    // 20. With no parent to supply a look-and-feel, lf is set on the bubble directly.
    panel.removeChildComponent (&target);
    PopupBubbleComponent outside (&target);
    outside.setLookAndFeel (&lf);
    EXPECT_FLOAT_EQ (outside.getFont().getHeight(), 20.0f);
    outside.setLookAndFeel (nullptr);

    // Both look-and-feels are unset before lf is destroyed at the end of the scope.
    editor.setLookAndFeel (nullptr);
}

} // namespace
