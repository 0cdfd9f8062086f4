/*
 * Supplies the framework's look-and-feel. Its constructor writes a table of default colours for
 * JUCE and framework colour ids, loads the folder images and copies the shared fonts into
 * regularFont, boldFont and monoFont. Draw methods paint stock JUCE widgets and framework
 * components, mostly from colours read through findColour, so setAccentColour and per-component
 * colours reach them on the next paint. Layout methods turn the parent's width and height into
 * child bounds by fixed fractions and skip any child passed as null. getTypefaceForFont sends
 * placeholder, embedded-named and uninstalled families to the shared typefaces, so text still
 * renders where FreeType lacks the named family.
 */
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

#include "framework/editor/FendlePluginEditor.h"
#include "framework/editor/footer/FendlePluginFooterComponent.h"
#include "framework/editor/header/FendlePluginHeaderComponent.h"
#include "framework/gui/animation/FendleAnimatedIconButton.h"
#include "framework/gui/tooltips/FendleTooltipDisplayComponent.h"
#include "framework/gui/animation/FendleGenericComponentAnimator.h"
#include "framework/gui/artwork/FendleFolderIcons.h"
#include "framework/gui/colourids/FendleAboutComponentColourIds.h"
#include "framework/gui/colourids/FendleButtonsDropDownListColourIds.h"
#include "framework/gui/colourids/FendleButtonsListBoxColourIds.h"
#include "framework/gui/colourids/FendleConfirmDialogComponentColourIds.h"
#include "framework/gui/colourids/FendleDisplayTextComponentColourIds.h"
#include "framework/gui/colourids/FendleDraggableComponentColourIds.h"
#include "framework/gui/colourids/FendleDraggableComponentsSlotColourIds.h"
#include "framework/gui/colourids/FendleDrawablePopupMenuColourIds.h"
#include "framework/gui/colourids/FendleFilledPathButtonColourIds.h"
#include "framework/gui/colourids/FendleFunctionComponentColourIds.h"
#include "framework/gui/colourids/FendleMidiCCLearnComponentColourIds.h"
#include "framework/gui/colourids/FendleMultiSliderComponentColourIds.h"
#include "framework/gui/colourids/FendlePluginFooterComponentColourIds.h"
#include "framework/gui/colourids/FendlePluginHeaderComponentColourIds.h"
#include "framework/gui/colourids/FendlePluginWidgetColourIds.h"
#include "framework/gui/colourids/FendlePreferencesComponentColourIds.h"
#include "framework/gui/colourids/FendlePresetInfoComponentColourIds.h"
#include "framework/gui/colourids/FendlePresetsBrowserTabbedComponentColourIds.h"
#include "framework/gui/colourids/FendlePresetsManagerComponentColourIds.h"
#include "framework/gui/colourids/FendlePresetsTableColourIds.h"
#include "framework/gui/colourids/FendleSavePresetComponentColourIds.h"
#include "framework/gui/colourids/FendleTooltipDisplayComponentColourIds.h"
#include "framework/gui/colourids/FendleUpdateChangeLogComponentColourIds.h"
#include "framework/editor/FendleMidiCCLearnComponent.h"
#include "framework/gui/animation/FendleFilledPathButton.h"
#include "framework/gui/artwork/FendleIconPaths.h"
#include "framework/gui/curves/FendleFunctionComponent.h"
#include "framework/gui/lists/FendleButtonsListBox.h"
#include "framework/gui/widgets/FendleDraggableComponent.h"
#include "framework/gui/widgets/FendleDraggableComponentsSlot.h"
#include "framework/gui/widgets/FendleMultiSliderComponent.h"
#include "framework/gui/widgets/FendlePluginWidget.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel_DocumentWindowButton.h"
#include "framework/editor/FendlePreferencesComponent.h"
#include "framework/gui/windows/FendleAboutComponent.h"
#include "framework/gui/windows/FendleConfirmDialogComponent.h"
#include "framework/editor/browser/FendlePresetsBrowserTabbedComponent.h"
#include "framework/editor/browser/FendlePresetsBanksTreeComponent.h"
#include "framework/editor/presets/FendlePresetsFreezerComponent.h"
#include "framework/editor/presets/FendlePresetsManagerComponent.h"
#include "framework/editor/presets/FendleSavePresetComponent.h"

namespace fendle
{

namespace
{
    // Pairs a colour id with the colour the constructor writes for it.
    struct ColourDefault
    {
        // A JUCE or framework colour id, handed unchanged to setColour.
        int id;
        // The colour written for id when a look-and-feel is constructed.
        juce::Colour colour;
    };

    // Computed from the named colours the first time any instance is built; later ones reuse it.
    const std::vector<ColourDefault>& getColourDefaults()
    {
        // The lambda runs only once. Static local initialisation is thread-safe in C++11, so
        // look-and-feels built on different threads still share one table.
        static const std::vector<ColourDefault> defaults = []
        {
            using namespace juce;
            // These colours appear in several entries, so changing one of them here changes every
            // entry that uses it.
            const Colour brown (0xffa56b2a), blue (0xff9babda), slot (0xff111111);

            // The constructor applies the entries in order with setColour, so if two entries ever
            // share an id value, the later one wins.
            return std::vector<ColourDefault> {
                { FendleLookAndFeel::accentColourId, Colours::white },
                { FendleLookAndFeel::buttonTextOverColourId, Colours::lightgrey },
                { FendleLookAndFeel::popupMenuSectionHeaderColourId, Colours::darkgrey },
                { FendleLookAndFeel::iconButtonOverColourId, Colours::grey.brighter (0.4f) },
                { FendleLookAndFeel::iconButtonDownColourId, brown },
                { FendleLookAndFeel::windowBackgroundColourId, Colours::lightgrey },

                { PluginHeaderComponentColourIds::backgroundColourId, Colours::black },
                { PluginHeaderComponentColourIds::separatorColourId, Colours::black.contrasting (0.2f) },
                { PluginHeaderComponentColourIds::logoColourId, Colours::grey.brighter (0.1f) },
                { PluginHeaderComponentColourIds::presetArrowColourId, Colours::grey },
                { PluginHeaderComponentColourIds::iconColourId, Colours::grey },
                { PluginFooterComponentColourIds::buttonTextColourId, Colours::lightgrey.darker (0.4f) },
                { PluginFooterComponentColourIds::activeButtonTextColourId, brown },

                { PluginWidgetColourIds::frameColourId, blue },
                { PluginWidgetColourIds::activeFrameColourId, Colours::peru },
                { FilledPathButtonColourIds::downColourId, Colours::darkgrey },
                { FilledPathButtonColourIds::normalColourId, Colours::darkgrey },
                { FilledPathButtonColourIds::overColourId, Colours::darkgrey },
                { FilledPathButtonColourIds::onPathColourId, Colours::orange },
                { FilledPathButtonColourIds::pathColourId, Colours::lightgrey },
                { FilledPathButtonColourIds::overPathColourId, Colours::lightblue },
                { ButtonsListBoxColourIds::backgroundColourId, Colours::transparentBlack },
                { ButtonsDropDownListColourIds::textColourId, Colours::lightgrey.darker (0.65f).brighter (0.3f) },
                { ButtonsDropDownListColourIds::buttonColourId, Colours::grey },
                { DrawablePopupMenuColourIds::itemBackgroundColourId, Colours::black },
                { DrawablePopupMenuColourIds::highlightedItemColourId, Colours::darkgrey },
                { TooltipDisplayComponentColourIds::backgroundColourId, Colours::transparentBlack },
                { TooltipDisplayComponentColourIds::textColourId, Colours::lightgrey },
                { TooltipDisplayComponentColourIds::idleTextColourId, Colours::lightgrey },
                { TooltipDisplayComponentColourIds::boldTextColourId, Colours::lightgrey },

                { FunctionComponentColourIds::backgroundColourId, Colours::black },
                { FunctionComponentColourIds::pointColourId, brown },
                { FunctionComponentColourIds::selectedPointColourId, blue },
                { FunctionComponentColourIds::curveColourId, brown },
                { FunctionComponentColourIds::bubbleBackgroundColourId, Colours::transparentBlack },
                { FunctionComponentColourIds::bubbleOutlineColourId, Colours::transparentBlack },
                { FunctionComponentColourIds::bubbleTextColourId, Colours::lightgrey },
                { MultiSliderComponentColourIds::backgroundColourId, Colours::black },
                { MultiSliderComponentColourIds::outlineColourId, Colours::darkgrey },

                { ConfirmDialogComponentColourIds::backgroundColourId, Colours::lightgrey },
                { ConfirmDialogComponentColourIds::textColourId, Colours::black },
                { DisplayTextComponentColourIds::backgroundColourId, Colours::lightgrey.darker (0.04f) },
                { DisplayTextComponentColourIds::textColourId, Colours::black },
                { AboutComponentColourIds::backgroundColourId, Colours::lightgrey },
                { AboutComponentColourIds::textColourId, Colours::black },
                { PreferencesComponentColourIds::listBackgroundColourId, Colours::grey },
                { PreferencesComponentColourIds::pageBackgroundColourId, Colours::lightgrey },
                { UpdateChangeLogComponentColourIds::backgroundColourId, Colours::lightgrey },
                { MidiCCLearnComponentColourIds::textColourId, Colours::lightgrey },
                { MidiCCLearnComponentColourIds::learnButtonColourId, Colours::grey },
                { MidiCCLearnComponentColourIds::learnButtonOverColourId, Colours::lightgrey },
                { MidiCCLearnComponentColourIds::learnButtonDownColourId, Colours::darkgrey },

                { SavePresetComponentColourIds::backgroundColourId, Colours::transparentWhite },
                { SavePresetComponentColourIds::textColourId, Colours::black },
                { PresetsManagerComponentColourIds::backgroundColourId, Colours::transparentBlack },
                { PresetsManagerComponentColourIds::textColourId, Colours::darkgrey },
                { PresetInfoComponentColourIds::backgroundColourId, Colours::lightgrey },
                { PresetInfoComponentColourIds::labelColourId, Colours::darkgrey },
                { PresetInfoComponentColourIds::valueColourId, Colours::black },
                { PresetsBrowserTabbedComponentColourIds::factoryTabColourId, Colours::lightgrey },
                { PresetsBrowserTabbedComponentColourIds::userTabColourId, Colours::lightgrey },
                { PresetsBrowserTabbedComponentColourIds::recentTabColourId, Colours::lightgrey },
                { PresetsTableColourIds::backgroundColourId, Colours::lightgrey },
                { PresetsTableColourIds::selectedRowColourId, blue },
                { PresetsTableColourIds::evenRowColourId, Colours::whitesmoke.darker (0.1f) },
                { PresetsTableColourIds::oddRowColourId, Colours::whitesmoke.darker (0.15f) },
                { PresetsTableColourIds::selectedCellColourId, Colour (0xffb7c3e4) },
                { PresetsTableColourIds::oddRowTextColourId, Colours::black },
                { PresetsTableColourIds::evenRowTextColourId, Colours::black },
                { PresetsTableColourIds::selectedTextColourId, Colours::black },
                { PresetsTableColourIds::evenSelectedTextColourId, Colours::black },

                { DraggableComponentsSlotColourIds::backgroundColourId, slot },
                { DraggableComponentsSlotColourIds::placeColourId, slot.contrasting (0.4f) },
                { DraggableComponentsSlotColourIds::placeOutlineColourId, slot.contrasting (0.2f) },
                { DraggableComponentColourIds::backgroundColourId, slot },
                { DraggableComponentColourIds::pressedBackgroundColourId, slot.contrasting (0.25f) },
                { DraggableComponentColourIds::itemColourId, slot },
                { DraggableComponentColourIds::foregroundColourId, slot },
                { DraggableComponentColourIds::pressedForegroundColourId, slot.contrasting (0.25f) },

                { TextButton::buttonColourId, Colours::grey },
                { TextButton::buttonOnColourId, Colours::grey },
                { TextButton::textColourOffId, Colours::lightgrey.darker (0.65f).brighter (0.3f) },
                { TextButton::textColourOnId, brown },
                { DrawableButton::backgroundColourId, Colours::transparentBlack },
                { DrawableButton::backgroundOnColourId, Colours::transparentBlack },
                { TooltipWindow::backgroundColourId, Colours::black },
                { TooltipWindow::textColourId, Colours::lightgrey },
                { TooltipWindow::outlineColourId, Colours::grey },
                { BubbleComponent::backgroundColourId, Colours::black },
                { BubbleComponent::outlineColourId, Colours::grey },
                { Slider::rotarySliderFillColourId, brown },
                { Slider::textBoxTextColourId, Colours::lightgrey.darker (0.65f).brighter (0.2f) },
                { Slider::textBoxBackgroundColourId, Colours::transparentBlack },
                { Slider::textBoxHighlightColourId, blue },
                { Slider::textBoxOutlineColourId, Colours::transparentBlack },
                { Label::backgroundWhenEditingColourId, Colours::transparentBlack },
                { TextEditor::focusedOutlineColourId, blue },
                { TabbedComponent::backgroundColourId, Colours::transparentBlack },
                { TabbedButtonBar::tabOutlineColourId, Colours::darkgrey },
                { TabbedButtonBar::tabTextColourId, Colours::black },
                { TabbedButtonBar::frontTextColourId, Colours::black },
                { DirectoryContentsDisplayComponent::highlightColourId, blue },
                { DirectoryContentsDisplayComponent::textColourId, Colours::black },
                { ResizableWindow::backgroundColourId, Colours::lightgrey },
                { PopupMenu::highlightedTextColourId, brown },
                { AlertWindow::backgroundColourId, Colours::lightgrey },
                { AlertWindow::textColourId, Colours::black },
                { ProgressBar::backgroundColourId, Colours::lightgrey.brighter (0.4f) },
                { ProgressBar::foregroundColourId, Colours::darkgrey },
            };
        }();

        // Returns a reference to the static table, which stays valid for the rest of the program.
        return defaults;
    }

