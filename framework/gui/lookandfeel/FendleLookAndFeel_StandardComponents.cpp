/*
 * Draws and lays out the stock library widgets for FendleLookAndFeel: buttons, tick boxes,
 * toggles, the caret, file browser rows and layout, bubbles, tooltips, callout boxes, popup menus,
 * labels, resizers, window buttons, table headers, layout bars and progress bars. Each method
 * paints from its arguments plus state the look and feel shares: regularFont, boldFont, monoFont,
 * referenceHeight and hiResDisplay. Several pairs depend on each other: the V2 button text drawing
 * asks getTextButtonFont for its font, and the popup menu sizing and drawing both start from
 * getPopupMenuFont, so measured and drawn items agree. Hover fading comes from
 * GenericComponentAnimator rather than from state kept here.
 */
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

#include "framework/gui/animation/FendleGenericComponentAnimator.h"
#include "framework/gui/colourids/FendlePluginHeaderComponentColourIds.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel_DocumentWindowButton.h"

namespace fendle
{

namespace
{
    /** Makes a font bold without losing an embedded typeface, which boldened() would drop. */
    juce::Font makeBold (const juce::Font& font, const juce::Font& regular, const juce::Font& bold)
    {
        // The bold font is used only when the input is the regular typeface and the bold font
        // carries that same typeface name; height and horizontal scale are copied from the input
        // so the result measures like it.
        if (font.getTypefaceName() == regular.getTypefaceName() && bold.getTypefaceName() == regular.getTypefaceName())
            return bold.withHeight (font.getHeight()).withHorizontalScale (font.getHorizontalScale());

        // Any other font, such as one a component set itself, gets the library's own boldening
        // instead.
        return font.boldened();
    }
} // namespace

//==============================================================================
juce::Path FendleLookAndFeel::getTickShape (float height)
{
    // The base tick is built at unit height and then stretched, not kept in proportion, into an
    // inset box; for height 10 that box is x 1, y 1.5, width 8, height 7.
    auto tick = juce::LookAndFeel_V3::getTickShape (1.0f);
    tick.scaleToFit (0.1f * height, 0.15f * height, 0.8f * height, 0.7f * height, false);
    return tick;
}

//==============================================================================
void FendleLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                              bool highlighted, bool down)
{
    const auto enabled = button.isEnabled();
    // Outline width is 0.4 when disabled, 1.2 while pressed or hovered and 0.7 otherwise.
    const auto thickness = ! enabled ? 0.4f : ((down || highlighted) ? 1.2f : 0.7f);

    // The base colour depends on focus, hover and press, and a disabled button draws it at half
    // alpha.
    const auto base = createBaseColour (colour, button.hasKeyboardFocus (true), highlighted, down)
                          .withMultipliedAlpha (enabled ? 1.0f : 0.5f);
    g.fillAll (base);

    // A free side is inset by half the stroke so the whole line stays inside the bounds (0.35 for
    // a 0.7 stroke); a side joined to a neighbour is inset only 0.1, so most of that stroke falls
    // outside the bounds.
    const auto half = thickness * 0.5f;
    auto r = button.getLocalBounds().toFloat();
    r = r.withTrimmedLeft (button.isConnectedOnLeft() ? 0.1f : half)
         .withTrimmedRight (button.isConnectedOnRight() ? 0.1f : half)
         .withTrimmedTop (button.isConnectedOnTop() ? 0.1f : half)
         .withTrimmedBottom (button.isConnectedOnBottom() ? 0.1f : half);

    // The fill leaves the context's colour alone: the outline takes the colour a component's
    // paint starts with, opaque black.
    g.setColour (juce::Colours::black);
    // A zero corner radius gives a square-cornered outline.
    g.drawRoundedRectangle (r, 0.0f, thickness);
}

juce::Font FendleLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // Text is 60% of the button height, capped at 15: a 20 px button gets 12, a 30 px button gets
    // 15 instead of 18.
    return regularFont.withHeight (juce::jmin (0.6f * (float) buttonHeight, 15.0f));
}

void FendleLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    // The dependency's rule, which asks getTextButtonFont for the font.
    juce::LookAndFeel_V2::drawButtonText (g, button, highlighted, down);
}

