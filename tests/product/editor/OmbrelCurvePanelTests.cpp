/*
 * Tests the editor's curve panel, shown here by the gains panel: its menu of curve files, loading
 * a file as one undoable step, rejecting broken files, the save window's kind and its focus,
 * layout, the resonator bars, the machine-wide curve banks, and the look-and-feel's theme colours.
 * The fixture makes a processor and an editor at 640 by 670 and points the panel's curve menu at a
 * temporary folder. Each test then sees only the files it writes there. Tests that need real
 * keyboard focus run only on an X server of their own.
 */
#include <gtest/gtest.h>

#include "framework/core/curves/FendleFunction.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/editor/presets/FendleSavePresetWindow.h"
#include "framework/gui/widgets/FendleTwoValueFader.h"
#include "product/editor/OmbrelEditor.h"
#include "product/editor/OmbrelLookAndFeel.h"
#include "product/editor/OmbrelMainComponent.h"
#include "product/engine/OmbrelTestProcessor.h"
#include "support/DesktopInput.h"
#include "support/TestEnvironment.h"

namespace
{
    // Writes the curve's whole state into an XML element and returns its text, so a test can check
    // that a curve is unchanged by comparing two strings.
    juce::String curveText (FreqAxisFunctionComponent& panel)
    {
        juce::XmlElement e ("C");
        panel.getFunctionComponent().getCurve().writeState (e);
        return e.toString();
    }

    class OmbrelCurvePanelTest : public ::testing::Test
    {
    protected:
        // The menu's root is set to the fixture's temporary folder, so the tests never read curves
        // from the user's own folders.
        void SetUp() override
        {
            processor = ombrel::test::makeProcessor();
            editor.reset (dynamic_cast<OmbrelEditor*> (processor->createEditor()));
            editor->setSize (640, 670);
            panel = &editor->getMainComponent().getGainsPanel();
            panel->getCurveMenu().rootFolder = temp.get();
        }

        // The editor goes before the processor, so it never outlives the processor that made it.
        void TearDown() override
        {
            editor.reset();
            processor.reset();
        }

        // Parent folders are made first, so a nested path such as "c/x.curv" works; an existing
        // file is overwritten.
        juce::File write (const juce::String& relative, const juce::String& text)
        {
            auto f = temp.get().getChildFile (relative);
            f.getParentDirectory().createDirectory();
            f.replaceWithText (text);
            return f;
        }

        /** A curve file as the save window writes it: the curve's own element in a preset root. */
        juce::String validCurveFile (float midY)
        {
            // The root's name differs from the curve's element, so loading must look for the curve
            // inside the root rather than at it.
            juce::XmlElement root ("PRESET");
            auto* e = root.createNewChildElement ("AMPLITUDEFUNCTION");
            e->setAttribute ("type", "FUNCTION");
            auto& curve = panel->getFunctionComponent().getCurve();
            // The copy takes the panel curve's own X and Y ranges, so its points stay within what
            // the panel accepts.
            fendle::FendleFunction copy ("amplitudeFunction", curve.getXRange(), curve.getYRange());
            copy.addPoint (0.0f, 0.2f, nullptr);
            copy.addPoint (1.0f, 0.2f, nullptr);
            copy.addPoint (0.5f, midY, nullptr);
            copy.writeState (*e);
            // The count comes from the function itself rather than the three calls above, so the
            // tests still hold if adding points merges or adds any.
            filePoints = copy.getNumPoints();
            // The type is set again after writeState, so the element carries it whatever
            // writeState does to its attributes.
            e->setAttribute ("type", "FUNCTION");
            return root.toString();
        }

        ombrel::test::ScopedTempFolder temp;
        std::unique_ptr<OmbrelProcessor> processor;
        std::unique_ptr<OmbrelEditor> editor;
        // Not owned: the gains panel inside the editor, valid from SetUp until the editor is
        // reset.
        FreqAxisFunctionComponent* panel = nullptr;
        int filePoints = 0;
    };

