/*
 * Frames a frequency curve editor with a title, a log-spaced frequency grid labelled from 20 to
 * 20k, and a curve menu button. The constructor creates the factory, designer and user curve
 * folders. It also creates a preset file manager on the curve, and a save window that is either a
 * child of the owner or, when marker files say so, left without a parent. Pressing the button
 * rebuilds the menu from the user folder. Item 1 opens the save window; higher ids load the
 * matching file, which is checked on a scratch curve before it reaches the real curve through the
 * undo manager. resized sets the margins and grid positions that paint and getPlotArea read.
 */
#include "product/editor/FreqAxisFunctionComponent.h"
#include "product/editor/OmbrelLookAndFeel.h"
#include "product/editor/OmbrelMainComponent.h"
#include "product/engine/OmbrelProcessor.h"
#include "framework/core/presets/FendleDataFolders.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/core/settings/FendleSettingsFile.h"
#include "framework/core/state/FendleUntrustedInput.h"
#include "framework/editor/presets/FendleSavePresetWindow.h"

#include <cmath>

namespace
{
    int roundHalfEven (float v) noexcept { return juce::roundToInt (v); }

    // Only the direct parent counts. paint uses this to dim the grid and labels when this
    // component or its parent is disabled.
    bool isEnabledWithParent (const juce::Component& c)
    {
        auto* parent = c.getParentComponent();
        return c.isEnabled() && (parent == nullptr || parent->isEnabled());
    }

    // The per-user settings root (where the settings file's maker folder lies), so the markers
    // sit next to the user's other settings.
    juce::File markerFolderFor (OmbrelProcessor& processor)
    {
        // Goes three folders up from the settings file, then into a lower-case folder named after
        // the maker, and creates that folder if it is missing.
        auto folder = processor.getSettingsFile()->getFile().getParentDirectory().getParentDirectory()
                          .getParentDirectory().getChildFile (processor.getMakerName().toLowerCase());
        fendle::createFolderIfMissing (folder);
        return folder;
    }
}

//==============================================================================
void FreqAxisFunctionComponent::CurveMenu::rebuild()
{
    // Id 1 is reserved for "save as". File items start at 2, so curveMenuItemChosen can map an id
    // minus 2 to an index in files.
    menu.clear();
    menu.addItem (1, TRANS ("save as") + "...");
    menu.addSeparator();
    // files is cleared together with the menu, so ids and indexes stay in step within one rebuild.
    files.clear();
    nextItemId = 2;

    // If the user folder is missing, the menu holds only the save item.
    if (rootFolder.isDirectory())
        addFolder (menu, rootFolder);
}

void FreqAxisFunctionComponent::CurveMenu::addFolder (juce::PopupMenu& target, const juce::File& folder)
{
    auto children = folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false, "*");

    // Sorts in natural, case-insensitive order, so "curve 2" comes before "curve 10".
    std::sort (children.begin(), children.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().compareNatural (b.getFullPathName(), false) < 0;
    });

    for (auto& child : children)
    {
        if (child.isDirectory())
        {
            // Symbolic links to folders are not followed: a loop would never end.
            if (child.isSymbolicLink())
                continue;

            // Every kind of child is counted, so only folders that are completely empty are
            // skipped.
            if (child.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*") > 0)
            {
                juce::PopupMenu sub;
                addFolder (sub, child);
                target.addSubMenu (child.getFileNameWithoutExtension(), sub);
            }
        }
        else if (child.hasFileExtension (extension))
        {
            // Ids rise in the same order that files are appended, so id n maps to files[n - 2]
            // across all submenus.
            target.addItem (nextItemId++, child.getFileNameWithoutExtension());
            files.add (child.getFullPathName());
        }
    }
}

//==============================================================================
bool FreqAxisFunctionComponent::markersForceDesktopWindow (const juce::File& folder)
{
    // The desktop window is forced only when forceWindows1.txt exists and forceWindows0.txt does
    // not; the second file overrides the first.
    return folder.getChildFile ("forceWindows1.txt").existsAsFile()
        && ! folder.getChildFile ("forceWindows0.txt").existsAsFile();
}

