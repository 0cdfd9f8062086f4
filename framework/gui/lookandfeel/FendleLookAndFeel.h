/*
 * Declares the framework's look-and-feel: one object that extends the JUCE V3 look-and-feel and
 * also implements the framework's per-component look-and-feel-methods interfaces. That lets it
 * answer both JUCE's own paint and layout callbacks and the calls made by framework components. A
 * component reaches it through findFor, which looks at the look-and-feel in force for it. The
 * component then calls the interface method for its own kind, passing itself and raw pointers to
 * its children. State shared by the editor and the drawing code lives in public fields: the
 * reference size, the hi-res flag and the fonts. Derived look-and-feels restyle the family by
 * overriding the virtual members, setAccentColour among them.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/gui/artwork/FendleSharedFonts.h"
#include "framework/gui/lookandfeel/methods/FendlePluginFooterComponentLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendlePluginHeaderComponentLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendleAboutComponentLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendlePreferencesComponentLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendleSavePresetComponentLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendleMidiCCLearnComponentLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendleFunctionComponentLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendleMultiSliderComponentLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendlePresetsManagerComponentLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendlePresetsFreezerComponentLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendlePresetInfoComponentLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendlePresetsBrowserTabbedComponentLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendlePresetsTableLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendleButtonsListBoxLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendlePluginWidgetLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendleConfirmDialogComponentLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendleFilledPathButtonLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendlePopupBubbleComponentLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendleDraggableComponentLookAndFeelMethods.h"
#include "framework/gui/lookandfeel/methods/FendleDraggableComponentsSlotLookAndFeelMethods.h"

namespace fendle
{

/** The framework's look-and-feel.

    Framework components lay out and paint nothing themselves: they hand themselves and their
    children to the interface they alias as FendleLookAndFeelMethods, and do nothing when the
    look-and-feel in force is not one of these. It also holds the framework's colour defaults,
    its fonts, the folder icons, the hi-res flag that halves one-pixel lines and the size of the
    editor that some size rules follow.
*/
class FendleLookAndFeel : public juce::LookAndFeel_V3,
                          public PluginFooterComponentLookAndFeelMethods,
                          public PluginHeaderComponentLookAndFeelMethods,
                          public AboutComponentLookAndFeelMethods,
                          public PreferencesComponentLookAndFeelMethods,
                          public SavePresetComponentLookAndFeelMethods,
                          public MidiCCLearnComponentLookAndFeelMethods,
                          public FunctionComponentLookAndFeelMethods,
                          public MultiSliderComponentLookAndFeelMethods,
                          public PresetsManagerComponentLookAndFeelMethods,
                          public PresetsFreezerComponentLookAndFeelMethods,
                          public PresetInfoComponentLookAndFeelMethods,
                          public PresetsBrowserTabbedComponentLookAndFeelMethods,
                          public PresetsTableLookAndFeelMethods,
                          public ButtonsListBoxLookAndFeelMethods,
                          public PluginWidgetLookAndFeelMethods,
                          public ConfirmDialogComponentLookAndFeelMethods,
                          public FilledPathButtonLookAndFeelMethods,
                          public PopupBubbleComponentLookAndFeelMethods,
                          public DraggableComponentLookAndFeelMethods,
                          public DraggableComponentsSlotLookAndFeelMethods
{
public:
    // Colour ids for findColour and setColour. Each value must stay distinct from the ids that
    // JUCE and other components use, or a lookup would return the wrong colour.
    enum ColourIds
    {
        // These are read through JUCE's findColour. A setColour with the same id on a component
        // therefore overrides this object's value for that component.
        accentColourId                 = 0x0cdaa210,
        secondaryAccentColourId        = 0x0cdaa211,
        buttonTextOverColourId         = 0x0c322ada,
        popupMenuSectionHeaderColourId = 0x0c323dea,
        iconButtonOverColourId         = 0x0cd12612,
        iconButtonDownColourId         = 0x0cd19812,
        windowBackgroundColourId       = 0x0cd70e33
    };

    FendleLookAndFeel();
    // JUCE tracks look-and-feels through weak references, so every component using an instance
    // must drop it before the instance is destroyed.
    ~FendleLookAndFeel() override;

    //==============================================================================
    /** Height and width of the editor that uses this instance; the editor writes them. */
    int referenceHeight = 100;
    // Until the editor writes them, both fields stay at 100. Size rules that follow them then work
    // on a 100 by 100 editor.
    int referenceWidth = 100;

    /** While set, every one-pixel line of the family is half a pixel wide. */
    bool hiResDisplay = false;

    /** The fonts in use; the font rules return copies of these with a new height. */
    juce::Font regularFont, boldFont, monoFont;

    /** The folder icon of a style: 1 curve, 2 gear, 3 MIDI connector, anything else plain. */
    juce::Image getFolderImage (int style) const;

    /** The look-and-feel in force for a component (its own, an ancestor's or the process default)
        when it is one of these, else null: a framework component then lays out and paints nothing. */
    static FendleLookAndFeel* findFor (juce::Component& component);

    //==============================================================================
    /** max (minimum, factor x height) of the nearest editor above c's parent, else fallback. */
    static float getHeightRelativeToEditor (juce::Component* c, float factor, float minimum, float fallback);

    /** Sets the five colours that follow the accent colour. Look-and-feels that derive further
        colours from the accent recompute them here. */
    virtual void setAccentColour (juce::Colour colour);

    //==============================================================================
    /** The width of a one-pixel line: 0.5 in hi-res mode. */
    float getLineWidth() const noexcept { return hiResDisplay ? 0.5f : 1.0f; }

    // Const helpers for the family's thin lines and outlines. Being const, they change no field,
    // so any paint override may call them in any order.
    void drawHorizontalLine (juce::Graphics& g, float y, float left, float right, bool noShift = false) const;
    void drawVerticalLine (juce::Graphics& g, float x, float top, float bottom) const;
    // cornerSize is a single corner size here. drawRoundedRectangleOutline below instead takes
    // separate corner width and height for its right-hand corners.
    void drawRoundedOutline (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize) const;
    /** Rounded on the right, square on the left. */
    void drawRoundedRectangleOutline (juce::Graphics& g, juce::Rectangle<float> area, float cornerWidth, float cornerHeight) const;
    // The square-cornered counterpart of the two rounded outlines above.
    void drawRectOutline (juce::Graphics& g, juce::Rectangle<float> area) const;
    // Static, so it can be called without an instance. It takes the raw state flags rather than a
    // component, so callers pass hasFocus, isOver and isDown from whatever they are drawing.
    static juce::Colour createBaseColour (juce::Colour colour, bool hasFocus, bool isOver, bool isDown);

    //==============================================================================
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;
    // Overrides the JUCE hook that supplies the tick path, built for the height passed in.
    juce::Path getTickShape (float height) override;

    // For a TextButton, JUCE paints the background through this method and then the label through
    // drawButtonText. A ToggleButton is painted through drawToggleButton instead.
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    // JUCE passes the button's height so the returned font can scale with the button.
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    // The highlighted and down flags let the text follow the button's hover and pressed states.
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    // x, y, w and h give the box's area inside the component. ticked and isEnabled describe the
    // state to show.
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled,
                      bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // JUCE's text editor takes ownership of the caret returned here. MyCaretComponent, declared
    // below, is the family's caret class.
    juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;

    // Paints one row of a file list. The list supplies itemIndex and isItemSelected, and the size
    // and time arrive as ready-made description strings.
    void drawFileBrowserRow (juce::Graphics&, int width, int height,
                             const juce::File& file, const juce::String& filename, juce::Image* icon,
                             const juce::String& fileSizeDescription, const juce::String& fileTimeDescription,
                             bool isDirectory, bool isItemSelected, int itemIndex,
                             juce::DirectoryContentsDisplayComponent&) override;
    // The file browser takes ownership of the button returned here.
    juce::Button* createFileBrowserGoUpButton() override;
    // Places the parts of a file browser. The preview component pointer is null when the browser
    // has no preview.
    void layoutFileBrowserComponent (juce::FileBrowserComponent&,
                                     juce::DirectoryContentsDisplayComponent*,
                                     juce::FilePreviewComponent*,
                                     juce::ComboBox* currentPathBox,
                                     juce::TextEditor* filenameBox,
                                     juce::Button* goUpButton) override;

    // tip is the point the bubble aims at and body is the area of its box, both in the bubble's
    // own coordinates.
    void drawBubble (juce::Graphics&, juce::BubbleComponent&,
                     const juce::Point<float>& tip, const juce::Rectangle<float>& body) override;

    // JUCE paints the menu background first and then draws each item over it through
    // drawPopupMenuItem.
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    // icon and textColour can be null. JUCE passes them only when the item has its own image or
    // colour.
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    // Draws the header of a section added to a popup menu with addSectionHeader.
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;
    // Gives its answer by writing into idealWidth and idealHeight rather than returning it.
    // Separators are measured through the same call.
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    // JUCE asks for this font per label and the next per slider, so the answer can depend on the
    // component passed in.
    juce::Font getLabelFont (juce::Label&) override;
    juce::Font getSliderPopupFont (juce::Slider&) override;

    // isMouseOver and isMouseDragging let the resizer show hover and drag states. w and h give its
    // size.
    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;
    // buttonType is one of DocumentWindow's button kinds: close, minimise or maximise. The window
    // takes ownership of the returned button.
    juce::Button* createDocumentWindowButton (int buttonType) override;
    // width and height are the size of the tooltip window being painted.
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;
    void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;
    // columnFlags carries the header's flags for this column, such as its sort direction.
    void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& columnName,
                                int columnId, int width, int height, bool isMouseOver,
                                bool isMouseDown, int columnFlags) override;
    // cachedImage lets JUCE reuse an already rendered background between paints while the box's
    // outline stays the same.
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image& cachedImage) override;
    void drawStretchableLayoutResizerBar (juce::Graphics&, int w, int h, bool isVerticalBar,
                                          bool isMouseOver, bool isMouseDragging) override;

    /** A bar as wide as it is high keeps the dependency's glass drawing; others are rounded. */
    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int width, int height,
                          double progress, const juce::String& textToShow) override;
    // When this returns false, JUCE paints whatever lies behind the bar before the bar itself.
    bool isProgressBarOpaque (juce::ProgressBar&) override;

    //==============================================================================
    void layoutPluginFooter (PluginFooterComponent&, TooltipDisplayComponent*, juce::Button*, juce::Button*,
                             juce::Button*, juce::Button*, juce::Button*) override;
    void drawPluginFooterBackground (juce::Graphics&, PluginFooterComponent&, juce::Button*, juce::Button*) override;

    // Each create method hands its new button to the caller through the unique_ptr, so the header
    // owns it.
    std::unique_ptr<juce::Button> createNextPresetButton (PluginHeaderComponent&) override;
    std::unique_ptr<juce::Button> createPreviousPresetButton (PluginHeaderComponent&) override;
    std::unique_ptr<juce::Button> createUndoButton (PluginHeaderComponent&) override;
    std::unique_ptr<juce::Button> createRedoButton (PluginHeaderComponent&) override;
    // Every header button arrives in this one call, so a derived look-and-feel can arrange them
    // all at once.
    void layoutPluginHeader (PluginHeaderComponent&, juce::Button*, juce::Button*, juce::Button*, juce::Button*,
                             juce::Button*, juce::Button*, juce::Button*, juce::Button*, juce::Button*,
                             juce::Button*, juce::Button*) override;
    // Painting receives the header's buttons as well, so the background can be drawn around where
    // they sit.
    void drawPluginHeaderBackground (juce::Graphics&, PluginHeaderComponent&, juce::Button*, juce::Button*,
                                     juce::Button*, juce::Button*, juce::Button*, juce::Button*, juce::Button*) override;

    // Derived versions can call layoutAboutTexts first and then place the remaining children in
    // the band it returns.
    void layoutAboutComponent (AboutComponent&, juce::Label*, juce::Label*, juce::Component*, juce::Component*,
                               juce::Component*, juce::Label*) override;

    void layoutPreferencesComponent (PreferencesComponent&, ButtonsListBox*, juce::Component*) override;

    // Lays out the preset form's labels, editors and buttons together with the bank tree. The two
    // layouts after it cover the replace-confirmation and no-bank messages of the same component.
    void layoutSavePresetForm (SavePresetComponent&, juce::Label*, juce::TextEditor*, juce::Label*, juce::TextEditor*,
                               juce::Label*, juce::TextEditor*, juce::Button*, juce::Button*, juce::Button*,
                               juce::Label*, PresetsBanksTreeComponent*) override;
    void layoutSavePresetReplaceConfirmation (SavePresetComponent&, juce::Label*, juce::Label*, juce::Button*, juce::Button*) override;
    void layoutSavePresetNoBankMessage (SavePresetComponent&, juce::Label*, juce::Label*, juce::Button*) override;
    int getCreateBankPanelHeight (SavePresetComponent&) override;

    // The String is taken by value, so the layout works on its own copy of the text.
    void layoutMidiCCLearnComponent (MidiCCLearnComponent&, juce::Label*, juce::Button*, juce::String) override;

    void drawFunctionBackground (juce::Graphics&, FunctionComponent&) override;
    void drawFunctionPoint (juce::Graphics&, FunctionComponent&, const FendleFunction::Point*) override;
    // The points arrive as an array of pointers, with the int giving how many there are.
    void drawFunctionCurve (juce::Graphics&, FunctionComponent&, const FendleFunction::Point* const*, int) override;
    // The point size is returned as a whole number of pixels.
    int getFunctionPointSize (FunctionComponent&) override;

    void drawMultiSliderBackground (juce::Graphics&, MultiSliderComponent&) override;
    // The gaps and the outline thickness are floats, so spacing between sliders can fall between
    // pixels.
    float getMultiSliderHorizontalGap (MultiSliderComponent&) override;
    float getMultiSliderVerticalGap (MultiSliderComponent&) override;
    float getMultiSliderOutlineThickness (MultiSliderComponent&) override;

    void layoutPresetsManager (PresetsManagerComponent&, PresetsBrowserTabbedComponent*, juce::Label*,
                               juce::Label*, juce::Button*) override;

    // Lays out the freezer's label, its buttons list and its four buttons.
    void layoutPresetsFreezer (PresetsFreezerComponent&, juce::Label*, ButtonsListBox*, juce::Button*,
                               juce::Button*, juce::Button*, juce::Button*) override;

    void drawPresetInfoBackground (juce::Graphics&, PresetInfoComponent&) override;
    // Lays out four label and editor pairs, one label beside each editor.
    void layoutPresetInfo (PresetInfoComponent&, juce::Label*, juce::TextEditor*, juce::Label*, juce::TextEditor*,
                           juce::Label*, juce::TextEditor*, juce::Label*, juce::TextEditor*) override;

    void layoutPresetsBrowserTabbed (PresetsBrowserTabbedComponent&, juce::TextEditor*, juce::DrawableButton*,
                                     juce::DrawablePath*, RecentPresetsTableComponent*) override;

    // JUCE table rows reach this through the presets table model. rowNumber and rowIsSelected come
    // from the table.
    void fillPresetsTableRowBackground (PresetsTableModel&, juce::Graphics&, int rowNumber, int width, int height,
                                        bool rowIsSelected) override;
    // Configures the columns on the header passed in. It receives the model as well, so the
    // columns can depend on it.
    void setUpPresetsTableHeader (PresetsTableModel&, juce::TableHeaderComponent&) override;

    int getButtonsListBoxRowHeight (ButtonsListBox&) override;

    // mouseOverOrDragging and callOutOpen are the two states the widget passes for its frame.
    void drawPluginWidgetFrame (juce::Graphics&, PluginWidget&, bool mouseOverOrDragging, bool callOutOpen) override;
    // The size of the MIDI-learn popup is asked for per widget, so it can differ between widgets.
    int getMidiLearnPopupWidth (PluginWidget&) override;
    int getMidiLearnPopupHeight (PluginWidget&) override;

    void layoutConfirmDialog (ConfirmDialogComponent&, juce::Label*, juce::TextButton*, juce::TextButton*) override;

    // insets shrink the area in which the path is filled.
    void drawFilledPathButton (juce::Graphics&, FilledPathButton&, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown, const juce::BorderSize<int>& insets) override;

    // The font and the allowed placements both depend on target, the component the bubble belongs
    // to.
    juce::Font getPopupBubbleFont (PopupBubbleComponent&, juce::Component& target) override;
    int getPopupBubbleAllowedPlacements (PopupBubbleComponent&, juce::Component& target) override;

    // The two painters below receive their area as a parameter rather than working it out
    // themselves.
    juce::Rectangle<int> getDraggableContentArea (DraggableComponent&) override;
    void drawDraggableComponentForeground (juce::Graphics&, DraggableComponent&, const juce::Rectangle<int>&) override;
    void drawDraggableComponentBackground (juce::Graphics&, DraggableComponent&, const juce::Rectangle<int>&) override;

    // Paints a slot that draggable components can occupy.
    void drawDraggableComponentsSlot (juce::Graphics&, DraggableComponentsSlot&) override;

    //==============================================================================
    /** The caret of the family's text editors: a one-pixel line blinking every 380 ms, shown only
        while its editor has the keyboard focus and no modal component blocks it. */
    class MyCaretComponent : public juce::CaretComponent
    {
    public:
        using juce::CaretComponent::CaretComponent;
        // The text editor calls this whenever the caret moves. characterArea is the area of the
        // character the caret sits beside.
        void setCaretPosition (const juce::Rectangle<int>& characterArea) override;
    };

