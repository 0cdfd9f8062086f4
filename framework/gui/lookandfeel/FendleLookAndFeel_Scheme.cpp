/*
 * Builds this look-and-feel's colour scheme, fonts, folder images and line-drawing helpers. A
 * table of id and colour pairs is built once per process, and each constructor applies it with
 * setColour. Because of that, setColour calls made after construction, including setAccentColour,
 * override the table. The drawing helpers take their stroke thickness from getLineWidth, so all
 * hairlines and outlines share one width. getTypefaceForFont sends placeholder, embedded, own and
 * uninstalled families to the shared regular, bold or mono typefaces, and leaves any other
 * installed family to the base JUCE lookup.
 */
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

#include "framework/editor/FendlePluginEditor.h"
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

namespace fendle
{

namespace
{
    // One default pair. The constructor applies the pairs in table order, so if two entries ever
    // share an id, the later entry is the one that sticks.
    struct ColourDefault
    {
        // A colour id from this class, from one of the framework's colour-id headers, or from a
        // stock JUCE widget.
        int id;
        juce::Colour colour;
    };

    // Computed from the named colours the first time any instance is built; later ones reuse it.
    const std::vector<ColourDefault>& getColourDefaults()
    {
        // A function-local static filled by an immediately invoked lambda, so C++ runs the build
        // once, even if the first calls come from several threads. The vector lives until the
        // program exits, which keeps the returned reference valid for every instance.
        static const std::vector<ColourDefault> defaults = []
        {
            using namespace juce;
            // Three base colours that several entries reuse. The slot colour also seeds the
            // draggable shades through contrasting, so changing it shifts that whole group
            // together.
            const Colour brown (0xffa56b2a), blue (0xff9babda), slot (0xff111111);

            // The entries are grouped as this class's own ids, header and footer, widgets,
            // function and multi-slider, dialogs, presets, draggables, and finally stock JUCE ids.
            // Derived shades such as lightgrey.darker (0.65f).brighter (0.3f) are computed here
            // once, not on each lookup.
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

        // Every caller gets the same vector; nothing here adds to it or changes it after the first
        // build.
        return defaults;
    }

    /** Families that FreeType on Linux does not have under these names, or that are ours. */
    bool isEmbeddedSansFamily (const juce::String& family)
    {
        // The comparison ignores case, so "arial" or "MONTSERRAT" also match. Families that match
        // are sent to the shared fonts whether or not they are installed.
        return family.equalsIgnoreCase ("Verdana") || family.equalsIgnoreCase ("Arial")
               || family.equalsIgnoreCase ("Montserrat");
    }

    bool isInstalledFamily (const juce::String& family)
    {
        // The installed typeface names are read on the first call and cached for the rest of the
        // process, so a font installed later is never seen as installed.
        static const juce::StringArray installed = juce::Font::findAllTypefaceNames();
        // The second argument turns on case-insensitive matching, in line with
        // isEmbeddedSansFamily.
        return installed.contains (family, true);
    }
} // namespace

//==============================================================================
int getFontHeightToFitWidth (const juce::Font& font, int maxWidth, int height, const juce::String& text)
{
    // The horizontal scale is reset to 1 before measuring, so a font that is already squeezed
    // cannot hide an overflow.
    auto f = font.withHeight ((float) height);
    f.setHorizontalScale (1.0f);
    // The width is rounded up, so a fractional overflow still counts as too wide.
    const auto width = std::ceil (f.getStringWidthFloat (text));

    // The height is scaled by maxWidth over the measured width, and the cast truncates the result.
    // For example, height 20, maxWidth 100 and a measured width of 125 give 20 * 100 / 125 = 16.
    // Empty text measures 0 and keeps the full height unless maxWidth is negative.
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
    // The table is applied first, so any setColour call made later on this instance, such as
    // setAccentColour, replaces these defaults.
    for (const auto& entry : getColourDefaults())
        setColour (entry.id, entry.colour);

    // This is a process-wide JUCE setting, not a per-instance one. Fitted text may be squeezed to
    // 70% of its width, and every construction sets the value again.
    juce::Font::setDefaultMinimumHorizontalScaleFactor (0.7f);

    // Fills slots 0 to 3, the only slots getFolderImage can return.
    for (auto style : { 0, 2, 3, 1 })
        folderImages[style] = FolderIcons::get (style);

    // The initializer list has already taken the fonts from sharedFonts; these lines copy them
    // into the members the rest of the class reads.
    regularFont = sharedRegularFont;
    boldFont = sharedBoldFont;
    monoFont = sharedMonoFont;
}

FendleLookAndFeel::~FendleLookAndFeel() = default;

juce::Image FendleLookAndFeel::getFolderImage (int style) const
{
    // Any style outside 1 to 3, including a negative one, falls back to image 0. For example,
    // style 7 returns folderImages[0].
    return folderImages[(style >= 1 && style <= 3) ? style : 0];
}

FendleLookAndFeel* FendleLookAndFeel::findFor (juce::Component& component)
{
    // Returns null when the component resolves to a different look-and-feel class, so callers must
    // check the result. getLookAndFeel walks up the parents and ends at the JUCE default.
    return dynamic_cast<FendleLookAndFeel*> (&component.getLookAndFeel());
}

float FendleLookAndFeel::getHeightRelativeToEditor (juce::Component* c, float factor, float minimum, float fallback)
{
    // The search starts at the parent, so c itself is never tested, even if it is a PluginEditor.
    // The nearest editor ancestor is used. For example, editor height 400, factor 0.05 and minimum
    // 12 give max (12, 20) = 20.
    if (c != nullptr)
        for (auto* p = c->getParentComponent(); p != nullptr; p = p->getParentComponent())
            if (auto* editor = dynamic_cast<PluginEditor*> (p))
                return juce::jmax (minimum, factor * (float) editor->getHeight());

    // A null component, or one with no editor above it, gets the fallback exactly as passed,
    // without the minimum clamp.
    return fallback;
}

void FendleLookAndFeel::setAccentColour (juce::Colour colour)
{
    // The accent drives five ids together: the popup menu highlight text, the accent itself,
    // on-state text buttons, pressed icon buttons and the active footer button text.
    setColour (juce::PopupMenu::highlightedTextColourId, colour);
    setColour (accentColourId, colour);
    setColour (juce::TextButton::textColourOnId, colour);
    setColour (iconButtonDownColourId, colour);
    setColour (PluginFooterComponentColourIds::activeButtonTextColourId, colour);
}

//==============================================================================
void FendleLookAndFeel::drawHorizontalLine (juce::Graphics& g, float y, float left, float right, bool noShift) const
{
    // Zero-length and inverted spans draw nothing. The line runs down from y, one getLineWidth
    // thick. When hiResDisplay is set and noShift is false, the line is moved down by half a
    // pixel.
    if (left < right)
        g.fillRect (juce::Rectangle<float> (left, y + ((hiResDisplay && ! noShift) ? 0.5f : 0.0f), right - left, getLineWidth()));
}

void FendleLookAndFeel::drawVerticalLine (juce::Graphics& g, float x, float top, float bottom) const
{
    // The vertical counterpart runs right from x and never gets the half-pixel shift.
    if (top < bottom)
        g.fillRect (juce::Rectangle<float> (x, top, getLineWidth(), bottom - top));
}

void FendleLookAndFeel::drawRoundedOutline (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize) const
{
    const auto w = getLineWidth();
    // The stroke is centred on the path, so the area is shrunk by half a line width to keep the
    // whole stroke inside the given rectangle.
    g.drawRoundedRectangle (area.reduced (w * 0.5f), cornerSize, w);
}

void FendleLookAndFeel::drawRoundedRectangleOutline (juce::Graphics& g, juce::Rectangle<float> area,
                                                     float cornerWidth, float cornerHeight) const
{
    const auto w = getLineWidth();
    const auto r = area.reduced (w * 0.5f);

    juce::Path p;
    // The four flags are, in order, top-left, top-right, bottom-left and bottom-right, so only the
    // right-hand corners are rounded and the left side stays square.
    p.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), cornerWidth, cornerHeight,
                           false, true, false, true);
    g.strokePath (p, juce::PathStrokeType (w));
}