    /** Families that FreeType on Linux does not have under these names, or that are ours. */
    bool isEmbeddedSansFamily (const juce::String& family)
    {
        // The names are compared case-insensitively, so "arial" matches as well.
        return family.equalsIgnoreCase ("Verdana") || family.equalsIgnoreCase ("Arial")
               || family.equalsIgnoreCase ("Montserrat");
    }

    // Reports whether a family name is among the system's typeface names, ignoring case.
    bool isInstalledFamily (const juce::String& family)
    {
        // The installed list is read on the first call only, so a font installed later is not seen
        // by this process.
        static const juce::StringArray installed = juce::Font::findAllTypefaceNames();
        return installed.contains (family, true);
    }

    /** Makes a font bold without losing an embedded typeface, which boldened() would drop. */
    juce::Font makeBold (const juce::Font& font, const juce::Font& regular, const juce::Font& bold)
    {
        // Runs only when the font uses the regular typeface and the bold font shares that typeface
        // name. The bold font then takes the caller's height and horizontal scale, so the result
        // keeps the same size as the regular text.
        if (font.getTypefaceName() == regular.getTypefaceName() && bold.getTypefaceName() == regular.getTypefaceName())
            return bold.withHeight (font.getHeight()).withHorizontalScale (font.getHorizontalScale());

        // For any other font, JUCE's own boldened style is used.
        return font.boldened();
    }
} // namespace

//==============================================================================
int getFontHeightToFitWidth (const juce::Font& font, int maxWidth, int height, const juce::String& text)
{
    // Measures the text at the requested height and shrinks the height in proportion when the text
    // is too wide. Example: height 20, maxWidth 100 and a measured width of 160 give (int) (20 *
    // 100 / 160) = 12.
    auto f = font.withHeight ((float) height);
    // The scale is reset to 1, so a font that arrives condensed is measured at its natural width.
    f.setHorizontalScale (1.0f);
    // The width is rounded up, so the height that is returned never leaves the text a fraction of
    // a pixel too wide.
    const auto width = std::ceil (f.getStringWidthFloat (text));

    // Divides only when the measured width exceeds maxWidth. Text that already fits keeps the
    // requested height unchanged.
    if (width > (float) maxWidth)
        return (int) ((float) height * (float) maxWidth / width);

    return height;
}

//==============================================================================
FendleLookAndFeel::FendleLookAndFeel()
    : sharedRegularFont (sharedFonts->regularFont),
      sharedBoldFont (sharedFonts->boldFont),
      sharedMonoFont (sharedFonts->monoFont)
{
    // Writes the colour defaults first, before loading the fonts. Later calls to setColour or
    // setAccentColour on this instance override the table entry by entry.
    for (const auto& entry : getColourDefaults())
        setColour (entry.id, entry.colour);

    // This is a static, process-wide JUCE setting. Any fitted text anywhere in the program may now
    // be squeezed to 70% of its width before it is truncated, not only text drawn here.
    juce::Font::setDefaultMinimumHorizontalScaleFactor (0.7f);

    // Fills slots 0 to 3, the only indices that getFolderImage reads.
    for (auto style : { 0, 2, 3, 1 })
        folderImages[style] = FolderIcons::get (style);

    // Drawing methods use these working copies, while getTypefaceForFont compares against the
    // shared fonts. A font built from either one is therefore still recognised as the framework's
    // own.
    regularFont = sharedRegularFont;
    boldFont = sharedBoldFont;
    monoFont = sharedMonoFont;
}

// Defaulted: the folder images and fonts are members and clean themselves up.
FendleLookAndFeel::~FendleLookAndFeel() = default;

// Styles 1 to 3 pass straight through, and any other value, including a negative one, falls back
// to style 0. For example, style 7 returns the style-0 image.
juce::Image FendleLookAndFeel::getFolderImage (int style) const
{
    return folderImages[(style >= 1 && style <= 3) ? style : 0];
}

// Returns null when the component's look-and-feel is of another class. getLookAndFeel falls back
// to the default look-and-feel when none is set, so the cast always has an object to test.
FendleLookAndFeel* FendleLookAndFeel::findFor (juce::Component& component)
{
    return dynamic_cast<FendleLookAndFeel*> (&component.getLookAndFeel());
}

// The search starts at c's parent, not at c itself, and stops at the nearest PluginEditor
// ancestor. Example: factor 1/35, minimum 11 and an editor 700 high give max(11, 20) = 20. A null
// c or no editor ancestor returns fallback.
float FendleLookAndFeel::getHeightRelativeToEditor (juce::Component* c, float factor, float minimum, float fallback)
{
    if (c != nullptr)
        for (auto* p = c->getParentComponent(); p != nullptr; p = p->getParentComponent())
            if (auto* editor = dynamic_cast<PluginEditor*> (p))
                return juce::jmax (minimum, factor * (float) editor->getHeight());

    return fallback;
}

// Writes one colour into five ids. Four of them default to the shared brown in the table and
// accentColourId defaults to white, so all five start out matching only after this call.
void FendleLookAndFeel::setAccentColour (juce::Colour colour)
{
    setColour (juce::PopupMenu::highlightedTextColourId, colour);
    setColour (accentColourId, colour);
    setColour (juce::TextButton::textColourOnId, colour);
    setColour (iconButtonDownColourId, colour);
    setColour (PluginFooterComponentColourIds::activeButtonTextColourId, colour);
}

//==============================================================================
void FendleLookAndFeel::drawHorizontalLine (juce::Graphics& g, float y, float left, float right, bool noShift) const
{
    // Skips the draw when left is not before right, so a zero or inverted span draws nothing. On a
    // hi-res display the line moves down half a pixel unless noShift is set.
    if (left < right)
        g.fillRect (juce::Rectangle<float> (left, y + ((hiResDisplay && ! noShift) ? 0.5f : 0.0f), right - left, getLineWidth()));
}

// Draws a vertical strip one line-width wide. An empty or inverted span is skipped, as in
// drawHorizontalLine.
void FendleLookAndFeel::drawVerticalLine (juce::Graphics& g, float x, float top, float bottom) const
{
    if (top < bottom)
        g.fillRect (juce::Rectangle<float> (x, top, getLineWidth(), bottom - top));
}

void FendleLookAndFeel::drawRoundedOutline (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize) const
{
    // Shrinks the area by half the stroke width, because the stroke is centred on the rectangle
    // edge. The outline then stays inside area and is not clipped by the component bounds.
    const auto w = getLineWidth();
    g.drawRoundedRectangle (area.reduced (w * 0.5f), cornerSize, w);
}

// Draws an outline that is rounded only on the right-hand corners, inset like drawRoundedOutline.
void FendleLookAndFeel::drawRoundedRectangleOutline (juce::Graphics& g, juce::Rectangle<float> area,
                                                     float cornerWidth, float cornerHeight) const
{
    const auto w = getLineWidth();
    const auto r = area.reduced (w * 0.5f);

    juce::Path p;
    // The four flags are top-left, top-right, bottom-left and bottom-right, so only the right-hand
    // corners are curved and the left side stays square.
    p.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), cornerWidth, cornerHeight,
                           false, true, false, true);
    g.strokePath (p, juce::PathStrokeType (w));
}

// Draws a plain rectangle outline using the look-and-feel's line width.
void FendleLookAndFeel::drawRectOutline (juce::Graphics& g, juce::Rectangle<float> area) const
{
    g.drawRect (area, getLineWidth());
}

juce::Colour FendleLookAndFeel::createBaseColour (juce::Colour colour, bool hasFocus, bool isOver, bool isDown)
{
    const auto base = colour.withMultipliedSaturation (hasFocus ? 1.3f : 0.9f);

    if (isDown)
        return base.contrasting (0.2f);

    if (isOver)
        return base.contrasting (0.1f);

    return base;
}

//==============================================================================
juce::Typeface::Ptr FendleLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // The decision below uses the typeface name, not the Font object, so fonts that differ only in
    // height or style resolve the same way apart from the bold choice.
    const auto name = font.getTypefaceName();

    // Linux has none of the families the framework names, and FreeType draws nothing for an
    // unknown family: those, the placeholders and a boldened embedded font get our typefaces.
    if (name == juce::Font::getDefaultMonospacedFontName() || name == sharedMonoFont.getTypefaceName())
        return sharedMonoFont.getTypefacePtr();

    // family is the name tested below. For the default sans placeholder it is replaced by the name
    // of the typeface JUCE would actually pick.
    auto family = name;
    juce::Typeface::Ptr dependencyChoice;

    // Only the default sans placeholder is resolved through the base class first. Any other name
    // is tested as it stands.
    if (name == juce::Font::getDefaultSansSerifFontName())
    {
        // The base class is asked which typeface it would use, and that typeface's real name is
        // then used in the family test.
        dependencyChoice = juce::LookAndFeel::getTypefaceForFont (font);

        if (dependencyChoice != nullptr)
            family = dependencyChoice->getName();
    }

    // Example: a bold font named after a family missing from the system, or named "Arial" even
    // when Arial is installed, gets the shared bold typeface. The same font without bold gets the
    // shared regular one.
    if (family == juce::Font::getDefaultSansSerifFontName() || isEmbeddedSansFamily (family)
        || family == sharedRegularFont.getTypefaceName() || ! isInstalledFamily (family))
    {
        return (font.isBold() ? sharedBoldFont : sharedRegularFont).getTypefacePtr();
    }

    // An installed family that came from the placeholder keeps the typeface already resolved,
    // which avoids a second lookup.
    if (dependencyChoice != nullptr)
        return dependencyChoice;

    // Other installed families go through JUCE's normal lookup.
    return juce::LookAndFeel::getTypefaceForFont (font);
}

// Takes JUCE's V3 tick at unit size and stretches it, without keeping proportions, into a box at
// 10% and 15% of height. Example: height 20 places it at (2, 3), 16 wide and 14 high.
juce::Path FendleLookAndFeel::getTickShape (float height)
{
    auto tick = juce::LookAndFeel_V3::getTickShape (1.0f);
    tick.scaleToFit (0.1f * height, 0.15f * height, 0.8f * height, 0.7f * height, false);
    return tick;
}

