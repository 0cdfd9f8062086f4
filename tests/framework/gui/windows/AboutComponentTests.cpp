/*
 * Checks the about panel and its window: where each panel form places its children at a given
 * size, that no child gets a negative size when the panel is tiny, that links go through an
 * injected URL opener, and that colours reach the children. It also checks that the about window
 * stays centred on its editor and hides on a click or on the close button. The tests drive
 * components directly with synthesised mouse events and snapshots, so most need no display; the
 * window test is skipped without one.
 */
#include <gtest/gtest.h>

#include "framework/gui/lookandfeel/FendleFlatLookAndFeel.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "framework/gui/windows/FendleAboutComponent.h"
#include "framework/gui/windows/FendleAboutWindow.h"
#include "support/TestEnvironment.h"
#include "tests/framework/gui/GuiTestSupport.h"
#include "tests/framework/gui/animation/GuiTestEvents.h"

namespace
{

using fendle::AboutComponent;

// Presses and releases at (3, 3) in the button's own coordinates. The cast to juce::Component
// reaches the public base declarations, and virtual dispatch still runs the button's own handlers.
void click (juce::Button& button)
{
    const auto mods = juce::ModifierKeys::leftButtonModifier;
    static_cast<juce::Component&> (button).mouseDown (ombrel::test::makeMouseEvent (button, { 3.0f, 3.0f }, mods));
    static_cast<juce::Component&> (button).mouseUp (ombrel::test::makeMouseEvent (button, { 3.0f, 3.0f }, mods));
}

// Sizes down to 0 x 0 are smaller than the panel's margins, so a layout that subtracts margins
// without clamping would give some child a negative width or height here.
void expectNoNegativeSizesWhenTiny (AboutComponent& about)
{
    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (7, 5), juce::Point<int> (40, 12) })
    {
        about.setSize (size.x, size.y);

        for (auto* c : about.getChildren())
        {
            EXPECT_GE (c->getWidth(), 0);
            EXPECT_GE (c->getHeight(), 0);
        }
    }
}

TEST (AboutComponent, LayoutOfTheBasePanel)
{
    fendle::FendleLookAndFeel lf;
    AboutComponent about;
    about.setLookAndFeel (&lf);
    // Placed by hand first, so the later check can show that the base layout leaves the second
    // text where it was.
    about.getSecondText().setBounds (1, 2, 3, 4);
    about.setSize (700, 400);

    // mx 20, my 32, w 660, e 336, band 96 high at y 272, bottom strip 20, link side 40.
    EXPECT_EQ (about.getMainText().getBounds(), juce::Rectangle<int> (20, 32, 660, 240));
    EXPECT_FLOAT_EQ (about.getMainText().getFont().getHeight(), 32.0f);
    // The bottom strip ends one vertical margin above the bottom edge: 400 - 32 = 368, so its 20
    // pixels start at 348.
    EXPECT_EQ (about.getBottomText().getBounds(), juce::Rectangle<int> (20, 348, 660, 20));
    EXPECT_FLOAT_EQ (about.getBottomText().getFont().getHeight(), 18.0f);
    // The three 40-wide links with 20 between them span x 270 to 430, centred on 350, which is
    // half of 700. From the left the order is link 2, link 0, link 1.
    EXPECT_EQ (about.getLinkButton (2).getBounds(), juce::Rectangle<int> (270, 280, 40, 40)) << "the third link comes first";
    EXPECT_EQ (about.getLinkButton (0).getBounds(), juce::Rectangle<int> (330, 280, 40, 40));
    EXPECT_EQ (about.getLinkButton (1).getBounds(), juce::Rectangle<int> (390, 280, 40, 40));
    EXPECT_EQ (about.getSecondText().getBounds(), juce::Rectangle<int> (1, 2, 3, 4)) << "the second text is not placed";

    expectNoNegativeSizesWhenTiny (about);

    about.setLookAndFeel (nullptr);
}

