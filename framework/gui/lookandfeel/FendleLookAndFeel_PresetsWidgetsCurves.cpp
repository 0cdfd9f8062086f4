/*
 * Implements FendleLookAndFeel's layout and drawing hooks for preferences, preset saving and
 * browsing, MIDI CC learn, the function-curve editor, and several widgets. Each layout method gets
 * the owning component and pointers to its children. It sizes every child from fractions of the
 * owner's width or height and skips any child passed as null, so callers may leave parts out.
 * Drawing methods take colours from findColour on the component or on the look-and-feel, and
 * several of them halve the alpha when the component is disabled. The curve methods share one
 * mapping from 0–1 point values into the editor's area inside its margin, so points land on the
 * curve drawn under them.
 */
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

#include "framework/editor/FendleMidiCCLearnComponent.h"
#include "framework/editor/FendlePluginEditor.h"
#include "framework/editor/FendlePreferencesComponent.h"
#include "framework/editor/browser/FendlePresetsBanksTreeComponent.h"
#include "framework/editor/browser/FendlePresetsBrowserTabbedComponent.h"
#include "framework/editor/presets/FendlePresetsFreezerComponent.h"
#include "framework/editor/presets/FendlePresetsManagerComponent.h"
#include "framework/editor/presets/FendleSavePresetComponent.h"
#include "framework/gui/animation/FendleFilledPathButton.h"
#include "framework/gui/artwork/FendleIconPaths.h"
#include "framework/gui/colourids/FendlePresetInfoComponentColourIds.h"
#include "framework/gui/colourids/FendlePresetsTableColourIds.h"
#include "framework/gui/curves/FendleFunctionComponent.h"
#include "framework/gui/lists/FendleButtonsListBox.h"
#include "framework/gui/widgets/FendleDraggableComponent.h"
#include "framework/gui/widgets/FendleDraggableComponentsSlot.h"
#include "framework/gui/widgets/FendleMultiSliderComponent.h"
#include "framework/gui/widgets/FendlePluginWidget.h"