//==============================================================================
void FendleLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                              bool highlighted, bool down)
{
    // The outline is 0.4 thick when disabled, 1.2 when pressed or hovered, and 0.7 otherwise.
    const auto enabled = button.isEnabled();
    const auto thickness = ! enabled ? 0.4f : ((down || highlighted) ? 1.2f : 0.7f);

    // hasKeyboardFocus(true) also counts focus held by a child of the button. A disabled button is
    // drawn at half alpha.
    const auto base = createBaseColour (colour, button.hasKeyboardFocus (true), highlighted, down)
                          .withMultipliedAlpha (enabled ? 1.0f : 0.5f);
    // Fills the whole button, including edges that join a neighbour, so joined buttons show no gap
    // between their fills.
    g.fillAll (base);

    // Free edges are trimmed by half the stroke, so the stroke stays inside the bounds: for
    // example 0.6 for a 1.2 outline. Joined edges are trimmed only 0.1, so the line sits on the
    // shared edge.
    const auto half = thickness * 0.5f;
    auto r = button.getLocalBounds().toFloat();
    r = r.withTrimmedLeft (button.isConnectedOnLeft() ? 0.1f : half)
         .withTrimmedRight (button.isConnectedOnRight() ? 0.1f : half)
         .withTrimmedTop (button.isConnectedOnTop() ? 0.1f : half)
         .withTrimmedBottom (button.isConnectedOnBottom() ? 0.1f : half);

    // The fill leaves the context's colour alone: the outline takes the colour a component's
    // paint starts with, opaque black.
    g.setColour (juce::Colours::black);
    // A corner size of 0 gives square corners.
    g.drawRoundedRectangle (r, 0.0f, thickness);
}

// Uses 60% of the button height, capped at 15. Example: 20 gives 12, and 30 gives 15.
juce::Font FendleLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return regularFont.withHeight (juce::jmin (0.6f * (float) buttonHeight, 15.0f));
}

// Kept only as a pass-through, so the text always uses getTextButtonFont's size rule.
void FendleLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    // The dependency's rule, which asks getTextButtonFont for the font.
    juce::LookAndFeel_V2::drawButtonText (g, button, highlighted, down);
}

// Draws in a 9 by 9 grid that is scaled to w and h. The box is 6 by 6 units, so it covers two
// thirds of the width, and the cross joins its corners. The colours are fixed, not read from
// colour ids, so setColour does not change them.
void FendleLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float w, float h,
                                     bool ticked, bool enabled, bool, bool down)
{
    // The transform scales the grid units first and then moves them to (x, y). Path coordinates
    // and stroke widths below are in grid units.
    const auto grid = juce::AffineTransform::scale (w / 9.0f, h / 9.0f).translated (x, y);

    juce::Path box;
    box.addRoundedRectangle (0.0f, 1.5f, 6.0f, 6.0f, 1.0f);

    // A pressed, enabled box is filled at 0.3 alpha instead of 0.1. A disabled box uses a faint
    // light grey whatever its state.
    g.setColour (enabled ? juce::Colours::blue.withAlpha (down ? 0.3f : 0.1f)
                         : juce::Colours::lightgrey.withAlpha (0.1f));
    g.fillPath (box, grid);

    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.strokePath (box, juce::PathStrokeType (0.9f), grid);

    // The 2.5-unit stroke is scaled by the grid, so the cross grows with the box.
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

// Draws either a centred box alone or a box followed by text. Both sizes grow from 95% to 100% as
// the hover amount rises from 0 to 1.
void FendleLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    const auto enabled = button.isEnabled();
    // Passes 1 or 0 as the fallback value. The animator may return a value between them while a
    // hover fades.
    const auto hover = getHoverAmount (button, (enabled && highlighted) ? 1.0f : 0.0f);
    const auto scale = 0.95f + 0.05f * hover;
    const auto width = (float) button.getWidth(), height = (float) button.getHeight();

    // With no text, the box takes 85% of the smaller side, scaled by the hover amount, and is
    // centred.
    if (button.getButtonText().isEmpty())
    {
        const auto side = 0.85f * juce::jmin (width, height) * scale;
        drawTickBox (g, button, (width - side) * 0.5f, (height - side) * 0.5f, side, side,
                     button.getToggleState(), enabled, highlighted, down);
        return;
    }

    // The font is half the button height, rounded, and the box side is 1.1 times that, scaled by
    // the hover amount.
    const auto fontHeight = (float) juce::roundToInt (height / 2.0f);
    const auto side = 1.1f * fontHeight * scale;
    drawTickBox (g, button, 4.0f, (height - side) * 0.5f, side, side, button.getToggleState(), enabled, highlighted, down);

    g.setColour (button.findColour (juce::ToggleButton::textColourId).withMultipliedAlpha (enabled ? 1.0f : 0.5f));
    g.setFont (fontHeight);

    // The text starts after the box. Example: height 24 gives fontHeight 12 and textX = min(width
    // - 2, 22.2), which rounds to 22.
    const auto textX = juce::roundToInt (juce::jmin (width - 2.0f, 1.1f * fontHeight + 9.0f));
    // The width is clamped at 0 for very narrow buttons. drawFittedText may wrap the text onto up
    // to 10 lines.
    g.drawFittedText (button.getButtonText(), textX, 0, juce::jmax (0, button.getWidth() - textX - 2), button.getHeight(),
                      juce::Justification::centredLeft, 10);
}

// Forwards to the shared animator, which returns defaultAmount when it has no value of its own for
// the component.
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
    // Must come after the base call, because the base sets the bounds to the whole character area.
    // Without this line the caret would take the character's width.
    setBounds (characterArea.withWidth (1));
}

juce::CaretComponent* FendleLookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
{
    // Returned as a raw pointer: the JUCE caller takes ownership of the caret.
    return new MyCaretComponent (keyFocusOwner);
}

//==============================================================================
void FendleLookAndFeel::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&,
                                            const juce::String& filename, juce::Image* icon,
                                            const juce::String& sizeText, const juce::String& timeText,
                                            bool isDirectory, bool isSelected, int,
                                            juce::DirectoryContentsDisplayComponent& list)
{
    // The cast yields null when the list object is not also a Component. Colour lookups then fall
    // back to this look-and-feel's own colours.
    auto* listComponent = dynamic_cast<juce::Component*> (&list);
    auto findListColour = [this, listComponent] (int id)
    {
        return listComponent != nullptr ? listComponent->findColour (id) : findColour (id);
    };

    // A band inset by two pixels at the top and bottom: the rows are about 22 pixels high.
    if (isSelected)
    {
        // The highlight leaves a two-pixel gap above and below the band.
        g.setColour (findListColour (juce::DirectoryContentsDisplayComponent::highlightColourId));
        g.fillRect (0, 2, width, height - 4);
    }

    // The icon column is 1.5 row heights wide. Example: a 22-pixel row gives a 33-pixel column.
    const auto x = juce::roundToInt (1.5f * (float) height);
    juce::Image image;

    // Folders read an integer "iconFolderStyle" property from the list component, defaulting to 0.
    // getFolderImage then maps anything outside 1 to 3 to style 0.
    if (isDirectory)
        image = getFolderImage (listComponent != nullptr ? (int) listComponent->getProperties().getWithDefault ("iconFolderStyle", 0) : 0);
    else if (icon != nullptr)
        image = *icon;

    // The image is centred and may shrink to fit but is never enlarged.
    const auto placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize;

    if (image.isValid())
    {
        // On a hi-res display the image gets a one-pixel inset on all sides. Otherwise it is inset
        // two pixels vertically.
        if (hiResDisplay)
            g.drawImageWithin (image, 1, 1, x - 2, height - 2, placement);
        else
            g.drawImageWithin (image, 1, 2, x - 2, height - 4, placement);
    }
    else if (auto* drawable = isDirectory ? getDefaultFolderImage() : getDefaultDocumentFileImage())
    {
        // Used when there is no valid image: JUCE's default folder or document drawable, if the
        // look-and-feel provides one.
        drawable->drawWithin (g, juce::Rectangle<float> (1.0f, 1.0f, (float) (x - 2), (float) (height - 2)), placement, 1.0f);
    }

    g.setColour (findListColour (juce::DirectoryContentsDisplayComponent::textColourId));
    // The filename font is half the row height.
    g.setFont ((float) height * 0.5f);

    // Only file rows in lists wider than 450 get the size and time columns. Example: at width 500
    // the name ends at 350, the size fills 350 to 392 and the time fills 400 to 492.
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
        // Folders, and any row in a list of 450 pixels or less, show the name only, across the
        // rest of the row.
        g.drawFittedText (filename, x, 0, width - x, height, juce::Justification::centredLeft, 1);
    }
}

juce::Button* FendleLookAndFeel::createFileBrowserGoUpButton()
{
    // The caller takes ownership of the returned button.
    auto* goUp = new juce::DrawableButton ("up", juce::DrawableButton::ImageOnButtonBackground);

    juce::Path arrow;
    // In a 100 by 100 box the arrow runs from the bottom up to the top, with a 40-unit shaft and a
    // head 100 wide and 50 long.
    arrow.addArrow ({ 50.0f, 100.0f, 50.0f, 0.0f }, 40.0f, 100.0f, 50.0f);

    juce::DrawablePath normal, over, down;
    normal.setPath (arrow);
    normal.setFill (juce::Colours::lightgrey);
    over.setPath (arrow);
    // The hover and pressed colours are read once, here. A later setColour does not reach a button
    // that already exists.
    over.setFill (findColour (juce::DirectoryContentsDisplayComponent::highlightColourId));
    down.setPath (arrow);
    down.setFill (findColour (PluginHeaderComponentColourIds::presetArrowColourId));

    // JUCE's DrawableButton keeps its own copies of these drawables, so the local objects can go
    // out of scope.
    goUp->setImages (&normal, &over, &down);
    return goUp;
}

// Uses 8-pixel side margins, row height 22, and gives the optional preview the right third.
void FendleLookAndFeel::layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                                    juce::DirectoryContentsDisplayComponent* list,
                                                    juce::FilePreviewComponent* preview,
                                                    juce::ComboBox* pathBox,
                                                    juce::TextEditor* filenameBox,
                                                    juce::Button* goUpButton)
{
    // A read-only or disabled filename box gets no caret and no popup menu.
    if (filenameBox != nullptr && (filenameBox->isReadOnly() || ! filenameBox->isEnabled()))
    {
        filenameBox->setCaretVisible (false);
        filenameBox->setPopupMenuEnabled (false);
    }

    // w is the inner width between the two 8-pixel margins, and everything below is placed against
    // it.
    auto w = browser.getWidth() - 16;

    if (preview != nullptr)
    {
        // Example: a browser 416 wide gives w = 400. The preview is placed at x 275 with width
        // 133, and w then drops to 263 for the rest.
        preview->setBounds (8 + w - w / 3, 0, w / 3, browser.getHeight());
        w -= w / 3 + 4;
    }

    // The path box stops 56 pixels short of w, leaving room for the up button.
    if (pathBox != nullptr)
        pathBox->setBounds (8, 4, w - 56, 22);

    // The up button sits at w - 42 and is 50 wide, so its right edge lines up with the right
    // margin at w + 8.
    if (goUpButton != nullptr)
        goUpButton->setBounds (w - 42, 4, 50, 22);

    // If there is no list component, the filename box goes at y 30.
    auto filenameY = 30;

    if (auto* listComponent = dynamic_cast<juce::Component*> (list))
    {
        // The list leaves 30 pixels at the top and 30 at the bottom, and the filename box goes 4
        // pixels below it.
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
    // The tip becomes a tiny rectangle. The union with body gives addBubble an area that reaches
    // the tip, so the arrow can be drawn out to it.
    const juce::Rectangle<float> tipArea (tip.x, tip.y, 0.1f, 0.1f);
    const auto maximumArea = body.isEmpty() ? tipArea : body.getUnion (tipArea);

    juce::Path p;
    // Arguments: body inset by half a pixel, corner size 3, and an arrow base 5% of the body
    // height.
    p.addBubble (body.reduced (0.5f), maximumArea, tip, 3.0f, 0.05f * body.getHeight());

    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (p);

    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (p, juce::PathStrokeType (1.0f));
}

// Draws a rounded box inset one pixel, with centred text.
void FendleLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    // The one-pixel inset keeps the 1-pixel outline inside the tooltip window.
    const juce::Rectangle<float> area (1.0f, 1.0f, (float) width - 2.0f, (float) height - 2.0f);

    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (area, 4.0f);
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRoundedRectangle (area, 4.0f, 1.0f);

    juce::AttributedString string;
    string.setJustification (juce::Justification::centred);
    // The text height is referenceHeight / 35 with a floor of 11. Example: a referenceHeight of
    // 700 gives 20.
    string.append (text, juce::Font (juce::jmax (11.0f, (float) referenceHeight / 35.0f)),
                   findColour (juce::TooltipWindow::textColourId));

    juce::TextLayout layout;
    // Text wraps at 400 pixels and is centred in the whole tooltip area.
    layout.createLayout (string, 400.0f);
    layout.draw (g, { 0.0f, 0.0f, (float) width, (float) height });
}