// Coordinates below are on a 9 by 9 grid that the transform maps onto the given rectangle, so the
// 6 by 6 box at (0, 1.5) covers two thirds of the width.
void FendleLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float w, float h,
                                     bool ticked, bool enabled, bool, bool down)
{
    const auto grid = juce::AffineTransform::scale (w / 9.0f, h / 9.0f).translated (x, y);

    juce::Path box;
    box.addRoundedRectangle (0.0f, 1.5f, 6.0f, 6.0f, 1.0f);

    // The faint fill deepens from 0.1 to 0.3 alpha while pressed; disabled boxes use light grey.
    g.setColour (enabled ? juce::Colours::blue.withAlpha (down ? 0.3f : 0.1f)
                         : juce::Colours::lightgrey.withAlpha (0.1f));
    g.fillPath (box, grid);

    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.strokePath (box, juce::PathStrokeType (0.9f), grid);

    // A ticked box shows a cross along the box's two diagonals, not the tick shape.
    if (ticked)
    {
        juce::Path cross;
        cross.startNewSubPath (0.0f, 1.5f);
        cross.lineTo (6.0f, 7.5f);
        cross.startNewSubPath (0.0f, 7.5f);
        cross.lineTo (6.0f, 1.5f);

        g.setColour (enabled ? juce::Colours::black : juce::Colours::grey);
        g.strokePath (cross, juce::PathStrokeType (2.5f), grid);
    }
}

void FendleLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    const auto enabled = button.isEnabled();
    // The animator returns this button's hover amount, with 1 given as the default only when the
    // button is enabled and hovered; scale then runs from 0.95 to 1.0, so a hover of 0.5 gives
    // 0.975.
    const auto hover = getHoverAmount (button, (enabled && highlighted) ? 1.0f : 0.0f);
    const auto scale = 0.95f + 0.05f * hover;
    const auto width = (float) button.getWidth(), height = (float) button.getHeight();

    // With no text the box is 85% of the shorter side and centred: a 40 by 20 button at full hover
    // gets a 17 px box at (11.5, 1.5).
    if (button.getButtonText().isEmpty())
    {
        const auto side = 0.85f * juce::jmin (width, height) * scale;
        drawTickBox (g, button, (width - side) * 0.5f, (height - side) * 0.5f, side, side,
                     button.getToggleState(), enabled, highlighted, down);
        return;
    }

    // With text the font is half the button height, rounded, and the box 1.1 times that at x 4; a
    // 24 px button gets 12 px text and a 13.2 px box at full hover.
    const auto fontHeight = (float) juce::roundToInt (height / 2.0f);
    const auto side = 1.1f * fontHeight * scale;
    drawTickBox (g, button, 4.0f, (height - side) * 0.5f, side, side, button.getToggleState(), enabled, highlighted, down);

    g.setColour (button.findColour (juce::ToggleButton::textColourId).withMultipliedAlpha (enabled ? 1.0f : 0.5f));
    g.setFont (fontHeight);

    // Text starts 9 px past the unscaled box width, 22 for a 24 px button, capped at width minus
    // 2; its width is clamped at zero and it may wrap to 10 lines.
    const auto textX = juce::roundToInt (juce::jmin (width - 2.0f, 1.1f * fontHeight + 9.0f));
    g.drawFittedText (button.getButtonText(), textX, 0, juce::jmax (0, button.getWidth() - textX - 2), button.getHeight(),
                      juce::Justification::centredLeft, 10);
}

float FendleLookAndFeel::getHoverAmount (juce::Component& component, float defaultAmount)
{
    return GenericComponentAnimator::getHoverAmount (&component, defaultAmount);
}

//==============================================================================
void FendleLookAndFeel::MyCaretComponent::setCaretPosition (const juce::Rectangle<int>& characterArea)
{
    // The dependency restarts the 380 ms blink and shows the caret only while its editor has the
    // focus and is not blocked by a modal component; the line is one pixel wide here.
    juce::CaretComponent::setCaretPosition (characterArea);
    // Runs after the base call so the one-pixel width is the last bounds applied.
    setBounds (characterArea.withWidth (1));
}

juce::CaretComponent* FendleLookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
{
    // The caret is created new on each call and handed to the caller.
    return new MyCaretComponent (keyFocusOwner);
}