namespace fendle
{

//==============================================================================
// Preferences, save-preset form, MIDI learn, curve editor, widgets and the presets browser.
void FendleLookAndFeel::layoutPreferencesComponent (PreferencesComponent& preferences, ButtonsListBox* pageList,
                                                    juce::Component* currentPage)
{
    const auto w = (float) preferences.getWidth();
    const auto h = (float) preferences.getHeight();
    // The list takes the left 30% and the page the next 70%, starting at x = listWidth. With w =
    // 801 these round to 240 and 561 and end exactly at 801.
    const auto listWidth = juce::roundToInt (0.3f * w);

    // The list starts 12% down and grows with its item count, 9.6% of the height per item. For
    // example, h = 500 with 5 items puts it at y = 60 with height 5 × 48 = 240.
    if (pageList != nullptr)
        pageList->setBounds (0, juce::roundToInt (0.12f * h), listWidth,
                             juce::roundToInt (0.096f * h) * pageList->getItems().size());

    if (currentPage != nullptr)
        currentPage->setBounds (listWidth, 0, juce::roundToInt (0.7f * w), preferences.getHeight());
}

namespace
{
    // The width a text button needs for its text at a height, asked of the button's own look-and-feel.
    int textButtonWidthToFit (juce::Button* button, int height)
    {
        // Any button that is not a juce::TextButton gives 0, and so does null, because
        // dynamic_cast of a null pointer yields null. Callers then clamp such a button to zero
        // width.
        if (auto* tb = dynamic_cast<juce::TextButton*> (button))
            return tb->getLookAndFeel().getTextButtonWidthToFitText (*tb, height);

        return 0;
    }
}

void FendleLookAndFeel::layoutSavePresetForm (SavePresetComponent& form, juce::Label* nameLabel, juce::TextEditor* nameEditor,
                                              juce::Label* authorLabel, juce::TextEditor* authorEditor,
                                              juce::Label* descriptionLabel, juce::TextEditor* descriptionEditor,
                                              juce::Button* newBankButton, juce::Button* saveButton, juce::Button* cancelButton,
                                              juce::Label* bankLabel, PresetsBanksTreeComponent* banksTree)
{
    const int w = form.getWidth(), h = form.getHeight();
    // Vertical spacing comes from the height and horizontal spacing from the width. For h = 600: a
    // = 10, b = 16, c = 44 (editor height), d = 52 (the height button widths are measured at), so
    // the label height lh = 30.
    const int a = juce::roundToInt (0.0167 * h), b = juce::roundToInt (0.0267 * h);
    const int c = juce::roundToInt (0.073 * h), d = juce::roundToInt (0.087 * h);
    // Labels are inset by mx and editors and the tree by my within each half. For w = 900: mx =
    // 10, my = 16, half = 450, colW = 418.
    const int mx = juce::roundToInt (0.011 * w), my = juce::roundToInt (0.0178 * w), half = juce::roundToInt (0.5 * w);
    const int lh = 3 * a, colW = half - 2 * my;
    // o is the top shared by the banks tree and the description editor. It lies below two label
    // rows, two gaps and the name editor. With h = 600, o = 2 × (16 + 30) + 44 + 1 = 137 and
    // treeHeight = 600 − 137 − 80 = 383.
    const int o = 2 * (b + lh) + c + 1;
    const int treeHeight = h - o - 8 * a;
    const juce::Font font ((float) lh);

    auto place = [&] (juce::Component* comp, int x, int y, int width, int height)
    {
        if (comp != nullptr)
            comp->setBounds (x, y, width, height);
    };

    // The left column holds name and bank, and the right column repeats the same offsets shifted
    // by half for author and description.
    place (nameLabel, mx, b, colW, lh);
    place (nameEditor, my, b + lh + 1, colW, c);
    place (bankLabel, mx, c + 2 * b + lh, colW, lh);
    place (banksTree, my, o, colW, treeHeight);

    place (authorLabel, half + mx, b, colW, lh);
    place (authorEditor, half + my, b + lh + 1, colW, c);
    place (descriptionLabel, half + mx, c + 2 * b + lh, colW, lh);
    place (descriptionEditor, half + my, o, colW, treeHeight);

    for (auto* label : { nameLabel, authorLabel, descriptionLabel })
        if (label != nullptr)
            label->setFont (font);

    for (auto* editor : { nameEditor, authorEditor, descriptionEditor })
        if (editor != nullptr)
            editor->applyFontToAllText (font);

    // Tree items are 1.5 × the label height (45 for lh = 30). The height is set and treeHasChanged
    // called only when it differs, so repeated layouts on resize do not refresh the tree each
    // time.
    if (banksTree != nullptr)
    {
        auto& tree = banksTree->getFileTree();
        const int itemHeight = juce::roundToInt (1.5 * lh);

        if (tree.getItemHeight() != itemHeight)
        {
            tree.setItemHeight (itemHeight);

            if (auto* root = tree.getRootItem())
                root->treeHasChanged();
        }
    }

    const int treeBottom = o + treeHeight;
    const int y = treeBottom + b;
    // The button row starts b below the tree and is as tall as the space left minus b above and
    // below, never negative. With h = 600, treeBottom = 520, y = 536 and buttonHeight = 80 − 32 =
    // 48.
    const int buttonHeight = juce::jmax (0, juce::jmax (0, h - treeBottom) - 2 * b);
    // Buttons are placed from the right. Save sits flush against x = w − my, then comes a gap of
    // my/2, then cancel. available shrinks after each, so the next one's x is my + available −
    // width. For w = 900 with widths 100 and 80: save at 784, cancel at 696, and 680 left for new
    // bank at the left edge.
    int available = juce::jmax (0, w - 2 * my);

    if (saveButton != nullptr)
    {
        const int width = juce::jmin (available, textButtonWidthToFit (saveButton, d));
        saveButton->setBounds (my + available - width, y, width, buttonHeight);
        available -= width;
        // jmin keeps available from going negative when save has taken all the width.
        available -= juce::jmin (available, my / 2);
    }

    if (cancelButton != nullptr)
    {
        const int width = juce::jmin (available, textButtonWidthToFit (cancelButton, d));
        cancelButton->setBounds (my + available - width, y, width, buttonHeight);
        available -= width;
    }

    if (newBankButton != nullptr)
        newBankButton->setBounds (my, y, juce::jmin (available, textButtonWidthToFit (newBankButton, d)), buttonHeight);
}

void FendleLookAndFeel::layoutSavePresetReplaceConfirmation (SavePresetComponent& form, juce::Label* existsLabel,
                                                             juce::Label* replaceQuestionLabel, juce::Button* cancelButton,
                                                             juce::Button* replaceButton)
{
    const int w = form.getWidth(), h = form.getHeight();
    // c is a row height of 8% of the form height, and g is the half-gap between the two buttons,
    // taken from the width. Both labels span the full width with a font at 90% of c.
    const int c = juce::roundToInt (0.08 * h), g = juce::roundToInt (0.0178 * w);
    const juce::Font font (0.9f * (float) c);

    if (existsLabel != nullptr)
    {
        existsLabel->setBounds (0, 2 * c, w, c);
        existsLabel->setFont (font);
    }

    if (replaceQuestionLabel != nullptr)
    {
        replaceQuestionLabel->setBounds (0, juce::roundToInt (0.267 * h), w, c);
        replaceQuestionLabel->setFont (font);
    }

    // Cancel ends g left of the centre and replace starts g right of it. Both sit at half height
    // with a fixed 26 px height and their text widths measured at 26, so the pair straddles the
    // centre with a 2g gap.
    const int centreX = juce::roundToInt (0.5 * w), y = juce::roundToInt (0.5 * h);

    if (cancelButton != nullptr)
    {
        const int width = textButtonWidthToFit (cancelButton, 26);
        cancelButton->setBounds (centreX - g - width, y, width, 26);
    }

    if (replaceButton != nullptr)
        replaceButton->setBounds (centreX + g, y, textButtonWidthToFit (replaceButton, 26), 26);
}

void FendleLookAndFeel::layoutSavePresetNoBankMessage (SavePresetComponent& form, juce::Label* titleLabel,
                                                       juce::Label* messageLabel, juce::Button* okButton)
{
    const int w = form.getWidth(), h = form.getHeight();
    // For h = 600, e = 32 and f = 48. The title sits at y = 96 with height e, and the message
    // starts at 26.7% of the height, two rows of e tall, with a font 1.8 × e. The OK button is 6g
    // wide, centred horizontally at 70% of the height.
    const int g = juce::roundToInt (0.022 * w), e = juce::roundToInt (0.053 * h), f = juce::roundToInt (0.08 * h);

    if (titleLabel != nullptr)
    {
        titleLabel->setBounds (g, 2 * f, w - g, e);
        titleLabel->setFont (juce::Font (0.9f * (float) e));
    }

    if (messageLabel != nullptr)
    {
        messageLabel->setBounds (4 * g, juce::roundToInt (0.267 * h), w - 8 * g, 2 * e);
        messageLabel->setFont (juce::Font (1.8f * (float) e));
    }

    if (okButton != nullptr)
        okButton->setBounds (juce::roundToInt (0.5 * w) - 3 * g, juce::roundToInt (0.7 * h), 6 * g, f);
}

int FendleLookAndFeel::getCreateBankPanelHeight (SavePresetComponent& form)
{
    // 12.7% of the form height, for example 76 for a 600 px form.
    return juce::roundToInt (0.127 * form.getHeight());
}

void FendleLookAndFeel::layoutMidiCCLearnComponent (MidiCCLearnComponent& c, juce::Label* ccLabel,
                                                    juce::Button* removeMappingButton, juce::String)
{
    const int w = c.getWidth(), h = c.getHeight();

    if (ccLabel != nullptr)
    {
        // The label fills the whole component and its font is as tall as the component.
        ccLabel->setBounds (0, 0, w, h);
        ccLabel->setFont (ccLabel->getFont().withHeight ((float) h));
    }

    if (removeMappingButton != nullptr)
    {
        // The remove button is a square one eighth of the width, ending half a side from the right
        // edge and roughly centred vertically. For w = 160, h = 31: side 20, x = 130, y = 6.
        const int side = juce::roundToInt (w * 0.125);
        removeMappingButton->setBounds (w - juce::roundToInt (1.5 * side), juce::roundToInt ((h - side + 1) * 0.5), side, side);
    }
}

void FendleLookAndFeel::drawFunctionBackground (juce::Graphics& g, FunctionComponent& editor)
{
    g.fillAll (editor.findColour (FunctionComponent::backgroundColourId));
}

void FendleLookAndFeel::drawFunctionPoint (juce::Graphics& g, FunctionComponent& editor, const FendleFunction::Point* point)
{
    if (point == nullptr)
        return;

    // The point's 0–1 coordinates map into the area inside the margin, with y flipped so 1 is at
    // the top. For width 200, height 120 and margin 10, point (0.5, 0.25) lands at (100, 85).
    const auto s = (float) getFunctionPointSize (editor);
    const auto m = (float) editor.getMargin();
    const auto centre = juce::Point<float> (m + point->x * ((float) editor.getWidth() - 2.0f * m),
                                            m + (1.0f - point->y) * ((float) editor.getHeight() - 2.0f * m));

    const bool selected = editor.isPointSelected (point);
    const auto disc = [&g, centre] (float radius)
    {
        g.fillEllipse (juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre));
    };