// Builds the shadow image only while the cache is null and the box has a size, then reuses it on
// later paints.
void FendleLookAndFeel::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g,
                                                  const juce::Path& path, juce::Image& cachedImage)
{
    if (cachedImage.isNull() && box.getWidth() > 0 && box.getHeight() > 0)
    {
        cachedImage = { juce::Image::ARGB, box.getWidth(), box.getHeight(), true };
        juce::Graphics shadowGraphics (cachedImage);
        juce::DropShadow (juce::Colours::grey.withAlpha (0.2f), 8, { 0, 2 }).drawForPath (shadowGraphics, path);
    }

    if (cachedImage.isValid())
    {
        // Opaque black makes drawImageAt draw the cached shadow at full opacity, since JUCE draws
        // images with the context's current opacity.
        g.setColour (juce::Colours::black);
        g.drawImageAt (cachedImage, 0, 0);
    }

    // The fill is almost opaque (alpha 252 of 255), and the outline uses alpha 204.
    g.setColour (juce::Colour (0xff242424).withAlpha ((juce::uint8) 252));
    g.fillPath (path);

    g.setColour (juce::Colours::lightgrey.withAlpha ((juce::uint8) 204));
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

//==============================================================================
juce::Font FendleLookAndFeel::getPopupMenuFont()
{
    // Uses the same height rule as tooltips: referenceHeight / 35, at least 11.
    return regularFont.withHeight (juce::jmax (11.0f, (float) referenceHeight / 35.0f));
}

// Fills with the popup-menu background colour only, with no border.
void FendleLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
}

// A separator is 50 wide and half the standard height tall, or 10 tall when standardHeight is not
// positive.
void FendleLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardHeight,
                                                   int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = standardHeight > 0 ? standardHeight / 2 : 10;
        return;
    }

    auto font = getPopupMenuFont();

    // With no standard height, the item is 1.1 font heights tall and exactly as wide as its text.
    // Example: a 20-pixel font gives a height of 22.
    if (standardHeight <= 0)
    {
        idealHeight = juce::roundToInt (1.1f * font.getHeight());
        idealWidth = (int) std::ceil (font.getStringWidthFloat (text));
        return;
    }

    // The font may take at most 1/1.3 of the standard height. Example: a standard height of 26
    // caps the font at 20.
    const auto maxFontHeight = (float) standardHeight / 1.3f;

    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    idealHeight = standardHeight;
    // Adds 2.5 standard heights of width for the icon column and the submenu arrow. Example:
    // 100-pixel text at a standard height of 26 gives 165.
    idealWidth = (int) std::ceil (font.getStringWidthFloat (text)) + (int) (2.5f * (float) standardHeight);
}

void FendleLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                    const juce::String& name)
{
    // The band leaves 10% of the area height clear above and below.
    const auto inset = juce::roundToInt (0.1f * (float) area.getHeight());

    g.setColour (findColour (popupMenuSectionHeaderColourId));
    g.fillRect (area.withTrimmedTop (inset).withTrimmedBottom (inset));

    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    // makeBold keeps the embedded bold face when possible. The name gets 6-pixel margins at each
    // side.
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
        // A separator is a single one-pixel line at the vertical middle, inset 2 pixels at each
        // end.
        g.setColour (juce::Colour (0x66999999));
        g.fillRect (area.getX() + 2, area.getY() + area.getHeight() / 2 - 1, area.getWidth() - 4, 1);
        return;
    }

    // All later areas come from this one-pixel inset of the item.
    auto r = area.reduced (1);
    const auto textColour = textColourToUse != nullptr ? *textColourToUse : findColour (juce::PopupMenu::textColourId);
    const auto highlightedTextColour = findColour (juce::PopupMenu::highlightedTextColourId);
    const auto activeAlpha = isActive ? 1.0f : 0.5f;

    // Ticked items get a fully opaque highlight. Items that are only hovered get alpha 51, about a
    // fifth.
    if (isHighlighted || isTicked)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId)
                         .withAlpha ((juce::uint8) (isTicked ? 255 : 51)));
        g.fillRect (r);
    }

    auto font = getPopupMenuFont();
    // Takes the smaller of the height that fits the text across the whole item width and 75% of
    // the item height. Example: a 24-high item whose text would be 300 wide at height 24 in a
    // width of 200 gives min(16, 18) = 16.
    font.setHeight (juce::jmin ((float) getFontHeightToFitWidth (font, area.getWidth(), area.getHeight(), text),
                                0.75f * (float) area.getHeight()));

    // The icon column is a square as wide as the shorter side of r. iconArea insets it by 3 pixels
    // and clamps its size at 0.
    const auto side = juce::jmin (r.getWidth(), r.getHeight());
    const juce::Rectangle<float> iconArea ((float) r.getX() + 3.0f, (float) r.getY() + 3.0f,
                                           (float) juce::jmax (0, side - 6), (float) juce::jmax (0, r.getHeight() - 6));

    if (icon != nullptr)
    {
        // An icon, if there is one, takes the place of the tick.
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }
    else if (isTicked && ! hasSubMenu)
    {
        // The tick is drawn only when there is no icon and the item is ticked without a submenu.
        // It fills a box at 10% and 15% inside the icon area, 80% wide and 75% high.
        const juce::Rectangle<float> tickArea (iconArea.getX() + 0.1f * iconArea.getWidth(),
                                               iconArea.getY() + 0.15f * iconArea.getHeight(),
                                               0.8f * iconArea.getWidth(), 0.75f * iconArea.getHeight());
        // getTickShape at height 1 gives a small path. The transform below scales it into
        // tickArea, keeping its proportions.
        const auto tick = getTickShape (1.0f);
        g.setColour (highlightedTextColour.withMultipliedAlpha (activeAlpha));
        g.fillPath (tick, tick.getTransformToScaleToFit (tickArea, true));
    }

    // The text area starts after the square icon column, whether or not anything was drawn in it.
    auto textArea = r.withTrimmedLeft (side);

    if (hasSubMenu)
    {
        // The arrow is sized from the menu font's ascent, not from the shrunk item font, so all
        // arrows in a menu match.
        const auto arrowHeight = 0.6f * getPopupMenuFont().getAscent();
        // Removing the arrow's width from textArea keeps the label text from running under the
        // arrow.
        const auto x = (float) textArea.removeFromRight ((int) arrowHeight).getX();
        const auto halfHeight = (float) textArea.getCentreY();

        juce::Path arrow;
        arrow.addTriangle (x, halfHeight - arrowHeight * 0.5f, x, halfHeight + arrowHeight * 0.5f,
                           x + arrowHeight * 0.6f, halfHeight);

        g.setColour ((isTicked ? highlightedTextColour : textColour).withMultipliedAlpha (activeAlpha));
        g.fillPath (arrow);
    }

    // Leaves 3 pixels of padding before the right edge.
    textArea.removeFromRight (3);

    // A ticked item uses the highlighted text colour, just like a hovered one. Inactive items are
    // drawn at half alpha.
    g.setColour (((isHighlighted || isTicked) ? highlightedTextColour : textColour).withMultipliedAlpha (activeAlpha));
    g.setFont (font);
    g.drawFittedText (text, textArea, juce::Justification::centredLeft, 1);

    // The shortcut is drawn at 75% of the item font and 95% width, right-aligned in the same area
    // as the name, on the same row.
    if (shortcutText.isNotEmpty())
    {
        auto shortcutFont = font.withHeight (font.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutText, textArea, juce::Justification::centredRight, true);
    }
}

//==============================================================================
juce::Font FendleLookAndFeel::getLabelFont (juce::Label& label)
{
    // Keeps the label's own height and picks only the typeface.
    const auto height = label.getFont().getHeight();

    // Inside a Slider, such as a value text box, the label uses the mono font. This check comes
    // before the "bold" property, so it wins over it.
    if (label.findParentComponentOfClass<juce::Slider>() != nullptr)
        return monoFont.withHeight (height);

    // A label is drawn bold when its "bold" property converts to true.
    if ((bool) label.getProperties().getWithDefault ("bold", false))
        return boldFont.withHeight (height);

    return regularFont.withHeight (height);
}

// Uses the same height rule as the popup menu font, but with the mono face, so the digits line up.
juce::Font FendleLookAndFeel::getSliderPopupFont (juce::Slider&)
{
    return monoFont.withHeight (juce::jmax (11.0f, (float) referenceHeight / 35.0f));
}

//==============================================================================
void FendleLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging)
{
    // The colour comes from the header background contrasted by 0.3. It brightens on hover but not
    // while dragging.
    auto colour = findColour (PluginHeaderComponentColourIds::backgroundColourId).contrasting (0.3f);

    if (isMouseOver && ! isMouseDragging)
        colour = colour.brighter (0.4f);

    g.setColour (colour);

    const auto width = (float) w, height = (float) h;

    // Draws four diagonals from the bottom edge to the right edge, starting at 0%, 30%, 60% and
    // 90% of the size. The ends run one pixel past the bounds so each line reaches the corner.
    for (auto k : { 0.0f, 0.3f, 0.6f, 0.9f })
        g.drawLine (width * k, height + 1.0f, width + 1.0f, height * k, 1.0f);
}

// Shapes are in a unit square, made of line segments 0.2 thick. The caller owns the returned
// button. A type other than close, minimise or maximise returns nullptr, and DocumentWindow then
// shows no button for it.
juce::Button* FendleLookAndFeel::createDocumentWindowButton (int buttonType)
{
    juce::Path shape;
    const auto thickness = 0.2f;

    if (buttonType == juce::DocumentWindow::closeButton)
    {
        shape.addLineSegment ({ 0.0f, 0.0f, 1.0f, 1.0f }, thickness);
        shape.addLineSegment ({ 1.0f, 0.0f, 0.0f, 1.0f }, thickness);
        // The close button is an X, using the same path for its normal and toggled shapes.
        return new FendleLookAndFeel_DocumentWindowButton ("close", juce::Colour (0xffdd1100), shape, shape);
    }

    if (buttonType == juce::DocumentWindow::minimiseButton)
    {
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);
        // The minimise button is a single horizontal bar.
        return new FendleLookAndFeel_DocumentWindowButton ("minimise", juce::Colour (0xffaa8811), shape, shape);
    }

    if (buttonType == juce::DocumentWindow::maximiseButton)
    {
        // The maximise button is a plus sign. Its toggled shape is built separately below.
        shape.addLineSegment ({ 0.5f, 0.0f, 0.5f, 1.0f }, thickness);
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);

        juce::Path toggled;
        // The toggled shape is a square with its bottom-right corner cut away, plus a second
        // square overlapping that corner, in a 100-unit space.
        toggled.startNewSubPath (45.0f, 100.0f);
        toggled.lineTo (0.0f, 100.0f);
        toggled.lineTo (0.0f, 0.0f);
        toggled.lineTo (100.0f, 0.0f);
        toggled.lineTo (100.0f, 45.0f);
        toggled.addRectangle (45.0f, 45.0f, 100.0f, 100.0f);
        // JUCE allows the source and destination of createStrokedPath to be the same path. The
        // result is a 30-unit outline, which the button scales down like the unit-square shapes.
        juce::PathStrokeType (30.0f).createStrokedPath (toggled, toggled);

        return new FendleLookAndFeel_DocumentWindowButton ("maximise", juce::Colour (0xff119911), shape, toggled);
    }

    return nullptr;
}

