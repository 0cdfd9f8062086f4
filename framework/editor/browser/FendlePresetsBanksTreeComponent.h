#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/editor/browser/FendleFileTreeFileSelector.h"

namespace fendle
{

/** The folder tree of one bank root, folders only, filled by a background scan on the thread
    "Presets Navigator thread". */
class PresetsBanksTreeComponent : public juce::Component,
                                  public juce::FileBrowserListener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void bankFolderSelected (PresetsBanksTreeComponent* tree) = 0;
    };

    /** The style picks the folder picture: 2 presets, 3 MIDI-mapping presets. */
    PresetsBanksTreeComponent (const juce::String& rootPath, int folderIconStyle);
    ~PresetsBanksTreeComponent() override;

    /** Shows an existing folder as the root; an empty or missing path changes nothing. */
    void setRootFolder (const juce::File& folder);
    /** Selects a folder below the root (not the root itself); false when it is not one. */
    bool selectFolder (const juce::File& folder);
    /** Rescans; with reselect the selected folder is selected again once its level is there. */
    void refreshTree (bool reselect);
    juce::File getSelectedFolder() const;

    const juce::String& getRootPath() const noexcept { return rootPath; }
    /** The folder last selected, by the user or through selectFolder. */
    const juce::File& getLastSelectedFolder() const noexcept { return selectedFolder; }

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    juce::FileTreeComponent& getFileTree() noexcept            { return *fileTree; }
    juce::DirectoryContentsList& getFolderList() noexcept      { return folderList; }
    juce::TimeSliceThread& getScanThread() noexcept            { return scanThread; }
    FileTreeFileSelector::SelectDeeplyNestedFile* getNestedSelector() noexcept { return nestedSelector.get(); }

    //==============================================================================
    void selectionChanged() override;
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File&) override {}
    void browserRootChanged (const juce::File&) override {}

    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;

private:
    /** Folders only; a linked folder that leads out of the bank, or back onto a folder that
        holds it, is left out, so walking the tree can neither leave the bank nor loop. Asked on
        the scan thread. */
    class BankFolderFilter : public juce::WildcardFileFilter
    {
    public:
        BankFolderFilter();
        bool isDirectorySuitable (const juce::File&) const override;
        void setRoot (const juce::File& root);

    private:
        juce::CriticalSection lock;
        juce::String canonicalRoot;
    };

    void updateOpacity();

    juce::Array<Listener*> listeners;
    BankFolderFilter folderFilter;
    juce::TimeSliceThread scanThread { "Presets Navigator thread" };
    juce::DirectoryContentsList folderList { &folderFilter, scanThread };
    juce::File selectedFolder;
    juce::String rootPath;
    std::unique_ptr<juce::FileTreeComponent> fileTree;
    std::unique_ptr<FileTreeFileSelector::SelectDeeplyNestedFile> nestedSelector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsBanksTreeComponent)
};

} // namespace fendle