    // A gap in the background colour keeps the point apart from the curve under it.
    g.setColour (editor.findColour (FunctionComponent::backgroundColourId));
    // The point size is used as a radius. A disc one pixel larger in the background colour goes
    // first, then the coloured disc, and for a selected point a black centre on top.
    disc (s + 1.0f);

    auto colour = editor.findColour (selected ? FunctionComponent::selectedPointColourId
                                              : FunctionComponent::pointColourId);

    // Hover brightening is applied before the disabled halving, so a hovered point on a disabled
    // editor is both brighter and half transparent.
    if (editor.getHoveredPoint() == point)
        colour = colour.brighter (0.4f);

    if (! editor.isEnabled())
        colour = colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (colour.getAlpha() * 0.5f)));

    g.setColour (colour);
    disc (s);

    if (selected)
    {
        g.setColour (juce::Colours::black);
        // Integer division: a point size of 7 gives a black centre of radius 3.
        disc ((float) (getFunctionPointSize (editor) / 2));
    }
}

void FendleLookAndFeel::drawFunctionCurve (juce::Graphics& g, FunctionComponent& editor,
                                           const FendleFunction::Point* const* points, int count)
{
    // A null array or fewer than two points gives no segment to draw, so nothing is painted.
    if (points == nullptr || count < 2)
        return;

    const auto& curve = editor.getCurve();
    const auto m = (float) editor.getMargin();
    const auto w = (float) editor.getWidth() - 2.0f * m;
    const auto h = (float) editor.getHeight() - 2.0f * m;

    const float alphaFactor = editor.isEnabled() ? 1.0f : 0.5f;
    auto curveColour = editor.findColour (FunctionComponent::curveColourId);
    curveColour = curveColour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (curveColour.getAlpha() * alphaFactor)));
    // The halo is a darker background shade drawn under each segment. For straight segments it is
    // 2.5 px against the curve's 1.5 px, leaving half a pixel showing on each side.
    const auto halo = editor.findColour (FunctionComponent::backgroundColourId).darker (0.4f);

    const auto xOf = [m, w] (float x) { return m + x * w; };
    const auto yOf = [m, h] (float y) { return m + (1.0f - y) * h; };
    const auto handleSize = 1.4f * (float) getFunctionPointSize (editor);

    for (int i = 0; i + 1 < count; ++i)
    {
        const auto& p = *points[i];
        const auto& q = *points[i + 1];

        // A zero curve value on a segment's first point marks the segment as straight. It is drawn
        // as a single line from point to point, with no model evaluation.
        if (p.curve == 0.0f)
        {
            const juce::Line<float> line (xOf (p.x), yOf (p.y), xOf (q.x), yOf (q.y));
            g.setColour (halo);
            g.drawLine (line, 2.5f);
            g.setColour (curveColour);
            g.drawLine (line, 1.5f);
        }
        else if ((int) (p.x * w) < juce::roundToInt (q.x * w) - 1)
        {
            // One model evaluation per pixel column: the bend can be far too sharp for a coarser path.
            juce::Path path;
            // This branch runs only for bent segments whose truncated start column is below the
            // rounded end column minus 1. For example, with w = 180, p.x = 0.2 and q.x = 0.21 give
            // 36 < 38 − 1. Narrower bent segments fall through to the vertical line below.
            const auto right = xOf (q.x);
            auto yPrev = yOf (p.y);

            // Each pixel column c maps back to a 0–1 input by (c − m)/w. Every step adds a 1.5 px
            // wide segment from the previous column's y, starting at p's own y, so the path is a
            // chain of thin shapes that is filled, not stroked.
            for (auto c = (int) xOf (p.x) + 1; (float) c <= right; ++c)
            {
                const auto y = yOf (curve.getValueAt (((float) c - m) / w));
                path.addLineSegment ({ (float) (c - 1), yPrev, (float) c, y }, 1.5f);
                yPrev = y;
            }

            g.setColour (halo);
            // The halo is a 1 px stroke around the outline of the filled path, then the curve
            // colour fills the path over it.
            g.strokePath (path, juce::PathStrokeType (1.0f));
            g.setColour (curveColour);
            g.fillPath (path);
        }
        else
        {
            // A bent segment too narrow to evaluate per column becomes a vertical jump at q's
            // rounded column, drawn without a halo.
            const auto x = m + (float) juce::roundToInt (q.x * w);
            g.setColour (curveColour);
            g.drawLine (x, yOf (p.y), x, yOf (q.y), 1.5f);
        }

        // Handles appear only when the editor shows them and only on segments that change height.
        // The w > 0 test also keeps the division (x − m)/w below from dividing by zero.
        if (editor.isShowingCurvatureHandles() && p.y != q.y && w > 0.0f)
        {
            // On the curve itself at the segment's middle column, so the handle follows the bend.
            const auto x = (xOf (p.x) + xOf (q.x)) / 2.0f;
            const auto y = yOf (curve.getValueAt ((x - m) / w));
            // The handle is 1.4 × the point size across. It is filled with the background colour
            // and outlined in the selected colour when this segment's start point is the editor's
            // active curvature point.
            const auto handle = juce::Rectangle<float> (handleSize, handleSize).withCentre ({ x, y });

            g.setColour (editor.findColour (FunctionComponent::backgroundColourId));
            g.fillEllipse (handle);
            g.setColour (editor.findColour (editor.getActiveCurvaturePoint() == &p ? FunctionComponent::selectedPointColourId
                                                                                   : FunctionComponent::pointColourId));
            g.drawEllipse (handle, 0.75f);
        }
    }
}