void FendleLookAndFeel::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header)
{
    // The fill is a fixed light grey, not a colour id, so setColour cannot change it.
    g.fillAll (juce::Colours::lightgrey.darker (0.1f));

    g.setColour (findColour (juce::TextEditor::outlineColourId));

    // getNumColumns(true) counts only visible columns. The loop stops one short, so there is no
    // divider after the last column, and with no columns it does not run.
    for (int i = 0; i < header.getNumColumns (true) - 1; ++i)
        g.fillRect (header.getColumnPosition (i).withHeight (header.getHeight()).removeFromRight (1));

    // A one-pixel line along the bottom separates the header from the rows.
    g.fillRect (header.getLocalBounds().removeFromBottom (1));
}

void FendleLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent&, const juce::String& name,
                                               int, int width, int height, bool, bool, int flags)
{
    // right is where the name text must stop. It moves left when a sort arrow is drawn.
    auto right = (float) (width - 4);
    const auto h = (float) height;

    if ((flags & (juce::TableHeaderComponent::sortedForwards | juce::TableHeaderComponent::sortedBackwards)) != 0)
    {
        const auto e = h / 2.0f;
        const auto left = right - 1.25f * e;
        // Forwards puts the base at 65% of the height and the tip at 35%, so the triangle points
        // up. Backwards flips it to point down. Example: at height 22 a forwards arrow has its
        // base at 14.3 and its tip at 7.7.
        const auto k = (flags & juce::TableHeaderComponent::sortedForwards) != 0 ? 0.35f * h : 0.65f * h;

        juce::Path triangle;
        triangle.addTriangle (left, h - k, left + e, h - k, left + e * 0.5f, k);

        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillPath (triangle);

        // The text now stops at the arrow's left edge, so a long column name does not run under
        // the arrow.
        right = left;
    }

    g.setColour (juce::Colours::darkgrey.darker (0.6f));
    g.setFont (juce::Font (0.65f * h).boldened());
    // The font is a bold JUCE Font at 65% of the header height. The text is indented 4 pixels and
    // fits on one line.
    g.drawFittedText (name, 4, 0, (int) right - 4, height, juce::Justification::centredLeft, 1);
}

void FendleLookAndFeel::drawStretchableLayoutResizerBar (juce::Graphics& g, int w, int h, bool, bool isMouseOver,
                                                         bool isMouseDragging)
{
    // The bar counts as horizontal when it is wider than it is tall. The grip is a 12-pixel line
    // centred on the bar.
    const auto width = (float) w, height = (float) h;
    const auto horizontal = w > h;

    g.setColour (juce::Colours::grey.brighter (0.2f));

    // A horizontal bar gets a short horizontal stroke. A vertical bar gets a vertical one through
    // drawVerticalLine, which skips it when the span is empty.
    if (horizontal)
        g.fillRect (juce::Rectangle<float> (width / 2.0f - 6.0f, (float) juce::roundToInt (height / 2.0f), 12.0f, getLineWidth()));
    else
        drawVerticalLine (g, (float) juce::roundToInt (width / 2.0f), height / 2.0f - 6.0f, height / 2.0f + 6.0f);

    if (isMouseOver || isMouseDragging)
    {
        // On hover or drag, the middle half of the bar's thickness is filled with the
        // focused-outline colour at alpha 153, about 60%.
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
// Editor shell layouts. Every size is clamped at zero, so no child ever gets negative or inverted
// bounds however small the editor becomes.
std::unique_ptr<juce::Button> FendleLookAndFeel::createNextPresetButton (PluginHeaderComponent& header)
{
    // The arrow colour is read once, when the button is created. A later colour change does not
    // reach an existing button.
    return createAnimatedIconButton (header, IconPaths::createNextArrowPath(),
                                     header.findColour (PluginHeaderComponentColourIds::presetArrowColourId));
}

std::unique_ptr<juce::Button> FendleLookAndFeel::createPreviousPresetButton (PluginHeaderComponent& header)
{
    // The previous arrow is the next arrow turned half a circle about its own bounds' centre, so
    // both keep the same size and position inside their buttons.
    auto path = IconPaths::createNextArrowPath();
    const auto centre = path.getBounds().getCentre();
    path.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi, centre.x, centre.y));
    return createAnimatedIconButton (header, path,
                                     header.findColour (PluginHeaderComponentColourIds::presetArrowColourId));
}

// Uses the header's icon colour, read when the button is created.
std::unique_ptr<juce::Button> FendleLookAndFeel::createUndoButton (PluginHeaderComponent& header)
{
    return createAnimatedIconButton (header, IconPaths::createUndoPath(),
                                     header.findColour (PluginHeaderComponentColourIds::iconColourId));
}

// Uses the header's icon colour, read when the button is created.
std::unique_ptr<juce::Button> FendleLookAndFeel::createRedoButton (PluginHeaderComponent& header)
{
    return createAnimatedIconButton (header, IconPaths::createRedoPath(),
                                     header.findColour (PluginHeaderComponentColourIds::iconColourId));
}

// Centres the preset name and hangs the other controls off its left and right. Example: W 1000 and
// H 80 in landscape give a name at (400, 24, 200, 40), previous at 356, next at 604, undo at 239
// and the A button at 683.
void FendleLookAndFeel::layoutPluginHeader (PluginHeaderComponent& header, juce::Button* leftLogo, juce::Button* rightLogo,
                                            juce::Button* presetName, juce::Button* previous, juce::Button* next,
                                            juce::Button* undo, juce::Button* redo, juce::Button* a, juce::Button* b,
                                            juce::Button* copy, juce::Button* randomise)
{
    using juce::roundToInt;
    const int W = header.getWidth(), H = header.getHeight();

    auto* editor = header.findParentComponentOfClass<PluginEditor>();
    // The layout is portrait when the editor is at least as tall as it is wide. A header with no
    // editor ancestor uses the landscape layout.
    const bool portrait = editor != nullptr && editor->getHeight() >= editor->getWidth();
    // d is the name height as a fraction of H, and c is its top as a fraction of H.
    const double d = portrait ? 0.4 : 0.5, c = portrait ? 0.35 : 0.3;

    // Each coordinate and size is clamped at zero, so controls pushed past the left or top edge
    // stick to it instead of going negative.
    auto place = [] (juce::Button* button, int x, int y, int w, int h)
    {
        if (button != nullptr)
            button->setBounds (juce::jmax (0, x), juce::jmax (0, y), juce::jmax (0, w), juce::jmax (0, h));
    };

    // The name is 20% of the header width and d of its height.
    const int g = roundToInt (0.2 * W), h = roundToInt (d * H);
    const int nameX = roundToInt ((W - g) / 2.0), nameY = roundToInt (c * H);
    const int nameRight = nameX + g, nameBottom = nameY + h;
    place (presetName, nameX, nameY, g, h);

    // The arrow buttons are squares as tall as the name, with 4-pixel gaps on each side of it.
    const int nextX = nameRight + 4, previousX = nameX - h - 4;
    place (next, nextX, nameY, h, h);
    place (previous, previousX, nameY, h, h);

    // undo and redo are squares of 98% of the name height, bottom-aligned with the name. In
    // landscape they start 3 squares left of the previous button, and in portrait 2.4 squares.
    const int u = roundToInt (0.98 * h);
    const int undoX = previousX - (portrait ? roundToInt (2.4 * u) : roundToInt (3.0 * u));
    place (undo, undoX, nameBottom - u, u, u);
    // redo follows undo's clamped x, so the two stay side by side even when undoX would be
    // negative.
    place (redo, juce::jmax (0, undoX) + u, nameBottom - u, u, u);

    // The A and B buttons are squares 90% of the name height, and copy sits between them at 75%,
    // all bottom-aligned with the name. In the landscape example they go at 683, 719 and 749.
    const int p = roundToInt (0.9 * h), q = roundToInt (0.75 * h);
    const int x = nextX + h + (portrait ? u / 2 : u);
    place (a, x, nameBottom - p, p, p);
    place (copy, x + p, nameBottom - q, q, q);
    place (b, x + p + q, nameBottom - p, p, p);

    // randomise is a square as tall as the name, centred on B's centre and moved 2p to the right.
    // Example: B at (749, 28, 36, 36) puts randomise at (819, 26, 40, 40).
    if (randomise != nullptr)
    {
        const auto bBounds = juce::Rectangle<int> (x + p + q, nameBottom - p, p, p);
        const auto square = juce::Rectangle<int> (h, h).withCentre (bBounds.getCentre()).translated (2 * p, 0);
        place (randomise, square.getX(), square.getY(), h, h);
    }

    // The left logo starts 16 pixels in, 10% down, and is 80% tall. The right logo starts at 80%
    // of the width, minus 16 in portrait, 25% down, and is 60% tall.
    const int logoY = roundToInt (0.1 * H), logoH = roundToInt (0.8 * H);
    place (leftLogo, 16, logoY, roundToInt ((portrait ? 0.2 : 0.15) * W), logoH);
    place (rightLogo, roundToInt (0.8 * W) - (portrait ? 16 : 0), roundToInt (0.25 * H), roundToInt (0.2 * W),
           roundToInt (0.6 * H));
}

void FendleLookAndFeel::drawPluginHeaderBackground (juce::Graphics& g, PluginHeaderComponent& header, juce::Button*,
                                                    juce::Button*, juce::Button*, juce::Button*, juce::Button*,
                                                    juce::Button*, juce::Button*)
{
    // Fills the header and draws a separator along its bottom edge.
    const int W = header.getWidth(), H = header.getHeight();

    // Nothing is painted at zero width.
    if (W <= 0)
        return;

    g.fillAll (header.findColour (PluginHeaderComponentColourIds::backgroundColourId));
    auto separator = header.findColour (PluginHeaderComponentColourIds::separatorColourId);

    // A transparent separator is skipped entirely.
    if (separator.isTransparent())
        return;

    // A disabled header draws its separator at half alpha.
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
    // Sizes are clamped at zero first, so none of the arithmetic below starts from a negative
    // value.
    const int W = juce::jmax (0, footer.getWidth()), H = juce::jmax (0, footer.getHeight());

    // The tooltip strip takes the left 70%, and the buttons share what remains to its right.
    const int t = juce::jmin (W, roundToInt (0.7 * W));

    // The tooltip starts one pixel down, below the separator that drawPluginFooterBackground draws
    // along the top.
    if (tooltipDisplay != nullptr)
        tooltipDisplay->setBounds (0, juce::jmin (1, H), t, juce::jmax (0, H - 1));

    // Squares are taken from the right end of what is left; when less than a square is left the
    // square shrinks to it, down to zero, so nothing reaches into the tooltip strip or turns negative.
    int right = W - juce::jmin (W - t, 27);
    // e is the button square's side, 65% of the height.
    const int e = roundToInt (0.65 * H);

    // Example: W 800 and H 56 give t 560 and e 36. Preferences goes at x 737, freeze at 700 and
    // the MIDI toggle at 646, and the menu area ends at 628.
    auto takeSquare = [&] (juce::Button* button, int gapAfter)
    {
        // The square shrinks to the room left before the tooltip strip.
        const int side = juce::jmin (e, right - t);
        // Centres the square in the height below the one-pixel separator.
        const int y = juce::jmax (0, (H - 1 - side) / 2 + 1);

        if (button != nullptr)
            button->setBounds (right - side, y, side, side);

        // right never moves left of t, so later squares get zero size instead of overlapping the
        // tooltip.
        right = juce::jmax (t, right - side - gapAfter);
    };

    takeSquare (preferencesButton, 1);
    takeSquare (freezeButton, roundToInt (e / 2.0));
    takeSquare (midiToggle, roundToInt (e / 2.0));

    // The menu area is at most 4.5 squares wide, and it is cut down to the room left. In the
    // example above it is 68 wide, starting at 560.
    const int v = juce::jmin (right - t, roundToInt (4.5 * e));
    const int inset = roundToInt (0.25 * e);
    // The menu is inset a quarter of a square above and below.
    const juce::Rectangle<int> menuArea (right - v, inset + 1, v, juce::jmax (0, H - 1 - 2 * inset));

    // Both buttons get identical bounds.
    for (auto* button : { midiMenuButton, stopLearnButton })
        if (button != nullptr)
            button->setBounds (menuArea);
}

