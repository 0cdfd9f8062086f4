/*
 * Checks how the editor shell lays out and paints its header and footer. The tests check exact
 * child bounds at editor widths of 800 and 400, sane bounds at sizes down to 0×0, and the
 * separator line in normal, hi-res and disabled states. They also check the defaults given by the
 * animated icon button factory. Each case opens an editor through the fixture's openEditor and
 * resets the fixture's editor pointer before the next case opens another.
 */
#include "tests/framework/editor/ShellTestSupport.h"
#include "framework/gui/animation/FendleAnimatedIconButton.h"
#include "tests/framework/gui/GuiTestSupport.h"

using namespace fendle;
using namespace fendle::test;

using Box = juce::Rectangle<int>;

// An empty subclass that only gives these fixture tests their own suite name.
class EditorShellLayout : public EditorShellFixture {};

TEST_F (EditorShellLayout, HeaderInLandscapeAndPortraitEditors)
{
    // Expected header bounds per editor width. The preset name button is a fifth of the width and
    // centred, for example (800 - 160)/2 = 320. Next follows it 4 px after its right edge (320 +
    // 160 + 4 = 484), and previous ends 4 px before it (320 - 4 - 30 = 286). At 400 the same rule
    // gives 160 + 80 + 4 = 244 and 160 - 4 - 24 = 132.
    const struct
    {
        int editorWidth;
        Box name, next, previous, undo, redo, a, copy, b, leftLogo, rightLogo;
    } cases[] = {
        { 800, { 320, 18, 160, 30 }, { 484, 18, 30, 30 }, { 286, 18, 30, 30 }, { 199, 19, 29, 29 }, { 228, 19, 29, 29 },
          { 543, 21, 27, 27 }, { 570, 26, 22, 22 }, { 592, 21, 27, 27 }, { 16, 6, 120, 48 }, { 640, 15, 160, 36 } },
        { 400, { 160, 21, 80, 24 }, { 244, 21, 24, 24 }, { 132, 21, 24, 24 }, { 74, 21, 24, 24 }, { 98, 21, 24, 24 },
          { 280, 23, 22, 22 }, { 302, 27, 18, 18 }, { 320, 23, 22, 22 }, { 16, 6, 80, 48 }, { 304, 15, 80, 36 } },
    };

    // The logos need some path, so that both logo buttons get bounds to check.
    juce::Path logo;
    logo.addRectangle (0.0f, 0.0f, 10.0f, 5.0f);

    for (auto& c : cases)
    {
        auto& e = openEditor ({}, 0.0);
        e.header->setLeftLogo (logo);
        e.header->setRightLogo (logo);
        e.setSize (c.editorWidth, 600);
        auto& h = *e.header;
        // The header spans the full width and is 60 px tall at both widths.
        ASSERT_EQ (h.getBounds(), Box (0, 0, c.editorWidth, 60));

        EXPECT_EQ (h.getPresetNameButton()->getBounds(), c.name) << c.editorWidth;
        EXPECT_EQ (h.getNextPresetButton()->getBounds(), c.next) << c.editorWidth;
        EXPECT_EQ (h.getPreviousPresetButton()->getBounds(), c.previous) << c.editorWidth;
        EXPECT_EQ (h.getUndoButton()->getBounds(), c.undo) << c.editorWidth;
        EXPECT_EQ (h.getRedoButton()->getBounds(), c.redo) << c.editorWidth;
        EXPECT_EQ (h.getStateAButton()->getBounds(), c.a) << c.editorWidth;
        EXPECT_EQ (h.getCopyStateButton()->getBounds(), c.copy) << c.editorWidth;
        EXPECT_EQ (h.getStateBButton()->getBounds(), c.b) << c.editorWidth;
        EXPECT_EQ (h.getLeftLogoButton()->getBounds(), c.leftLogo) << c.editorWidth;
        EXPECT_EQ (h.getRightLogoButton()->getBounds(), c.rightLogo) << c.editorWidth;
        // The shell under test has no randomize button.
        EXPECT_EQ (h.getRandomizeButton(), nullptr);
        // Dropping the editor so that the next case opens a fresh one at its own width.
        editor.reset();
    }
}

TEST_F (EditorShellLayout, FooterAt800By30)
{
    auto& e = openEditor ({}, 0.0);
    e.setSize (800, 600);
    auto& f = *e.footer;
    ASSERT_EQ (f.getWidth(), 800);

    // At 800 px the tooltip strip takes the left 560 px, 70 % of the width. The 20 px squares sit
    // to its right: preferences at 753, freeze 21 px before it at 732, and the MIDI toggle at 702.
    EXPECT_EQ (f.getTooltipDisplay().getBounds(), Box (0, 1, 560, 29));
    EXPECT_EQ (f.getPreferencesButton()->getBounds(), Box (753, 5, 20, 20));
    EXPECT_EQ (f.getFreezeButton()->getBounds(), Box (732, 5, 20, 20));
    EXPECT_EQ (f.getMidiToggleButton()->getBounds(), Box (702, 5, 20, 20));
    EXPECT_EQ (f.getMidiMenuButton()->getBounds(), Box (602, 6, 90, 19));
    // The stop button for MIDI learn takes the place of the MIDI menu button.
    EXPECT_EQ (f.getStopMidiLearnButton()->getBounds(), f.getMidiMenuButton()->getBounds());
}