void FendleLookAndFeel::drawRectOutline (juce::Graphics& g, juce::Rectangle<float> area) const
{
    // JUCE's drawRect draws its lines inside the rectangle, so no inset is needed here, unlike the
    // rounded variants.
    g.drawRect (area, getLineWidth());
}

juce::Colour FendleLookAndFeel::createBaseColour (juce::Colour colour, bool hasFocus, bool isOver, bool isDown)
{
    // Focus raises saturation by 30% and no focus lowers it by 10%. A pressed state takes
    // precedence over hover, and contrasting moves the colour toward black or white depending on
    // how bright it is.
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
    const auto name = font.getTypefaceName();

    // Linux has none of the families the framework names, and FreeType draws nothing for an
    // unknown family: those, the placeholders and a boldened embedded font get our typefaces.
    if (name == juce::Font::getDefaultMonospacedFontName() || name == sharedMonoFont.getTypefaceName())
        return sharedMonoFont.getTypefacePtr();

    // family starts as the requested name and changes only when the base class resolves the
    // default sans placeholder to a real family.
    auto family = name;
    juce::Typeface::Ptr dependencyChoice;

    if (name == juce::Font::getDefaultSansSerifFontName())
    {
        // The base class result is kept so it can be returned later without a second lookup, if
        // the resolved family proves to be a normal installed one.
        dependencyChoice = juce::LookAndFeel::getTypefaceForFont (font);

        if (dependencyChoice != nullptr)
            family = dependencyChoice->getName();
    }

    // Four cases go to the shared fonts: an unresolved placeholder, an embedded name, this class's
    // own regular family, or any uninstalled family. For example, a bold "Arial" font gets the
    // shared bold typeface.
    if (family == juce::Font::getDefaultSansSerifFontName() || isEmbeddedSansFamily (family)
        || family == sharedRegularFont.getTypefaceName() || ! isInstalledFamily (family))
    {
        return (font.isBold() ? sharedBoldFont : sharedRegularFont).getTypefacePtr();
    }

    // The placeholder resolved to an installed family that is not embedded, so the base choice is
    // reused.
    if (dependencyChoice != nullptr)
        return dependencyChoice;

    // Any other installed family is left to the base lookup.
    return juce::LookAndFeel::getTypefaceForFont (font);
}

} // namespace fendle