//==============================================================================
void FendleLookAndFeel::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&,
                                            const juce::String& filename, juce::Image* icon,
                                            const juce::String& sizeText, const juce::String& timeText,
                                            bool isDirectory, bool isSelected, int,
                                            juce::DirectoryContentsDisplayComponent& list)
{
    // The list arrives as an interface; when it is also a Component its own colours are looked up,
    // otherwise the look and feel's colours are used.
    auto* listComponent = dynamic_cast<juce::Component*> (&list);
    auto findListColour = [this, listComponent] (int id)
    {
        return listComponent != nullptr ? listComponent->findColour (id) : findColour (id);
    };

    // A band inset by two pixels at the top and bottom: the rows are about 22 pixels high.
    if (isSelected)
    {
        g.setColour (findListColour (juce::DirectoryContentsDisplayComponent::highlightColourId));
        g.fillRect (0, 2, width, height - 4);
    }

    // The icon column is 1.5 times the row height, 33 px for a 22 px row, and the name starts
    // right after it.
    const auto x = juce::roundToInt (1.5f * (float) height);
    juce::Image image;

    // Folders use the folder image chosen by the list's "iconFolderStyle" property, style 0 when
    // unset or when the list is not a Component; files use the icon passed in, if any.
    if (isDirectory)
        image = getFolderImage (listComponent != nullptr ? (int) listComponent->getProperties().getWithDefault ("iconFolderStyle", 0) : 0);
    else if (icon != nullptr)
        image = *icon;

    const auto placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize;

    // High-resolution displays inset the image by 1 px on every side, others by 1 px across and 2
    // px down; with no usable image the default folder or document drawable fills the column
    // instead.
    if (image.isValid())
    {
        if (hiResDisplay)
            g.drawImageWithin (image, 1, 1, x - 2, height - 2, placement);
        else
            g.drawImageWithin (image, 1, 2, x - 2, height - 4, placement);
    }
    else if (auto* drawable = isDirectory ? getDefaultFolderImage() : getDefaultDocumentFileImage())
    {
        drawable->drawWithin (g, juce::Rectangle<float> (1.0f, 1.0f, (float) (x - 2), (float) (height - 2)), placement, 1.0f);
    }

    g.setColour (findListColour (juce::DirectoryContentsDisplayComponent::textColourId));
    g.setFont ((float) height * 0.5f);

    // Only file rows wider than 450 px get size and time columns at 70% and 80% of the width: at
    // 600 px the name ends at 420, the size fills 420 to 472 and the time 480 to 592, both
    // right-aligned in smaller grey text.
    if (width > 450 && ! isDirectory)
    {
        const auto sizeX = juce::roundToInt ((float) width * 0.7f);
        const auto timeX = juce::roundToInt ((float) width * 0.8f);

        g.drawFittedText (filename, x, 0, sizeX - x, height, juce::Justification::centredLeft, 1);

        g.setFont ((float) height * 0.3f);
        g.setColour (juce::Colours::darkgrey);
        g.drawFittedText (sizeText, sizeX, 0, timeX - sizeX - 8, height, juce::Justification::centredRight, 1);
        g.drawFittedText (timeText, timeX, 0, width - 8 - timeX, height, juce::Justification::centredRight, 1);
    }
    else
    {
        // Narrow rows and folders give the name all the space after the icon.
        g.drawFittedText (filename, x, 0, width - x, height, juce::Justification::centredLeft, 1);
    }
}

juce::Button* FendleLookAndFeel::createFileBrowserGoUpButton()
{
    // The arrow is drawn in a 100-unit box from bottom centre to top centre, 40 wide with a head
    // 100 wide and 50 long; light grey normally, the highlight colour on hover and the preset
    // arrow colour while pressed.
    auto* goUp = new juce::DrawableButton ("up", juce::DrawableButton::ImageOnButtonBackground);

    juce::Path arrow;
    arrow.addArrow ({ 50.0f, 100.0f, 50.0f, 0.0f }, 40.0f, 100.0f, 50.0f);

    juce::DrawablePath normal, over, down;
    normal.setPath (arrow);
    normal.setFill (juce::Colours::lightgrey);
    over.setPath (arrow);
    over.setFill (findColour (juce::DirectoryContentsDisplayComponent::highlightColourId));
    down.setPath (arrow);
    down.setFill (findColour (PluginHeaderComponentColourIds::presetArrowColourId));

    goUp->setImages (&normal, &over, &down);
    return goUp;
}

