/*
 * Tests the holder of the editor's seven child windows. It checks their titles and hidden start,
 * default sizes, sizing from relative sizes, keeping each window's centre as the editor resizes,
 * and pulling title bars back within reach. It also checks title-bar and tab depths that follow
 * the editor's height, preferences page fallback, the confirmation writing the chosen file,
 * background colour and keyboard focus in the save windows. The fixture puts a 640 x 670 editor at
 * (70, 45) inside a 1200 x 1000 parent, so positions are checked in the editor's own coordinates.
 * Every test skips without an X server, and focus tests also need one of their own.
 */
#include <gtest/gtest.h>

#include "tests/framework/editor/EditorTestSupport.h"
#include "support/DesktopInput.h"
#include "support/TestEnvironment.h"

#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/editor/windows/FendlePluginWindowsHolder.h"

using namespace fendle;

namespace
{

class WindowsHolderTest : public ombrel::test::TestProcessorFixture
{
protected:
    void SetUp() override
    {
        TestProcessorFixture::SetUp();

        if (! ombrel::test::isDisplayAvailable())
            GTEST_SKIP() << "needs an X server";

        // The editor sits away from its parent's origin: window positions are the editor's own.
        parent.setSize (1200, 1000);
        parent.addAndMakeVisible (editor);
        editor.setBounds (70, 45, 640, 670);
        processor = fendle::test::makeEditorTestProcessor();
        // The holder is built after the editor has its bounds, so first sizes are worked out over
        // 640 x 670.
        holder = std::make_unique<PluginWindowsHolder> (&editor, processor.get());
    }

    void TearDown() override
    {
        // The holder was given `processor.get()`, so it is reset before the processor.
        holder.reset();
        processor.reset();
        TestProcessorFixture::TearDown();
    }

    juce::Component parent, editor;
    std::unique_ptr<ombrel::test::TestProcessor> processor;
    std::unique_ptr<PluginWindowsHolder> holder;
};

/** Tests that need the X server's keyboard focus: they run on a server of their own. */
class WindowsHolderFocusTest : public WindowsHolderTest
{
protected:
    void SetUp() override
    {
        WindowsHolderTest::SetUp();

        if (! ombrel::test::hasAnXServerOfItsOwn())
            GTEST_SKIP() << "runs on an X server of its own (OMBREL_OWN_X_SERVER)";
    }
};

} // namespace

TEST_F (WindowsHolderTest, SevenHiddenChildWindowsWithTheirTitles)
{
    // Each of the seven windows is a child component of the editor and never a desktop window.
    ASSERT_EQ (holder->windows.size(), 7);

    for (auto& w : holder->windows)
    {
        ASSERT_NE (w.getComponent(), nullptr);
        EXPECT_EQ (w->getParentComponent(), &editor);
        EXPECT_FALSE (w->isVisible());
        EXPECT_FALSE (w->isOnDesktop());
    }

    const auto name = processor->getName();
    EXPECT_EQ (holder->savePresetWindow->getName(), name + " - Save Preset");
    EXPECT_EQ (holder->presetsBrowserWindow->getName(), name + " - Presets Browser");
    // The confirmation and freezer titles do not carry the processor's name, unlike the others.
    EXPECT_EQ (holder->confirmWindow->getName(), "Save Preset");
    EXPECT_EQ (holder->freezerWindow->getName(), "Freeze Parameters");
    EXPECT_EQ (holder->midiSavePresetWindow->getName(), name + " - Save MIDI Preset");
    EXPECT_EQ (holder->midiPresetsBrowserWindow->getName(), name + " - MIDI Presets Browser");
    EXPECT_EQ (holder->preferencesWindow->getName(), name);
    EXPECT_EQ (holder->confirmDialog->getMessageLabel().getText(), "Update preset with current settings?");
    EXPECT_EQ (holder->confirmWindow->getTitleBarHeight(), 20);
}

