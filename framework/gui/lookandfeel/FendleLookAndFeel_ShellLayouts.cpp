/*
 * Creates the editor header's icon buttons and lays out the header, footer, about and
 * confirm-dialog children from their parent's current size; it also paints the header and footer
 * backgrounds. Each layout method skips null child pointers but still computes the positions of
 * the children that follow, so callers can pass only the widgets they have. The header layout
 * reads the enclosing PluginEditor's aspect ratio to choose portrait proportions. The header and
 * footer painters share the header's colour ids. layoutAboutComponent calls layoutAboutTexts first
 * and places its links in the band that call returns.
 */
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

#include "framework/editor/FendlePluginEditor.h"
#include "framework/editor/footer/FendlePluginFooterComponent.h"
#include "framework/editor/header/FendlePluginHeaderComponent.h"
#include "framework/gui/animation/FendleAnimatedIconButton.h"
#include "framework/gui/artwork/FendleIconPaths.h"
#include "framework/gui/colourids/FendlePluginHeaderComponentColourIds.h"
#include "framework/gui/tooltips/FendleTooltipDisplayComponent.h"
#include "framework/gui/windows/FendleAboutComponent.h"
#include "framework/gui/windows/FendleConfirmDialogComponent.h"

namespace fendle
{

// Editor shell layouts. Every size is clamped at zero, so no child ever gets negative or inverted
// bounds however small the editor becomes.
std::unique_ptr<juce::Button> FendleLookAndFeel::createNextPresetButton (PluginHeaderComponent& header)
{
    // The tint is read from the header's presetArrowColourId once, when the button is created.
    return createAnimatedIconButton (header, IconPaths::createNextArrowPath(),
                                     header.findColour (PluginHeaderComponentColourIds::presetArrowColourId));
}

std::unique_ptr<juce::Button> FendleLookAndFeel::createPreviousPresetButton (PluginHeaderComponent& header)
{
    // The previous button reuses the next arrow, turned by pi about the centre of its own bounds
    // so it points the other way and keeps the same box.
    auto path = IconPaths::createNextArrowPath();
    const auto centre = path.getBounds().getCentre();
    path.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi, centre.x, centre.y));
    return createAnimatedIconButton (header, path,
                                     header.findColour (PluginHeaderComponentColourIds::presetArrowColourId));
}

std::unique_ptr<juce::Button> FendleLookAndFeel::createUndoButton (PluginHeaderComponent& header)
{
    // Undo and redo both take the header's iconColourId.
    return createAnimatedIconButton (header, IconPaths::createUndoPath(),
                                     header.findColour (PluginHeaderComponentColourIds::iconColourId));
}

std::unique_ptr<juce::Button> FendleLookAndFeel::createRedoButton (PluginHeaderComponent& header)
{
    return createAnimatedIconButton (header, IconPaths::createRedoPath(),
                                     header.findColour (PluginHeaderComponentColourIds::iconColourId));
}