int FendleLookAndFeel::getFunctionPointSize (FunctionComponent& editor)
{
    // 1.2% of the editor's width, for example 6 for a 500 px editor. Both point and curve drawing
    // use this size.
    return juce::roundToInt (0.012f * (float) editor.getWidth());
}

void FendleLookAndFeel::drawMultiSliderBackground (juce::Graphics& g, MultiSliderComponent& slider)
{
    const int w = slider.getWidth(), h = slider.getHeight();
    const auto outline = slider.findColour (MultiSliderComponent::outlineColourId);

    g.fillAll (slider.findColour (MultiSliderComponent::backgroundColourId));
    // The lighter outline starts at (2, 2) and the main outline at (1, 1) with the same size, so
    // the light line shows one pixel below and to the right, as a bevel. jmax keeps sizes
    // non-negative on tiny sliders.
    g.setColour (outline.brighter (0.8f));
    g.drawRect (2, 2, juce::jmax (0, w - 2), juce::jmax (0, h - 2), 1);
    g.setColour (outline);
    g.drawRect (juce::Rectangle<float> (1.0f, 1.0f, (float) juce::jmax (0, w - 2), (float) juce::jmax (0, h - 2)),
                getMultiSliderOutlineThickness (slider));
}

float FendleLookAndFeel::getMultiSliderHorizontalGap (MultiSliderComponent& slider)
{
    // 1% of the width, clamped to 1–4 px: a 250 px slider gives 2.5 and a 1000 px slider gives 4.
    return juce::jlimit (1.0f, 4.0f, 0.01f * (float) slider.getWidth());
}

float FendleLookAndFeel::getMultiSliderVerticalGap (MultiSliderComponent& slider)
{
    // 2% of the height, clamped to 2–8 px: a 200 px slider gives 4.
    return juce::jlimit (2.0f, 8.0f, 0.02f * (float) slider.getHeight());
}

