#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/editor/browser/FendlePresetsTableListener.h"

namespace fendle
{

class PresetsTable;
class PresetFileManager;

/** The rows of a presets table: the entries of one of the manager's path lists whose name or
    folder name contains the filter text. Every cell is a label; the model listens to each. */
class PresetsTableModel : public juce::TableListBoxModel,
                          public juce::MouseListener,
                          public juce::Label::Listener
{
public:
    /** A cell of the table: column 1 the bank (folder), column 2 the preset name. */
    class PresetsTableLabel : public juce::Label
    {
    public:
        using juce::Label::Label;

        void resized() override;
        void focusGained (FocusChangeType) override;

        int row = -1;
        int columnId = 0;

    protected:
        juce::TextEditor* createEditorComponent() override;
    };

    enum ColumnIds
    {
        bankColumnId = 1,
        nameColumnId = 2
    };

    PresetsTableModel (PresetsTable& owner, PresetFileManager* manager, const juce::StringArray* sourceList);
    ~PresetsTableModel() override;

    void addListener (PresetsTableListener* listener);
    void removeListener (PresetsTableListener* listener);

    void setFilterText (const juce::String& text) { filter = text; }
    /** The source list may have changed: the next row count reads it again. */
    void sourceChanged() noexcept { sourceValid = false; }
    const juce::String& getFilterText() const noexcept { return filter; }

    /** The path of a row; empty outside the rows. */
    juce::String getPathForRow (int row) const { return rows[row]; }
    /** The row of a path (compared with case), or -1. */
    int getRowForPath (const juce::String& path) const { return path.isEmpty() ? -1 : rows.indexOf (path); }
    const juce::StringArray& getRows() const noexcept { return rows; }

    /** True when the file lies under the manager's factory or designers root. */
    bool isLockedPreset (const juce::String& path) const;

    //==============================================================================
    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                              juce::Component* existingComponentToUpdate) override;
    void cellClicked (int rowNumber, int columnId, const juce::MouseEvent&) override;
    void cellDoubleClicked (int rowNumber, int columnId, const juce::MouseEvent&) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void returnKeyPressed (int lastRowSelected) override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    void labelTextChanged (juce::Label*) override;

private:
    template <typename Callback>
    void callListeners (Callback&& callback);

    PresetsTable* getOwner() const { return owner.getComponent(); }
    juce::TableListBox* getListBox() const;
    void setRowHighlighted (int row, bool highlighted);
    void rebuildEntryCache();

    juce::Component::SafePointer<PresetsTable> owner;
    juce::Array<PresetsTableListener*> listeners;
    PresetFileManager* manager = nullptr;
    const juce::StringArray* sourceList = nullptr;
    juce::StringArray rows;
    juce::String filter;

    // The list box asks for the row count once per visible row on every update: the names of
    // the source entries and the last filtered result are kept until the table refreshes, the
    // source changes size or the filter changes.
    juce::StringArray cachedSource, cachedNames, cachedFolders;
    juce::String cachedFilter;
    bool rowsValid = false, sourceValid = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsTableModel)
};

} // namespace fendle