TEST_F (EditorShellLayout, NoNegativeOrInvertedBoundsAtAnySize)
{
    auto& e = openEditor ({}, 0.0);
    // The size limits are widened so that the editor itself accepts the small sizes.
    e.getSizeConstrainer().setSizeLimits (1, 1, 5000, 5000);

    // The sizes run down to 0×0, where every child must still get non-negative, non-inverted
    // bounds.
    const struct { int w, h; } sizes[] = { { 800, 600 }, { 400, 600 }, { 120, 90 }, { 40, 31 }, { 12, 31 }, { 3, 2 }, { 0, 0 } };

    for (auto& s : sizes)
    {
        // The bars are sized directly: the header gets a tenth of the height and the footer at
        // most 30 px.
        e.header->setBounds (0, 0, s.w, s.h / 10);
        e.footer->setBounds (0, 0, s.w, juce::jmin (30, s.h));

        for (auto* bar : { static_cast<juce::Component*> (e.header.get()), static_cast<juce::Component*> (e.footer.get()) })
            for (auto* child : bar->getChildren())
                EXPECT_TRUE (boundsAreSane (*child)) << s.w << "x" << s.h << " " << child->getBounds().toString();

        // The squares shrink to what is left of the footer and never reach into the tooltip strip.
        const auto tooltipRight = e.footer->getTooltipDisplay().getRight();

        for (auto* b : { e.footer->getPreferencesButton(), e.footer->getFreezeButton(), e.footer->getMidiToggleButton() })
            EXPECT_GE (b->getX(), tooltipRight) << s.w;
    }

    // The header of a narrow editor: the undo button stays inside it.
    e.header->setBounds (0, 0, 120, 60);
    EXPECT_GE (e.header->getUndoButton()->getX(), 0);
    EXPECT_GE (e.header->getRedoButton()->getX(), e.header->getUndoButton()->getRight());
}

TEST_F (EditorShellLayout, SeparatorLinesOfHeaderAndFooter)
{
    auto& e = openEditor ({}, 0.0);
    e.setSize (400, 600);
    // A red line on black lets the red channel measure how much of a pixel the line covers.
    const auto background = juce::Colours::black, line = juce::Colour (0xffff0000);

    for (auto* bar : { static_cast<juce::Component*> (e.header.get()), static_cast<juce::Component*> (e.footer.get()) })
    {
        const bool isHeader = bar == e.header.get();
        bar->setColour (PluginHeaderComponentColourIds::backgroundColourId, background);
        // The header's separator is its bottom row and the footer's is its top row. nextRow is the
        // row next to it inside the bar.
        const int lineRow = isHeader ? bar->getHeight() - 1 : 0;
        const int nextRow = isHeader ? bar->getHeight() - 2 : 1;
        auto* lf = dynamic_cast<FendleLookAndFeel*> (&bar->getLookAndFeel());
        ASSERT_NE (lf, nullptr);

        // Each call paints the bar into a new transparent image, so a colour or flag changed since
        // the last call shows up.
        auto pixel = [&] (int y)
        {
            juce::Image image (juce::Image::ARGB, bar->getWidth(), bar->getHeight(), true);
            juce::Graphics g (image);
            bar->paint (g);
            return image.getPixelAt (2, y);
        };

        bar->setColour (PluginHeaderComponentColourIds::separatorColourId, juce::Colours::transparentBlack);
        // A transparent separator leaves the row in the background colour.
        EXPECT_EQ (pixel (lineRow), background);

        bar->setColour (PluginHeaderComponentColourIds::separatorColourId, line);
        lf->hiResDisplay = false;
        EXPECT_EQ (pixel (lineRow), line);
        EXPECT_EQ (pixel (nextRow), background);

        // Half a pixel: half covered, in the outer half row.
        lf->hiResDisplay = true;
        const auto half = pixel (lineRow);
        // A half-covered pixel should come out near half of 255 (about 127) in red, so it is
        // bounded between 100 and 160.
        EXPECT_GT (half.getRed(), 100);
        EXPECT_LT (half.getRed(), 160);
        EXPECT_EQ (pixel (nextRow), background);
        lf->hiResDisplay = false;

        bar->setEnabled (false);
        // A disabled bar draws its line dimmer than full red.
        EXPECT_LT (pixel (lineRow).getRed(), 160);
        bar->setEnabled (true);
    }
}

TEST (AnimatedIconButton, EnterPhaseIsHalfTheOthersAndItTriggersOnMouseDown)
{
    FendleLookAndFeel lf;
    juce::Component parent;
    parent.setLookAndFeel (&lf);
    juce::Path path;
    path.addEllipse (0.0f, 0.0f, 10.0f, 10.0f);

    auto button = createAnimatedIconButton (parent, path, juce::Colours::red);
    EXPECT_EQ (button->getParentComponent(), &parent);
    EXPECT_TRUE (button->isVisible());
    EXPECT_TRUE (button->getTriggeredOnMouseDown());
    EXPECT_TRUE (button->getName().isEmpty());
    // The enter phase lasts 90 ms, half of the 180 ms used for exit, press and release.
    EXPECT_EQ (button->animator.getDuration (ComponentMouseAnimator::enter), 90);

    for (auto phase : { ComponentMouseAnimator::exit, ComponentMouseAnimator::press, ComponentMouseAnimator::release })
        EXPECT_EQ (button->animator.getDuration (phase), 180);

    EXPECT_NE (button->getNormalImage(), nullptr);
    EXPECT_NE (button->getDownImage(), nullptr);
    // The button is destroyed while the parent still holds the look-and-feel, and only then is the
    // look-and-feel removed.
    button.reset();
    parent.setLookAndFeel (nullptr);
}