float FendleLookAndFeel::getMultiSliderOutlineThickness (MultiSliderComponent&) { return 1.0f; }
void FendleLookAndFeel::layoutPresetsManager (PresetsManagerComponent& manager, PresetsBrowserTabbedComponent* browser,
                                              juce::Label* firstLabel, juce::Label* secondLabel, juce::Button* button)
{
    const int w = manager.getWidth(), h = manager.getHeight();
    // For h = 600: m = 10 and k = 20, so both labels get a 36 px font. mw is the width unit used
    // for the bottom row's x positions and widths.
    const int m = juce::roundToInt (0.0167 * h), k = juce::roundToInt (0.033 * h), mw = juce::roundToInt (0.0167 * w);
    const juce::Font font (1.8f * (float) k);

    // static_cast of a null pointer yields null, so a missing browser is skipped. Otherwise it
    // fills the manager inset by m on every side.
    if (auto* browserComponent = static_cast<juce::Component*> (browser))
        browserComponent->setBounds (m, m, juce::jmax (0, w - 2 * m), juce::jmax (0, h - 2 * m));

    if (firstLabel != nullptr)
    {
        // Both labels and the button share a bottom row at h − 3k. The second label starts where
        // the first one's 14 mw width ends.
        firstLabel->setBounds (m, h - 3 * k, 14 * mw, 2 * k);
        firstLabel->setFont (font);
    }

    if (secondLabel != nullptr)
    {
        secondLabel->setBounds (m + 14 * mw, h - 3 * k, w - juce::roundToInt (0.34 * w), 2 * k);
        secondLabel->setFont (font);
    }

    if (button != nullptr)
        button->setBounds (w - 10 * mw, h - 3 * k, 6 * mw, 5 * m);
}

void FendleLookAndFeel::layoutPresetsFreezer (PresetsFreezerComponent& freezer, juce::Label* explanationLabel,
                                              ButtonsListBox* paramsList, juce::Button* saveAsDefaultButton,
                                              juce::Button* recallDefaultButton, juce::Button* clearAllButton,
                                              juce::Button* closeButton)
{
    const int w = freezer.getWidth(), h = freezer.getHeight();
    // For h = 600: u = 20, v = 8 and bh = 44. The explanation band at the top is 4u = 80, capped
    // at h.
    const int u = juce::roundToInt (0.033 * h), v = juce::roundToInt (0.013 * h), bh = juce::roundToInt (0.073 * h);
    const int top = juce::jmin (h, 4 * u);
    const int rest = juce::jmax (0, h - top);

    if (explanationLabel != nullptr)
    {
        explanationLabel->setBounds (0, 0, w, top);
        explanationLabel->setFont (juce::Font (1.5f * (float) u));
    }

    const int iw = juce::jmax (0, w - 2 * u);
    // bs is the strip for two button rows, each bh plus 2v. It is capped at rest so the list
    // height rest − bs is never negative. For w = 800: iw = 760, bs = 120, and the list is placed
    // at (28, 80) with size 752 × 400.
    const int bs = juce::jmin (rest, 2 * (2 * v + bh));

    if (paramsList != nullptr)
    {
        // The row height is set before the bounds, and resized() is called directly because
        // setBounds triggers it only when the size changes. Without this call a new row height on
        // an unchanged size would not be laid out.
        paramsList->setRowHeight (2 * u);
        paramsList->setBounds (u + v, top, juce::jmax (0, iw - v), rest - bs);
        paramsList->resized();
    }

    // The right column is at least half of iw minus v, or wider if either default button's text
    // needs it, but never wider than iw. For iw = 760 with short texts, bw = 376.
    const int bw = juce::jmin (iw, juce::jmax (textButtonWidthToFit (saveAsDefaultButton, bh),
                                               textButtonWidthToFit (recallDefaultButton, bh), (iw - v) / 2));

    const int stripTop = top + rest - bs;
    const int left = juce::jmax (0, bs - 3 * v);
    const int y1 = stripTop + 2 * v;
    const int row1 = juce::jmin (left, bh);
    // With the numbers above: stripTop = 480, left = 96, row 1 at y = 496 with height 44, and row
    // 2 at y = 548 with height 44. The rows are separated by v and end v above the bottom. When bs
    // is small, row 2 gives up its height first.
    const int y2 = y1 + row1 + juce::jmin (v, left - row1);
    const int row2 = left - row1 - juce::jmin (v, left - row1);
    // The left column fills what the right one leaves, minus a gap of v, and is never negative.
    // For bw = 376 it is 376 wide at x = 20, ending 8 px before the right column at 404.
    const int lw = (iw - bw) - juce::jmin (iw - bw, v);

    auto place = [] (juce::Component* comp, int x, int y, int width, int height)
    {
        if (comp != nullptr)
            comp->setBounds (x, y, width, height);
    };

    place (saveAsDefaultButton, u + iw - bw, y1, bw, row1);
    place (recallDefaultButton, u + iw - bw, y2, bw, row2);
    place (clearAllButton, u, y1, lw, row1);
    place (closeButton, u, y2, lw, row2);
}

void FendleLookAndFeel::drawPluginWidgetFrame (juce::Graphics& g, PluginWidget& widget, bool mouseOverOrDragging, bool callOutOpen)
{
    const int w = widget.getWidth(), h = widget.getHeight();
    const int cx = juce::roundToInt (0.1 * w), cy = juce::roundToInt (0.1 * h);

    // The colour comes from the look-and-feel, not the widget. It switches to the active colour
    // while hovered, dragged or while the call-out is open.
    g.setColour (findColour (mouseOverOrDragging || callOutOpen ? PluginWidget::activeFrameColourId
                                                                : PluginWidget::frameColourId));
    // Eight 1 px strokes draw only the corners: each corner gets a horizontal arm 10% of the width
    // and a vertical arm 10% of the height. A 200 × 100 widget gets arms of 20 and 10.
    g.fillRect (0, 0, cx, 1);
    g.fillRect (0, 0, 1, cy);
    g.fillRect (w - cx, 0, cx, 1);
    g.fillRect (w - 1, 0, 1, cy);
    g.fillRect (0, h - cy, 1, cy);
    g.fillRect (0, h - 1, cx, 1);
    g.fillRect (w - 1, h - cy, 1, cy);
    g.fillRect (w - cx, h - 1, cx, 1);
}