FreqAxisFunctionComponent::FreqAxisFunctionComponent (OmbrelMainComponent* ownerIn, std::unique_ptr<FreqFunctionComponent> fc)
    : owner (ownerIn), functionComponent (std::move (fc))
{
    setBufferedToImage (true);

    auto& processor = owner->getProcessor();
    // This is decided once, when the component is built; marker files changed later take effect
    // only when it is built again.
    useEmbeddedSaveWindow = ! markersForceDesktopWindow (markerFolderFor (processor));

    functionComponent->setMargin (0);
    addAndMakeVisible (functionComponent.get());
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (curveButton);
    curveButton.addListener (this);
    curveButton.setLookAndFeel (&arrowLookAndFeel);

    const auto maker = processor.getMakerName();
    const auto name = processor.getName();
    const auto userFolder = fendle::getUserAppDataSubfolder (maker, name).getChildFile ("curves");
    const auto common = fendle::getCommonAppDataSubfolder (maker, name);
    const auto factoryFolder = common.getChildFile ("curves");
    const auto designersFolder = common.getChildFile ("DesignersCurves");

    // As for the preset banks; the machine-wide ones usually stay missing for a plain user.
    for (auto& folder : { factoryFolder, designersFolder, userFolder })
        fendle::createFolderIfMissing (folder);

    // The menu lists only the user folder, while the file manager below also gets the factory and
    // designer folders.
    curveMenu = std::make_unique<CurveMenu>();
    curveMenu->rootFolder = userFolder;
    curveMenu->rebuild();

    curveFileManager = std::make_unique<fendle::PresetFileManager> (processor, &functionComponent->getCurve(),
                                                                    factoryFolder, designersFolder,
                                                                    userFolder, ".curv", *processor.getSettingsFile());

    saveCurveWindow = std::make_unique<fendle::SavePresetWindow> (curveFileManager.get(), 1, name + TRANS (" - Save Curve"),
                                                                 findColour (fendle::FendleLookAndFeel::windowBackgroundColourId),
                                                                 owner);

    // When embedded, the window is a hidden child of the owner editor, kept partly on screen by
    // the constrainer, and not resizable.
    if (useEmbeddedSaveWindow)
    {
        owner->addChildComponent (saveCurveWindow.get());
        // If the window is dragged off the top, 300 pixels must stay visible; off any other edge,
        // 30 must stay visible.
        constrainer.setMinimumOnscreenAmounts (300, 30, 30, 30);
        saveCurveWindow->setConstrainer (&constrainer);
        saveCurveWindow->setResizable (false, false);
    }

    saveCurveWindow->setSize (450, 300);
    setOpaque (true);
}

FreqAxisFunctionComponent::~FreqAxisFunctionComponent()
{
    // The save window is destroyed before the file manager it was given a pointer to. The button
    // drops the member look-and-feel before that member is destroyed.
    saveCurveWindow->setLookAndFeel (nullptr);
    saveCurveWindow.reset();
    curveMenu.reset();
    curveButton.setLookAndFeel (nullptr);
    curveButton.removeListener (this);
    curveFileManager.reset();
    // Reset last of these, because the file manager was built with a pointer to this component's
    // curve.
    functionComponent.reset();
}

//==============================================================================
void FreqAxisFunctionComponent::showSaveCurveWindow()
{
    saveCurveWindow->setWindowVisible (true);
}

void FreqAxisFunctionComponent::buttonClicked (juce::Button*)
{
    curveMenu->rebuild();

    // Menu items match the button's height, but are never less than 10 pixels tall.
    const int itemHeight = juce::jmax (10, curveButton.getHeight());
    auto options = juce::PopupMenu::Options().withTargetComponent (&curveButton)
                       .withTargetScreenArea (curveButton.getScreenBounds())
                       .withMinimumWidth (curveButton.getWidth())
                       .withStandardItemHeight (itemHeight)
                       .withParentComponent (owner);

    // The menu is asynchronous. The SafePointer drops the choice if this component is deleted
    // before the menu closes.
    juce::Component::SafePointer<FreqAxisFunctionComponent> safeThis (this);
    curveMenu->menu.showMenuAsync (options, [safeThis] (int result)
    {
        if (safeThis != nullptr)
            safeThis->curveMenuItemChosen (result);
    });
}