void FendleLookAndFeel::layoutPluginHeader (PluginHeaderComponent& header, juce::Button* leftLogo, juce::Button* rightLogo,
                                            juce::Button* presetName, juce::Button* previous, juce::Button* next,
                                            juce::Button* undo, juce::Button* redo, juce::Button* a, juce::Button* b,
                                            juce::Button* copy, juce::Button* randomise)
{
    using juce::roundToInt;
    const int W = header.getWidth(), H = header.getHeight();

    auto* editor = header.findParentComponentOfClass<PluginEditor>();
    // Portrait means the editor is at least as tall as it is wide; with no editor the layout is
    // landscape. d is the preset-name height as a fraction of H, and c is its top offset.
    const bool portrait = editor != nullptr && editor->getHeight() >= editor->getWidth();
    const double d = portrait ? 0.4 : 0.5, c = portrait ? 0.35 : 0.3;

    // Each of x, y, w and h is clamped at zero separately, so a negative x is pinned to 0 rather
    // than shrinking the width.
    auto place = [] (juce::Button* button, int x, int y, int w, int h)
    {
        if (button != nullptr)
            button->setBounds (juce::jmax (0, x), juce::jmax (0, y), juce::jmax (0, w), juce::jmax (0, h));
    };

    // Example with W = 1000, H = 120 in landscape: g = 200 and h = 60, so the name sits at (400,
    // 36, 200, 60), nameRight is 600 and nameBottom is 96.
    const int g = roundToInt (0.2 * W), h = roundToInt (d * H);
    const int nameX = roundToInt ((W - g) / 2.0), nameY = roundToInt (c * H);
    const int nameRight = nameX + g, nameBottom = nameY + h;
    place (presetName, nameX, nameY, g, h);

    // Continuing the example, next sits at (604, 36, 60, 60) and previous at (336, 36, 60, 60),
    // each 4 pixels from the name.
    const int nextX = nameRight + 4, previousX = nameX - h - 4;
    place (next, nextX, nameY, h, h);
    place (previous, previousX, nameY, h, h);

    // The undo and redo squares sit on the name's bottom line. Here u = 59 and undoX = 336 - 177 =
    // 159. Redo starts from the clamped undo x, so it stays next to undo even when undo is pinned
    // to 0.
    const int u = roundToInt (0.98 * h);
    const int undoX = previousX - (portrait ? roundToInt (2.4 * u) : roundToInt (3.0 * u));
    place (undo, undoX, nameBottom - u, u, u);
    place (redo, juce::jmax (0, undoX) + u, nameBottom - u, u, u);

    const int p = roundToInt (0.9 * h), q = roundToInt (0.75 * h);
    // Here p = 54, q = 45 and x = 604 + 60 + 59 = 723, so a is at (723, 42), copy at (777, 51) and
    // b at (822, 42), all bottom-aligned to 96.
    const int x = nextX + h + (portrait ? u / 2 : u);
    place (a, x, nameBottom - p, p, p);
    place (copy, x + p, nameBottom - q, q, q);
    place (b, x + p + q, nameBottom - p, p, p);

    if (randomise != nullptr)
    {
        // Randomise is an h-sized square centred on the unclamped b box and then shifted right by
        // two p widths. In the example it lands at (927, 39, 60, 60).
        const auto bBounds = juce::Rectangle<int> (x + p + q, nameBottom - p, p, p);
        const auto square = juce::Rectangle<int> (h, h).withCentre (bBounds.getCentre()).translated (2 * p, 0);
        place (randomise, square.getX(), square.getY(), h, h);
    }

    // The left logo keeps a fixed 16-pixel margin. The right logo starts at 80% of the width and
    // is pulled in by 16 only in portrait.
    const int logoY = roundToInt (0.1 * H), logoH = roundToInt (0.8 * H);
    place (leftLogo, 16, logoY, roundToInt ((portrait ? 0.2 : 0.15) * W), logoH);
    place (rightLogo, roundToInt (0.8 * W) - (portrait ? 16 : 0), roundToInt (0.25 * H), roundToInt (0.2 * W),
           roundToInt (0.6 * H));
}

void FendleLookAndFeel::drawPluginHeaderBackground (juce::Graphics& g, PluginHeaderComponent& header, juce::Button*,
                                                    juce::Button*, juce::Button*, juce::Button*, juce::Button*,
                                                    juce::Button*, juce::Button*)
{
    const int W = header.getWidth(), H = header.getHeight();

    // A zero-width header paints nothing, not even its fill.
    if (W <= 0)
        return;

    g.fillAll (header.findColour (PluginHeaderComponentColourIds::backgroundColourId));
    auto separator = header.findColour (PluginHeaderComponentColourIds::separatorColourId);

    // A fully transparent separator is skipped. A disabled header draws it at half its alpha,
    // along the bottom edge and one line width thick.
    if (separator.isTransparent())
        return;

    if (! header.isEnabled())
        separator = separator.withMultipliedAlpha (0.5f);

    g.setColour (separator);
    const float thickness = getLineWidth();
    g.fillRect (juce::Rectangle<float> (0.0f, (float) H - thickness, (float) W, thickness));
}