int FendleLookAndFeel::getMidiLearnPopupWidth (PluginWidget& widget)
{
    // 10% of the enclosing PluginEditor's width, but at least 80: a 1200 px editor gives 120 and a
    // 600 px editor gives 80. Without such an ancestor it is 80.
    if (auto* editor = widget.findParentComponentOfClass<PluginEditor>())
        return juce::jmax (80, juce::roundToInt (0.1 * editor->getWidth()));

    return 80;
}

int FendleLookAndFeel::getMidiLearnPopupHeight (PluginWidget& widget)
{
    // The editor's width, not its height.
    if (auto* editor = widget.findParentComponentOfClass<PluginEditor>())
        return juce::jmax (20, juce::roundToInt (0.025 * editor->getWidth()));

    return 20;
}

void FendleLookAndFeel::drawFilledPathButton (juce::Graphics& g, FilledPathButton& button, bool highlighted, bool down,
                                              const juce::BorderSize<int>& insets)
{
    const bool enabled = button.isEnabled();
    // A disabled button is never drawn as highlighted, so it never shows the over path.
    highlighted = highlighted && enabled;

    const int w = button.getWidth(), h = button.getHeight();
    // The inset is a quarter of the size, or up to 3 px on very small buttons. A 40 px side gives
    // 10 and a 10 px side gives 3. The given insets are then taken off each edge, which can leave
    // a negative size that the empty check below catches.
    const int insetX = juce::jmax (w / 4, juce::jmin (juce::roundToInt (0.3 * w), 3));
    const int insetY = juce::jmax (h / 4, juce::jmin (juce::roundToInt (0.3 * h), 3));

    juce::Rectangle<float> area ((float) (insets.getLeft() + insetX), (float) (insets.getTop() + insetY),
                                 (float) (juce::jmax (0, w - 2 * insetX) - insets.getLeft() - insets.getRight()),
                                 (float) (juce::jmax (0, h - 2 * insetY) - insets.getTop() - insets.getBottom()));

    // Any component effect shrinks the area by 2 px on every side, never below zero.
    if (button.getComponentEffect() != nullptr)
        area = { area.getX() + 2.0f, area.getY() + 2.0f,
                 juce::jmax (0.0f, area.getWidth() - 4.0f), juce::jmax (0.0f, area.getHeight() - 4.0f) };

    if (button.getToggleState())
        area = area.reduced (0.04f * area.getWidth(), 0.04f * area.getHeight());

    const juce::Path* path = nullptr;
    juce::Colour colour;

    // Toggled or pressed takes priority and uses the on path. Otherwise hover uses the over path,
    // and anything else uses the normal path.
    if (button.getToggleState() || down)
    {
        path = &button.getOnPath();
        colour = button.findColour (FilledPathButton::onPathColourId);
    }
    else if (highlighted)
    {
        path = &button.getOverPath();
        colour = button.findColour (FilledPathButton::overPathColourId);
    }
    else
    {
        path = &button.getNormalPath();
        colour = button.findColour (FilledPathButton::pathColourId);
    }

    if (! enabled)
        colour = colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (colour.getAlpha() * 0.5)));

    // Nothing is drawn when the chosen path is empty or the area has no size, so a path is never
    // scaled into an empty rectangle.
    if (path->isEmpty() || area.isEmpty())
        return;

    g.setColour (colour);
    g.fillPath (*path, path->getTransformToScaleToFit (area, true));
}

int FendleLookAndFeel::getPopupBubbleAllowedPlacements (PopupBubbleComponent&, juce::Component&)
{
    // All four sides are allowed, leaving the bubble free to choose any side of its target.
    return juce::BubbleComponent::above | juce::BubbleComponent::below | juce::BubbleComponent::left | juce::BubbleComponent::right;
}

juce::Rectangle<int> FendleLookAndFeel::getDraggableContentArea (DraggableComponent& item)
{
    const int w = item.getWidth(), h = item.getHeight();
    // The top 6% is the grip band and the rest is content. Both values are truncated, so h = 25
    // gives y = 1 and height 23, a pixel short of h.
    return { 0, (int) (0.06 * h), w, (int) (0.94 * h) };
}