TEST (AboutComponent, LayoutOfTheFlatPanel)
{
    fendle::FendleFlatLookAndFeel lf;
    fendle::test::ScopedDefaultLookAndFeel scopedDefault (lf); // the panel asks for its colours when built
    AboutComponent about;
    about.setLookAndFeel (&lf);

    // Links get marked bounds first, so the loop can show that this layout never moves them.
    for (int i = 0; i < 3; ++i)
        about.getLinkButton (i).setBounds (i, 2, 3, 4);

    // The main text and the bottom strip as in the base panel; the second text takes the top of
    // the band between them, at most a tenth of the height.
    struct Case { int w, h; juce::Rectangle<int> main, second, bottom; };
    // At 700 x 400 the second text is 40 high, a tenth of 400; at 300 x 100 it is 10.
    const Case cases[] = {
        { 700, 400, { 20, 32, 660, 240 }, { 20, 272, 660, 40 }, { 20, 348, 660, 20 } },
        { 300, 100, { 9, 8, 282, 60 }, { 9, 68, 282, 10 }, { 9, 87, 282, 5 } },
    };

    for (const auto& c : cases)
    {
        about.setSize (c.w, c.h);
        EXPECT_EQ (about.getMainText().getBounds(), c.main) << c.w;
        EXPECT_EQ (about.getSecondText().getBounds(), c.second) << c.w;
        EXPECT_EQ (about.getBottomText().getBounds(), c.bottom) << c.w;

        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (about.getLinkButton (i).getBounds(), juce::Rectangle<int> (i, 2, 3, 4)) << "links are not placed";
    }

    // Checked after the loop, so it reflects the last size set, 300 x 100, not the first.
    EXPECT_FLOAT_EQ (about.getMainText().getFont().getHeight(), 8.0f);

    expectNoNegativeSizesWhenTiny (about);

    about.setLookAndFeel (nullptr);
}

TEST (AboutComponent, LinksOpenTheirAddressesAndColoursFollow)
{
    AboutComponent about;
    std::vector<juce::String> opened;
    // The opener records each address instead of handing it to the system, so clicks can be
    // checked without a browser.
    about.setUrlOpener ([&opened] (const juce::URL& url) { opened.push_back (url.toString (false)); });

    about.setLink (0, "site", juce::URL ("https://example.com/a"));
    about.setLink (1, "docs", juce::URL ("https://example.com/b"));
    // Index 7 is past the three link buttons and is dropped, so link 2 has no address and its
    // click below opens nothing.
    about.setLink (7, "ignored", juce::URL ("https://example.com/c"));

    click (about.getLinkButton (1));
    click (about.getLinkButton (0));
    click (about.getLinkButton (2));
    // Only the two links that were set opened, and they opened in click order.
    EXPECT_EQ (opened, (std::vector<juce::String> { "https://example.com/b", "https://example.com/a" }));

    about.setColour (AboutComponent::backgroundColourId, juce::Colours::darkblue);
    about.setColour (AboutComponent::textColourId, juce::Colours::yellow);
    // A fully opaque background makes the panel opaque; the transparent black set at the end makes
    // it not opaque.
    EXPECT_TRUE (about.isOpaque());
    EXPECT_EQ (about.getMainText().findColour (juce::Label::textColourId), juce::Colours::yellow);

    about.setSize (30, 20);
    // The children are hidden so that the snapshot's middle pixel shows only the background the
    // panel paints.
    for (auto* c : about.getChildren())
        c->setVisible (false);

    const auto image = about.createComponentSnapshot (about.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (15, 10), juce::Colours::darkblue);

    about.setColour (AboutComponent::backgroundColourId, juce::Colours::transparentBlack);
    EXPECT_FALSE (about.isOpaque());
}

TEST (AboutWindow, FollowsTheEditorAndClosesOnAClick)
{
    if (! ombrel::test::isDisplayAvailable())
        GTEST_SKIP() << "needs an X server";

    juce::Component editor;
    editor.setBounds (100, 100, 400, 300);
    juce::Component content;
    content.setSize (200, 100);

    // The window follows this editor, whose centre is (300, 250) from its bounds of 100, 100, 400,
    // 300.
    fendle::AboutWindow window ("About", juce::Colours::grey, &content, &editor);
    // Read before showing and used as the window's size in the expected rectangles, so each check
    // centres that size on the editor.
    const auto size = window.getBounds().getBottomRight();
    window.setVisible (true);

    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (300 - size.x / 2, 250 - size.y / 2, size.x, size.y));

    for (int move = 0; move < 3; ++move)
    {
        // Moving the editor to (300 + move, 250) puts its centre at (500 + move, 400). The window
        // must follow at once without being resized.
        editor.setTopLeftPosition (300 + move, 250);
        EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (500 + move - size.x / 2, 400 - size.y / 2, size.x, size.y))
            << "follows the editor at the same size";
        EXPECT_EQ (content.getBounds().getBottomRight() - content.getPosition(), juce::Point<int> (200, 100))
            << "the content keeps its size";
    }

    // A mouse-down in the window, here made on the content, hides it; pressing the close button
    // later does the same.
    window.mouseDown (ombrel::test::makeMouseEvent (content));
    EXPECT_FALSE (window.isVisible());

    window.setVisible (true);
    window.closeButtonPressed();
    EXPECT_FALSE (window.isVisible());
}

} // namespace
