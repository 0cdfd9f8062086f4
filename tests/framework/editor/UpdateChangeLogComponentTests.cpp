/*
 * Tests for the update notice: its layout at a set size and at very small sizes, which download
 * addresses it hands to its URL opener, how it trims change-log text before showing it, how
 * listeners learn that it closed, and its default texts, colours and painting. The click helper
 * presses buttons with synthetic mouse-down and mouse-up events, so no window is needed. Each
 * Recorder listener appends its name and the pressed flags to a shared log, so the order of
 * entries shows the order in which listeners are called.
 */
#include <gtest/gtest.h>

#include "framework/editor/FendleUpdateChangeLogComponent.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "tests/framework/gui/animation/GuiTestEvents.h"

namespace
{

using fendle::UpdateChangeLogComponent;

// Presses a button as a user would, with a left-button down and then up at (3, 3) in the button's
// own coordinates.
void click (juce::Button& button)
{
    const auto mods = juce::ModifierKeys::leftButtonModifier;
    // Grows the button to at least 10 x 10 so the point (3, 3) lies inside its bounds, even when
    // the notice was never given a size.
    button.setSize (juce::jmax (button.getWidth(), 10), juce::jmax (button.getHeight(), 10));
    // Button declares its mouse handlers protected, so the call goes through the public Component
    // interface; virtual dispatch still reaches the button's own handler.
    static_cast<juce::Component&> (button).mouseDown (ombrel::test::makeMouseEvent (button, { 3.0f, 3.0f }, mods));
    static_cast<juce::Component&> (button).mouseUp (ombrel::test::makeMouseEvent (button, { 3.0f, 3.0f }, mods));
}

// Logs "<name>" plus " download" and/or " close" for each call; for example, "first" told
// downloadPressed = true and closePressed = false logs "first download". The log is held by
// reference, so it must outlive the recorder.
struct Recorder : UpdateChangeLogComponent::Listener
{
    Recorder (std::vector<juce::String>& l, juce::String n) : log (l), name (std::move (n)) {}

    void changeLogClosed (UpdateChangeLogComponent*, bool downloadPressed, bool closePressed) override
    {
        log.push_back (name + (downloadPressed ? " download" : "") + (closePressed ? " close" : ""));
    }

    std::vector<juce::String>& log;
    juce::String name;
};

TEST (UpdateChangeLogComponent, LayoutAt640By670)
{
    fendle::FendleLookAndFeel lf;
    UpdateChangeLogComponent notice;
    notice.setLookAndFeel (&lf);
    notice.setSize (640, 670);

    // Panel (32, 201, 576, 268); margin 13; inner 550 x 242; row 29, gap 9.
    EXPECT_EQ (notice.getPanelBounds(), juce::Rectangle<int> (32, 201, 576, 268));
    // The title starts at the panel origin plus the 13 margin, (32 + 13, 201 + 13) = (45, 214),
    // and spans the 550 inner width for one 29 row.
    EXPECT_EQ (notice.getTitleLabel().getBounds(), juce::Rectangle<int> (45, 214, 550, 29));
    // The text starts one row and one gap lower, 214 + 29 + 9 = 252, and 252 + 166 + 9 = 427 is
    // where the button row begins.
    EXPECT_EQ (notice.getChangeLogText().getBounds(), juce::Rectangle<int> (45, 252, 550, 166));
    EXPECT_FLOAT_EQ (notice.getChangeLogText().getTextEditor().getFont().getHeight(), 14.0f);

    auto& close = notice.getCloseButton();
    auto& download = notice.getDownloadButton();
    // Close fits its text but is never wider than the inner width.
    const auto closeWidth = juce::jmin (550, lf.getTextButtonWidthToFitText (close, 29));
    // Download fits its text but is capped at what remains after close and a 29-pixel gap: 550 −
    // 29 − closeWidth = 521 − closeWidth.
    const auto downloadWidth = juce::jmin (521 - closeWidth, lf.getTextButtonWidthToFitText (download, 29));

    // Both buttons are right-aligned: close ends at the inner right edge, 45 + 550 = 595, and
    // download ends 29 pixels to the left of close.
    EXPECT_EQ (close.getBounds(), juce::Rectangle<int> (595 - closeWidth, 427, closeWidth, 29));
    EXPECT_EQ (download.getBounds(), juce::Rectangle<int> (566 - closeWidth - downloadWidth, 427, downloadWidth, 29));
    EXPECT_GT (downloadWidth, 0);
    notice.setLookAndFeel (nullptr);
}

// Every size, including zero and extreme aspect ratios, must leave each child with a non-negative
// size, and each non-empty child inside the panel.
TEST (UpdateChangeLogComponent, TinySizesGiveNoNegativeParts)
{
    fendle::FendleLookAndFeel lf;
    UpdateChangeLogComponent notice;
    notice.setLookAndFeel (&lf);

    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (1, 1), juce::Point<int> (10, 10),
                       juce::Point<int> (40, 25), juce::Point<int> (640, 12), juce::Point<int> (12, 670) })
    {
        SCOPED_TRACE (juce::String (size.x) + " x " + juce::String (size.y));
        notice.setSize (size.x, size.y);
        const auto panel = notice.getPanelBounds();

        for (auto* c : notice.getChildren())
        {
            EXPECT_GE (c->getWidth(), 0);
            EXPECT_GE (c->getHeight(), 0);

            // An empty child is left out of the containment check, because a zero-sized rectangle
            // can sit anywhere.
            if (! c->getBounds().isEmpty())
            {
                EXPECT_TRUE (panel.contains (c->getBounds()));
            }
        }

        // Painting runs at each size; the snapshot is at least 1 x 1 because an image needs at
        // least one pixel each way.
        notice.createComponentSnapshot (notice.getLocalBounds().withSize (juce::jmax (1, size.x), juce::jmax (1, size.y)));
    }

    notice.setLookAndFeel (nullptr);
}