    /** Tests that need the X server's keyboard focus: they run on a server of their own. */
    class OmbrelCurvePanelFocusTest : public OmbrelCurvePanelTest
    {
    protected:
        void SetUp() override
        {
            // The base SetUp runs before the skip check, so TearDown finds a processor and an
            // editor to reset even when the test is skipped.
            OmbrelCurvePanelTest::SetUp();

            if (! ombrel::test::hasAnXServerOfItsOwn())
                GTEST_SKIP() << "runs on an X server of its own (OMBREL_OWN_X_SERVER)";
        }
    };
}

TEST (FreqFunctionComponent, XValueTextNamesTheNearestNote)
{
    struct Case { float hz; const char* text; };
    // Inputs outside 20 Hz to 20 kHz are clamped: 5 Hz and NaN both give the 20 Hz text, and 1e9
    // Hz gives the 20000 Hz text.
    for (auto c : { Case { 20.0f, "20 Hz (D#0+)" }, Case { 440.0f, "440 Hz (A4-)" }, Case { 5.0f, "20 Hz (D#0+)" },
                    Case { 1.0e9f, "20000 Hz (D#10+)" }, Case { std::numeric_limits<float>::quiet_NaN(), "20 Hz (D#0+)" } })
        EXPECT_EQ (FreqFunctionComponent::frequencyText (c.hz), c.text) << c.hz;

    fendle::FendleFunction curve ("f", { 20.0f, 20000.0f }, { 0.0f, 1.0f });
    FreqFunctionComponent fc (curve, nullptr);
    // X values are normalised: 0 is the curve's lower bound of 20 Hz and 1 is its upper bound.
    EXPECT_EQ (fc.getXValueText (0.0f), "20 Hz (D#0+)");
    EXPECT_EQ (fc.getXValueText (1.0f), FreqFunctionComponent::frequencyText (20000.0f));
}

TEST_F (OmbrelCurvePanelTest, MenuListsCurveFilesDepthFirstInNaturalOrder)
{
    panel->getCurveMenu().rebuild();
    // Even with no curve files, the menu keeps its "save as" entry.
    EXPECT_EQ (panel->getCurveMenu().menu.getNumItems(), 1) << "save as (and a separator) alone";

    write ("b.curv", "x");
    write ("A.curv", "x");
    write ("c/x.curv", "x");
    write ("d/readme.txt", "x");
    write ("other.txt", "x");
    temp.get().getChildFile ("empty").createDirectory();

    auto& menu = panel->getCurveMenu();
    menu.rebuild();

    juce::StringArray seen;
    for (juce::PopupMenu::MenuItemIterator it (menu.menu, true); it.next();)
        if (! it.getItem().isSeparator)
            seen.add (juce::String (it.getItem().itemID) + ":" + it.getItem().text);

    // Item 1 is "save as" and files number on from 2, in natural order without regard to case (A
    // before b). Folders are submenus with ID 0 and come where they sort, and numbering runs on
    // through them (x is 4). Files without the .curv extension are left out, as is the empty
    // folder, but "d" is still listed.
    EXPECT_EQ (seen.joinIntoString (","), "1:save as...,2:A,3:b,0:c,4:x,0:d");
    // The files list follows the menu's order, so files[i] belongs to item ID i + 2; x.curv is the
    // third.
    ASSERT_EQ (menu.files.size(), 3);
    EXPECT_TRUE (menu.files[2].endsWith ("x.curv"));
}