void FendleLookAndFeel::drawPluginFooterBackground (juce::Graphics& g, PluginFooterComponent& footer, juce::Button*, juce::Button*)
{
    // Mirrors the header background but draws the separator along the top edge.
    const int W = footer.getWidth();

    if (W <= 0)
        return;

    // Reads the header's colour ids, so the header and footer always share their background and
    // separator colours.
    g.fillAll (footer.findColour (PluginHeaderComponentColourIds::backgroundColourId));
    auto separator = footer.findColour (PluginHeaderComponentColourIds::separatorColourId);

    if (separator.isTransparent())
        return;

    if (! footer.isEnabled())
        separator = separator.withMultipliedAlpha (0.5f);

    g.setColour (separator);
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, (float) W, getLineWidth()));
}

void FendleLookAndFeel::layoutAboutComponent (AboutComponent& about, juce::Label* mainText, juce::Label*,
                                              juce::Component* firstLink, juce::Component* secondLink,
                                              juce::Component* thirdLink, juce::Label* bottomText)
{
    using juce::roundToInt;

    // Example: W 700 and H 400 give margins of 20 and 32. mainText gets (20, 32, 660, 240) at font
    // 32, bottomText gets (20, 348, 660, 20) at font 18, and the link squares, 40 each, start at x
    // 270, 330 and 390 at y 280.
    const auto W = about.getWidth();
    const auto H = (float) about.getHeight();

    const auto mx = roundToInt (0.0286f * (float) W);
    const auto my = roundToInt (0.08f * H);
    const auto w = juce::jmax (0, W - 2 * mx);
    const auto e = juce::jmax (0, about.getHeight() - 2 * my);

    // f is the height of the bottom band, at most 24% of H and never more than the inner height.
    const auto f = juce::jmin (e, roundToInt (0.24f * H));

    if (mainText != nullptr)
    {
        mainText->setBounds (mx, my, w, e - f);
        // Integer division makes the font a whole number of pixels.
        mainText->setFont (juce::Font ((float) (f / 3)));
    }

    // The bottom text line is 5% of H tall, capped at the band height, and sits at the band's
    // bottom.
    const auto l = juce::jmin (f, roundToInt (0.05f * H));

    if (bottomText != nullptr)
    {
        bottomText->setBounds (mx, my + e - l, w, l);
        bottomText->setFont (juce::Font ((float) roundToInt (0.9f * (float) l)));
    }

    // Three link squares in a centred row of 4s: the fifth child first, then the third and the fourth.
    const auto bandTop = my + e - f;
    // s is the side of a link square. The row is 4s wide, and three squares with two half-square
    // gaps fill it exactly.
    const auto s = roundToInt (0.1f * H);
    // o is the gap between the band top and the squares, capped at 2% of H.
    const auto o = juce::jmin (f - l, roundToInt (0.02f * H));
    // When the room between o and the bottom text is less than s, the negative half-difference
    // lifts the row to centre it over the room.
    const auto rowY = bandTop + o + (juce::jmin (f - l - o, s) - s) / 2;
    juce::Rectangle<int> row (mx + (w - 4 * s) / 2, rowY, 4 * s, s);

    // Each call takes the next square from the left of row. A null component still uses up its
    // square, so the others keep their places.
    const auto place = [&row, s] (juce::Component* c, bool gapAfter)
    {
        const auto area = row.removeFromLeft (s);

        if (c != nullptr)
            c->setBounds (area);

        if (gapAfter)
            row.removeFromLeft (s / 2);
    };

    place (thirdLink, true);
    place (firstLink, true);
    place (secondLink, false);
}

void FendleLookAndFeel::layoutConfirmDialog (ConfirmDialogComponent& dialog, juce::Label* messageLabel,
                                             juce::TextButton* cancelButton, juce::TextButton* okButton)
{
    using juce::roundToInt;

    // Example: W 400 and H 200 give m 8, w 384, third 64 and b 50. Buttons 80 and 61 wide go at x
    // 109 and 214, at y 103.
    const auto W = dialog.getWidth();
    const auto H = dialog.getHeight();

    const auto m = roundToInt (0.02f * (float) W);
    const auto w = juce::jmax (0, W - 2 * m);
    // third is one third of the height below the top margin. The message takes the first third.
    const auto third = juce::jmax (0, H - m) / 3;
    const auto b = roundToInt (0.25f * (float) H);

    if (messageLabel != nullptr)
    {
        messageLabel->setBounds (m, m, w, third);
        // The message font is 75% of the button height.
        messageLabel->setFont (juce::Font (0.75f * (float) b));
    }

    const auto widthToFit = [b] (juce::TextButton* button)
    {
        // Each button is measured by its own look-and-feel at the button height b. A null button
        // counts as zero width.
        return button != nullptr ? button->getLookAndFeel().getTextButtonWidthToFitText (*button, b) : 0;
    };

    const auto cancelWidth = widthToFit (cancelButton);
    const auto okWidth = widthToFit (okButton);
    // The buttons are centred vertically on the line two thirds of the way down.
    const auto y = 2 * third - b / 2;
    const auto gap = (int) (0.067f * (float) w);
    // The pair and the gap are centred on half of w. The margin m is not added to that centre.
    const auto cancelX = (int) (0.5f * (float) w) - roundToInt ((float) (gap + cancelWidth + okWidth) / 2.0f);

    if (cancelButton != nullptr)
        cancelButton->setBounds (cancelX, y, cancelWidth, b);

    if (okButton != nullptr)
        okButton->setBounds (cancelX + cancelWidth + gap, y, okWidth, b);
}

// Presets, widget and curve layouts: filled in with their components.
void FendleLookAndFeel::layoutPreferencesComponent (PreferencesComponent& preferences, ButtonsListBox* pageList,
                                                    juce::Component* currentPage)
{
    // The page list is 30% of the width. The current page takes the next 70% and the full height.
    const auto w = (float) preferences.getWidth();
    const auto h = (float) preferences.getHeight();
    const auto listWidth = juce::roundToInt (0.3f * w);

    // The list starts 12% down, and its height is one rounded row of 9.6% of the height times the
    // item count. Example: a height of 500 and 5 items give 48 * 5 = 240.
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
        // A null button, or one that is not a TextButton, measures 0, so the layouts below give it
        // zero width.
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
    // Example: w 900 and h 600 give a 10, b 16, c 44, d 52, mx 10, my 16 and half 450. Labels are
    // 30 high, columns 418 wide, the editors start at 47, and both the tree and the description
    // start at 137 and are 383 tall.
    const int w = form.getWidth(), h = form.getHeight();
    const int a = juce::roundToInt (0.0167 * h), b = juce::roundToInt (0.0267 * h);
    const int c = juce::roundToInt (0.073 * h), d = juce::roundToInt (0.087 * h);
    // my is taken from the width, not the height, even though it is also used as a vertical inset.
    const int mx = juce::roundToInt (0.011 * w), my = juce::roundToInt (0.0178 * w), half = juce::roundToInt (0.5 * w);
    const int lh = 3 * a, colW = half - 2 * my;
    // o is the top of the bank tree and description boxes: two label-and-gap rows plus one editor
    // row.
    const int o = 2 * (b + lh) + c + 1;
    // The tree leaves 8a pixels below it for the button row.
    const int treeHeight = h - o - 8 * a;
    // One font sized to the label height is shared by all the labels and editors.
    const juce::Font font ((float) lh);

    auto place = [&] (juce::Component* comp, int x, int y, int width, int height)
    {
        if (comp != nullptr)
            comp->setBounds (x, y, width, height);
    };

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

    if (banksTree != nullptr)
    {
        auto& tree = banksTree->getFileTree();
        const int itemHeight = juce::roundToInt (1.5 * lh);

        // The height is reset only when it changes. Then the root is told, so the tree lays out
        // its rows again.
        if (tree.getItemHeight() != itemHeight)
        {
            tree.setItemHeight (itemHeight);

            if (auto* root = tree.getRootItem())
                root->treeHasChanged();
        }
    }

    const int treeBottom = o + treeHeight;
    const int y = treeBottom + b;
    // Buttons fill the space below the tree, less a gap b above and below. Example: h 600 and
    // treeBottom 520 give y 536 and height 48.
    const int buttonHeight = juce::jmax (0, juce::jmax (0, h - treeBottom) - 2 * b);
    // available is the width left for buttons. Each right-hand button takes its width from the
    // right end of it.
    int available = juce::jmax (0, w - 2 * my);

    if (saveButton != nullptr)
    {
        // The width is measured at height d, not at the actual button height, and capped at the
        // room left. Example: a save width of 100 puts the button at x 784.
        const int width = juce::jmin (available, textButtonWidthToFit (saveButton, d));
        saveButton->setBounds (my + available - width, y, width, buttonHeight);
        available -= width;
        // Leaves half of my as a gap before cancel, without going below zero.
        available -= juce::jmin (available, my / 2);
    }

    if (cancelButton != nullptr)
    {
        // cancel sits to the left of save.
        const int width = juce::jmin (available, textButtonWidthToFit (cancelButton, d));
        cancelButton->setBounds (my + available - width, y, width, buttonHeight);
        available -= width;
    }

    // newBank sits at the left margin, and its width is capped so it does not reach cancel.
    if (newBankButton != nullptr)
        newBankButton->setBounds (my, y, juce::jmin (available, textButtonWidthToFit (newBankButton, d)), buttonHeight);
}