TEST_F (WindowsHolderTest, DefaultSizesWithoutRelativeSizes)
{
    // Without relative sizes the defaults apply: preferences 350 x 250, freezer 300 x 300, save
    // windows 450 x 300 and browsers 600 x 300.
    holder->showPreferencesWindow (0);
    EXPECT_EQ (holder->preferencesWindow->getBounds().getWidth(), 350);
    EXPECT_EQ (holder->preferencesWindow->getHeight(), 250);

    holder->showFreezerWindow();
    EXPECT_EQ (holder->freezerWindow->getWidth(), 300);
    EXPECT_EQ (holder->freezerWindow->getHeight(), 300);

    for (auto show : { &PluginWindowsHolder::showSavePresetWindow, &PluginWindowsHolder::showMidiSavePresetWindow })
        (holder.get()->*show)();

    EXPECT_EQ (holder->savePresetWindow->getBounds().withPosition (0, 0), juce::Rectangle<int> (450, 300));
    EXPECT_EQ (holder->midiSavePresetWindow->getBounds().withPosition (0, 0), juce::Rectangle<int> (450, 300));

    holder->showPresetsBrowserWindow();
    holder->showMidiPresetsBrowserWindow();
    EXPECT_EQ (holder->presetsBrowserWindow->getBounds().withPosition (0, 0), juce::Rectangle<int> (600, 300));
    EXPECT_EQ (holder->midiPresetsBrowserWindow->getBounds().withPosition (0, 0), juce::Rectangle<int> (600, 300));
    EXPECT_TRUE (holder->presetsBrowserWindow->isResizable());

    // Shown windows are centred on the editor, in its own coordinates.
    EXPECT_EQ (holder->midiPresetsBrowserWindow->getBounds().getCentre(), editor.getLocalBounds().getCentre());
}

TEST_F (WindowsHolderTest, ConfirmWindowFollowsTheEditorInItsOwnCoordinates)
{
    // The confirmation's top sits a fifth of the way down, 670 / 5 = 134, with its x centred: 320
    // - 416 / 2 = 112.
    holder->confirmRelativeSize = { 0.0f, 0.0f, 0.65f, 0.22f };
    holder->showConfirmWindow (juce::File::getCurrentWorkingDirectory().getChildFile ("x").getFullPathName());

    // 640 x 0.65 = 416, 670 x 0.22 = 147.4 truncated.
    EXPECT_EQ (holder->confirmWindow->getBounds(), juce::Rectangle<int> (320 - 208, 134, 416, 147));
    EXPECT_TRUE (holder->confirmWindow->isVisible());
}

TEST_F (WindowsHolderTest, PlacingAWindowKeepsItsCentre)
{
    auto& window = *holder->freezerWindow;
    window.setBounds (100, 80, 300, 300);

    // Size 400 x 300. The old centre x was 100 + 300 / 2 = 250, so the new x is 250 - 400 / 2 =
    // 50.
    holder->placeWindowOverEditor (&window, { 0.0f, 0.0f, 400.0f / 640.0f, 300.0f / 670.0f });
    EXPECT_EQ (window.getWidth(), 400);
    EXPECT_EQ (window.getX(), 50);

    // Relative sizes of 0 leave the window as it is.
    holder->placeWindowOverEditor (&window, { 0.0f, 0.0f, 0.0f, 0.5f });
    EXPECT_EQ (window.getWidth(), 400);
}

TEST_F (WindowsHolderTest, GrowingTheEditorResizesEachWindowAboutItsOwnCentre)
{
    // Freezer 0.5 x 640 = 320 by 0.6 x 670 = 402, centred at x = 320 - 160 = 160 and y = 335 - 201
    // = 134.
    holder->saveRelativeSize = { 0.0f, 0.0f, 0.75f, 0.5f };
    holder->freezerRelativeSize = { 0.0f, 0.0f, 0.5f, 0.6f };
    holder->confirmRelativeSize = { 0.0f, 0.0f, 0.65f, 0.22f };
    holder->showSavePresetWindow();
    holder->showFreezerWindow();
    holder->showConfirmWindow ({});

    // Over 640 x 670: save 480 x 335 and freezer 320 x 402, centred; confirmation 416 x 147
    // a fifth of the way down.
    const auto save = holder->savePresetWindow->getBounds();
    ASSERT_EQ (save.withPosition (0, 0), juce::Rectangle<int> (480, 335));
    ASSERT_EQ (holder->freezerWindow->getBounds(), juce::Rectangle<int> (160, 134, 320, 402));
    ASSERT_EQ (holder->confirmWindow->getBounds(), juce::Rectangle<int> (112, 134, 416, 147));

    // At 900 x 800 the save window becomes 675 x 400, growing by 195 x 65. Half of each,
    // truncated, is 97 and 32. The freezer grows by 130 x 78 (65 and 39); the confirmation by 169
    // x 29 (84 and 14).
    editor.setSize (900, 800);

    // Each grows by half its growth on either side, wherever the editor's centre went.
    EXPECT_EQ (holder->savePresetWindow->getBounds(),
               juce::Rectangle<int> (save.getX() - 97, save.getY() - 32, 675, 400));
    EXPECT_EQ (holder->freezerWindow->getBounds(), juce::Rectangle<int> (95, 95, 450, 480));
    EXPECT_EQ (holder->confirmWindow->getBounds(), juce::Rectangle<int> (28, 120, 585, 176));
}