void FendleLookAndFeel::layoutPluginFooter (PluginFooterComponent& footer, TooltipDisplayComponent* tooltipDisplay,
                                            juce::Button* midiToggle, juce::Button* midiMenuButton,
                                            juce::Button* stopLearnButton, juce::Button* freezeButton,
                                            juce::Button* preferencesButton)
{
    using juce::roundToInt;
    // Negative sizes are clamped to zero first. The tooltip strip takes the left 70% of the width
    // and starts at y = 1, leaving the top row for the separator that drawPluginFooterBackground
    // paints at y = 0.
    const int W = juce::jmax (0, footer.getWidth()), H = juce::jmax (0, footer.getHeight());

    const int t = juce::jmin (W, roundToInt (0.7 * W));

    if (tooltipDisplay != nullptr)
        tooltipDisplay->setBounds (0, juce::jmin (1, H), t, juce::jmax (0, H - 1));

    // Squares are taken from the right end of what is left; when less than a square is left the
    // square shrinks to it, down to zero, so nothing reaches into the tooltip strip or turns negative.
    int right = W - juce::jmin (W - t, 27);
    // e is the side of a square button.
    const int e = roundToInt (0.65 * H);

    // Each square is vertically centred below the top row. After placing it, right moves left by
    // the side plus the gap but never past t.
    auto takeSquare = [&] (juce::Button* button, int gapAfter)
    {
        const int side = juce::jmin (e, right - t);
        const int y = juce::jmax (0, (H - 1 - side) / 2 + 1);

        if (button != nullptr)
            button->setBounds (right - side, y, side, side);

        right = juce::jmax (t, right - side - gapAfter);
    };

    // Example with W = 600, H = 43: t = 420, right starts at 573 and e = 28. Preferences goes to
    // (545, 8, 28, 28), freeze to (516, 8) and the MIDI toggle to (474, 8), after which right is
    // 460.
    takeSquare (preferencesButton, 1);
    takeSquare (freezeButton, roundToInt (e / 2.0));
    takeSquare (midiToggle, roundToInt (e / 2.0));

    // In that example v = 40 and inset = 7, so the menu area is (420, 8, 40, 28), which begins
    // exactly at the tooltip edge. Both menu buttons get the same rectangle.
    const int v = juce::jmin (right - t, roundToInt (4.5 * e));
    const int inset = roundToInt (0.25 * e);
    const juce::Rectangle<int> menuArea (right - v, inset + 1, v, juce::jmax (0, H - 1 - 2 * inset));

    for (auto* button : { midiMenuButton, stopLearnButton })
        if (button != nullptr)
            button->setBounds (menuArea);
}

void FendleLookAndFeel::drawPluginFooterBackground (juce::Graphics& g, PluginFooterComponent& footer, juce::Button*, juce::Button*)
{
    // The footer uses the header's colour ids, so both bars share a colour scheme. The separator
    // runs along the top edge here, not the bottom.
    const int W = footer.getWidth();

    if (W <= 0)
        return;

    g.fillAll (footer.findColour (PluginHeaderComponentColourIds::backgroundColourId));
    auto separator = footer.findColour (PluginHeaderComponentColourIds::separatorColourId);

    if (separator.isTransparent())
        return;

    if (! footer.isEnabled())
        separator = separator.withMultipliedAlpha (0.5f);

    g.setColour (separator);
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, (float) W, getLineWidth()));
}

juce::Rectangle<int> FendleLookAndFeel::layoutAboutTexts (AboutComponent& about, juce::Label* mainText, juce::Label* bottomText)
{
    using juce::roundToInt;

    const auto W = about.getWidth();
    const auto H = (float) about.getHeight();

    // Example with W = 700, H = 400: the margins are mx = 20 and my = 32, the inner area is 660 by
    // e = 336, and the band height is f = 96.
    const auto mx = roundToInt (0.0286f * (float) W);
    const auto my = roundToInt (0.08f * H);
    const auto w = juce::jmax (0, W - 2 * mx);
    const auto e = juce::jmax (0, about.getHeight() - 2 * my);

    const auto f = juce::jmin (e, roundToInt (0.24f * H));

    if (mainText != nullptr)
    {
        // The main text fills the inner area above the band: (20, 32, 660, 240). Its font height
        // is f / 3 = 32, using integer division.
        mainText->setBounds (mx, my, w, e - f);
        mainText->setFont (juce::Font ((float) (f / 3)));
    }

    // The bottom text is capped at the band height. In the example l = 20, giving (20, 348, 660,
    // 20) with font height 18.
    const auto l = juce::jmin (f, roundToInt (0.05f * H));

    if (bottomText != nullptr)
    {
        bottomText->setBounds (mx, my + e - l, w, l);
        bottomText->setFont (juce::Font ((float) roundToInt (0.9f * (float) l)));
    }

    // Returns the space between the two texts, here (20, 272, 660, 76), for the caller's links.
    return { mx, my + e - f, w, f - l };
}

