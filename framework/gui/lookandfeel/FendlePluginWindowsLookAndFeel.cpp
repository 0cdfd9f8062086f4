/*
 * Paints the text editors, combo boxes, buttons, tick boxes, title bars and resizable frames of
 * the editor's extra windows in a light style around one accent colour. The constructor sets the
 * fixed colours and then calls applyAccentDerivedColours, which copies the current accent into
 * every colour ID that follows it. setAccentColour calls the base setter first and then repeats
 * that step, so the derived IDs track each new accent. Drawing code that needs the accent asks
 * accentFor, which prefers a colour set on the component being drawn. Outlines go through the
 * inherited drawRoundedOutline, and text uses the inherited regularFont.
 */
#include "framework/gui/lookandfeel/FendlePluginWindowsLookAndFeel.h"

#include "framework/gui/animation/FendleFilledPathButton.h"
#include "framework/gui/animation/FendleGenericComponentAnimator.h"
#include "framework/gui/colourids/FendlePresetInfoComponentColourIds.h"
#include "framework/gui/colourids/FendlePresetsTableColourIds.h"

namespace fendle
{

// The component's own accent, else this look-and-feel's: the component drawn may still carry
// another look-and-feel (or the dependency's default one, which holds no accent).
juce::Colour PluginWindowsLookAndFeel::accentFor (const juce::Component& component) const
{
    return component.isColourSpecified (accentColourId) ? component.findColour (accentColourId) : findColour (accentColourId);
}

PluginWindowsLookAndFeel::PluginWindowsLookAndFeel()
{
    using namespace juce;

    // These colours do not depend on the accent; the accent-derived IDs are set separately so they
    // can be refreshed alone.
    setColour (Label::textColourId, Colours::black);
    setColour (TextButton::textColourOffId, Colours::white);
    setColour (TextButton::textColourOnId, Colours::white);
    setColour (TextButton::buttonColourId, Colours::darkgrey.darker (0.4f));
    setColour (TextEditor::outlineColourId, Colours::lightgrey.darker (0.15f));
    setColour (ListBox::outlineColourId, Colours::lightgrey.darker (0.15f));
    setColour (TextEditor::backgroundColourId, Colours::lightgrey.brighter (0.5f));
    setColour (PresetsTableColourIds::backgroundColourId, Colours::lightgrey);
    setColour (ListBox::backgroundColourId, Colours::transparentWhite);
    setColour (PresetInfoComponentColourIds::backgroundColourId, Colours::lightgrey);
    setColour (TreeView::backgroundColourId, Colours::lightgrey.brighter (0.5f));
    setColour (PopupMenu::backgroundColourId, Colours::lightgrey.brighter (0.5f));
    setColour (PopupMenu::textColourId, Colours::darkgrey.darker (1.0f));
    setColour (PopupMenu::highlightedTextColourId, Colours::black);
    setColour (ComboBox::arrowColourId, Colours::black);
    setColour (CaretComponent::caretColourId, Colours::grey);
    setColour (HyperlinkButton::textColourId, Colours::blue);

    // Called last so the derived IDs take whatever accent the base class holds at construction.
    applyAccentDerivedColours();
}

PluginWindowsLookAndFeel::~PluginWindowsLookAndFeel() = default;

void PluginWindowsLookAndFeel::applyAccentDerivedColours()
{
    using namespace juce;
    // Reads this look-and-feel's own accent, not a component's, so these IDs hold the global
    // value; per-component accents apply only at draw time through accentFor.
    const auto accent = findColour (accentColourId);

    setColour (TextEditor::focusedOutlineColourId, accent);
    setColour (TextEditor::highlightColourId, accent);
    setColour (TreeView::selectedItemBackgroundColourId, accent);
    setColour (DirectoryContentsDisplayComponent::highlightColourId, accent);
    // Selected cells are brighter than their selected row so a cell stands out within it.
    setColour (PresetsTableColourIds::selectedCellColourId, accent.brighter (0.3f));
    setColour (PresetsTableColourIds::selectedRowColourId, accent);
    setColour (PopupMenu::highlightedBackgroundColourId, accent);
    setColour (FilledPathButtonColourIds::onPathColourId, accent.darker (0.4f));
}

void PluginWindowsLookAndFeel::setAccentColour (juce::Colour colour)
{
    // The base setter must run first: applyAccentDerivedColours reads the accent back through
    // findColour, so the reverse order would derive colours from the old accent.
    FendleFlatLookAndFeel::setAccentColour (colour);
    applyAccentDerivedColours();
}

//==============================================================================
void PluginWindowsLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // Marked non-opaque because the rounded corners leave the corner pixels unpainted, so the
    // parent has to paint behind them.
    editor.setOpaque (false);
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 3.0f);
}

void PluginWindowsLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // Disabled editors get no outline at all.
    if (! editor.isEnabled())
        return;

    // A read-only editor never shows the focused outline, even when it or a child holds focus.
    const auto focused = ! editor.isReadOnly() && editor.hasKeyboardFocus (true);
    const auto colour = editor.findColour (focused ? juce::TextEditor::focusedOutlineColourId
                                                   : juce::TextEditor::outlineColourId);
    const auto w = (float) width, h = (float) height;

    g.setColour (colour);
    drawRoundedOutline (g, { 0.0f, 0.0f, w, h }, 3.0f);

    // On hi-res displays a second, brighter outline inset by half a pixel thickens the focus ring;
    // jmax keeps its size from going negative for an editor under one pixel.
    if (focused && hiResDisplay)
    {
        g.setColour (colour.brighter (0.4f));
        drawRoundedOutline (g, { 0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f) }, 3.0f);
    }
}

//==============================================================================
void PluginWindowsLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label width is the box width minus its height plus 3, so a 100 by 24 box gets a 79 by 21
    // label at (1, 1).
    label.setBounds (1, 1, box.getWidth() - box.getHeight() + 3, box.getHeight() - 3);
    label.setFont (getComboBoxFont (box));
}

void PluginWindowsLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                             int buttonW, int buttonH, juce::ComboBox& box)
{
    const auto enabled = box.isEnabled();
    // A disabled box is drawn at half alpha throughout, except the arrows, which fade further
    // below.
    const auto a = enabled ? 1.0f : 0.5f;
    const auto w = (float) width, h = (float) height;
    // The corner radius is a fifth of the height, capped at 4: a 15-pixel box gets 3 and a
    // 30-pixel box gets 4.
    const auto corner = juce::jmin (0.2f * h, 4.0f);
    const auto hover = box.isMouseOver (true);
    const auto lw = getLineWidth();

    // The body stops one pixel short of the bottom, leaving room for the lighter outline below,
    // which extends by one line width further.
    g.setColour (juce::Colours::lightgrey.brighter (hover ? 0.8f : 0.4f).withMultipliedAlpha (a));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h - 1.0f, corner);

    const auto outline = juce::Colours::grey.darker (0.15f).withMultipliedAlpha (a);

    if (enabled)
    {
        // This lighter outline is drawn under the main one and shows only at the bottom edge;
        // disabled boxes skip it.
        g.setColour (outline.brighter (1.5f));
        drawRoundedOutline (g, { 0.0f, 0.0f, w, h - 1.0f + lw }, corner);
    }

    g.setColour (outline);
    drawRoundedOutline (g, { 0.0f, 0.0f, w, h - 1.0f }, corner);

    // A box that carries its own accent colour overrides this look-and-feel's accent.
    const auto accent = accentFor (box).withMultipliedAlpha (a);

    // The button part: square on the left, rounded on the right.
    const juce::Rectangle<float> frame (w - (float) buttonW + lw / 2.0f, lw / 2.0f,
                                        juce::jmax (0.0f, (float) buttonW - lw), juce::jmax (0.0f, h - 1.0f - lw));
    // The frame is inset by half the line width so the stroke stays inside the button area; jmax
    // stops a negative size when the button is narrower than the line.
    juce::Path framePath;
    framePath.addRoundedRectangle (frame.getX(), frame.getY(), frame.getWidth(), frame.getHeight(), corner, corner,
                                   false, true, false, true);
    g.setColour (accent.darker (0.4f));
    g.strokePath (framePath, juce::PathStrokeType (lw));

    juce::Path buttonPath;
    // The fill uses the passed button bounds, inset half a pixel and two pixels shorter, so it
    // sits inside the stroked frame.
    buttonPath.addRoundedRectangle ((float) buttonX + 0.5f, (float) buttonY + 0.5f, (float) buttonW - 1.0f,
                                    (float) buttonH - 2.0f, corner, corner, false, true, false, true);
    g.setColour (hover ? accent.brighter (0.2f) : accent);
    g.fillPath (buttonPath);

    const auto bx = (float) buttonX, by = (float) buttonY, bw = (float) buttonW, bh = (float) buttonH - 1.0f;
    juce::Path arrows;
    // Two stacked triangles span 30% to 70% of the width: the upper points up from 25% to 45% of
    // the height, and the lower points down from 55% to 75%. bh is one less than buttonH to match
    // the shortened fill.
    arrows.addTriangle (bx + 0.5f * bw, by + 0.25f * bh, bx + 0.3f * bw, by + 0.45f * bh, bx + 0.7f * bw, by + 0.45f * bh);
    arrows.addTriangle (bx + 0.3f * bw, by + 0.55f * bh, bx + 0.7f * bw, by + 0.55f * bh, bx + 0.5f * bw, by + 0.75f * bh);

    // Disabled arrows fade to 0.3 alpha, fainter than the rest of the box.
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withMultipliedAlpha (enabled ? 1.0f : 0.3f));
    g.fillPath (arrows);
}