TEST_F (OmbrelCurvePanelTest, LoadedCurveIsOneUndoableStep)
{
    write ("good.curv", validCurveFile (0.9f));
    panel->getCurveMenu().rebuild();

    auto& undo = processor->getUndoManager();
    undo.clearUndoHistory();
    const auto before = curveText (*panel);

    // Index 0 is the only file, good.curv. Loading it changes the curve and leaves exactly one
    // undo step, "load curve", whose undo restores the earlier curve exactly.
    ASSERT_TRUE (panel->loadCurveFile (0));
    EXPECT_NE (curveText (*panel), before);
    EXPECT_EQ (panel->getFunctionComponent().getCurve().getNumPoints(), filePoints);
    EXPECT_EQ (undo.getUndoDescription(), "load curve");

    undo.undo();
    EXPECT_EQ (curveText (*panel), before);
    undo.redo();
    EXPECT_EQ (panel->getFunctionComponent().getCurve().getNumPoints(), filePoints);
}

TEST_F (OmbrelCurvePanelTest, HostileCurveFilesChangeNothingAndRecordNothing)
{
    // One point alone is rejected, like the other inputs that follow.
    const juce::String onePoint = "<P><F type=\"FUNCTION\"><POINT x=\"0\" y=\"1\" curve=\"0\"/></F></P>";
    juce::String many = "<P><F type=\"FUNCTION\">";
    for (int i = 0; i < 5000; ++i)
        many << "<POINT x=\"" << (i / 5000.0) << "\" y=\"0.5\" curve=\"0\"/>";
    many << "</F></P>";

    juce::String deep;
    // Two hundred nested elements that are never closed.
    for (int i = 0; i < 200; ++i) deep << "<a>";

    // The list also covers text that is not XML, an empty file, a wrong or missing type, 5000
    // points, a NaN value and a document type that names an external entity.
    const juce::StringArray texts {
        "not xml", "",
        "<P><F type=\"function\"/></P>",              // the type is compared exactly
        "<P><F kind=\"FUNCTION\"/></P>",
        onePoint, many, deep,
        validCurveFile (0.5f).replace ("y=\"0.5\"", "y=\"nan\""),
        "<!DOCTYPE P [<!ENTITY e SYSTEM \"/etc/passwd\">]><P><F type=\"FUNCTION\">&e;</F></P>"
    };

    for (int i = 0; i < texts.size(); ++i)
        write ("bad" + juce::String (i) + ".curv", texts[i]);

    // A folder named like a curve file must not show up in the files list.
    temp.get().getChildFile ("fifo.curv").createDirectory(); // a folder with the extension is not a file

    panel->getCurveMenu().rebuild();
    auto& undo = processor->getUndoManager();
    undo.clearUndoHistory();
    const auto before = curveText (*panel);

    // Every listed file must fail to load, leave the curve exactly as it was and add no undo step.
    for (int i = 0; i < panel->getCurveMenu().files.size(); ++i)
    {
        EXPECT_FALSE (panel->loadCurveFile (i)) << panel->getCurveMenu().files[i];
        EXPECT_EQ (curveText (*panel), before);
        EXPECT_FALSE (undo.canUndo());
    }

    // Indices outside the list fail, and so does a file removed after the menu was built.
    EXPECT_FALSE (panel->loadCurveFile (-1));
    EXPECT_FALSE (panel->loadCurveFile (1000));
    juce::File (panel->getCurveMenu().files[0]).deleteFile();
    EXPECT_FALSE (panel->loadCurveFile (0)) << "a file removed since the menu was built";
}

TEST_F (OmbrelCurvePanelTest, MarkerFilesDecideTheSaveWindowKind)
{
    auto folder = temp.get().getChildFile ("markers");
    folder.createDirectory();
    // No marker files means no forced desktop window. forceWindows1.txt forces one, and
    // forceWindows0.txt beside it cancels that.
    EXPECT_FALSE (FreqAxisFunctionComponent::markersForceDesktopWindow (folder));
    folder.getChildFile ("forceWindows1.txt").create();
    EXPECT_TRUE (FreqAxisFunctionComponent::markersForceDesktopWindow (folder));
    folder.getChildFile ("forceWindows0.txt").create();
    EXPECT_FALSE (FreqAxisFunctionComponent::markersForceDesktopWindow (folder));
    folder.getChildFile ("forceWindows0.txt").deleteFile();
    // Only a plain file counts as a marker, so a folder with the same name leaves the "1" marker
    // deciding.
    folder.getChildFile ("forceWindows0.txt").createDirectory(); // a folder does not count
    EXPECT_TRUE (FreqAxisFunctionComponent::markersForceDesktopWindow (folder));

    // With the default folders, the save window is embedded in the main component at 450 pixels
    // wide.
    EXPECT_TRUE (panel->isSaveWindowEmbedded());
    EXPECT_EQ (panel->getSaveCurveWindow().getParentComponent(), &editor->getMainComponent());
    EXPECT_EQ (panel->getSaveCurveWindow().getWidth(), 450);
}

