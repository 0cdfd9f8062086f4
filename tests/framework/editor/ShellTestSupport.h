#pragma once

#include <gtest/gtest.h>

#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/core/settings/FendleSettingsFile.h"
#include "framework/editor/FendlePluginEditor.h"
#include "framework/editor/footer/FendlePluginFooterComponent.h"
#include "framework/editor/header/FendlePluginHeaderComponent.h"
#include "framework/gui/widgets/FendlePluginWidget.h"
#include "support/TestEnvironment.h"
#include "support/TestProcessorFixture.h"
#include "tests/framework/gui/widgets/WidgetTestSupport.h"

#include <unistd.h>

namespace fendle::test
{

/** A product editor as the framework expects one: the four hooks, header on top, footer below. */
struct ShellEditor : public PluginEditor
{
    explicit ShellEditor (PluginProcessor& p, juce::String url = {}, double ratio = 1.5)
        : PluginEditor (p), releaseNotesUrl (std::move (url)), aspectRatio (ratio)
    {
        setSize (800, 600);
    }

    juce::String getReleaseNotesUrl() override { return releaseNotesUrl; }
    juce::String getProductPageUrl() override  { return "http://127.0.0.1:1/product"; }
    std::array<int, 4> getSizeLimits() override { return limits; }
    double getFixedAspectRatio() override { return aspectRatio; }
    void setHiResDisplay (bool hiRes) override { hiResCalls.add (hiRes); PluginEditor::setHiResDisplay (hiRes); }

    void resized() override
    {
        if (header != nullptr)
            header->setBounds (0, 0, getWidth(), juce::roundToInt (0.1 * getHeight()));

        if (footer != nullptr)
            footer->setBounds (0, getHeight() - 30, getWidth(), 30);
    }

    juce::String releaseNotesUrl;
    double aspectRatio;
    std::array<int, 4> limits { 200, 150, 4000, 3000 };
    juce::Array<bool> hiResCalls;
};

/** A widget bound to one parameter that counts its refreshes. */
struct CountingEditorWidget : public PluginWidget
{
    CountingEditorWidget (PluginProcessor* p, const juce::String& id) : PluginWidget (p, id)
    {
        if (auto* param = getParam())
            param->addListener (this);
    }

    ~CountingEditorWidget() override
    {
        if (auto* param = getParam())
            param->removeListener (this);
    }

    void updateFromParams() override { ++updates; }
    int updates = 0;
};

/** The items of a menu and of its sub-menus, depth first. */
struct MenuEntry
{
    int id;
    juce::String text;
    bool enabled, ticked, isSectionHeader, isSubMenu;
};

inline std::vector<MenuEntry> walkMenu (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    juce::PopupMenu::MenuItemIterator it (menu, true);

    while (it.next())
    {
        auto& item = it.getItem();

        if (item.isSeparator)
            continue;

        entries.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked, item.isSectionHeader,
                             item.subMenu != nullptr });
    }

    return entries;
}

inline const MenuEntry* findEntry (const std::vector<MenuEntry>& entries, const juce::String& text)
{
    for (auto& e : entries)
        if (e.text == text)
            return &e;

    return nullptr;
}

inline const MenuEntry* findEntry (const std::vector<MenuEntry>& entries, int id)
{
    for (auto& e : entries)
        if (e.id == id && ! e.isSubMenu && ! e.isSectionHeader)
            return &e;

    return nullptr;
}

/** A menu as one line: items as "name:id", sub-menus as "name{...}", a "*" after what is ticked,
    section headers as "#name"; separators left out. */
inline juce::String describeMenu (const juce::PopupMenu& menu)
{
    juce::StringArray parts;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        const juce::String tick (item.isTicked ? "*" : "");

        if (item.isSectionHeader)
            parts.add ("#" + item.text);
        else if (item.subMenu != nullptr)
            parts.add (item.text + tick + "{" + describeMenu (*item.subMenu) + "}");
        else if (! item.isSeparator)
            parts.add (item.text + tick + ":" + juce::String (item.itemID));
    }

    return parts.joinIntoString (" ");
}

/** A bank of presets with two levels of folders and, as "Bank 1/more", a link to a folder
    elsewhere; the preset files are made by the given function. */
inline void makeBankWithALinkElsewhere (const juce::File& bank, const juce::File& elsewhere,
                                        const std::function<void (const juce::File& folder, const juce::String& name)>& write)
{
    write (bank, "a");
    write (bank.getChildFile ("Bank 1"), "b");
    write (bank.getChildFile ("Bank 1/Sub"), "c");
    write (bank.getChildFile ("Bank 2"), "d");
    write (elsewhere, "e");
    ASSERT_EQ (::symlink (elsewhere.getFullPathName().toRawUTF8(), bank.getChildFile ("Bank 1/more").getFullPathName().toRawUTF8()), 0);
}

/** The links back up that a bank made by makeBankWithALinkElsewhere may hold, one at a time
    (two of them would make today's menus grow without bound rather than only very deep). */
struct FolderLinkCase
{
    const char* what;
    const char* link;     // inside the bank
    const char* target;   // as the link holds it
};

inline constexpr FolderLinkCase folderLinkCases[] = {
    { "a link to the bank's root", "Bank 1/Sub/root", "../.." },
    { "a link to the folder above", "Bank 1/Sub/up", ".." },
    { "a link to the folder itself", "Bank 1/self", "." },
    { "a link to the folder that holds the bank", "outside", ".." },
    { "a link to another bank's folder", "Bank 1/Sub/other", "../../Bank 2" },
};

/** The bank's part of the menu, whichever link it holds: each folder and preset once, with ids
    continuing from the first preset id. */
inline const char* const linkedBankMenu = "Bank 1{more{e:5} Sub{c:6} b:7} Bank 2{d:8} a:9";

/** A fixture with the test processor, its banks in a temporary folder and a shell editor. */
class EditorShellFixture : public ombrel::test::TestProcessorFixture
{
protected:
    void SetUp() override
    {
        TestProcessorFixture::SetUp();
        processor = ombrel::test::makeTestProcessor();
        auto* presets = processor->getPresetsManager();
        userBank = temp.get().getChildFile ("user");
        factoryBank = temp.get().getChildFile ("factory");
        userBank.createDirectory();
        factoryBank.createDirectory();
        presets->setFactoryFolder (factoryBank);
        presets->setUserFolder (userBank);
    }

    void TearDown() override
    {
        editor.reset();
        settleMessages();
        processor.reset();
        TestProcessorFixture::TearDown();
    }

    juce::File writePreset (const juce::File& folder, const juce::String& name, const juce::String& attributes = "width=\"10\"")
    {
        return ombrel::test::writeTestPreset (folder.getChildFile (name + ombrel::test::TestProcessor::presetExtension), attributes);
    }

    ShellEditor& openEditor (juce::String url = {}, double ratio = 1.5)
    {
        editor = std::make_unique<ShellEditor> (*processor, std::move (url), ratio);
        editor->initialise();
        return *editor;
    }

    PresetFileManager& presets() { return *processor->getPresetsManager(); }

    ombrel::test::ScopedTempFolder temp;
    juce::File userBank, factoryBank;
    std::unique_ptr<ombrel::test::TestProcessor> processor;
    std::unique_ptr<ShellEditor> editor;
};

inline bool boundsAreSane (const juce::Component& c)
{
    const auto b = c.getBounds();
    return b.getX() >= 0 && b.getY() >= 0 && b.getWidth() >= 0 && b.getHeight() >= 0;
}

} // namespace fendle::test