void FreqAxisFunctionComponent::curveMenuItemChosen (int result)
{
    // A result of 0, a dismissed menu, does nothing. Ids from 2 up map into the file list from the
    // last rebuild.
    if (result == 1)
        showSaveCurveWindow();
    else if (result >= 2)
        loadCurveFile (result - 2);
}

bool FreqAxisFunctionComponent::loadCurveFile (int index)
{
    // Rejects any index outside the file list, including ids from an older menu that fall outside
    // the current list.
    if (! juce::isPositiveAndBelow (index, curveMenu->files.size()))
        return false;

    // A file that cannot be read or parsed gives null, and nothing is loaded.
    const auto xml = fendle::untrusted::readXmlFile (juce::File (curveMenu->files[index]));

    if (xml == nullptr)
        return false;

    const juce::XmlElement* found = nullptr;

    // The first child whose type attribute is FUNCTION is used, and any later ones are ignored.
    for (auto* child : xml->getChildIterator())
        if (child->getStringAttribute ("type") == "FUNCTION")
        {
            found = child;
            break;
        }

    if (found == nullptr)
        return false;

    auto& curve = functionComponent->getCurve();

    // Checked on a scratch curve first, so that a rejected file opens no undo transaction.
    fendle::FendleFunction scratch (curve.getName(), curve.getXRange(), curve.getYRange());

    if (! scratch.loadStateChecked (*found))
        return false;

    // With an undo manager, the load becomes one undoable "load curve" step; without one, it is
    // applied to the curve directly.
    if (auto* undo = functionComponent->getUndoManager())
    {
        undo->beginNewTransaction ("load curve");
        return undo->perform (new fendle::FendleFunction::LoadXmlAction (curve, *found));
    }

    return curve.loadStateChecked (*found);
}

//==============================================================================
juce::Rectangle<int> FreqAxisFunctionComponent::getPlotArea() const
{
    // Mirrors the layout in resized: the function component's area less its margin on each side.
    // Example: W = 400, H = 200 and m = 0 give {16, 24, 368, 156}.
    const int m = functionComponent->getMargin();
    const int pw = (getWidth() - 2 * sideMargin) - 2 * m;
    const int ph = getHeight() - 2 * m - bottomMargin - topMargin;
    return { sideMargin + m, topMargin + m, pw, ph };
}

void FreqAxisFunctionComponent::resized()
{
    const int W = getWidth(), H = getHeight();
    // Example: H = 200 and W = 400 give t = 22, topMargin = 24, sideMargin = 16 and bottomMargin =
    // 20.
    const int t = roundHalfEven (0.11f * (float) H);
    topMargin = t + 2;
    sideMargin = roundHalfEven (0.04f * (float) W);
    bottomMargin = roundHalfEven (0.1f * (float) H);

    titleLabel.setBounds (roundHalfEven (0.02f * (float) W), 0, W - 2 * sideMargin, t);

    const int bw = roundHalfEven (0.2f * (float) W);
    // With W = 400, bw = 80 and x = 368 - 50 = 318, so the button reaches past the function
    // component's right edge at 384.
    curveButton.setBounds ((W - 2 * sideMargin) - roundHalfEven (0.62f * (float) bw), roundHalfEven (0.25f * (float) t),
                           bw, roundHalfEven (0.75f * (float) t));

    functionComponent->setBounds (sideMargin, topMargin, W - 2 * sideMargin, H - bottomMargin - topMargin);

    const int m = functionComponent->getMargin();
    const int pw = (W - 2 * sideMargin) - 2 * m;
    // Each ratio is measured from the lowest frequency. Its base-1000 log gives its place across
    // the plot, from 0 at ratio 1 to 1 at ratio 1000. Example: ratio 10 gives 1/3, and with pw =
    // 368 the line lands at 139.
    static const float ratios[] = { 1.0f, 2.5f, 5.0f, 10.0f, 25.0f, 50.0f, 100.0f, 250.0f, 500.0f, 1000.0f };

    // gridX must hold no more entries than the ten ratios here and the ten labels in paint.
    for (size_t i = 0; i < gridX.size(); ++i)
    {
        const float p = juce::jlimit (0.0f, 1.0f, std::log (ratios[i]) / std::log (1000.0f));
        gridX[i] = roundHalfEven (p * (float) pw + (float) sideMargin + (float) m);
    }
}