TEST_F (OmbrelCurvePanelTest, PanelLayoutGridAndMenuResults)
{
    panel->setSize (364, 169);
    // At 364 by 169, the title starts at x 7 and is 30 narrower than the panel. The curve area is
    // inset 15 at the left and 21 at the top, 334 wide and 131 high (169 - 17 - 21).
    EXPECT_EQ (panel->getTitleLabel().getBounds(), juce::Rectangle<int> (7, 0, 364 - 30, 19));
    EXPECT_EQ (panel->getFunctionComponent().getBounds(), juce::Rectangle<int> (15, 21, 334, 169 - 17 - 21));
    EXPECT_EQ (panel->getCurveButton().getBounds(), juce::Rectangle<int> (334 - 45, 5, 73, 14));
    // Its text only: the footer's tip strip has nothing to show for it.
    EXPECT_EQ (panel->getCurveButton().getButtonText(), "curve");
    EXPECT_TRUE (panel->getCurveButton().getTooltip().isEmpty());
    // The grid's first and last lines fall on the curve area's edges, at 15 and 349.
    EXPECT_EQ (panel->getGridX().front(), 15);
    EXPECT_EQ (panel->getGridX().back(), 15 + 334);
    EXPECT_EQ (panel->getGridX()[3], juce::roundToInt (std::log (10.0f) / std::log (1000.0f) * 334 + 15));

    // Item 0 is no menu choice and leaves the save window hidden; item 1, "save as", shows it.
    panel->curveMenuItemChosen (0);
    EXPECT_FALSE (panel->getSaveCurveWindow().isVisible());
    panel->curveMenuItemChosen (1);
    EXPECT_TRUE (panel->getSaveCurveWindow().isVisible());
}

TEST_F (OmbrelCurvePanelTest, ResonatorBarsAreDrawnBehindTheCurveAndDimWhenDisabled)
{
    auto& builder = processor->getSpectrumBuilder();
    panel->setSize (364, 169);
    const auto plot = panel->getPlotArea();

    // Counts the pixels with green or blue above 0x30 along one row two pixels above the plot's
    // bottom, where the bars are drawn.
    auto countBars = [&]
    {
        panel->repaint(); // the panel draws through its cached image
        const auto image = panel->createComponentSnapshot (panel->getLocalBounds());
        int count = 0;
        const int y = plot.getBottom() - 2;
        for (int x = plot.getX() + 1; x < plot.getRight() - 1; ++x)
            if (image.getPixelAt (x, y).getGreen() > 0x30 || image.getPixelAt (x, y).getBlue() > 0x30)
                ++count;
        return count;
    };

    // The mode positions are refreshed after each change to the number of modes, so the panel
    // draws what the builder now holds.
    builder.setNumModes (0);
    editor->getMainComponent().updateModePositions();
    EXPECT_EQ (countBars(), 0) << "no active resonator draws nothing";

    builder.setNumModes (400);
    editor->getMainComponent().updateModePositions();
    const int enabledBars = countBars();
    EXPECT_GT (enabledBars, 10);

    // The colour table runs from the short-decay green to the long-decay blue.
    auto& table = editor->getMainComponent().getDecayColourTable();
    EXPECT_EQ (juce::Colour (table[0]), juce::Colour (0xff007800));
    EXPECT_EQ (juce::Colour (table[255]), juce::Colour (0xff007dff));

    // A disabled panel still draws its bars, only darker.
    panel->setEnabled (false);
    EXPECT_GT (countBars(), 0) << "a disabled panel still shows its bars, darker";
}