void FendleLookAndFeel::layoutSavePresetReplaceConfirmation (SavePresetComponent& form, juce::Label* existsLabel,
                                                             juce::Label* replaceQuestionLabel, juce::Button* cancelButton,
                                                             juce::Button* replaceButton)
{
    const int w = form.getWidth(), h = form.getHeight();
    // Example: w 900 and h 600 give c 48 and g 16. The labels go at y 96 and 160 across the full
    // width, the buttons at y 300, and cancel, if 80 wide, at x 354.
    const int c = juce::roundToInt (0.08 * h), g = juce::roundToInt (0.0178 * w);
    // The font is 90% of the label row height.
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

    // The buttons are 26 pixels tall, with a gap of 2g around the horizontal centre.
    const int centreX = juce::roundToInt (0.5 * w), y = juce::roundToInt (0.5 * h);

    if (cancelButton != nullptr)
    {
        // cancel ends g pixels left of the centre, and replace starts g pixels right of it.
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
    // Example: w 900 and h 600 give g 20, e 32 and f 48. title (20, 96, 880, 32), message (80,
    // 160, 740, 64) and ok (390, 420, 120, 48).
    const int g = juce::roundToInt (0.022 * w), e = juce::roundToInt (0.053 * h), f = juce::roundToInt (0.08 * h);

    if (titleLabel != nullptr)
    {
        titleLabel->setBounds (g, 2 * f, w - g, e);
        titleLabel->setFont (juce::Font (0.9f * (float) e));
    }

    if (messageLabel != nullptr)
    {
        // The message is inset 4g at each side and is two rows tall, with a font twice the
        // title's.
        messageLabel->setBounds (4 * g, juce::roundToInt (0.267 * h), w - 8 * g, 2 * e);
        messageLabel->setFont (juce::Font (1.8f * (float) e));
    }

    // ok is 6g wide, centred, placed 70% down and f tall.
    if (okButton != nullptr)
        okButton->setBounds (juce::roundToInt (0.5 * w) - 3 * g, juce::roundToInt (0.7 * h), 6 * g, f);
}

int FendleLookAndFeel::getCreateBankPanelHeight (SavePresetComponent& form)
{
    // Example: a form height of 600 gives 76.
    return juce::roundToInt (0.127 * form.getHeight());
}
void FendleLookAndFeel::layoutMidiCCLearnComponent (MidiCCLearnComponent& c, juce::Label* ccLabel,
                                                    juce::Button* removeMappingButton, juce::String)
{
    // The label fills the component with a font as tall as the component. The trailing String
    // parameter is not used.
    const int w = c.getWidth(), h = c.getHeight();

    if (ccLabel != nullptr)
    {
        ccLabel->setBounds (0, 0, w, h);
        ccLabel->setFont (ccLabel->getFont().withHeight ((float) h));
    }

    if (removeMappingButton != nullptr)
    {
        // The remove button is a square of 12.5% of the width, half a square in from the right,
        // and vertically centred. Example: w 160 and h 25 give (130, 3, 20, 20).
        const int side = juce::roundToInt (w * 0.125);
        removeMappingButton->setBounds (w - juce::roundToInt (1.5 * side), juce::roundToInt ((h - side + 1) * 0.5), side, side);
    }
}
// Fills the whole editor with the function background colour.
void FendleLookAndFeel::drawFunctionBackground (juce::Graphics& g, FunctionComponent& editor)
{
    g.fillAll (editor.findColour (FunctionComponent::backgroundColourId));
}

void FendleLookAndFeel::drawFunctionPoint (juce::Graphics& g, FunctionComponent& editor, const FendleFunction::Point* point)
{
    if (point == nullptr)
        return;

    // The point size is used as a disc radius.
    const auto s = (float) getFunctionPointSize (editor);
    const auto m = (float) editor.getMargin();
    // Maps point x from 0 to 1 left to right and point y from 0 to 1 bottom to top, inside the
    // margin. Example: w 500, h 300, margin 10 and point (0.5, 0.25) give a centre of (250, 220).
    const auto centre = juce::Point<float> (m + point->x * ((float) editor.getWidth() - 2.0f * m),
                                            m + (1.0f - point->y) * ((float) editor.getHeight() - 2.0f * m));

    const bool selected = editor.isPointSelected (point);
    const auto disc = [&g, centre] (float radius)
    {
        g.fillEllipse (juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre));
    };

    // A gap in the background colour keeps the point apart from the curve under it.
    g.setColour (editor.findColour (FunctionComponent::backgroundColourId));
    // A disc one pixel wider in the background colour cuts a ring out of the curve around the
    // point.
    disc (s + 1.0f);

    auto colour = editor.findColour (selected ? FunctionComponent::selectedPointColourId
                                              : FunctionComponent::pointColourId);

    if (editor.getHoveredPoint() == point)
        colour = colour.brighter (0.4f);

    // A disabled editor draws points at half their alpha.
    if (! editor.isEnabled())
        colour = colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (colour.getAlpha() * 0.5f)));

    g.setColour (colour);
    disc (s);

    // A selected point gets a black centre half the point size. Integer division is used: size 7
    // gives a radius of 3.
    if (selected)
    {
        g.setColour (juce::Colours::black);
        // Integer division is used here.
        disc ((float) (getFunctionPointSize (editor) / 2));
    }
}

void FendleLookAndFeel::drawFunctionCurve (juce::Graphics& g, FunctionComponent& editor,
                                           const FendleFunction::Point* const* points, int count)
{
    // Needs at least two points, since segments join consecutive points.
    if (points == nullptr || count < 2)
        return;

    const auto& curve = editor.getCurve();
    const auto m = (float) editor.getMargin();
    const auto w = (float) editor.getWidth() - 2.0f * m;
    const auto h = (float) editor.getHeight() - 2.0f * m;

    const float alphaFactor = editor.isEnabled() ? 1.0f : 0.5f;
    auto curveColour = editor.findColour (FunctionComponent::curveColourId);
    curveColour = curveColour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (curveColour.getAlpha() * alphaFactor)));
    // A halo, darker than the background, is drawn under each line first, so the curve stands out
    // where it crosses anything.
    const auto halo = editor.findColour (FunctionComponent::backgroundColourId).darker (0.4f);

    const auto xOf = [m, w] (float x) { return m + x * w; };
    const auto yOf = [m, h] (float y) { return m + (1.0f - y) * h; };

    // Each step joins point i to point i + 1, using the curve amount of the left point.
    for (int i = 0; i + 1 < count; ++i)
    {
        const auto& p = *points[i];
        const auto& q = *points[i + 1];

        // A zero curve amount gives a straight line. A curved segment whose span is at least about
        // two pixel columns wide is sampled per column. Narrower curved spans become a vertical
        // jump at q's column.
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
            // Example: w 480, p.x 0.5 and q.x 0.503 give (int) 240 < 241 - 1, which is false, so
            // that segment becomes the vertical jump.
            const auto right = xOf (q.x);
            auto yPrev = yOf (p.y);

            // Starts at the first whole column after p and ends at q's column. Each column's x is
            // turned back into a 0 to 1 position for the curve, and its value is mapped like a
            // point's y.
            for (auto c = (int) xOf (p.x) + 1; (float) c <= right; ++c)
            {
                // Asks the editor's curve for the value at this column, so the drawing follows the
                // same model the editor holds.
                const auto y = yOf (curve.getValueAt (((float) c - m) / w));
                path.addLineSegment ({ (float) (c - 1), yPrev, (float) c, y }, 1.5f);
                yPrev = y;
            }

            g.setColour (halo);
            // The path is a union of 1.5-thick segments, so it is filled for the line. Its
            // one-pixel stroke gives the halo.
            g.strokePath (path, juce::PathStrokeType (1.0f));
            g.setColour (curveColour);
            g.fillPath (path);
        }
        else
        {
            // The vertical jump is drawn without a halo.
            const auto x = m + (float) juce::roundToInt (q.x * w);
            g.setColour (curveColour);
            g.drawLine (x, yOf (p.y), x, yOf (q.y), 1.5f);
        }
    }
}

int FendleLookAndFeel::getFunctionPointSize (FunctionComponent& editor)
{
    // 1.2% of the editor width, used as a radius by drawFunctionPoint. Example: a width of 500
    // gives 6.
    return juce::roundToInt (0.012f * (float) editor.getWidth());
}

void FendleLookAndFeel::drawMultiSliderBackground (juce::Graphics& g, MultiSliderComponent& slider)
{
    const int w = slider.getWidth(), h = slider.getHeight();
    const auto outline = slider.findColour (MultiSliderComponent::outlineColourId);

    g.fillAll (slider.findColour (MultiSliderComponent::backgroundColourId));
    // A brighter inner rectangle offset by one pixel sits next to the outline and gives it a
    // bevelled edge.
    g.setColour (outline.brighter (0.8f));
    g.drawRect (2, 2, juce::jmax (0, w - 2), juce::jmax (0, h - 2), 1);
    g.setColour (outline);
    // Sizes are clamped at zero so a tiny slider draws no inverted rectangle.
    g.drawRect (juce::Rectangle<float> (1.0f, 1.0f, (float) juce::jmax (0, w - 2), (float) juce::jmax (0, h - 2)),
                getMultiSliderOutlineThickness (slider));
}

float FendleLookAndFeel::getMultiSliderHorizontalGap (MultiSliderComponent& slider)
{
    // 1% of the width, kept between 1 and 4. Example: 250 gives 2.5, and 600 gives 4.
    return juce::jlimit (1.0f, 4.0f, 0.01f * (float) slider.getWidth());
}

float FendleLookAndFeel::getMultiSliderVerticalGap (MultiSliderComponent& slider)
{
    // 2% of the height, kept between 2 and 8.
    return juce::jlimit (2.0f, 8.0f, 0.02f * (float) slider.getHeight());
}

// A fixed 1-pixel outline, independent of size.
float FendleLookAndFeel::getMultiSliderOutlineThickness (MultiSliderComponent&) { return 1.0f; }
void FendleLookAndFeel::layoutPresetsManager (PresetsManagerComponent& manager, PresetsBrowserTabbedComponent* browser,
                                              juce::Label* firstLabel, juce::Label* secondLabel, juce::Button* button)
{
    const int w = manager.getWidth(), h = manager.getHeight();
    // Example: w 900 and h 600 give m 10, k 20 and mw 15. The browser goes at (10, 10, 880, 580),
    // the labels at y 540 with widths 210 and 594, and the button at (750, 540, 90, 50).
    const int m = juce::roundToInt (0.0167 * h), k = juce::roundToInt (0.033 * h), mw = juce::roundToInt (0.0167 * w);
    const juce::Font font (1.8f * (float) k);

    // A null browser stays null after the cast, so the browser is then skipped.
    if (auto* browserComponent = static_cast<juce::Component*> (browser))
        browserComponent->setBounds (m, m, juce::jmax (0, w - 2 * m), juce::jmax (0, h - 2 * m));

    if (firstLabel != nullptr)
    {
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
    // Example: w 500 and h 600 give u 20, v 8 and bh 44. The label is 80 tall, the list (28, 80,
    // 452, 400), and the four buttons 226 wide and 44 high at y 496 and 548.
    const int w = freezer.getWidth(), h = freezer.getHeight();
    const int u = juce::roundToInt (0.033 * h), v = juce::roundToInt (0.013 * h), bh = juce::roundToInt (0.073 * h);
    // The top is capped at h, so rest is never negative.
    const int top = juce::jmin (h, 4 * u);
    const int rest = juce::jmax (0, h - top);

    if (explanationLabel != nullptr)
    {
        explanationLabel->setBounds (0, 0, w, top);
        explanationLabel->setFont (juce::Font (1.5f * (float) u));
    }

    const int iw = juce::jmax (0, w - 2 * u);
    // The button strip holds two rows of bh plus gaps, but never more than rest.
    const int bs = juce::jmin (rest, 2 * (2 * v + bh));

    if (paramsList != nullptr)
    {
        // The row height is set before the bounds, and resized() lays the rows out again with it.
        paramsList->setRowHeight (2 * u);
        paramsList->setBounds (u + v, top, juce::jmax (0, iw - v), rest - bs);
        paramsList->resized();
    }

    // Button width is the wider of the two measured texts, or half the inner width if that is
    // larger, but never more than the inner width.
    const int bw = juce::jmin (iw, juce::jmax (textButtonWidthToFit (saveAsDefaultButton, bh),
                                               textButtonWidthToFit (recallDefaultButton, bh), (iw - v) / 2));

    const int stripTop = top + rest - bs;
    // left is the strip height less the top and bottom gaps. Row 1 takes up to bh of it, then a
    // gap of up to v, and row 2 gets the rest. When the strip is short, row 2 shrinks first.
    const int left = juce::jmax (0, bs - 3 * v);
    const int y1 = stripTop + 2 * v;
    const int row1 = juce::jmin (left, bh);
    const int y2 = y1 + row1 + juce::jmin (v, left - row1);
    const int row2 = left - row1 - juce::jmin (v, left - row1);
    // The left column is whatever width the right column leaves, minus a gap of up to v.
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
// Draws only the corners: two one-pixel arms at each corner, 10% of the width and 10% of the
// height long. Example: a 200 by 100 widget gets arms of 20 and 10.
void FendleLookAndFeel::drawPluginWidgetFrame (juce::Graphics& g, PluginWidget& widget, bool mouseOverOrDragging, bool callOutOpen)
{
    const int w = widget.getWidth(), h = widget.getHeight();
    // The active colour is used while hovered, dragged or while its call-out is open.
    const int cx = juce::roundToInt (0.1 * w), cy = juce::roundToInt (0.1 * h);

    g.setColour (findColour (mouseOverOrDragging || callOutOpen ? PluginWidget::activeFrameColourId
                                                                : PluginWidget::frameColourId));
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
    // 10% of the editor width, at least 80. Example: 1200 gives 120. With no editor ancestor the
    // width is 80.
    if (auto* editor = widget.findParentComponentOfClass<PluginEditor>())
        return juce::jmax (80, juce::roundToInt (0.1 * editor->getWidth()));

    return 80;
}

// 2.5% of the editor's width, at least 20; 20 with no editor ancestor.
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
    // Hover counts only while enabled, so a disabled button never shows its over path.
    const bool enabled = button.isEnabled();
    highlighted = highlighted && enabled;

    const int w = button.getWidth(), h = button.getHeight();
    // Each axis is inset by max(a quarter, min(30% rounded, 3)). Example: w 40 gives 10 and w 10
    // gives 3.
    const int insetX = juce::jmax (w / 4, juce::jmin (juce::roundToInt (0.3 * w), 3));
    const int insetY = juce::jmax (h / 4, juce::jmin (juce::roundToInt (0.3 * h), 3));

    // The button's border insets are taken off as well. The result can be empty or negative, and
    // the isEmpty check below stops the draw in that case.
    juce::Rectangle<float> area ((float) (insets.getLeft() + insetX), (float) (insets.getTop() + insetY),
                                 (float) (juce::jmax (0, w - 2 * insetX) - insets.getLeft() - insets.getRight()),
                                 (float) (juce::jmax (0, h - 2 * insetY) - insets.getTop() - insets.getBottom()));

    // A button with a component effect loses a further 2 pixels per side.
    if (button.getComponentEffect() != nullptr)
        area = { area.getX() + 2.0f, area.getY() + 2.0f,
                 juce::jmax (0.0f, area.getWidth() - 4.0f), juce::jmax (0.0f, area.getHeight() - 4.0f) };

    // A toggled button shrinks 4% per side.
    if (button.getToggleState())
        area = area.reduced (0.04f * area.getWidth(), 0.04f * area.getHeight());

    const juce::Path* path = nullptr;
    juce::Colour colour;

    // Toggled or pressed uses the on path, hover the over path, and anything else the normal path.
    // Each has its own colour id.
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

    // Disabled buttons draw at half alpha.
    if (! enabled)
        colour = colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (colour.getAlpha() * 0.5)));

    if (path->isEmpty() || area.isEmpty())
        return;

    g.setColour (colour);
    // The path is scaled to fit the area, keeping its proportions.
    g.fillPath (*path, path->getTransformToScaleToFit (area, true));
}
int FendleLookAndFeel::getPopupBubbleAllowedPlacements (PopupBubbleComponent&, juce::Component&)
{
    // Allows all four placements, so the bubble component chooses among them.
    return juce::BubbleComponent::above | juce::BubbleComponent::below | juce::BubbleComponent::left | juce::BubbleComponent::right;
}
juce::Rectangle<int> FendleLookAndFeel::getDraggableContentArea (DraggableComponent& item)
{
    const int w = item.getWidth(), h = item.getHeight();
    // The top 6% of the height is the grip. The content takes the rest, truncated. Example: h 100
    // gives y 6 and height 94.
    return { 0, (int) (0.06 * h), w, (int) (0.94 * h) };
}