TEST (UpdateChangeLogComponent, DownloadOpensOnlyWebAddresses)
{
    // The schemes that the build's server setting accepts, as the About link opens them.
    struct Case { const char* address; bool opens; };
    const Case cases[] = {
        { "https://example.com/ombrel/download", true },
        { "HTTPS://EXAMPLE.COM/", true },
        { "http://example.com/download", true },
        { "http://127.0.0.1:8000/product/ombrel", true },
        { "Http://localhost/product/ombrel", true },
        { "", false },
        { "http://", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "ftp://example.com/x", false },
        { "https://", false },
        { "https:example.com", false },
        { "/usr/bin/xterm", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.address);
        UpdateChangeLogComponent notice;
        std::vector<juce::String> opened, log;
        // The opener is injected, so no real browser starts; it records each address passed to it.
        notice.setUrlOpener ([&opened] (const juce::URL& url) { opened.push_back (url.toString (false)); });

        Recorder first (log, "first"), second (log, "second");
        notice.addListener (&first);
        // Listeners are called last-added first, so although first is added before second, the log
        // must read "second download" and then "first download".
        notice.addListener (&second);

        notice.setDownloadUrl (c.address);
        click (notice.getDownloadButton());

        // The passing cases have an http or https scheme in any letter case, followed by // and a
        // host; a scheme with nothing after it, a missing //, other schemes, plain paths and the
        // empty address are refused.
        EXPECT_EQ (opened.size(), c.opens ? 1u : 0u);
        if (c.opens && ! opened.empty())
        {
            // The opener gets the address as given, letter case included.
            EXPECT_EQ (opened.front(), juce::String (c.address));
        }

        EXPECT_EQ (log, (std::vector<juce::String> { "second download", "first download" })) << "the notice closes either way";
    }
}