void FreqAxisFunctionComponent::paint (juce::Graphics& g)
{
    // Nothing is drawn under any other look-and-feel, because the fonts and hiResDisplay come from
    // OmbrelLookAndFeel.
    auto* lf = dynamic_cast<OmbrelLookAndFeel*> (&getLookAndFeel());

    if (lf == nullptr)
        return;

    const float a = isEnabledWithParent (*this) ? 1.0f : 0.5f;
    const auto plot = getPlotArea();
    const int m = functionComponent->getMargin();
    const int H = getHeight();

    g.fillAll (findColour (OmbrelMainComponentColourIds::backgroundColourId));
    g.setColour (findColour (fendle::FunctionComponent::backgroundColourId));
    g.fillRect (functionComponent->getBounds());

    // This works out to the plot height minus m; with m = 0 the lines span the plot exactly.
    const float lineHeight = (float) (topMargin + plot.getHeight() - (topMargin + m));

    if (lineHeight > 0.0f)
    {
        g.setColour (juce::Colours::darkgrey.darker (1.0f).withMultipliedAlpha (a));
        const float lineWidth = lf->hiResDisplay ? 0.5f : 1.0f;

        // The first and last positions are skipped because they fall on the plot's left and right
        // edges, which the border draws.
        for (size_t i = 1; i + 1 < gridX.size(); ++i)
            g.fillRect (juce::Rectangle<float> ((float) gridX[i], (float) (topMargin + m), lineWidth, lineHeight));
    }

    static const char* const labels[] = { "20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k" };
    const auto font = lf->regularFont.withHeight (0.65f * (float) bottomMargin);
    g.setColour (findColour (axisLabelColourId).withMultipliedAlpha (a));
    g.setFont (font);

    for (size_t i = 0; i < gridX.size(); ++i)
    {
        // Each label is centred on its grid line by moving it left half its width. The 100-pixel
        // box only has to be wide enough to hold the text.
        const int x = gridX[i] - roundHalfEven (0.5f * font.getStringWidthFloat (labels[i]));
        g.drawText (labels[i], x, H - bottomMargin, 100, bottomMargin, juce::Justification::centredLeft, true);
    }

    // The owner draws the resonators into the plot after the grid and labels and before the
    // border, so the border stays on top.
    if (owner != nullptr)
        owner->drawResonators (g, *this, plot.getX(), plot.getY(), plot.getWidth(), plot.getHeight());

    g.setColour (juce::Colours::darkgrey.darker (0.4f).withMultipliedAlpha (a));
    g.drawRect (plot, 1);
}

void FreqAxisFunctionComponent::enablementChanged()
{
    repaint();
}

void FreqAxisFunctionComponent::lookAndFeelChanged()
{
    // The popup menu is not a child component, so it gets the look-and-feel by hand.
    curveMenu->menu.setLookAndFeel (&getLookAndFeel());
    colourChanged();
}

void FreqAxisFunctionComponent::colourChanged()
{
    // As in paint, colours are copied only under OmbrelLookAndFeel.
    if (dynamic_cast<OmbrelLookAndFeel*> (&getLookAndFeel()) == nullptr)
        return;

    // The arrow look-and-feel draws from its own colour table, so the button colours are copied
    // into it. Its off-state text takes the axis label colour instead.
    for (auto id : { (int) juce::TextButton::buttonColourId, (int) juce::TextButton::buttonOnColourId,
                     (int) juce::TextButton::textColourOnId, (int) fendle::FendleLookAndFeel::buttonTextOverColourId })
        arrowLookAndFeel.setColour (id, findColour (id));

    arrowLookAndFeel.setColour (juce::TextButton::textColourOffId, findColour (axisLabelColourId));
    // The button's own transparent colour wins over the copied one, so drawButtonBackground fills
    // the button with a transparent colour.
    curveButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    repaint();
}