TEST_F (WindowsHolderTest, AWindowDraggedByItsTitleBarStaysThereWhileTheEditorIsResized)
{
    // A title bar of 0.04 x 670 = 26.8, about 27. The freezer is 320 x 335 centred at (160, 168).
    holder->titleBarHeightFactor = 0.04f;
    holder->freezerRelativeSize = { 0.0f, 0.0f, 0.5f, 0.5f };
    holder->showFreezerWindow();
    auto& window = *holder->freezerWindow;
    ASSERT_EQ (window.getBounds(), juce::Rectangle<int> (160, 168, 320, 335));

    // Dragged up and to the left by its title bar.
    auto& mouse = static_cast<juce::Component&> (window);
    const juce::ModifierKeys leftButton (juce::ModifierKeys::leftButtonModifier);
    // The press lands at (100, 8) inside the title bar. The drag to (-20, -92) moves the window by
    // (-120, -100) to (40, 68).
    mouse.mouseDown (ombrel::test::makeMouseEvent (window, { 100.0f, 8.0f }, leftButton));
    mouse.mouseDrag (ombrel::test::makeMouseEvent (window, { -20.0f, -92.0f }, leftButton));
    mouse.mouseUp (ombrel::test::makeMouseEvent (window, { -20.0f, -92.0f }));
    ASSERT_EQ (window.getPosition(), juce::Point<int> (40, 68));
    const auto centre = window.getBounds().getCentre();

    // The editor's corner dragged in small steps: the window grows and shrinks about its own
    // centre and never jumps to the editor's.
    for (int step = 1; step <= 10; ++step)
    {
        // The editor grows by 12 x 20 per step, and the window by half that, 6 x 10, about its
        // fixed centre.
        editor.setSize (640 + 12 * step, 670 + 20 * step);
        EXPECT_EQ (window.getBounds().getCentre(), centre) << step;
        EXPECT_EQ (window.getBounds().withPosition (0, 0), juce::Rectangle<int> (320 + 6 * step, 335 + 10 * step)) << step;
    }

    // Shrinking back to 640 x 670 must restore the exact bounds, with no drift from rounding.
    for (int step = 9; step >= 0; --step)
        editor.setSize (640 + 12 * step, 670 + 20 * step);

    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (40, 68, 320, 335));
}

TEST_F (WindowsHolderTest, AWindowWhoseTitleBarTheResizeLeavesOutOfReachComesBackJustInside)
{
    holder->titleBarHeightFactor = 0.04f;
    holder->freezerRelativeSize = { 0.0f, 0.0f, 0.5f, 0.5f };
    holder->showFreezerWindow();
    auto& window = *holder->freezerWindow;

    // At the top edge, growing about its centre would take its title bar above the editor.
    window.setTopLeftPosition (160, 0);
    editor.setSize (640, 770);
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (160, 0, 320, 385));

    // Low in the editor, which then shrinks under it: at its minimum height the window would
    // sit below the editor's bottom; its 20-pixel title bar comes back just inside.
    window.setTopLeftPosition (160, 300);
    editor.setSize (640, 330);
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (160, 310, 320, 300));

    // Where the title bar stays within reach the window is not moved.
    window.setTopLeftPosition (-250, 20);
    editor.setSize (640, 340);
    EXPECT_EQ (window.getPosition(), juce::Point<int> (-250, 20));
}