void FendleLookAndFeel::layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                                    juce::DirectoryContentsDisplayComponent* list,
                                                    juce::FilePreviewComponent* preview,
                                                    juce::ComboBox* pathBox,
                                                    juce::TextEditor* filenameBox,
                                                    juce::Button* goUpButton)
{
    // A filename box the user cannot edit hides its caret and popup menu.
    if (filenameBox != nullptr && (filenameBox->isReadOnly() || ! filenameBox->isEnabled()))
    {
        filenameBox->setCaretVisible (false);
        filenameBox->setPopupMenuEnabled (false);
    }

    // The 16 px taken off leaves an 8 px margin each side; a preview takes the right third, so a
    // 432 px browser puts the preview at x 286, 138 wide, and leaves w at 274 for the rest.
    auto w = browser.getWidth() - 16;

    if (preview != nullptr)
    {
        preview->setBounds (8 + w - w / 3, 0, w / 3, browser.getHeight());
        w -= w / 3 + 4;
    }

    // The path box stops 56 px short of w, and the 50 px go-up button starts 6 px after it and
    // ends at x w + 8, the list's right edge.
    if (pathBox != nullptr)
        pathBox->setBounds (8, 4, w - 56, 22);

    if (goUpButton != nullptr)
        goUpButton->setBounds (w - 42, 4, 50, 22);

    // Without a list Component the filename row sits at y 30; otherwise it goes 4 px below a list
    // that fills the height less 60 px.
    auto filenameY = 30;

    if (auto* listComponent = dynamic_cast<juce::Component*> (list))
    {
        listComponent->setBounds (8, 30, w, browser.getHeight() - 60);
        filenameY = listComponent->getBottom() + 4;
    }

    if (filenameBox != nullptr)
        filenameBox->setBounds (38, filenameY, juce::roundToInt (0.5f * (float) w) - 38, 22);
}

//==============================================================================
void FendleLookAndFeel::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble,
                                    const juce::Point<float>& tip, const juce::Rectangle<float>& body)
{
    // The tip is given a tiny area and joined with the body, so the bubble's pointer can reach the
    // tip; an empty body falls back to the tip area alone.
    const juce::Rectangle<float> tipArea (tip.x, tip.y, 0.1f, 0.1f);
    const auto maximumArea = body.isEmpty() ? tipArea : body.getUnion (tipArea);

    juce::Path p;
    // The half-pixel inset lets the 1 px outline sit on whole pixels; corners are 3 px and the
    // pointer base is 5% of the body height.
    p.addBubble (body.reduced (0.5f), maximumArea, tip, 3.0f, 0.05f * body.getHeight());

    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (p);

    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (p, juce::PathStrokeType (1.0f));
}

void FendleLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    // The 1 px inset keeps the 1 px outline inside the tooltip bounds.
    const juce::Rectangle<float> area (1.0f, 1.0f, (float) width - 2.0f, (float) height - 2.0f);

    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (area, 4.0f);
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRoundedRectangle (area, 4.0f, 1.0f);

    juce::AttributedString string;
    string.setJustification (juce::Justification::centred);
    // Text height is referenceHeight / 35 with an 11 px floor (20 for 700, 11 for 350); the layout
    // wraps at 400 px and is centred in the whole tooltip.
    string.append (text, juce::Font (juce::jmax (11.0f, (float) referenceHeight / 35.0f)),
                   findColour (juce::TooltipWindow::textColourId));

    juce::TextLayout layout;
    layout.createLayout (string, 400.0f);
    layout.draw (g, { 0.0f, 0.0f, (float) width, (float) height });
}

