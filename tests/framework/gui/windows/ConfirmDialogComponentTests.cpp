/*
 * Checks the confirmation dialog. Listeners hear the cancel flag from the last added to the first,
 * a duplicate add is ignored, and a listener may leave during its own call. The message, the
 * button texts and the colours come from the constructor and setColour. With the framework's look
 * and feel, the dialog lays out the message and a centred pair of buttons from its size; any other
 * look and feel leaves the children where they are.
 */
#include <gtest/gtest.h>

#include "framework/gui/GuiTestSupport.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "framework/gui/windows/FendleConfirmDialogComponent.h"
#include "tests/framework/gui/animation/GuiTestEvents.h"

namespace
{

using fendle::ConfirmDialogComponent;

// Presses and releases at (3, 3) in button coordinates. The cast reaches the public
// juce::Component declarations, while virtual dispatch still runs the button's handlers.
void click (juce::Button& button)
{
    const auto mods = juce::ModifierKeys::leftButtonModifier;
    static_cast<juce::Component&> (button).mouseDown (ombrel::test::makeMouseEvent (button, { 3.0f, 3.0f }, mods));
    static_cast<juce::Component&> (button).mouseUp (ombrel::test::makeMouseEvent (button, { 3.0f, 3.0f }, mods));
}

// Logs its id with the cancel flag on every call, and removes itself from inside the call when
// removeSelf is set.
struct Recorder : ConfirmDialogComponent::Listener
{
    Recorder (std::vector<std::pair<int, bool>>& l, int i) : log (l), id (i) {}

    void confirmDialogClosed (ConfirmDialogComponent* dialog, bool cancelled) override
    {
        log.emplace_back (id, cancelled);

        if (removeSelf)
            dialog->removeListener (this);
    }