void FendleLookAndFeel::drawDraggableComponentForeground (juce::Graphics& g, DraggableComponent& item,
                                                          const juce::Rectangle<int>& contentArea)
{
    const float w = (float) item.getWidth(), h = (float) item.getHeight();
    // The corner radius is 2% of the content height, truncated to whole pixels.
    const float corner = (float) (int) (0.02 * contentArea.getHeight());
    const bool over = item.isMouseOverOrDragging();

    g.setColour (findColour (DraggableComponent::itemColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, corner);

    // A disabled item shows only its body colour, with no grip and no arrows.
    if (! item.isEnabled())
        return;

    // The grip: a band over the content with rounded top corners.
    const float gh = juce::jmin (h, (float) contentArea.getY());
    // The grip is as tall as the band above the content, capped at h. Its radii are capped at half
    // its height and width so the two arcs always fit.
    const float ry = juce::jmin (gh / 2.0f, corner), rx = juce::jmin (w / 2.0f, corner);
    // Control points 0.45 of the radius from the corner, as the dependency rounds rectangles, so
    // the grip's corners lie on the item's.
    const float k = 0.45f;

    juce::Path grip;
    // The path runs up the left edge, curves across the top and down the right edge, then closes
    // along a flat bottom at gh.
    grip.startNewSubPath (0.0f, gh);
    grip.lineTo (0.0f, ry);
    grip.cubicTo (0.0f, k * ry, k * rx, 0.0f, rx, 0.0f);
    grip.lineTo (w - rx, 0.0f);
    grip.cubicTo (w - k * rx, 0.0f, w, k * ry, w, ry);
    grip.lineTo (w, gh);
    grip.closeSubPath();

    const auto gripColour = findColour (over ? DraggableComponent::pressedForegroundColourId
                                             : DraggableComponent::foregroundColourId);
    g.setColour (gripColour);
    g.fillPath (grip);

    // True when the pointer is over one of the item's children but not directly over the item
    // itself. Only then are the move arrows drawn.
    if (item.isMouseOver (true) && ! item.isMouseOver (false))
    {
        const float margin = juce::jmin (w, 0.1f * gh);
        const float side = juce::jmin (w - margin, gh);
        // The arrows sit in a square at the grip's right end, a margin of 10% of the grip height
        // from the edge, shrunk by 20% of its side on every edge.
        const auto square = juce::Rectangle<float> (w - margin - side, 0.0f, side, gh).reduced (0.2f * side);
        auto arrows = IconPaths::createFourArrowsPath();

        if (! arrows.isEmpty() && ! square.isEmpty())
        {
            g.setColour (gripColour.contrasting (0.7f));
            g.fillPath (arrows, arrows.getTransformToScaleToFit (square, true));
        }
    }
}

void FendleLookAndFeel::drawDraggableComponentBackground (juce::Graphics& g, DraggableComponent& item,
                                                          const juce::Rectangle<int>&)
{
    // The outline switches to the pressed colour while the item is hovered or dragged.
    g.setColour (findColour (item.isMouseOverOrDragging() ? DraggableComponent::pressedBackgroundColourId
                                                          : DraggableComponent::backgroundColourId));
    drawRoundedOutline (g, item.getLocalBounds().toFloat(), 6.0f);
}

void FendleLookAndFeel::drawDraggableComponentsSlot (juce::Graphics& g, DraggableComponentsSlot& slot)
{
    g.fillAll (findColour (DraggableComponentsSlot::backgroundColourId));

    g.setColour (findColour (DraggableComponentsSlot::placeColourId));

    // All places are filled first and outlined in a second pass, so no fill can cover a
    // neighbouring place's outline.
    for (auto& place : slot.getPlaces())
        g.fillRoundedRectangle (place.toFloat(), 6.0f);

    g.setColour (findColour (DraggableComponentsSlot::placeOutlineColourId));

    for (auto& place : slot.getPlaces())
        drawRoundedOutline (g, place.toFloat(), 6.0f);
}

//==============================================================================
// Presets browser: the table, its tabs and the preset information.
void FendleLookAndFeel::fillPresetsTableRowBackground (PresetsTableModel&, juce::Graphics& g, int rowNumber, int, int,
                                                       bool rowIsSelected)
{
    // Selection overrides the striping. Otherwise rows 1, 3, 5… use the odd colour and row 0
    // counts as even.
    const int id = rowIsSelected ? PresetsTableColourIds::selectedRowColourId
                 : (rowNumber % 2) != 0 ? PresetsTableColourIds::oddRowColourId
                                        : PresetsTableColourIds::evenRowColourId;
    g.fillAll (findColour (id));
}

void FendleLookAndFeel::setUpPresetsTableHeader (PresetsTableModel&, juce::TableHeaderComponent& header)
{
    const int flags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
                    | juce::TableHeaderComponent::draggable;
    // Column ids 1 and 2 both start at width 20 with a 20–400 range. Stretch-to-fit then spreads
    // them over the header's width, and the header is given a fixed 22 px height.
    header.addColumn (TRANS ("Bank"), 1, 20, 20, 400, flags);
    header.addColumn (TRANS ("Preset Name"), 2, 20, 20, 400, flags);
    header.setBounds (header.getX(), header.getY(), header.getWidth(), 22);
    header.setStretchToFitActive (true);
}

void FendleLookAndFeel::layoutPresetsBrowserTabbed (PresetsBrowserTabbedComponent& tabs, juce::TextEditor* searchBox,
                                                    juce::DrawableButton* clearSearchButton, juce::DrawablePath* searchIcon,
                                                    RecentPresetsTableComponent* recent)
{
    using juce::roundToInt;
    const auto w = (float) tabs.getWidth();
    const auto h = (float) tabs.getHeight();
    // Every tab's content has the same bounds: the recent page's right edge is the content's.
    const int right = recent != nullptr ? recent->getRight() : tabs.getWidth();

    // Horizontal units come from the width and vertical units from the height. For w = 1000, h =
    // 700: a = 28, b = 52, c = 200, d = 170, e = 5, f = 12, gH = 29, k = 42, t = 49.
    const int a = roundToInt (0.0276f * w), b = roundToInt (0.052f * w), c = roundToInt (0.2f * w), d = roundToInt (0.17f * w);
    const int e = roundToInt (0.007f * h), f = roundToInt (0.0175f * h), gH = roundToInt (0.042f * h);
    const int k = roundToInt (0.0596f * h), t = roundToInt (0.07f * h);

    if (searchBox != nullptr)
    {
        // The search box starts c left of the right edge and is d wide, leaving c − d (30 px
        // above) before the edge. With right = 1000 it spans 800–970.
        searchBox->setBounds (right - c, 0, d, t);
        searchBox->applyFontToAllText (juce::Font ((float) k));
    }

    if (clearSearchButton != nullptr)
        clearSearchButton->setBounds (right - a - 1, e, a, a);

    // The icon is fitted into a b-wide box just left of the search box (748–800 above). It is
    // skipped when either size rounds to zero, which would give an empty target.
    if (searchIcon != nullptr && b > 0 && gH > 0)
    {
        const int x = searchBox != nullptr ? searchBox->getX() : right - c;
        searchIcon->setTransformToFit (juce::Rectangle<float> ((float) (x - b), (float) f, (float) b, (float) gH),
                                       juce::RectanglePlacement::centred);
    }

    auto sizeTable = [t, gH] (PresetsTable& table, PresetInfoComponent& info)
    {
        // Table rows and the header are both t tall, with rows at least 1 px. The preset info text
        // is gH high.
        table.getListBox().setRowHeight (juce::jmax (1, t));
        table.getListBox().setHeaderHeight (t);
        info.setFontHeight ((float) gH);
    };

    for (int i = 0; i < tabs.getNumBankPages(); ++i)
    {
        if (auto* page = tabs.getBankPage (i))
        {
            // The file tree tells its root item when the height changes.
            page->getBanksTree().getFileTree().setItemHeight (t);
            sizeTable (page->getTable(), page->getPresetInfo());
        }
    }

    // The recent page has a table and info but no banks tree.
    if (recent != nullptr)
        sizeTable (recent->getTable(), recent->getPresetInfo());
}

void FendleLookAndFeel::drawPresetInfoBackground (juce::Graphics& g, PresetInfoComponent& info)
{
    const auto base = findColour (PresetInfoComponentColourIds::backgroundColourId);
    const auto w = (float) info.getWidth();
    const auto h = (float) info.getHeight();

    g.setColour (base.darker (0.04f));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 4.0f);

    // The outline is inset by half the line width so the whole stroke stays inside the component's
    // bounds.
    const auto lw = getLineWidth();
    g.setColour (base.darker (0.185f));
    g.drawRoundedRectangle (lw / 2.0f, lw / 2.0f, juce::jmax (0.0f, w - lw), juce::jmax (0.0f, h - lw), 4.0f, lw);
}