TEST_F (WindowsHolderTest, TitleBarsAndTabDepthFollowTheEditorHeight)
{
    holder->titleBarHeightFactor = 0.04f;
    holder->tabDepthFactor = 0.05f;

    // Title bar 0.04 x 300 = 12 becomes the 20 minimum, and 0.04 x 670 = 26.8 gives 27. Tab depth
    // 0.05 x 670 = 33.5 gives 34.
    editor.setSize (640, 300);
    EXPECT_EQ (holder->freezerWindow->getTitleBarHeight(), 20) << "12 is below the minimum";

    editor.setSize (640, 670);
    for (auto& w : holder->windows)
        EXPECT_EQ (dynamic_cast<juce::DocumentWindow*> (w.getComponent())->getTitleBarHeight(), 27);

    EXPECT_EQ (holder->presetsBrowser->getTabBarDepth(), 34);
    EXPECT_EQ (holder->midiPresetsBrowser->getTabBarDepth(), 34);
    EXPECT_EQ (holder->preferencesTabs->getTabBarDepth(), 34);
}

TEST_F (WindowsHolderTest, PreferencesFallBackToTheFirstPageAndLeaveTheConfirmationOpen)
{
    holder->addPreferencesTab ("one", juce::Colours::red, new juce::Component());
    holder->addPreferencesTab ("two", juce::Colours::blue, new juce::Component());
    EXPECT_TRUE (holder->preferencesTabs->getTabbedButtonBar().getTabButton (0)->getTriggeredOnMouseDown());

    holder->showPreferencesWindow (1);
    EXPECT_EQ (holder->preferencesTabs->getCurrentTabIndex(), 1);

    holder->showConfirmWindow ({});
    holder->showFreezerWindow();
    // Index 5 is out of range and falls back to page 0. Showing preferences hides the freezer but
    // leaves the confirmation open.
    holder->showPreferencesWindow (5);
    EXPECT_EQ (holder->preferencesTabs->getCurrentTabIndex(), 0);
    EXPECT_TRUE (holder->preferencesWindow->isVisible());
    EXPECT_TRUE (holder->confirmWindow->isVisible());
    EXPECT_FALSE (holder->freezerWindow->isVisible());

    holder->showPreferencesWindow (-1);
    EXPECT_EQ (holder->preferencesTabs->getCurrentTabIndex(), 0);
}