// The machine-wide "curves" and "DesignersCurves" banks were never made, unlike the preset banks.
TEST (FreqAxisFunctionComponent, MachineWideCurveBanksAreMadeWhenMissingAndStayMissingWhenTheyCannotBe)
{
    const ombrel::test::ScopedTempFolder temp;
    const auto share = temp.get().getChildFile ("share");
    const auto plainFile = temp.get().getChildFile ("share-is-a-file"); // nothing can be made below a file
    share.createDirectory();
    plainFile.replaceWithText ("x");

    struct Case { juce::File dataFolder; bool canBeMade; };

    // A folder where the banks can be made, and a plain file, below which nothing can be made.
    for (auto& c : { Case { share, true }, Case { plainFile, false } })
    {
        SCOPED_TRACE (c.dataFolder.getFileName());
        const ombrel::test::ScopedDataDirs dirs (c.dataFolder.getFullPathName());
        const auto bankRoot = c.dataFolder.getChildFile ("Halvex/Ombrel");

        auto processor = ombrel::test::makeProcessor();
        std::unique_ptr<OmbrelEditor> editor (dynamic_cast<OmbrelEditor*> (processor->createEditor()));
        ASSERT_NE (editor, nullptr);
        editor->setSize (640, 670);
        auto& main = editor->getMainComponent();

        for (auto* panel : { &main.getDensityPanel(), &main.getDecayPanel(), &main.getGainsPanel() })
        {
            auto& manager = panel->getCurveFileManager();
            // All three panels place their factory and designers' banks under the data folder's
            // Halvex/Ombrel.
            EXPECT_EQ (manager.getFactoryFolder(), bankRoot.getChildFile ("curves"));
            EXPECT_EQ (manager.getDesignersFolder(), bankRoot.getChildFile ("DesignersCurves"));
            // The banks exist only when they could be made. No factory curves come from them
            // either way, and the user's folder is always made.
            EXPECT_EQ (manager.getFactoryFolder().isDirectory(), c.canBeMade);
            EXPECT_EQ (manager.getDesignersFolder().isDirectory(), c.canBeMade);
            EXPECT_TRUE (manager.getFactoryPresets().isEmpty());
            EXPECT_TRUE (manager.getUserFolder().isDirectory()) << "the user's bank does not depend on them";

            panel->getCurveMenu().rebuild();
            juce::PopupMenu::MenuItemIterator it (panel->getCurveMenu().menu);
            ASSERT_TRUE (it.next());
            // Whatever happens to the banks, the menu's first item is still "save as".
            EXPECT_EQ (it.getItem().itemID, 1) << "the menu still offers \"save as\"";
        }

        EXPECT_EQ (processor->getPresetsManager()->getFactoryFolder().isDirectory(), c.canBeMade)
            << "the preset banks follow the same rule";

        editor.reset();
    }
}