void FendleLookAndFeel::drawDraggableComponentForeground (juce::Graphics& g, DraggableComponent& item,
                                                          const juce::Rectangle<int>& contentArea)
{
    const float w = (float) item.getWidth(), h = (float) item.getHeight();
    // The corner radius is 2% of the content height, truncated to a whole pixel.
    const float corner = (float) (int) (0.02 * contentArea.getHeight());
    const bool over = item.isMouseOverOrDragging();

    // The item colour fills the whole item, so a disabled item shows this fill and no grip.
    g.setColour (findColour (DraggableComponent::itemColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, corner);

    if (! item.isEnabled())
        return;

    // The grip: a band over the content with rounded top corners.
    const float gh = juce::jmin (h, (float) contentArea.getY());
    // Corner radii are capped at half the grip height and half the width, so the rounded ends
    // never cross on a small item.
    const float ry = juce::jmin (gh / 2.0f, corner), rx = juce::jmin (w / 2.0f, corner);
    // k moves the Bézier control points in from the corner tangents to give a rounded curve.
    const float k = 0.45f;

    juce::Path grip;
    grip.startNewSubPath (0.0f, gh);
    grip.lineTo (0.0f, ry);
    grip.cubicTo (0.0f, ry - k * ry, rx - k * rx, 0.0f, rx, 0.0f);
    grip.lineTo (w - rx, 0.0f);
    grip.cubicTo (w - rx + k * rx, 0.0f, w, ry - k * ry, w, ry);
    grip.lineTo (w, gh);
    grip.closeSubPath();

    const auto gripColour = findColour (over ? DraggableComponent::pressedForegroundColourId
                                             : DraggableComponent::foregroundColourId);
    g.setColour (gripColour);
    g.fillPath (grip);

    // isMouseOver(true) also counts children and isMouseOver(false) does not. The arrows therefore
    // show while the pointer is over a child, not over the item itself.
    if (item.isMouseOver (true) && ! item.isMouseOver (false))
    {
        // The arrows sit at the right end of the grip, a tenth of the grip height in from the
        // edge, and shrink by 20% per side.
        const float margin = juce::jmin (w, 0.1f * gh);
        const float side = juce::jmin (w - margin, gh);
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
    // Draws an outline only, not a fill, in the background colour chosen by hover or drag.
    g.setColour (findColour (item.isMouseOverOrDragging() ? DraggableComponent::pressedBackgroundColourId
                                                          : DraggableComponent::backgroundColourId));
    drawRoundedOutline (g, item.getLocalBounds().toFloat(), 6.0f);
}

void FendleLookAndFeel::drawDraggableComponentsSlot (juce::Graphics& g, DraggableComponentsSlot& slot)
{
    // Fills the whole slot with the slot background colour.
    g.fillAll (findColour (DraggableComponentsSlot::backgroundColourId));

    g.setColour (findColour (DraggableComponentsSlot::placeColourId));

    // All fills are drawn before any outline, so a neighbouring place's fill never covers an
    // outline.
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
    // Selection wins. Otherwise row 0 counts as even and rows alternate.
    const int id = rowIsSelected ? PresetsTableColourIds::selectedRowColourId
                 : (rowNumber % 2) != 0 ? PresetsTableColourIds::oddRowColourId
                                        : PresetsTableColourIds::evenRowColourId;
    g.fillAll (findColour (id));
}

void FendleLookAndFeel::setUpPresetsTableHeader (PresetsTableModel&, juce::TableHeaderComponent& header)
{
    const int flags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
                    | juce::TableHeaderComponent::draggable;
    // Two columns with ids 1 and 2, 20 wide at first, and limited to 20 to 400. The names go
    // through TRANS for translation.
    header.addColumn (TRANS ("Bank"), 1, 20, 20, 400, flags);
    header.addColumn (TRANS ("Preset Name"), 2, 20, 20, 400, flags);
    // Sets the header height to 22 and keeps its position and width.
    header.setBounds (header.getX(), header.getY(), header.getWidth(), 22);
    // Stretch-to-fit resizes the columns to share the header's width.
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

    // Horizontal sizes come from the tabs width and vertical ones from its height. Example: w 1000
    // and h 800 give a search box (800, 0, 170, 56) with a 48 font, clear (971, 6, 28, 28) and an
    // icon box (748, 14, 52, 34).
    const int a = roundToInt (0.0276f * w), b = roundToInt (0.052f * w), c = roundToInt (0.2f * w), d = roundToInt (0.17f * w);
    const int e = roundToInt (0.007f * h), f = roundToInt (0.0175f * h), gH = roundToInt (0.042f * h);
    const int k = roundToInt (0.0596f * h), t = roundToInt (0.07f * h);

    if (searchBox != nullptr)
    {
        // The box starts 20% of the width left of the right edge and is 17% wide.
        searchBox->setBounds (right - c, 0, d, t);
        searchBox->applyFontToAllText (juce::Font ((float) k));
    }

    if (clearSearchButton != nullptr)
        clearSearchButton->setBounds (right - a - 1, e, a, a);

    // The icon is skipped when either size rounds to zero, since there is nothing to fit it into.
    if (searchIcon != nullptr && b > 0 && gH > 0)
    {
        const int x = searchBox != nullptr ? searchBox->getX() : right - c;
        // The icon sits just left of the search box, at the box's current x when there is one.
        searchIcon->setTransformToFit (juce::Rectangle<float> ((float) (x - b), (float) f, (float) b, (float) gH),
                                       juce::RectanglePlacement::centred);
    }

    // Rows and header are t tall, with a row height of at least 1. The preset info font is gH.
    auto sizeTable = [t, gH] (PresetsTable& table, PresetInfoComponent& info)
    {
        table.getListBox().setRowHeight (juce::jmax (1, t));
        table.getListBox().setHeaderHeight (t);
        info.setFontHeight ((float) gH);
    };

    // Every bank page and the recent page get the same sizes, so switching tabs keeps the row
    // height.
    for (int i = 0; i < tabs.getNumBankPages(); ++i)
    {
        if (auto* page = tabs.getBankPage (i))
        {
            // The file tree tells its root item when the height changes.
            page->getBanksTree().getFileTree().setItemHeight (t);
            sizeTable (page->getTable(), page->getPresetInfo());
        }
    }

    // The recent page is sized the same way as the bank pages.
    if (recent != nullptr)
        sizeTable (recent->getTable(), recent->getPresetInfo());
}

void FendleLookAndFeel::drawPresetInfoBackground (juce::Graphics& g, PresetInfoComponent& info)
{
    const auto base = findColour (PresetInfoComponentColourIds::backgroundColourId);
    const auto w = (float) info.getWidth();
    const auto h = (float) info.getHeight();

    // The fill is slightly darker than the base, and the outline darker still.
    g.setColour (base.darker (0.04f));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 4.0f);

    const auto lw = getLineWidth();
    g.setColour (base.darker (0.185f));
    // Inset by half a line width so the stroke stays inside. Sizes are clamped at zero.
    g.drawRoundedRectangle (lw / 2.0f, lw / 2.0f, juce::jmax (0.0f, w - lw), juce::jmax (0.0f, h - lw), 4.0f, lw);
}

void FendleLookAndFeel::layoutPresetInfo (PresetInfoComponent& info, juce::Label* nameLabel, juce::TextEditor* nameValue,
                                          juce::Label* bankLabel, juce::TextEditor* bankValue,
                                          juce::Label* authorLabel, juce::TextEditor* authorValue,
                                          juce::Label*, juce::TextEditor* descriptionValue)
{
    const auto fontHeight = info.getFontHeight();
    // The row is 1.2 font heights, rounded up, or 20 when the font height is not positive. The gap
    // is a tenth of a row, at least 2. Example: font 15 gives rows of 18 at y 2, 22 and 42.
    const int rowH = fontHeight > 0.0f ? (int) std::ceil (1.2f * fontHeight) : 20;
    const int gap = juce::jmax (2, rowH / 10);
    const int w = juce::jmax (0, info.getWidth());
    const int h = info.getHeight();

    juce::Rectangle<int> area (0, gap, w, juce::jmax (0, h - 2 * gap));
    // The label and value rows take the left half, and the description takes the right half.
    const int half = (int) (0.5 * area.getWidth());

    int labelW = 0;

    // Every label is measured with the name label's font. Without a name label nothing is
    // measured, and the label width is just rowH.
    if (nameLabel != nullptr)
    {
        const auto font = nameLabel->getFont();

        for (auto* label : { nameLabel, bankLabel, authorLabel })
            if (label != nullptr)
                labelW = juce::jmax (labelW, (int) std::ceil (font.getStringWidthFloat (label->getText())));
    }

    // The label column is the widest label plus one row height, capped at half the width. Example:
    // a widest label of 40 with rowH 18 gives 58.
    labelW = juce::jmin (half, labelW + rowH);

    // Left-half rows are cut from the top in order, with a gap between them.
    auto column = area.removeFromLeft (half);
    const std::pair<juce::Label*, juce::TextEditor*> rows[] = { { nameLabel, nameValue },
                                                                { bankLabel, bankValue },
                                                                { authorLabel, authorValue } };

    for (size_t i = 0; i < 3; ++i)
    {
        if (i > 0)
            column.removeFromTop (gap);

        auto row = column.removeFromTop (rowH);

        // A missing label still reserves its width, so the values stay aligned.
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
    // Uses the box's own row height.
    return box.getRowHeight();
}

juce::Font FendleLookAndFeel::getPopupBubbleFont (PopupBubbleComponent&, juce::Component& target)
{
    // Mono font at 1/35 of the editor height, at least 11. Example: an editor 560 high gives 16. A
    // target outside any editor gets 20.
    return monoFont.withHeight (getHeightRelativeToEditor (&target, 1.0f / 35.0f, 11.0f, 20.0f));
}

} // namespace fendle
