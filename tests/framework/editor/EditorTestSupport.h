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
#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/core/settings/FendleSettingsFile.h"
#include "framework/gui/lookandfeel/FendleLookAndFeel.h"
#include "tests/framework/gui/animation/GuiTestEvents.h"


namespace fendle::test
{

/** A framework processor with parameters the editor pages care about: a parameter that cannot
    be frozen and two that share a name. */
class EditorTestProcessor : public PluginProcessor
{
public:
    EditorTestProcessor()
        : PluginProcessor ({ "Testmaker", ".tpreset" })
    {
        new ParamFloat ("gain", "Gain", &getParams(), 0.0, -60.0, 12.0, 0.1, "dB");
        new ParamFloat ("levelA", "Level", &getParams(), 0.0, 0.0, 1.0, 0.01, {});
        auto* internal = new ParamInt ("internal", "Internal", &getParams(), 0.0, 0.0, 100.0, 1.0, {});
        internal->freezable = false;
        new ParamFloat ("levelB", "Level", &getParams(), 0.0, 0.0, 1.0, 0.01, {});
        initialise();
    }

    ~EditorTestProcessor() override
    {
        getUndoManager().clearUndoHistory();
        getSettingsFile()->getPropertiesFile().removeValue (SettingsFile::Keys::frozen);
    }

    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }
    void processAudioBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    int getProductConstant() override { return 0; }
    PluginEditor* createPluginEditor() override { return nullptr; }
    void parameterChanged (Param*, double, double, int) override {}
};

/** A click as the mouse gives it: down and up over the button. */
inline void click (juce::Button& button)
{
    auto& c = static_cast<juce::Component&> (button);
    c.mouseDown (ombrel::test::makeMouseEvent (button, { 2.0f, 2.0f }));
    c.mouseUp (ombrel::test::makeMouseEvent (button, { 2.0f, 2.0f }));
}

/** Delivers the messages posted so far, and those they post, for up to the given time. */
inline void runMessageLoop (int milliseconds = 30)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

/** Types the text into the editor key by key; the editor tells its listeners through the message loop. */
inline void type (juce::TextEditor& editor, const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        static_cast<juce::Component&> (editor).keyPressed (juce::KeyPress ((int) *p, {}, *p));

    runMessageLoop (5);
}

inline void pressReturn (juce::TextEditor& editor)
{
    static_cast<juce::Component&> (editor).keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    runMessageLoop (5);
}

inline void clearText (juce::TextEditor& editor)
{
    editor.selectAll();
    static_cast<juce::Component&> (editor).keyPressed (juce::KeyPress (juce::KeyPress::deleteKey));
    runMessageLoop (5);
}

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