TEST_F (WindowsHolderTest, ConfirmCancelWritesNothingAndOkWritesExactlyTheChosenFile)
{
    // The processor's own presets manager is used. The bank is removed first in case an earlier
    // run left it behind.
    auto& manager = *processor->getPresetsManager();
    const auto bank = manager.getUserRoot().getChildFile ("Holder Bank");
    bank.deleteRecursively();
    ASSERT_TRUE (bank.createDirectory());
    const auto chosen = bank.getChildFile ("Chosen" + manager.getExtension());

    // Cancel hides the window and writes nothing. OK writes exactly the chosen file and nothing
    // else.
    holder->showConfirmWindow (chosen.getFullPathName());
    fendle::test::click (holder->confirmDialog->getCancelButton());
    EXPECT_FALSE (holder->confirmWindow->isVisible());
    EXPECT_FALSE (chosen.exists());
    EXPECT_EQ (bank.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    holder->showConfirmWindow (chosen.getFullPathName());
    fendle::test::click (holder->confirmDialog->getOkButton());
    EXPECT_FALSE (holder->confirmWindow->isVisible());
    EXPECT_TRUE (chosen.existsAsFile());
    EXPECT_EQ (bank.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    bank.deleteRecursively();
}

TEST_F (WindowsHolderTest, WindowsTakeTheEditorsWindowBackgroundColour)
{
    // The holder is rebuilt after the colour is set, because its windows read the editor's colour
    // when they are built.
    holder.reset();
    editor.setColour (FendleLookAndFeel::windowBackgroundColourId, juce::Colour (0xff123456));
    holder = std::make_unique<PluginWindowsHolder> (&editor, processor.get());

    for (auto& w : holder->windows)
        EXPECT_EQ (w->findColour (juce::ResizableWindow::backgroundColourId), juce::Colour (0xff123456));
}

TEST_F (WindowsHolderFocusTest, SaveWindowsOpenWithTheFocusInTheirNameField)
{
    // The child windows take keys through the parent's peer, so the parent must be on the desktop
    // with the focus.
    const auto focusFailure = ombrel::test::showOnDesktopWithFocus (parent);
    ASSERT_TRUE (focusFailure.isEmpty()) << focusFailure;

    for (auto* window : { holder->savePresetWindow.get(), holder->midiSavePresetWindow.get() })
    {
        auto& form = window->getForm();
        auto& name = form.getNameEditor();
        name.clear();

        // As "Save as...": first show, then again after a cancel.
        for (int round = 0; round < 2; ++round)
        {
            SCOPED_TRACE (window->getName() + " round " + juce::String (round));

            if (window == holder->savePresetWindow.get())
                holder->showSavePresetWindow();
            else
                holder->showMidiSavePresetWindow();

            // Focus changes posted by showing the window take effect only once queued window
            // events are delivered.
            ombrel::test::deliverQueuedWindowEvents();
            ASSERT_TRUE (window->isShowing());
            EXPECT_TRUE (name.hasKeyboardFocus (false));

            // Keys typed at once land in the field.
            ASSERT_NE (parent.getPeer(), nullptr);
            // Selecting all first lets the key replace the text, so the second round does not
            // append to the first round's "G".
            name.selectAll();
            parent.getPeer()->handleKeyPress (juce::KeyPress ('G', {}, 'G'));
            EXPECT_EQ (name.getText(), "G");

            // The bank panel's field takes the focus while it is open and gives it back.
            fendle::test::click (form.getNewBankButton());
            EXPECT_TRUE (form.getCreateBankPanel().getNameEditor().hasKeyboardFocus (false));
            fendle::test::click (form.getCreateBankPanel().getCancelButton());
            EXPECT_TRUE (name.hasKeyboardFocus (false));

            fendle::test::click (form.getCancelButton());
            EXPECT_FALSE (window->isVisible());
        }
    }

    // The confirmation holds no field: the window takes the focus, as a desktop window would.
    holder->showConfirmWindow ({});
    EXPECT_TRUE (holder->confirmWindow->hasKeyboardFocus (false));
    fendle::test::click (holder->confirmDialog->getCancelButton());

    parent.removeFromDesktop();
}

TEST_F (WindowsHolderFocusTest, SaveAsWhileTheSaveWindowIsOpenPutsTheFocusBackInTheNameField)
{
    const auto focusFailure = ombrel::test::showOnDesktopWithFocus (parent);
    ASSERT_TRUE (focusFailure.isEmpty()) << focusFailure;
    // The editor can then hold the focus, which the third case moves away from the window.
    editor.setWantsKeyboardFocus (true);

    for (auto* window : { holder->savePresetWindow.get(), holder->midiSavePresetWindow.get() })
    {
        auto& form = window->getForm();
        const auto show = [&]
        {
            if (window == holder->savePresetWindow.get())
                holder->showSavePresetWindow();
            else
                holder->showMidiSavePresetWindow();

            ombrel::test::deliverQueuedWindowEvents();
        };

        show();
        ASSERT_TRUE (window->isShowing());

        // The keys left in another field of the form, in the open bank panel, or outside the window.
        for (auto* elsewhere : { static_cast<juce::Component*> (&form.getAuthorEditor()),
                                 static_cast<juce::Component*> (&form.getCreateBankPanel().getNameEditor()),
                                 static_cast<juce::Component*> (&editor) })
        {
            // The panel's field can take the focus only while the panel is open, so the panel is
            // opened first.
            if (elsewhere == &form.getCreateBankPanel().getNameEditor())
                fendle::test::click (form.getNewBankButton());

            elsewhere->grabKeyboardFocus();
            ASSERT_TRUE (elsewhere->hasKeyboardFocus (false));

            // Showing a window that is already open must put the focus back in its name field and
            // keep it in form mode.
            show();
            EXPECT_TRUE (window->isShowing());
            EXPECT_TRUE (form.getNameEditor().hasKeyboardFocus (false)) << window->getName();
            EXPECT_EQ (form.getMode(), SavePresetComponent::formMode);
        }

        fendle::test::click (form.getCancelButton());
        EXPECT_FALSE (window->isVisible());
    }

    parent.removeFromDesktop();
}