    std::vector<std::pair<int, bool>>& log;
    int id;
    bool removeSelf = false;
};

TEST (ConfirmDialogComponent, ListenersRunLastToFirstWithTheCancelFlag)
{
    fendle::FendleLookAndFeel lf;
    ConfirmDialogComponent dialog ("Replace?", "cancel", "ok");
    dialog.setLookAndFeel (&lf);
    dialog.setSize (416, 147);
    dialog.setVisible (true);

    std::vector<std::pair<int, bool>> log;
    Recorder a (log, 1), b (log, 2), c (log, 3);
    dialog.addListener (&a);
    dialog.addListener (&b);
    dialog.addListener (&c);
    dialog.addListener (&b); // no duplicates

    click (dialog.getCancelButton());
    // There are three entries, not four: the second add of b was ignored, and c, added last, runs
    // first.
    EXPECT_EQ (log, (std::vector<std::pair<int, bool>> { { 3, true }, { 2, true }, { 1, true } }));

    log.clear();
    click (dialog.getOkButton());
    EXPECT_EQ (log, (std::vector<std::pair<int, bool>> { { 3, false }, { 2, false }, { 1, false } }));

    // A listener that leaves during the call does not stop the others.
    log.clear();
    // Both c and b leave during this OK click, yet a must still hear it. From the next click on,
    // only a remains.
    c.removeSelf = true;
    b.removeSelf = true;
    click (dialog.getOkButton());
    EXPECT_EQ (log, (std::vector<std::pair<int, bool>> { { 3, false }, { 2, false }, { 1, false } }));

    log.clear();
    click (dialog.getCancelButton());
    EXPECT_EQ (log, (std::vector<std::pair<int, bool>> { { 1, true } }));

    EXPECT_TRUE (dialog.isVisible()) << "the dialog never hides itself";
    dialog.setLookAndFeel (nullptr);
}

TEST (ConfirmDialogComponent, ChildrenAndColours)
{
    ConfirmDialogComponent dialog ("Replace?", "no", "yes");

    EXPECT_EQ (dialog.getMessageLabel().getText(), "Replace?");
    EXPECT_EQ (dialog.getMessageLabel().getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (dialog.getCancelButton().getButtonText(), "no");
    EXPECT_EQ (dialog.getOkButton().getButtonText(), "yes");
    EXPECT_TRUE (dialog.getMessageLabel().isVisible());

    dialog.setColour (ConfirmDialogComponent::backgroundColourId, juce::Colours::red);
    dialog.setColour (ConfirmDialogComponent::textColourId, juce::Colours::blue);
    // Opacity follows the background's alpha: plain red is opaque, and red at half alpha is not.
    EXPECT_TRUE (dialog.isOpaque());
    EXPECT_EQ (dialog.getMessageLabel().findColour (juce::Label::textColourId), juce::Colours::blue);

    dialog.setColour (ConfirmDialogComponent::backgroundColourId, juce::Colours::red.withAlpha (0.5f));
    EXPECT_FALSE (dialog.isOpaque());

    dialog.setColour (ConfirmDialogComponent::backgroundColourId, juce::Colours::green);
    dialog.setSize (60, 40);
    // With every child hidden, the snapshot's opposite corners show the green background across
    // the full 60 x 40.
    dialog.getMessageLabel().setVisible (false);
    dialog.getCancelButton().setVisible (false);
    dialog.getOkButton().setVisible (false);
    const auto image = dialog.createComponentSnapshot (dialog.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::green);
    EXPECT_EQ (image.getPixelAt (59, 39), juce::Colours::green);
}

TEST (ConfirmDialogComponent, LayoutFollowsTheDialogSize)
{
    fendle::FendleLookAndFeel lf;
    ConfirmDialogComponent dialog ("Replace the preset?", "cancel", "replace");
    dialog.setLookAndFeel (&lf);

    // Each case gives, for that size, the expected margin m, message height third, button height
    // b, button row y and gap between the two buttons.
    struct Case { int w, h, m, third, b, y, gap; };
    // The 0 x 0 and 4 x 3 cases check that a dialog too small for its margins still gives no
    // negative sizes.
    const Case cases[] = {
        { 416, 147, 8, 46, 37, 74, 26 }, // the holder's 0.65 x 0.22 of 640 x 670
        { 300, 128, 6, 40, 32, 64, 19 },
        { 0, 0, 0, 0, 0, 0, 0 },
        { 4, 3, 0, 1, 1, 2, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        dialog.setSize (c.w, c.h);

        // The message width is the dialog width less both margins, clamped at 0: 416 - 16 = 400 in
        // the first case.
        const auto w = juce::jmax (0, c.w - 2 * c.m);
        EXPECT_EQ (dialog.getMessageLabel().getBounds(), juce::Rectangle<int> (c.m, c.m, w, c.third));
        // The font height is three quarters of the button height with a floor of 0.1: 27.75 for b
        // = 37, and 0.1 for b = 0.
        EXPECT_FLOAT_EQ (dialog.getMessageLabel().getFont().getHeight(), juce::jmax (0.1f, 0.75f * (float) c.b));

        auto& cancel = dialog.getCancelButton();
        auto& ok = dialog.getOkButton();
        const auto cw = lf.getTextButtonWidthToFitText (cancel, c.b);
        const auto ow = lf.getTextButtonWidthToFitText (ok, c.b);
        // The buttons and the gap between them are centred as one block on half the message width.
        // For w = 400, cancel starts at 200 minus half of (26 + cw + ow).
        const auto cancelX = w / 2 - juce::roundToInt ((c.gap + cw + ow) / 2.0f);

        EXPECT_EQ (cancel.getBounds(), juce::Rectangle<int> (cancelX, c.y, cw, c.b));
        // OK starts one gap after cancel ends, on the same row and at the same height.
        EXPECT_EQ (ok.getBounds(), juce::Rectangle<int> (cancelX + cw + c.gap, c.y, ow, c.b));
        EXPECT_GE (cancel.getWidth(), 0);
        EXPECT_GE (dialog.getMessageLabel().getHeight(), 0);
    }

    dialog.setLookAndFeel (nullptr);
}

TEST (ConfirmDialogComponent, OtherLookAndFeelLeavesChildrenAlone)
{
    juce::LookAndFeel_V4 other;
    ConfirmDialogComponent dialog ("m", "c", "o");
    dialog.setLookAndFeel (&other);
    // Set by hand before the resize, so the check shows that a foreign look and feel lays out
    // nothing: OK keeps these bounds and the message label stays empty.
    dialog.getOkButton().setBounds (1, 2, 3, 4);
    dialog.setSize (400, 150);

    EXPECT_EQ (dialog.getOkButton().getBounds(), juce::Rectangle<int> (1, 2, 3, 4));
    EXPECT_TRUE (dialog.getMessageLabel().getBounds().isEmpty());
    dialog.setLookAndFeel (nullptr);
}

} // namespace