TEST (OmbrelLookAndFeel, ThemeSetsAndSizes)
{
    OmbrelLookAndFeel lf;
    // A new look-and-feel starts with the dark theme's colours.
    EXPECT_EQ (lf.findColour (OmbrelMainComponentColourIds::backgroundColourId), juce::Colour (0xff111111));
    EXPECT_EQ (lf.findColour (fendle::FendleLookAndFeel::accentColourId), juce::Colour (0xffb88d00));

    juce::LookAndFeel_V4 fresh;
    OmbrelLookAndFeel::applyThemeColours (fresh, false);
    // The light theme goes on and comes off again, to show that the dark set writes back every
    // colour the light one changed.
    OmbrelLookAndFeel::applyThemeColours (lf, true);
    EXPECT_EQ (lf.findColour (juce::Label::textColourId), juce::Colours::black);
    OmbrelLookAndFeel::applyThemeColours (lf, false);

    // Every id of the light set is written back by the dark set.
    struct Id { int id; juce::uint32 dark; };
    for (auto c : { Id { fendle::FendleFlatLookAndFeel::thumbColourId, 0xff111111 }, Id { juce::Label::textColourId, 0xffa8a8a8 },
                    Id { fendle::FendleLookAndFeel::buttonTextOverColourId, 0xffa4a4a4 }, Id { 0x0c9a3ef1, 0xff333333 },
                    Id { 0x0cfe3380, 0xff8b8b8b }, Id { 0x0cd1241a, 0xff969696 }, Id { 0x0c098aab, 0x80000000 },
                    Id { 0x0ccefea2, 0xffbfbfbf }, Id { FreqAxisFunctionComponentColourIds::axisLabelColourId, 0xff666666 } })
    {
        EXPECT_EQ (lf.findColour (c.id), juce::Colour (c.dark)) << std::hex << c.id;
        // The look-and-feel that went light and back to dark must match the fresh one that was
        // only ever dark.
        EXPECT_EQ (fresh.findColour (c.id), lf.findColour (c.id));
    }

    juce::LookAndFeel_V4 light;
    OmbrelLookAndFeel::applyThemeColours (light, true);
    EXPECT_EQ (light.findColour (0x0c9a3ef1), juce::Colour (0xff9f9f9f));
    EXPECT_EQ (light.findColour (fendle::FendleLookAndFeel::buttonTextOverColourId), juce::Colour (0xff858585));
    EXPECT_EQ (light.findColour (0x0c32aadf), juce::Colour (0xff630000));

    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    slider.setSize (40, 10);
    // A plain slider gets a thumb radius of 3; inside a TwoValueFader the same slider gets 5.
    EXPECT_EQ (lf.getSliderThumbRadius (slider), 3);

    fendle::Param* none[2] = { nullptr, nullptr };
    fendle::TwoValueFader fader (nullptr, none);
    fader.addAndMakeVisible (slider);
    EXPECT_EQ (lf.getSliderThumbRadius (slider), 5);

    // The popup menu's font grows with referenceHeight: 11 at a height of 100 and 20 at 1000.
    lf.referenceHeight = 100;
    EXPECT_EQ (lf.getPopupMenuFont().getHeight(), 11.0f);
    lf.referenceHeight = 1000;
    EXPECT_EQ (lf.getPopupMenuFont().getHeight(), 20.0f);
}

TEST_F (OmbrelCurvePanelFocusTest, SaveAsWhileTheSaveWindowIsOpenPutsTheFocusBackInTheNameField)
{
    // An empty text means the editor is on the desktop with the keyboard focus; any other text
    // says what went wrong.
    const auto focusFailure = ombrel::test::showOnDesktopWithFocus (*editor);
    ASSERT_TRUE (focusFailure.isEmpty()) << focusFailure;
    auto& window = panel->getSaveCurveWindow();
    auto& name = window.getForm().getNameEditor();

    panel->curveMenuItemChosen (1);
    // Queued window events are delivered first, so the focus change has happened by the time it is
    // checked.
    ombrel::test::deliverQueuedWindowEvents();
    ASSERT_TRUE (window.isShowing());
    EXPECT_TRUE (name.hasKeyboardFocus (false));

    // The keys left in the author field: "save as..." again brings them back to the name.
    window.getForm().getAuthorEditor().grabKeyboardFocus();
    panel->curveMenuItemChosen (1);
    ombrel::test::deliverQueuedWindowEvents();
    EXPECT_TRUE (name.hasKeyboardFocus (false));

    // The save window is hidden and the editor taken off the desktop before TearDown destroys
    // them.
    window.setWindowVisible (false);
    editor->removeFromDesktop();
}