//==============================================================================
void PluginWindowsLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                                     bool highlighted, bool down)
{
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    // The corner radius is a fifth of the height rounded to whole pixels: a 22-pixel button gets
    // 4.
    const auto corner = (float) juce::roundToInt (0.2f * h);

    // Focus shows as stronger colour: saturation is multiplied by 1.3 when focused and by 0.9
    // otherwise.
    auto c = colour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f);

    if (! button.isEnabled())
        c = c.withMultipliedAlpha (0.5f);

    // contrasting moves the colour towards black or white; a press moves it further (0.2) than a
    // hover (0.05), and a press takes precedence over a hover.
    if (down)
        c = c.contrasting (0.2f);
    else if (highlighted)
        c = c.contrasting (0.05f);

    // A side joined to a neighbouring button keeps square corners so grouped buttons meet flush.
    const auto left = ! button.isConnectedOnLeft(), right = ! button.isConnectedOnRight();

    juce::Path shape;
    shape.addRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), corner, corner,
                               left, right, left, right);

    g.setColour (c);
    g.fillPath (shape);
}

juce::Font PluginWindowsLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The text is three quarters of the button height, so a 20-pixel button gets a 15-pixel font.
    return regularFont.withHeight (0.75f * (float) buttonHeight);
}

void PluginWindowsLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    const auto h = (float) button.getHeight();
    // This uses the same 0.75 ratio as text buttons, and the box is 90% of the font size rounded:
    // a 24-pixel button gives an 18-pixel font and a 16-pixel box.
    const auto fontSize = 0.75f * h;
    const auto tick = (float) juce::roundToInt (0.9f * fontSize);

    // The box starts a third of the font size in and is centred vertically; for height 24 it sits
    // at (6, 4).
    drawTickBox (g, button, fontSize / 3.0f, (float) juce::roundToInt ((h - tick) * 0.5f), tick, tick,
                 button.getToggleState(), button.isEnabled(), highlighted, down);

    if (button.getButtonText().isEmpty())
        return;

    g.setColour (button.findColour (juce::ToggleButton::textColourId));

    if (! button.isEnabled())
        g.setOpacity (0.5f);

    g.setFont (regularFont.withHeight (fontSize));

    // The text starts after the box width plus half the font size, which is 16 + 9 = 25 for height
    // 24; it keeps 2 pixels of right margin and may wrap to 10 lines.
    const auto x = (int) tick + juce::roundToInt (0.5f * fontSize);
    g.drawFittedText (button.getButtonText(), x, 0, button.getWidth() - x - 2, button.getHeight(),
                      juce::Justification::centredLeft, 10);
}

void PluginWindowsLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float h,
                                            bool ticked, bool isEnabled, bool highlighted, bool down)
{
    // Alpha follows the component's own enabled state; the isEnabled argument only picks the tick
    // colour further down.
    const auto alpha = component.isEnabled() ? 1.0f : 0.5f;
    auto base = accentFor (component).withAlpha ((juce::uint8) juce::roundToInt (255.0f * alpha));

    // Focus multiplies the accent's saturation by 1.5.
    if (component.hasKeyboardFocus (true))
        base = base.withMultipliedSaturation (1.5f);

    // Null when the component is not a Button; hover brightening and the press branch of the
    // animation then never apply.
    auto* button = dynamic_cast<juce::Button*> (&component);
    const juce::Rectangle<float> box (x, y, w, h);
    const auto corner = h / 4.0f;

    juce::Colour fill;

    if (ticked)
    {
        // A ticked box is filled with solid accent, brighter on hover unless the button is held.
        fill = (highlighted && button != nullptr && ! button->isDown()) ? base.brighter (0.2f) : base;
        g.setColour (fill);
    }
    else
    {
        // An unticked box is light grey, darkening by 0.2 across the top eighth of its height.
        fill = juce::Colours::lightgrey.brighter (highlighted ? 0.8f : 0.4f).withMultipliedAlpha (alpha);
        g.setGradientFill (juce::ColourGradient::vertical (fill, y, fill.darker (0.2f), y + h / 8.0f));
    }

    g.fillRoundedRectangle (box, corner);

    // An unticked box at rest gets the standard grey outline, an unticked box drawn as down gets a
    // darker one-pixel ring inset half a pixel, and a ticked box gets a darker outline.
    if (! ticked && ! down)
    {
        g.setColour (juce::Colours::grey.darker (0.15f).withMultipliedAlpha (alpha));
        drawRoundedOutline (g, box, corner);
    }
    else if (! ticked)
    {
        g.setColour (fill.darker (0.4f));
        g.drawRoundedRectangle (x + 0.5f, y + 0.5f, w - 1.0f, h - 1.0f, corner, 1.0f);
    }
    else
    {
        g.setColour (fill.darker (0.4f));
        drawRoundedOutline (g, box, corner);
    }

    const auto enabled = component.isEnabled();
    // While the button is held, the press progress runs towards 1, or towards 0 if the box is
    // disabled. Otherwise the release progress runs towards 1, or towards 0 when the box is
    // disabled or drawn as down.
    const auto progress = (button != nullptr && button->isDown())
                              ? GenericComponentAnimator::getPressProgress (&component, enabled ? 1.0f : 0.0f)
                              : GenericComponentAnimator::getReleaseProgress (&component, (enabled && ! down) ? 1.0f : 0.0f);

    // Past 0.8 an unticked box's shrinking tick would be under a fifth of its size, so nothing
    // more is drawn.
    if (! ticked && progress > 0.8f)
        return;

    // A ticked box grows its tick with progress and an unticked one shrinks it: at progress 0.25
    // the tick is 25% of the inner area when ticked and 75% when unticked.
    const auto fraction = ticked ? progress : 1.0f - progress;
    // The inner area is inset by an eighth of the box height on each side.
    const auto inner = box.reduced (h / 8.0f);
    const auto tickArea = inner.withSizeKeepingCentre (inner.getWidth() * fraction, inner.getHeight() * fraction);

    // A zero fraction gives an empty area, and no path is scaled into it.
    if (tickArea.isEmpty())
        return;

    const auto tickShape = getTickShape (1.0f);
    g.setColour (isEnabled ? juce::Colours::black : juce::Colours::grey);
    // The unit tick path is scaled to fit tickArea with its proportions kept.
    g.fillPath (tickShape, tickShape.getTransformToScaleToFit (tickArea, true));
}