void FendleLookAndFeel::layoutAboutComponent (AboutComponent& about, juce::Label* mainText, juce::Label*,
                                              juce::Component* firstLink, juce::Component* secondLink,
                                              juce::Component* thirdLink, juce::Label* bottomText)
{
    using juce::roundToInt;

    // The second Label parameter is unnamed and left unplaced.
    const auto band = layoutAboutTexts (about, mainText, bottomText);
    const auto H = (float) about.getHeight();

    // Three link squares in a centred row of 4s: the fifth child first, then the third and the fourth.
    const auto s = roundToInt (0.1f * H);
    // With H = 400, s = 40 and o = 8. If the band is shorter than o + s, the row moves up by half
    // the shortfall, so it straddles the band.
    const auto o = juce::jmin (band.getHeight(), roundToInt (0.02f * H));
    const auto rowY = band.getY() + o + (juce::jmin (band.getHeight() - o, s) - s) / 2;
    // Three squares plus two half-square gaps add up to exactly 4 * s. In the example the row is
    // (270, 280, 160, 40).
    juce::Rectangle<int> row (band.getX() + (band.getWidth() - 4 * s) / 2, rowY, 4 * s, s);

    const auto place = [&row, s] (juce::Component* c, bool gapAfter)
    {
        const auto area = row.removeFromLeft (s);

        if (c != nullptr)
            c->setBounds (area);

        if (gapAfter)
            row.removeFromLeft (s / 2);
    };

    // Left to right this gives thirdLink at x 270, firstLink at 330 and secondLink at 390.
    place (thirdLink, true);
    place (firstLink, true);
    place (secondLink, false);
}

void FendleLookAndFeel::layoutConfirmDialog (ConfirmDialogComponent& dialog, juce::Label* messageLabel,
                                             juce::TextButton* cancelButton, juce::TextButton* okButton)
{
    using juce::roundToInt;

    const auto W = dialog.getWidth();
    const auto H = dialog.getHeight();

    // The margin is 2% of the width. The message takes the top third of the remaining height, and
    // b, a quarter of H, is the button height; the message font is three quarters of b.
    const auto m = roundToInt (0.02f * (float) W);
    const auto w = juce::jmax (0, W - 2 * m);
    const auto third = juce::jmax (0, H - m) / 3;
    const auto b = roundToInt (0.25f * (float) H);

    if (messageLabel != nullptr)
    {
        messageLabel->setBounds (m, m, w, third);
        messageLabel->setFont (juce::Font (0.75f * (float) b));
    }

    const auto widthToFit = [b] (juce::TextButton* button)
    {
        // Each button's own look-and-feel sizes it to its text at height b. A null button counts
        // as width 0, but the gap is still part of the centring.
        return button != nullptr ? button->getLookAndFeel().getTextButtonWidthToFitText (*button, b) : 0;
    };

    const auto cancelWidth = widthToFit (cancelButton);
    const auto okWidth = widthToFit (okButton);
    // The buttons straddle the two-thirds line. Example with W = 500, H = 200: third = 63 and b =
    // 50, so y = 101.
    const auto y = 2 * third - b / 2;
    const auto gap = (int) (0.067f * (float) w);
    // The pair is centred on half of w, without adding m. With widths 80 and 60 the gap is 32, so
    // cancel is at x 154 and ok at 266.
    const auto cancelX = (int) (0.5f * (float) w) - roundToInt ((float) (gap + cancelWidth + okWidth) / 2.0f);

    if (cancelButton != nullptr)
        cancelButton->setBounds (cancelX, y, cancelWidth, b);

    if (okButton != nullptr)
        okButton->setBounds (cancelX + cancelWidth + gap, y, okWidth, b);
}

} // namespace fendle
