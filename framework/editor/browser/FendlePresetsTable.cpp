/*
 * Implements the preset table: a TableListBox driven by a PresetsTableModel that reads the source
 * list. The table also listens to its own model, so that clicks, the return key, selection changes
 * and in-place renames reach it. Loads, renames, deletions and default changes are passed to the
 * preset file manager when one is given. The remembered selected path lets refresh and filter
 * changes select the same preset again after the rows are rebuilt, and the right-click menu is
 * built per path, shown asynchronously and handled by menuItemChosen.
 */
#include "framework/editor/browser/FendlePresetsTable.h"
#include "framework/gui/lookandfeel/FendleColourLookup.h"

#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

namespace fendle
{

PresetsTable::PresetsTable (PresetFileManager* m, const juce::StringArray* source)
    : manager (m), sourceList (source)
{
    listBox.setAutoSizeMenuOptionShown (false);
    model = std::make_unique<PresetsTableModel> (*this, manager, sourceList);

    // The header is set up by the framework look-and-feel only when one is found at this point.
    if (auto* lf = FendleLookAndFeel::findFor (*this))
        lf->setUpPresetsTableHeader (*model, listBox.getHeader());

    listBox.setModel (model.get());
    addAndMakeVisible (listBox);
    // The table listens to its own model, which is how clicks and key presses become loads and
    // menus.
    model->addListener (this);
    // The popup menu follows this component's look-and-feel, here and in lookAndFeelChanged.
    menu.setLookAndFeel (&getLookAndFeel());
    colourChanged();
}

PresetsTable::~PresetsTable()
{
    // The cell labels report to the model: they go with the rows, before the model.
    listBox.setModel (nullptr);
    menu.setLookAndFeel (nullptr);
}

//==============================================================================
void PresetsTable::refresh()
{
    model->sourceChanged();
    updateRows();
}

// Rows are rebuilt first, and then the remembered path is selected again at its new row. Nothing
// is selected when the filter hid the path or the path is gone.
void PresetsTable::updateRows()
{
    listBox.updateContent();
    const int row = model->getRowForPath (selectedPreset);

    if (row >= 0)
        listBox.selectRow (row);
    else
        listBox.deselectAllRows();

    listBox.repaint();

    // With stretch-to-fit active, the list box is laid out again after the content update.
    if (listBox.getHeader().isStretchToFitActive())
        listBox.resized();
}

void PresetsTable::setFilterText (const juce::String& text)
{
    // The source is as it was: only the filter runs again.
    model->setFilterText (text);
    updateRows();
}

void PresetsTable::selectPresetFile (const juce::String& path)
{
    const int row = model->getRowForPath (path);

    if (row >= 0)
        listBox.selectRow (row);
    else
        listBox.deselectAllRows();
}

//==============================================================================
void PresetsTable::loadPreset (const juce::String& path)
{
    // An empty path or a missing manager does nothing. The manager's undo manager is passed along
    // with the load.
    if (manager != nullptr && path.isNotEmpty())
        manager->loadPresetFile (juce::File (path), manager->getUndoManager());
}

void PresetsTable::presetClicked (const juce::MouseEvent& e, PresetsTable*, const juce::String& path)
{
    // A right click opens the menu for the row; any other click loads the preset.
    if (e.mods.isRightButtonDown())
        showMenu (path);
    else
        loadPreset (path);
}

void PresetsTable::presetReturnKeyPressed (PresetsTable*, const juce::String& path)
{
    loadPreset (path);
}

void PresetsTable::selectedPresetChanged (PresetsTable*, const juce::String& path)
{
    // Remembered so that updateRows can select the same preset after a refresh or a filter change.
    selectedPreset = path;
}

void PresetsTable::presetRenamed (PresetsTable*, const juce::String& path, const juce::String& newName)
{
    const juce::File file (path);
    const auto oldName = file.getFileNameWithoutExtension();
    bool renamed = false;

    // A typed path ("../x", "/tmp/x", "sub/x") is refused as a whole rather than folded into an
    // odd name by the manager's clean-up of the text.
    if (manager != nullptr && ! newName.containsAnyOf ("/\\"))
        renamed = manager->renamePresetFile (file, newName.trim());

    if (! renamed)
    {
        // The label goes back to the file's name: the refusal shows as the old name staying.
        const int row = model->getRowForPath (path);

        if (auto* label = dynamic_cast<juce::Label*> (listBox.getCellComponent (PresetsTableModel::nameColumnId, row)))
            label->setText (oldName, juce::dontSendNotification);
    }
}

//==============================================================================
void PresetsTable::buildMenu (const juce::String& path)
{
    // Rename and delete are disabled for locked presets; setting the default and revealing stay
    // enabled in all cases.
    const bool locked = model->isLockedPreset (path);
    menu.clear();
    menu.addItem (renameItemId, TRANS ("Rename"), ! locked);
    menu.addItem (deleteItemId, TRANS ("Delete Preset"), ! locked);
    menu.addSeparator();
    menu.addItem (setDefaultItemId, TRANS ("Set as default Preset"));
    menu.addSeparator();
    menu.addItem (revealItemId, TRANS ("Reveal in the explorer"));
}

void PresetsTable::showMenu (const juce::String& path)
{
    buildMenu (path);
    // Menu items are three quarters of a row high, e.g. 18 pixels for a 24-pixel row after
    // rounding.
    const auto options = juce::PopupMenu::Options().withStandardItemHeight (juce::roundToInt (0.75 * listBox.getRowHeight()));
    // The callback runs later, so it goes through a SafePointer and does nothing when the table is
    // gone.
    juce::Component::SafePointer<PresetsTable> safeThis (this);

    menu.showMenuAsync (options, [safeThis, path] (int result)
    {
        if (auto* table = safeThis.getComponent())
            table->menuItemChosen (result, path);
    });
}

void PresetsTable::menuItemChosen (int result, const juce::String& path)
{
    // An empty path does nothing, and so do result 0 (menu dismissed) and any unknown id, through
    // the default case.
    if (path.isEmpty())
        return;

    const juce::File file (path);

    switch (result)
    {
        case renameItemId:
            // The lock is checked again when the item is chosen. The editor then opens on the name
            // cell of the list box's selected row.
            if (! model->isLockedPreset (path))
                if (auto* label = dynamic_cast<juce::Label*> (listBox.getCellComponent (PresetsTableModel::nameColumnId,
                                                                                         listBox.getSelectedRow())))
                    label->showEditor();
            break;

        case deleteItemId:
            if (manager != nullptr)
                manager->deletePresetFile (file);
            break;

        case setDefaultItemId:
            if (manager != nullptr)
                manager->setDefaultPresetFile (file);
            break;

        case revealItemId:
            // On Linux the desktop's file manager opens the folder holding the file.
            file.revealToUser();
            break;

        default:
            break;
    }
}

//==============================================================================
void PresetsTable::lookAndFeelChanged()
{
    menu.setLookAndFeel (&getLookAndFeel());
}

void PresetsTable::paint (juce::Graphics& g)
{
    // Draws a one-pixel outline in the list box outline colour. On a hi-res display, a lighter
    // half-pixel line is drawn over it, e.g. channel 128 becomes 255 - (int) 66.8 = 189.
    const auto outline = findColour (juce::ListBox::outlineColourId);
    g.setColour (outline);
    g.drawRect (getLocalBounds(), 1);

    if (auto* lf = FendleLookAndFeel::findFor (*this))
    {
        if (lf->hiResDisplay)
        {
            auto lighten = [] (juce::uint8 c) { return (juce::uint8) (255 - (int) ((255 - c) * 0.5263158f)); };
            g.setColour (juce::Colour (lighten (outline.getRed()), lighten (outline.getGreen()),
                                       lighten (outline.getBlue()), outline.getAlpha()));
            g.drawRect (getLocalBounds().toFloat(), 0.5f);
        }
    }
}

void PresetsTable::resized()
{
    // An opaque table leaves a one-pixel border around the list, so the outline drawn by paint
    // stays visible.
    const int inset = isOpaque() ? 1 : 0;
    listBox.setBounds (inset, inset, juce::jmax (0, getWidth() - 2 * inset), juce::jmax (0, getHeight() - 2 * inset));
}

void PresetsTable::colourChanged()
{
    // Without the framework look-and-feel (not yet given, or taken away) the colours stay as they are.
    const auto specified = findSpecifiedColour (*this, backgroundColourId);

    if (! specified.has_value())
        return;

    const auto background = *specified;
    // The table is opaque only when both the background and the outline colour are opaque. resized
    // follows because the inset depends on that.
    setOpaque (background.isOpaque() && findColour (juce::ListBox::outlineColourId).isOpaque());
    listBox.setColour (juce::ListBox::backgroundColourId, background);
    resized();
}

} // namespace fendle