void FendleLookAndFeel::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g,
                                                  const juce::Path& path, juce::Image& cachedImage)
{
    // The shadow is rendered once into the caller's cached image and only when the box has a size;
    // later calls reuse the image without redrawing it.
    if (cachedImage.isNull() && box.getWidth() > 0 && box.getHeight() > 0)
    {
        cachedImage = { juce::Image::ARGB, box.getWidth(), box.getHeight(), true };
        juce::Graphics shadowGraphics (cachedImage);
        juce::DropShadow (juce::Colours::grey.withAlpha (0.2f), 8, { 0, 2 }).drawForPath (shadowGraphics, path);
    }

    if (cachedImage.isValid())
    {
        // An opaque colour makes the cached shadow draw at full opacity.
        g.setColour (juce::Colours::black);
        g.drawImageAt (cachedImage, 0, 0);
    }

    // The body is dark and almost opaque (alpha 252 of 255), outlined in light grey at alpha 204.
    g.setColour (juce::Colour (0xff242424).withAlpha ((juce::uint8) 252));
    g.fillPath (path);

    g.setColour (juce::Colours::lightgrey.withAlpha ((juce::uint8) 204));
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

//==============================================================================
juce::Font FendleLookAndFeel::getPopupMenuFont()
{
    // Same sizing as the tooltip text: referenceHeight / 35, never below 11.
    return regularFont.withHeight (juce::jmax (11.0f, (float) referenceHeight / 35.0f));
}

// fillAll covers the whole clip area, so the width and height are not needed.
void FendleLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
}

void FendleLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardHeight,
                                                   int& idealWidth, int& idealHeight)
{
    // Separators ask for 50 px wide and half the standard height, or 10 px when no standard height
    // is given.
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = standardHeight > 0 ? standardHeight / 2 : 10;
        return;
    }

    auto font = getPopupMenuFont();

    // With no standard height the item is 1.1 times the font height (22 for a 20 px font) and
    // exactly as wide as its text.
    if (standardHeight <= 0)
    {
        idealHeight = juce::roundToInt (1.1f * font.getHeight());
        idealWidth = (int) std::ceil (font.getStringWidthFloat (text));
        return;
    }

    // The font is limited to standard height / 1.3 (20 for 26 px items), and the width adds 2.5
    // times the standard height (65 for 26 px) for the icon column and arrow.
    const auto maxFontHeight = (float) standardHeight / 1.3f;

    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    idealHeight = standardHeight;
    idealWidth = (int) std::ceil (font.getStringWidthFloat (text)) + (int) (2.5f * (float) standardHeight);
}

void FendleLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                    const juce::String& name)
{
    // The header band is inset by 10% of its height at top and bottom, 3 px for a 30 px header.
    const auto inset = juce::roundToInt (0.1f * (float) area.getHeight());

    g.setColour (findColour (popupMenuSectionHeaderColourId));
    g.fillRect (area.withTrimmedTop (inset).withTrimmedBottom (inset));

    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    // The menu font in bold, with 6 px of padding each side of the name.
    g.setFont (makeBold (getPopupMenuFont(), regularFont, boldFont));
    g.drawFittedText (name, area.getX() + 6, area.getY(), juce::jmax (0, area.getWidth() - 12), area.getHeight(),
                      juce::Justification::centredLeft, 1);
}

void FendleLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                           bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                           bool hasSubMenu, const juce::String& text, const juce::String& shortcutText,
                                           const juce::Drawable* icon, const juce::Colour* textColourToUse)
{
    if (isSeparator)
    {
        g.setColour (juce::Colour (0x66999999));
        // A 1 px line just above the middle, inset 2 px at each end.
        g.fillRect (area.getX() + 2, area.getY() + area.getHeight() / 2 - 1, area.getWidth() - 4, 1);
        return;
    }

    auto r = area.reduced (1);
    // A caller-given colour overrides the menu's text colour.
    const auto textColour = textColourToUse != nullptr ? *textColourToUse : findColour (juce::PopupMenu::textColourId);
    const auto highlightedTextColour = findColour (juce::PopupMenu::highlightedTextColourId);
    const auto activeAlpha = isActive ? 1.0f : 0.5f;

    // Ticked items get the highlight background fully opaque; items that are only hovered get it
    // at 51 of 255.
    if (isHighlighted || isTicked)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId)
                         .withAlpha ((juce::uint8) (isTicked ? 255 : 51)));
        g.fillRect (r);
    }

    auto font = getPopupMenuFont();
    // The font is the smaller of the size that fits the text in the item's width and 75% of the
    // item height.
    font.setHeight (juce::jmin ((float) getFontHeightToFitWidth (font, area.getWidth(), area.getHeight(), text),
                                0.75f * (float) area.getHeight()));

    // The icon column is a square of the shorter side, inset 3 px; the text always starts after
    // it, so labels line up whether or not an icon is drawn.
    const auto side = juce::jmin (r.getWidth(), r.getHeight());
    const juce::Rectangle<float> iconArea ((float) r.getX() + 3.0f, (float) r.getY() + 3.0f,
                                           (float) juce::jmax (0, side - 6), (float) juce::jmax (0, r.getHeight() - 6));

    // An icon wins over the tick; the tick appears only on ticked items without a submenu, fitted
    // in proportion inside the icon area.
    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }
    else if (isTicked && ! hasSubMenu)
    {
        const juce::Rectangle<float> tickArea (iconArea.getX() + 0.1f * iconArea.getWidth(),
                                               iconArea.getY() + 0.15f * iconArea.getHeight(),
                                               0.8f * iconArea.getWidth(), 0.75f * iconArea.getHeight());
        const auto tick = getTickShape (1.0f);
        g.setColour (highlightedTextColour.withMultipliedAlpha (activeAlpha));
        g.fillPath (tick, tick.getTransformToScaleToFit (tickArea, true));
    }

    auto textArea = r.withTrimmedLeft (side);

    if (hasSubMenu)
    {
        // The submenu arrow is 60% of the font ascent tall and 0.6 of that wide, pointing right,
        // cut from the right of the text area.
        const auto arrowHeight = 0.6f * getPopupMenuFont().getAscent();
        const auto x = (float) textArea.removeFromRight ((int) arrowHeight).getX();
        const auto halfHeight = (float) textArea.getCentreY();

        juce::Path arrow;
        arrow.addTriangle (x, halfHeight - arrowHeight * 0.5f, x, halfHeight + arrowHeight * 0.5f,
                           x + arrowHeight * 0.6f, halfHeight);

        g.setColour ((isTicked ? highlightedTextColour : textColour).withMultipliedAlpha (activeAlpha));
        g.fillPath (arrow);
    }

    // Keeps a 3 px gap between the text and the right edge or arrow.
    textArea.removeFromRight (3);

    g.setColour (((isHighlighted || isTicked) ? highlightedTextColour : textColour).withMultipliedAlpha (activeAlpha));
    g.setFont (font);
    g.drawFittedText (text, textArea, juce::Justification::centredLeft, 1);

    if (shortcutText.isNotEmpty())
    {
        // The shortcut is 75% of the label height at 95% width, right-aligned in the same area as
        // the label.
        auto shortcutFont = font.withHeight (font.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutText, textArea, juce::Justification::centredRight, true);
    }
}

//==============================================================================
juce::Font FendleLookAndFeel::getLabelFont (juce::Label& label)
{
    // Labels keep their own height but change typeface: monospaced inside a slider, bold when the
    // "bold" property is set, regular otherwise.
    const auto height = label.getFont().getHeight();

    if (label.findParentComponentOfClass<juce::Slider>() != nullptr)
        return monoFont.withHeight (height);

    if ((bool) label.getProperties().getWithDefault ("bold", false))
        return boldFont.withHeight (height);

    return regularFont.withHeight (height);
}

juce::Font FendleLookAndFeel::getSliderPopupFont (juce::Slider&)
{
    // Same sizing as menu text, in the monospaced font.
    return monoFont.withHeight (juce::jmax (11.0f, (float) referenceHeight / 35.0f));
}

//==============================================================================
void FendleLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging)
{
    // The grip contrasts with the header background and brightens on hover, but not during a drag.
    auto colour = findColour (PluginHeaderComponentColourIds::backgroundColourId).contrasting (0.3f);

    if (isMouseOver && ! isMouseDragging)
        colour = colour.brighter (0.4f);

    g.setColour (colour);

    const auto width = (float) w, height = (float) h;

    // Four diagonal strokes from the bottom edge to the right edge; k 0 spans the full diagonal
    // and k 0.9 is a short stroke by the corner, each overshooting by 1 px.
    for (auto k : { 0.0f, 0.3f, 0.6f, 0.9f })
        g.drawLine (width * k, height + 1.0f, width + 1.0f, height * k, 1.0f);
}

