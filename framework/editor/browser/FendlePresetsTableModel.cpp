/*
 * Filters a borrowed list of preset paths into table rows and turns table and label events into
 * path-based listener calls. getNumRows copies the source list, caches each entry's file name and
 * parent folder name, and keeps the entries whose name or folder contains the filter text. It
 * rebuilds only when the source is marked changed, its size differs, or the filter differs. Each
 * cell is a PresetsTableLabel that records its row and column. Mouse events from the labels, name
 * edits, and the list box's click, selection and return-key callbacks are resolved through rows
 * and sent to the listeners as full paths.
 */
#include "framework/editor/browser/FendlePresetsTableModel.h"

#include "framework/core/common/FendleListeners.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/editor/browser/FendlePresetsTable.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"

#include <array>

namespace fendle
{

namespace
{
    // The hover colours come from the framework look-and-feel's own defaults, not from the
    // look-and-feel in use: one table for the process instead of one look-and-feel per cell.
    juce::Colour getDefaultTextColour (int colourId)
    {
        // Built once, on the first call, from a temporary look-and-feel, so later colour changes
        // on any look-and-feel are never seen by the hover code.
        static const std::array<std::pair<int, juce::Colour>, 4> colours = []
        {
            // Constructed only to read its default colours; it is destroyed when the lambda
            // returns.
            FendleLookAndFeel defaults;
            const int ids[] = { PresetsTable::oddRowTextColourId, PresetsTable::evenRowTextColourId,
                                PresetsTable::selectedTextColourId, PresetsTable::evenSelectedTextColourId };
            std::array<std::pair<int, juce::Colour>, 4> result;

            // ids and result both hold four entries, so ids[i] is paired with its own default
            // colour.
            for (size_t i = 0; i < result.size(); ++i)
                result[i] = { ids[i], defaults.findColour (ids[i]) };

            return result;
        }();

        // A linear search over the four pairs; an id outside them falls through to black.
        for (auto& entry : colours)
            if (entry.first == colourId)
                return entry.second;

        return juce::Colours::black;
    }