protected:
    /** How far the mouse-over animation of a component has come; defaultAmount without one. */
    static float getHoverAmount (juce::Component& component, float defaultAmount);

    /** Places the About panel's main text and bottom strip, as every variant does, and returns the
        band left between them for the variant's other children. */
    static juce::Rectangle<int> layoutAboutTexts (AboutComponent& about, juce::Label* mainText, juce::Label* bottomText);

private:
    // Four images, one for each case getFolderImage tells apart: its three numbered styles and the
    // plain icon.
    juce::Image folderImages[4];
    // A SharedResourcePointer shares one SharedFonts object among all holders in the process. It
    // is created with the first holder and deleted with the last.
    juce::SharedResourcePointer<SharedFonts> sharedFonts;
    // Private counterparts of the public fonts. Callers can reassign regularFont, boldFont and
    // monoFont without touching these.
    juce::Font sharedRegularFont, sharedBoldFont, sharedMonoFont;

    // JUCE's macro deletes the copy constructor and copy assignment, and in debug builds it
    // reports instances still alive when the program ends.
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FendleLookAndFeel)
};

/** The largest height, at most the given one, at which the text is no wider than maxWidth. */
int getFontHeightToFitWidth (const juce::Font& font, int maxWidth, int height, const juce::String& text);

} // namespace fendle