juce::Button* FendleLookAndFeel::createDocumentWindowButton (int buttonType)
{
    // Shapes use a unit square with 0.2-thick strokes: a cross to close, a bar to minimise, a plus
    // to maximise.
    juce::Path shape;
    const auto thickness = 0.2f;

    if (buttonType == juce::DocumentWindow::closeButton)
    {
        shape.addLineSegment ({ 0.0f, 0.0f, 1.0f, 1.0f }, thickness);
        shape.addLineSegment ({ 1.0f, 0.0f, 0.0f, 1.0f }, thickness);
        return new FendleLookAndFeel_DocumentWindowButton ("close", juce::Colour (0xffdd1100), shape, shape);
    }

    if (buttonType == juce::DocumentWindow::minimiseButton)
    {
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);
        return new FendleLookAndFeel_DocumentWindowButton ("minimise", juce::Colour (0xffaa8811), shape, shape);
    }

    if (buttonType == juce::DocumentWindow::maximiseButton)
    {
        shape.addLineSegment ({ 0.5f, 0.0f, 0.5f, 1.0f }, thickness);
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);

        // The maximise button's toggled shape is an open corner plus an offset square in 100
        // units, turned into a filled outline by a 30-unit stroke.
        juce::Path toggled;
        toggled.startNewSubPath (45.0f, 100.0f);
        toggled.lineTo (0.0f, 100.0f);
        toggled.lineTo (0.0f, 0.0f);
        toggled.lineTo (100.0f, 0.0f);
        toggled.lineTo (100.0f, 45.0f);
        toggled.addRectangle (45.0f, 45.0f, 100.0f, 100.0f);
        juce::PathStrokeType (30.0f).createStrokedPath (toggled, toggled);

        return new FendleLookAndFeel_DocumentWindowButton ("maximise", juce::Colour (0xff119911), shape, toggled);
    }

    // Any other button type gets no button.
    return nullptr;
}

void FendleLookAndFeel::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header)
{
    // Each visible column except the last gets a 1 px line at its right edge, and a 1 px line runs
    // along the bottom.
    g.fillAll (juce::Colours::lightgrey.darker (0.1f));

    g.setColour (findColour (juce::TextEditor::outlineColourId));

    for (int i = 0; i < header.getNumColumns (true) - 1; ++i)
        g.fillRect (header.getColumnPosition (i).withHeight (header.getHeight()).removeFromRight (1));

    g.fillRect (header.getLocalBounds().removeFromBottom (1));
}

void FendleLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent&, const juce::String& name,
                                               int, int width, int height, bool, bool, int flags)
{
    // 4 px right padding; a sort arrow takes 1.25 times half the height from the right, and the
    // name then stops where it starts.
    auto right = (float) (width - 4);
    const auto h = (float) height;

    if ((flags & (juce::TableHeaderComponent::sortedForwards | juce::TableHeaderComponent::sortedBackwards)) != 0)
    {
        const auto e = h / 2.0f;
        const auto left = right - 1.25f * e;
        // Forward sort puts the base at 65% of the height and the tip at 35%, pointing up;
        // backward sort flips it, pointing down. A 20 px header gets a 10 px wide arrow.
        const auto k = (flags & juce::TableHeaderComponent::sortedForwards) != 0 ? 0.35f * h : 0.65f * h;

        juce::Path triangle;
        triangle.addTriangle (left, h - k, left + e, h - k, left + e * 0.5f, k);

        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillPath (triangle);

        right = left;
    }

    g.setColour (juce::Colours::darkgrey.darker (0.6f));
    g.setFont (juce::Font (0.65f * h).boldened());
    g.drawFittedText (name, 4, 0, (int) right - 4, height, juce::Justification::centredLeft, 1);
}