void FendleLookAndFeel::layoutPresetInfo (PresetInfoComponent& info, juce::Label* nameLabel, juce::TextEditor* nameValue,
                                          juce::Label* bankLabel, juce::TextEditor* bankValue,
                                          juce::Label* authorLabel, juce::TextEditor* authorValue,
                                          juce::Label*, juce::TextEditor* descriptionValue)
{
    const auto fontHeight = info.getFontHeight();
    // Rows are 1.2 × the font height rounded up, or 20 when the font height is not positive. The
    // gap is a tenth of that, at least 2: a 20 px row gets 2 and a 40 px row gets 4.
    const int rowH = fontHeight > 0.0f ? (int) std::ceil (1.2f * fontHeight) : 20;
    const int gap = juce::jmax (2, rowH / 10);
    const int w = juce::jmax (0, info.getWidth());
    const int h = info.getHeight();

    juce::Rectangle<int> area (0, gap, w, juce::jmax (0, h - 2 * gap));
    const int half = (int) (0.5 * area.getWidth());

    int labelW = 0;

    // All three label texts are measured with the name label's font, so the value editors line up.
    // When the name label is null nothing is measured.
    if (nameLabel != nullptr)
    {
        const auto font = nameLabel->getFont();

        for (auto* label : { nameLabel, bankLabel, authorLabel })
            if (label != nullptr)
                labelW = juce::jmax (labelW, (int) std::ceil (font.getStringWidthFloat (label->getText())));
    }

    // Label width is the widest text plus one row height of padding, capped at half the width.
    // With no labels measured it is simply min(half, rowH).
    labelW = juce::jmin (half, labelW + rowH);

    auto column = area.removeFromLeft (half);
    const std::pair<juce::Label*, juce::TextEditor*> rows[] = { { nameLabel, nameValue },
                                                                { bankLabel, bankValue },
                                                                { authorLabel, authorValue } };

    for (size_t i = 0; i < 3; ++i)
    {
        if (i > 0)
            column.removeFromTop (gap);

        // The left half holds three rows separated by gap, and the right half holds the
        // description.
        auto row = column.removeFromTop (rowH);

        // A missing label still reserves its width, so the other rows' values stay aligned.
        if (rows[i].first != nullptr)
            rows[i].first->setBounds (row.removeFromLeft (labelW));
        else
            row.removeFromLeft (labelW);

        if (rows[i].second != nullptr)
            rows[i].second->setBounds (row);
    }

    // The description label keeps its (empty) bounds: only the text shows.
    if (descriptionValue != nullptr)
        descriptionValue->setBounds (half + gap, gap, w - half - gap, juce::jmax (0, h - 2 * gap));
}

//==============================================================================
int FendleLookAndFeel::getButtonsListBoxRowHeight (ButtonsListBox& box)
{
    return box.getRowHeight();
}

juce::Font FendleLookAndFeel::getPopupBubbleFont (PopupBubbleComponent&, juce::Component& target)
{
    // withHeight keeps monoFont's face and changes only its height, taken from the target's size
    // relative to the editor.
    return monoFont.withHeight (getHeightRelativeToEditor (&target, 1.0f / 35.0f, 11.0f, 20.0f));
}

} // namespace fendle
