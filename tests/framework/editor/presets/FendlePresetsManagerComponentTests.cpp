/*
 * Tests how the presets manager page shows the current preset and how it lays out its parts. The
 * page follows loads, parameter edits that make the preset dirty, a clean notification and
 * deletion of the file. A notification from another thread reaches the label only once the message
 * loop runs. Each test gets fresh factory and user folders in a temporary folder, a
 * PresetFileManager over them, and a page built on that manager.
 */
#include <gtest/gtest.h>

#include "tests/framework/editor/EditorTestSupport.h"
#include "support/TestEnvironment.h"

#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/editor/presets/FendlePresetsManagerComponent.h"

#include <thread>

using namespace fendle;
using fendle::test::EditorTestProcessor;

namespace
{

class PresetsManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both roots must exist before the manager is built over them.
        for (auto* f : { &factory, &user })
            f->createDirectory();

        manager = std::make_unique<PresetFileManager> (processor, &processor.getParams(), factory, juce::File(), user,
                                                       ".testpreset", *processor.getSettingsFile());
        page = std::make_unique<PresetsManagerComponent> (manager.get());
        page->setLookAndFeel (&lookAndFeel);
    }

    // The page holds the manager's raw pointer, so it is destroyed first. Its look-and-feel is
    // cleared before `lookAndFeel` goes out of scope.
    void TearDown() override
    {
        page->setLookAndFeel (nullptr);
        page.reset();
        manager.reset();
    }

    // `temp` is declared before `factory` and `user` because their initialisers read it. Members
    // are initialised in declaration order.
    ombrel::test::ScopedTempFolder temp;
    juce::File factory = temp.get().getChildFile ("factory"), user = temp.get().getChildFile ("user");
    EditorTestProcessor processor;
    FendleLookAndFeel lookAndFeel;
    std::unique_ptr<PresetFileManager> manager;
    std::unique_ptr<PresetsManagerComponent> page;
};

} // namespace

TEST_F (PresetsManagerTest, CurrentPresetLineFollowsLoadsDirtyStateAndDeletion)
{
    const auto file = user.getChildFile ("My Bank/Pad 1.testpreset");
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (manager->savePresetFile (file));
    manager->loadPresetFile (file, nullptr);
    // The label reads "<root> :  <bank>/<name>", with two spaces after the colon and the extension
    // dropped.
    EXPECT_EQ (page->getCurrentPresetLabel().getText(), "User :  My Bank/Pad 1");

    // Any parameter change after the load marks the preset dirty, which shows as a trailing " *".
    processor.getParam ("gain")->setValue (-3.0, 1);
    EXPECT_EQ (page->getCurrentPresetLabel().getText(), "User :  My Bank/Pad 1 *");
    // The listener callback is called directly with `false` to show that a clean notification
    // removes the mark.
    page->currentPresetDirtyChanged (manager.get(), file, false);
    EXPECT_EQ (page->getCurrentPresetLabel().getText(), "User :  My Bank/Pad 1");

    ASSERT_TRUE (manager->deletePresetFile (file));
    EXPECT_EQ (page->getCurrentPresetLabel().getText(), "");

    // This works for any path. A file under the factory root gets the "Factory" prefix, and a file
    // under neither root gets an empty string.
    EXPECT_EQ (page->getTextForPreset (factory.getChildFile ("a/b.testpreset")), "Factory :  a/b");
    EXPECT_EQ (page->getTextForPreset (temp.get().getChildFile ("elsewhere.testpreset")), "");
}

TEST_F (PresetsManagerTest, NotificationsFromAHostThreadAreShownOnTheMessageThread)
{
    const auto file = user.getChildFile ("Pad 2.testpreset");
    // A call from a non-message thread does not touch the label at once. The update is posted and
    // appears only after the message loop runs.
    std::thread host ([&] { page->presetFileLoaded (manager.get(), file, "Pad 2"); });
    host.join();
    EXPECT_EQ (page->getCurrentPresetLabel().getText(), "");

    fendle::test::runMessageLoop();
    EXPECT_EQ (page->getCurrentPresetLabel().getText(), "User :  Pad 2");
}

TEST_F (PresetsManagerTest, Layout)
{
    page->setSize (600, 400);
    // At 600 x 400: m = round(6.68) = 7, k = round(13.2) = 13, mw = round(10.02) = 10. The browser
    // is then (7, 7, 586, 386), and the bottom row starts at y = 400 - 39 = 361.
    const int m = juce::roundToInt (0.0167 * 400), k = juce::roundToInt (0.033 * 400), mw = juce::roundToInt (0.0167 * 600);
    EXPECT_EQ (page->getBrowser().getBounds(), juce::Rectangle<int> (m, m, 600 - 2 * m, 400 - 2 * m));
    EXPECT_EQ (page->getTitleLabel().getBounds(), juce::Rectangle<int> (m, 400 - 3 * k, 14 * mw, 2 * k));
    EXPECT_EQ (page->getCurrentPresetLabel().getBounds(), juce::Rectangle<int> (m + 14 * mw, 400 - 3 * k, 600 - 204, 2 * k));
    EXPECT_EQ (page->getRevealButton().getBounds(), juce::Rectangle<int> (600 - 10 * mw, 400 - 3 * k, 6 * mw, 5 * m));
}