void FendleLookAndFeel::drawStretchableLayoutResizerBar (juce::Graphics& g, int w, int h, bool, bool isMouseOver,
                                                         bool isMouseDragging)
{
    const auto width = (float) w, height = (float) h;
    // Wider than tall means a horizontal bar; a 12 px mark is drawn across its centre.
    const auto horizontal = w > h;

    g.setColour (juce::Colours::grey.brighter (0.2f));

    if (horizontal)
        g.fillRect (juce::Rectangle<float> (width / 2.0f - 6.0f, (float) juce::roundToInt (height / 2.0f), 12.0f, getLineWidth()));
    else
        drawVerticalLine (g, (float) juce::roundToInt (width / 2.0f), height / 2.0f - 6.0f, height / 2.0f + 6.0f);

    if (isMouseOver || isMouseDragging)
    {
        // On hover or drag the middle half of the bar's thin side is tinted at alpha 153: an 8 px
        // tall bar gets a band from y 2 to 6.
        g.setColour (findColour (juce::TextEditor::focusedOutlineColourId).withAlpha ((juce::uint8) 153));

        if (horizontal)
        {
            const auto top = juce::roundToInt (height / 4.0f);
            g.fillRect (0, top, w, juce::roundToInt (3.0f * height / 4.0f) - top);
        }
        else
        {
            const auto left = juce::roundToInt (width / 4.0f);
            g.fillRect (left, 0, juce::roundToInt (3.0f * width / 4.0f) - left, h);
        }
    }
}

//==============================================================================
void FendleLookAndFeel::drawProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int width, int height,
                                         double progress, const juce::String& text)
{
    // Nothing shows in an empty bar, and the stripes of an indeterminate one would divide by zero.
    if (width <= 0 || height <= 0)
        return;

    // Square bars are drawn the V2 way.
    if (width == height)
    {
        juce::LookAndFeel_V2::drawProgressBar (g, bar, width, height, progress, text);
        return;
    }

    const auto background = bar.findColour (juce::ProgressBar::backgroundColourId);
    const auto foreground = bar.findColour (juce::ProgressBar::foregroundColourId);
    const auto area = juce::Rectangle<float> ((float) width, (float) height);
    // Corners are 20% of the height.
    const auto corner = 0.2f * (float) height;

    g.setColour (background);
    g.fillRoundedRectangle (area, corner);

    // Known progress fills width times progress (50 px of 200 at 0.25), clipped to the rounded
    // outline so a short fill keeps the bar's shape; the saved state restores the clip.
    if (progress >= 0.0 && progress <= 1.0)
    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path outline;
        outline.addRoundedRectangle (area, corner);
        g.reduceClipRegion (outline);

        g.setColour (foreground);
        g.fillRoundedRectangle (area.withWidth ((float) (width * progress)), corner);
    }
    else
    {
        // Indeterminate: stripes moving with time, cut to the bar's rounded shape by the tiled image.
        const auto stripeWidth = height * 2;
        // Stripes repeat every twice the height and move 1 px each 15 ms, wrapping each period: a
        // 10 px bar repeats every 20 px, a 300 ms cycle.
        const auto position = (int) (juce::Time::getMillisecondCounter() / 15) % stripeWidth;

        juce::Path stripes;

        // Each stripe is a parallelogram half a period wide, leaning back by half a period;
        // starting one offset left and running a period past the end keeps both ends covered.
        for (auto x = (float) -position; x < (float) (width + stripeWidth); x += (float) stripeWidth)
            stripes.addQuadrilateral (x, 0.0f, x + (float) stripeWidth * 0.5f, 0.0f,
                                      x, (float) height, x - (float) stripeWidth * 0.5f, (float) height);

        // The tiled fill is the foreground in the bar's rounded shape, so stripes show only inside
        // it, at 0.85 opacity.
        juce::Image fill (juce::Image::ARGB, width, height, true);

        {
            juce::Graphics fillGraphics (fill);
            fillGraphics.setColour (foreground);
            fillGraphics.fillRoundedRectangle (area, corner);
        }

        juce::Graphics::ScopedSaveState state (g);
        g.setTiledImageFill (fill, 0, 0, 0.85f);
        g.fillPath (stripes);
    }

    if (text.isNotEmpty())
    {
        // The text colour contrasts with both the background and the foreground.
        g.setColour (juce::Colour::contrasting (background, foreground));
        g.setFont (juce::Font (0.6f * (float) height));
        g.drawText (text, 0, 0, width, height, juce::Justification::centred, false);
    }
}

bool FendleLookAndFeel::isProgressBarOpaque (juce::ProgressBar&)
{
    // Reports every progress bar as opaque.
    return true;
}

} // namespace fendle