//==============================================================================
void PluginWindowsLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                                           int titleX, int titleW, const juce::Image* icon,
                                                           bool titleOnLeft)
{
    // A zero width or height draws nothing.
    if (w * h == 0)
        return;

    const auto active = window.isActiveWindow();
    const auto background = window.findColour (juce::ResizableWindow::backgroundColourId);
    const auto width = (float) w, height = (float) h;

    juce::Path shape;
    // Only the top corners are rounded, by at most 4 pixels and never by more than half the side.
    shape.addRoundedRectangle (0.0f, 0.0f, width, height, juce::jmin (width / 2.0f, 4.0f), juce::jmin (height / 2.0f, 4.0f),
                               true, true, false, false);
    // The gradient runs from a contrasting shade at the top to the plain background at the bottom,
    // stronger for the active window.
    g.setGradientFill (juce::ColourGradient::vertical (background.contrasting (active ? 0.11f : 0.05f), 0.0f,
                                                       background, height));
    g.fillPath (shape);

    const auto font = regularFont.withHeight (0.65f * height);
    const auto title = window.getName();
    const auto textW = (int) std::ceil (font.getStringWidthFloat (title));
    const auto hasIcon = icon != nullptr && icon->isValid() && icon->getHeight() > 0;
    // The icon width follows its aspect ratio at the font height, plus 4 pixels of gap. For
    // example, height 20 gives a 13-pixel font, and a 32 by 16 icon then takes 30 pixels. The
    // height check prevents a division by zero.
    const auto iconW = hasIcon ? (int) (font.getHeight() * (float) icon->getWidth() / (float) icon->getHeight()) + 4 : 0;

    const auto contentW = juce::jmin (textW + iconW, titleW);
    // The icon and text together are clamped to the title space. When not drawn on the left, they
    // are centred in the whole bar but never start left of titleX.
    auto x = titleOnLeft ? titleX : juce::jmax (titleX, (w - contentW) / 2);
    auto textWidth = contentW;

    // Content that would overrun the title space is pulled left. For example, with w 300, titleX
    // 0, titleW 200 and content 150, the centred x of 75 overruns 200 and becomes 50.
    if (x + textWidth > titleX + titleW)
        x = titleX + titleW - textWidth;

    if (hasIcon)
    {
        g.setOpacity (active ? 1.0f : 0.6f);
        g.drawImageWithin (*icon, x, (int) ((height - font.getHeight()) / 2.0f), iconW, (int) font.getHeight(),
                           juce::RectanglePlacement::centred, false);
        // The text starts after the icon and loses the icon's width.
        x += iconW;
        textWidth -= iconW;
    }

    // A text colour set on the window or on this look-and-feel wins; otherwise the text contrasts
    // with the background, more weakly when the window is inactive.
    const auto specified = window.isColourSpecified (juce::DocumentWindow::textColourId)
                           || isColourSpecified (juce::DocumentWindow::textColourId);

    g.setColour (specified ? window.findColour (juce::DocumentWindow::textColourId)
                           : background.contrasting (active ? 0.7f : 0.4f));
    g.setFont (font);
    // The final true adds an ellipsis when the title does not fit.
    g.drawText (title, x, 0, textWidth, h, juce::Justification::centredLeft, true);
}

//==============================================================================
void PluginWindowsLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging)
{
    const auto width = (float) w, height = (float) h;

    juce::Path triangle;
    // The triangle fills the bottom-right corner, stopping 4 pixels short of the top and left
    // ends.
    triangle.addTriangle (width, 4.0f, width, height, 4.0f, height);

    g.setColour (juce::Colours::transparentBlack.brighter ((isMouseOver || isMouseDragging) ? 0.2f : 0.0f)
                     .withAlpha ((juce::uint8) 0x1a));
    g.fillPath (triangle);

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x1a));
    // The diagonal runs half a pixel outside the triangle's slanted edge.
    g.drawLine (3.5f, height, width, 3.5f, 1.0f);
}

// Draws nothing.
void PluginWindowsLookAndFeel::drawResizableFrame (juce::Graphics&, int, int, const juce::BorderSize<int>&) {}

void PluginWindowsLookAndFeel::fillResizableWindowBackground (juce::Graphics& g, int w, int h, const juce::BorderSize<int>&,
                                                              juce::ResizableWindow& window)
{
    g.setColour (window.findColour (juce::ResizableWindow::backgroundColourId));
    // This uses the same 4-pixel corner as drawResizableWindowBorder, so the fill and the border
    // line up.
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 4.0f);
}

void PluginWindowsLookAndFeel::drawResizableWindowBorder (juce::Graphics& g, int w, int h, const juce::BorderSize<int>&,
                                                          juce::ResizableWindow& window)
{
    const auto width = (float) w, height = (float) h;

    // A one-pixel ring in the background colour, inset half a pixel, goes under the grey outline
    // drawn on the full bounds.
    g.setColour (window.findColour (juce::ResizableWindow::backgroundColourId));
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, width - 1.0f), juce::jmax (0.0f, height - 1.0f), 4.0f, 1.0f);

    g.setColour (juce::Colours::grey);
    drawRoundedOutline (g, { 0.0f, 0.0f, width, height }, 4.0f);
}

} // namespace fendle