TEST (UpdateChangeLogComponent, RealChangeLogsStayAsTheyAreAndOverlongOnesAreMadeShowable)
{
    constexpr auto maxRun = UpdateChangeLogComponent::maxUnbrokenCharacters;
    constexpr auto maxChars = UpdateChangeLogComponent::maxDisplayedCharacters;
    // run(n, c) is n copies of c, so run(3) is "xxx".
    const auto run = [] (int length, const juce::String& c = "x") { return juce::String::repeatedString (c, length); };
    // A single character outside ASCII, two bytes in UTF-8, so limits counted in bytes would give
    // different results.
    const auto e = juce::String::charToString ((juce::juce_wchar) 0xe9);

    // Mixed LF and CRLF line ends, blank lines, a long link and non-ASCII text must all come back
    // unchanged.
    const auto realLog = "1.2.2\n- faster\r\n- notes: https://example.com/" + run (200, "p") + "\n\n" + e + "t" + e + "\n";
    // Each line is 79 letters plus "\n", 80 characters in all, and ten more lines than fit the
    // limit are used so the text is surely cut.
    const auto lines = juce::String::repeatedString (run (79, "a") + "\n", maxChars / 80 + 10);
    const auto crlfLines = juce::String::repeatedString (run (78, "b") + "\r\n", maxChars / 80 + 10);
    // Index of the newline that closes the last whole 80-character line within the limit; with a
    // limit of 1000 it would be 12 × 80 − 1 = 959, and substring (0, 959) keeps twelve lines
    // without their last newline, to which "\n..." is then added.
    const auto lastWholeLineEnd = (maxChars / 80) * 80 - 1;

    // A megabyte without white space is split into maxRun pieces, and only the maxChars / maxRun
    // pieces that fit are kept.
    juce::StringArray pieces;
    for (int i = 0; i < maxChars / maxRun; ++i)
        pieces.add (run (maxRun));

    struct Case { const char* name; juce::String text, shown; };
    // A run one character past maxRun gets a newline after maxRun characters, and spaces, tabs and
    // newlines each start a new run. Text of exactly maxChars characters stays whole. One
    // character more, with no line end near, is cut at the limit and "\n..." is added. Long text
    // is cut after a whole line, and with CRLF lines the cut also drops the CR.
    const Case cases[] = {
        { "empty", {}, {} },
        { "a real change log", realLog, realLog },
        { "a word as long as allowed", run (maxRun), run (maxRun) },
        { "one character more", run (maxRun + 1), run (maxRun) + "\n" + "x" },
        { "white space starts a new run", run (maxRun) + " " + run (maxRun) + "\t" + run (maxRun) + "\n" + run (maxRun),
                                          run (maxRun) + " " + run (maxRun) + "\t" + run (maxRun) + "\n" + run (maxRun) },
        { "characters, not bytes", run (maxRun + 1, e), run (maxRun, e) + "\n" + e },
        { "exactly the size shown", run (maxChars / 2, "a "), run (maxChars / 2, "a ") },
        { "one more character, no line end near", run (maxChars / 2, "a ") + "a", run (maxChars / 2, "a ") + "\n..." },
        { "over the size, cut at a line end", lines, lines.substring (0, lastWholeLineEnd) + "\n..." },
        { "over the size, cut at a CRLF line end", crlfLines, crlfLines.substring (0, lastWholeLineEnd - 1) + "\n..." },
        { "one line of a megabyte", run (1024 * 1024), pieces.joinIntoString ("\n") + "\n..." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (UpdateChangeLogComponent::makeDisplayable (c.text), c.shown);
    }

    // setChangeLogText applies the same trimming before the text reaches the editor.
    UpdateChangeLogComponent notice;
    notice.setSize (640, 670);
    notice.setChangeLogText (run (1024 * 1024));
    EXPECT_EQ (notice.getChangeLogText().getTextEditor().getText(), pieces.joinIntoString ("\n") + "\n...");
}

TEST (UpdateChangeLogComponent, CloseTellsListenersAndOpensNothing)
{
    UpdateChangeLogComponent notice;
    int opened = 0;
    notice.setUrlOpener ([&opened] (const juce::URL&) { ++opened; });
    notice.setDownloadUrl ("https://example.com/");

    std::vector<juce::String> log;
    Recorder a (log, "a"), b (log, "b");
    notice.addListener (&a);
    notice.addListener (&b);
    // Removing a and adding it again moves it to the end of the list; since the last added is
    // called first, a now logs before b.
    notice.removeListener (&a);
    notice.addListener (&a);

    click (notice.getCloseButton());
    EXPECT_EQ (log, (std::vector<juce::String> { "a close", "b close" }));
    // Close never calls the opener, even with a valid download address set.
    EXPECT_EQ (opened, 0);
}

TEST (UpdateChangeLogComponent, TextsColoursAndPaint)
{
    UpdateChangeLogComponent notice;

    EXPECT_EQ (notice.getTitleLabel().getText(), "A new version is available:");
    EXPECT_EQ (notice.getDownloadButton().getButtonText(), "proceed to download page");
    EXPECT_EQ (notice.getCloseButton().getButtonText(), "close");
    // The notice paints a translucent shade over what lies behind it, so it cannot be opaque.
    EXPECT_FALSE (notice.isOpaque());

    notice.setChangeLogText ("1.1: faster\n1.0: first");
    EXPECT_EQ (notice.getChangeLogText().getTextEditor().getText(), "1.1: faster\n1.0: first");

    const juce::Colour background (0xc0d3a020);
    notice.setColour (UpdateChangeLogComponent::backgroundColourId, background);
    auto& text = notice.getChangeLogText();
    EXPECT_EQ (text.findColour (fendle::DisplayTextComponent::backgroundColourId), juce::Colour (0xc0bf911d));
    // The text area takes its colours from the notice's background; the text colour is the
    // background's contrasting colour at 0.8.
    EXPECT_EQ (text.findColour (fendle::DisplayTextComponent::textColourId), background.contrasting (0.8f));

    notice.setColour (UpdateChangeLogComponent::backgroundColourId, juce::Colours::lightgrey);
    notice.setSize (200, 100);

    // Hiding the children leaves only the notice's own paint in the snapshot.
    for (auto* c : notice.getChildren())
        c->setVisible (false);

    const auto image = notice.createComponentSnapshot (notice.getLocalBounds());
    const auto shade = image.getPixelAt (1, 1);
    // Outside the panel the shade has alpha 0x66 and red 0; (100, 50) falls inside the 200 x 100
    // panel, which is filled with the background colour, and (100, 20) lies above it.
    EXPECT_EQ (shade.getAlpha(), 0x66);
    EXPECT_EQ (shade.getRed(), 0);
    EXPECT_EQ (image.getPixelAt (100, 50), juce::Colours::lightgrey) << "the panel";
    EXPECT_EQ (image.getPixelAt (100, 20).getAlpha(), 0x66) << "above the panel";
}

} // namespace