    bool isUnderRoot (const juce::File& file, const juce::File& root)
    {
        // A root whose full path is empty matches nothing, so an unset root locks no file.
        return root.getFullPathName().isNotEmpty() && file.isAChildOf (root);
    }
}

//==============================================================================
void PresetsTableModel::PresetsTableLabel::resized()
{
    // The font follows the label's height, for example a 20 pixel cell gets a 14 pixel font, and
    // is recomputed on every resize.
    setFont (getFont().withHeight (0.7f * (float) getHeight()));

    // The base lays the in-place editor over the cell while the name is edited.
    juce::Label::resized();
}

void PresetsTableModel::PresetsTableLabel::focusGained (FocusChangeType cause)
{
    // The base handles focus first; only then is the keyboard moved on to an open editor, if there
    // is one.
    juce::Label::focusGained (cause);

    // A window given the keyboard back hands it to the component that held it when the window
    // last lost it: the label, when the name was edited from the menu after a right click on it.
    // The typing belongs to its open editor, not to the list behind.
    if (auto* textEditor = getCurrentTextEditor())
        textEditor->grabKeyboardFocus();
}

juce::TextEditor* PresetsTableModel::PresetsTableLabel::createEditorComponent()
{
    // The base label builds the editor and takes it back as its own once it is returned.
    auto* nameEditor = juce::Label::createEditorComponent();

    // The name is edited over the selected row, which the label's own transparent editor colours
    // would show through, and whose colour the selection shares: the field takes the
    // look-and-feel's text-field colours, its selection the table's highlighted-cell colour.
    auto& lf = getLookAndFeel();
    nameEditor->setColour (juce::TextEditor::backgroundColourId, lf.findColour (juce::TextEditor::backgroundColourId));
    nameEditor->setColour (juce::TextEditor::textColourId, lf.findColour (juce::TextEditor::textColourId));

    // Outside a PresetsTable the selection highlight keeps the base editor's colour.
    if (auto* table = findParentComponentOfClass<PresetsTable>())
        nameEditor->setColour (juce::TextEditor::highlightColourId,
                               table->getListBox().findColour (PresetsTable::selectedCellColourId));

    return nameEditor;
}

//==============================================================================
PresetsTableModel::PresetsTableModel (PresetsTable& o, PresetFileManager* m, const juce::StringArray* source)
    : owner (&o), manager (m), sourceList (source)
{
}

PresetsTableModel::~PresetsTableModel() = default;

// Null is ignored, and a listener already present is not added a second time.
void PresetsTableModel::addListener (PresetsTableListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void PresetsTableModel::removeListener (PresetsTableListener* listener)
{
    // Only the first match is removed; a pointer that was never added changes nothing.
    listeners.removeFirstMatchingValue (listener);
}

template <typename Callback>
void PresetsTableModel::callListeners (Callback&& callback)
{
    callListenersLastToFirst (listeners, callback);
}

juce::TableListBox* PresetsTableModel::getListBox() const
{
    // owner is a SafePointer, so this is null once the table has been deleted, and callers must
    // check it.
    if (auto* table = getOwner())
        return &table->getListBox();

    return nullptr;
}

bool PresetsTableModel::isLockedPreset (const juce::String& path) const
{
    // Without a manager, or for an empty path, a preset counts as unlocked and its name stays
    // editable.
    if (manager == nullptr || path.isEmpty())
        return false;

    const juce::File file (path);
    // For example, a file anywhere below the factory root is locked, so refreshComponentForCell
    // makes its name label non-editable.
    return isUnderRoot (file, manager->getFactoryRoot()) || isUnderRoot (file, manager->getDesignersRoot());
}

//==============================================================================
void PresetsTableModel::rebuildEntryCache()
{
    // Rows are taken from this copy, so they stay consistent until the next rebuild even if the
    // source list changes meanwhile.
    cachedSource = sourceList != nullptr ? *sourceList : juce::StringArray();
    cachedNames.clearQuick();
    cachedFolders.clearQuick();
    cachedNames.ensureStorageAllocated (cachedSource.size());
    cachedFolders.ensureStorageAllocated (cachedSource.size());

    for (auto& path : cachedSource)
    {
        const juce::File file (path);
        // cachedNames[i] and cachedFolders[i] run parallel to cachedSource[i]; for
        // ".../Bank/Lead.preset" they hold "Lead" and "Bank".
        cachedNames.add (file.getFileNameWithoutExtension());
        cachedFolders.add (file.getParentDirectory().getFileName());
    }

    // The entries changed, so the rows must be filtered again even when the filter text itself is
    // unchanged.
    rowsValid = false;
    sourceValid = true;
}

int PresetsTableModel::getNumRows()
{
    const int sourceSize = sourceList != nullptr ? sourceList->size() : 0;

    // A same-size change in place is only noticed after sourceChanged has been called.
    if (! sourceValid || sourceSize != cachedSource.size())
        rebuildEntryCache();

    // The fast path for the repeated calls the list box makes while the source and filter stay
    // unchanged.
    if (rowsValid && cachedFilter == filter)
        return rows.size();

    rows.clearQuick();

    // A plain substring test, with case, on the name or on the folder holding the file.
    for (int i = 0; i < cachedSource.size(); ++i)
        if (filter.isEmpty() || cachedNames[i].contains (filter) || cachedFolders[i].contains (filter))
            rows.add (cachedSource[i]);

    cachedFilter = filter;
    rowsValid = true;
    return rows.size();
}

void PresetsTableModel::paintRowBackground (juce::Graphics& g, int rowNumber, int width, int height, bool rowIsSelected)
{
    // Nothing is drawn unless the table finds a framework look-and-feel.
    if (auto* table = getOwner())
        if (auto* lf = FendleLookAndFeel::findFor (*table))
            lf->fillPresetsTableRowBackground (*this, g, rowNumber, width, height, rowIsSelected);
}

// Left empty because every drawn cell is a label component.
void PresetsTableModel::paintCell (juce::Graphics&, int, int, int, int, bool)
{
}

juce::Component* PresetsTableModel::refreshComponentForCell (int rowNumber, int columnId, bool,
                                                             juce::Component* existing)
{
    // Columns other than bank and name get no component, and any component passed in for them is
    // deleted here.
    if (columnId != bankColumnId && columnId != nameColumnId)
    {
        delete existing;
        return nullptr;
    }

    auto* label = dynamic_cast<PresetsTableLabel*> (existing);

    // A component of any other type is replaced. Listeners are attached only on creation, so a
    // reused label is never registered twice.
    if (label == nullptr)
    {
        delete existing;
        label = new PresetsTableLabel();
        label->addMouseListener (this, false);

        if (columnId == nameColumnId)
            label->addListener (this);
    }

    // For a row outside rows this is empty, and the label shows empty text.
    const auto path = rows[rowNumber];
    const juce::File file (path);
    // The row and column are stored so the mouse and text callbacks can find the path again later.
    label->row = rowNumber;
    label->columnId = columnId;

    if (columnId == nameColumnId)
    {
        label->setText (file.getFileNameWithoutExtension(), juce::dontSendNotification);
        // Factory and designers files are never renamed; an edit is dropped when focus goes.
        label->setEditable (false, ! isLockedPreset (path), true);
    }
    else
    {
        label->setText (file.getParentDirectory().getFileName(), juce::dontSendNotification);
        // Bank labels are never editable; this also resets a reused label.
        label->setEditable (false, false, false);
    }

    // Row 0 counts as even. Base text colours come from the table's current colours, unlike the
    // hover colours.
    const bool odd = (rowNumber % 2) != 0;
    const int textId = odd ? PresetsTable::oddRowTextColourId : PresetsTable::evenRowTextColourId;

    if (auto* table = getOwner())
        label->setColour (juce::Label::textColourId, table->findColour (textId));

    // A reused label may still carry the hover highlight of the row it showed before.
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    return label;
}

//==============================================================================
void PresetsTableModel::cellClicked (int rowNumber, int, const juce::MouseEvent& e)
{
    // The list box's row number indexes rows, so it relies on getNumRows having filtered them
    // already.
    const auto path = rows[rowNumber];
    auto* table = getOwner();
    callListeners ([&] (PresetsTableListener& l) { l.presetClicked (e, table, path); });
}

void PresetsTableModel::cellDoubleClicked (int rowNumber, int, const juce::MouseEvent& e)
{
    const auto path = rows[rowNumber];
    auto* table = getOwner();
    callListeners ([&] (PresetsTableListener& l) { l.presetDoubleClicked (e, table, path); });
}

void PresetsTableModel::selectedRowsChanged (int)
{
    auto* listBox = getListBox();
    // Only the single selected row is reported; with no selection, -1 becomes an empty path.
    const int selected = listBox != nullptr ? listBox->getSelectedRow() : -1;
    const auto path = selected >= 0 ? rows[selected] : juce::String();
    auto* table = getOwner();
    callListeners ([&] (PresetsTableListener& l) { l.selectedPresetChanged (table, path); });
}

void PresetsTableModel::returnKeyPressed (int lastRowSelected)
{
    // With no selected row, for example -1, the path is empty and no listener is called.
    const auto path = rows[lastRowSelected];

    if (path.isEmpty())
        return;

    auto* table = getOwner();
    callListeners ([&] (PresetsTableListener& l) { l.presetReturnKeyPressed (table, path); });
}

//==============================================================================
void PresetsTableModel::setRowHighlighted (int row, bool highlighted)
{
    auto* listBox = getListBox();

    // Without a list box, or for a negative row, no label colours change.
    if (listBox == nullptr || row < 0)
        return;

    const bool odd = (row % 2) != 0;
    // Highlighted odd rows use selectedTextColourId and even rows evenSelectedTextColourId; row 3
    // with the highlight on takes selectedTextColourId on the selected-cell background.
    const int textId = highlighted ? (odd ? PresetsTable::selectedTextColourId : PresetsTable::evenSelectedTextColourId)
                                   : (odd ? PresetsTable::oddRowTextColourId : PresetsTable::evenRowTextColourId);
    const auto background = highlighted ? listBox->findColour (PresetsTable::selectedCellColourId)
                                         : juce::Colours::transparentBlack;
    const auto text = getDefaultTextColour (textId);
    // The loop tries column ids 1 up to the number of visible columns. Cells without a label
    // component return null and are skipped.
    const int numColumns = listBox->getHeader().getNumColumns (true);

    for (int column = 1; column <= numColumns; ++column)
    {
        if (auto* label = dynamic_cast<juce::Label*> (listBox->getCellComponent (column, row)))
        {
            label->setColour (juce::Label::backgroundColourId, background);
            label->setColour (juce::Label::textColourId, text);
        }
    }
}

void PresetsTableModel::mouseEnter (const juce::MouseEvent& e)
{
    // Only the labels were given this model as a mouse listener; events from any other component
    // are ignored.
    auto* label = dynamic_cast<PresetsTableLabel*> (e.eventComponent);

    if (label == nullptr)
        return;

    const int row = label->row;
    const auto path = rows[row];
    auto* table = getOwner();
    callListeners ([&] (PresetsTableListener& l) { l.presetMouseEnter (e, table, path); });

    // The selected row is left alone on entry so that it keeps its selection colours.
    if (auto* listBox = getListBox())
        if (listBox->getSelectedRow() != row)
            setRowHighlighted (row, true);
}

void PresetsTableModel::mouseExit (const juce::MouseEvent& e)
{
    auto* label = dynamic_cast<PresetsTableLabel*> (e.eventComponent);

    if (label == nullptr)
        return;

    const int row = label->row;
    const auto path = rows[row];
    auto* table = getOwner();
    callListeners ([&] (PresetsTableListener& l) { l.presetMouseExit (e, table, path); });
    // Unlike on entry, the colours are cleared whether or not the row is selected.
    setRowHighlighted (row, false);
}

void PresetsTableModel::mouseDown (const juce::MouseEvent& e)
{
    auto* label = dynamic_cast<PresetsTableLabel*> (e.eventComponent);
    auto* listBox = getListBox();

    if (label == nullptr || listBox == nullptr)
        return;

    const int row = label->row;
    const auto path = rows[row];

    // A right click on another row selects it first, so the menu acts on the row clicked.
    if (! listBox->isRowSelected (row))
    {
        listBox->selectRow (row);
        // Forwarding the press, in the list box's coordinates, lets the list box handle it as one
        // of its own presses.
        listBox->mouseDown (e.getEventRelativeTo (listBox));
    }

    auto* table = getOwner();
    // Listeners hear every press, whether or not it changed the selection.
    callListeners ([&] (PresetsTableListener& l) { l.presetClicked (e, table, path); });
}

void PresetsTableModel::mouseDoubleClick (const juce::MouseEvent& e)
{
    auto* label = dynamic_cast<PresetsTableLabel*> (e.eventComponent);
    auto* listBox = getListBox();

    if (label == nullptr || listBox == nullptr)
        return;

    const int row = label->row;
    const auto path = rows[row];

    // A double click reaches the listeners only on the row that is already selected; on any other
    // row it just selects that row.
    if (listBox->getSelectedRow() == row)
    {
        auto* table = getOwner();
        callListeners ([&] (PresetsTableListener& l) { l.presetDoubleClicked (e, table, path); });
        return;
    }

    listBox->selectRow (row);
    listBox->mouseDown (e.getEventRelativeTo (listBox));
}

void PresetsTableModel::labelTextChanged (juce::Label* changed)
{
    auto* label = dynamic_cast<PresetsTableLabel*> (changed);

    // Only name labels carry a row path that can be renamed; other labels are ignored.
    if (label == nullptr || label->columnId != nameColumnId)
        return;

    const auto path = rows[label->row];

    if (path.isEmpty())
        return;

    const auto text = label->getText();
    auto* table = getOwner();
    // The new text is passed on exactly as typed and is not checked here.
    callListeners ([&] (PresetsTableListener& l) { l.presetRenamed (table, path, text); });
}

} // namespace fendle
