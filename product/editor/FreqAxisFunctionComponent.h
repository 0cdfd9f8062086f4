#pragma once

#include "product/editor/ArrowTextButtonLookAndFeel.h"
#include "product/editor/FreqFunctionComponent.h"
#include "product/editor/OmbrelColourIds.h"

#include <array>

namespace fendle
{
class PresetFileManager;
class SavePresetWindow;
}

class OmbrelMainComponent;

/** A curve panel: a frequency-axis curve editor framed by a title, a logarithmic frequency grid
    with labels, the resonator bars behind the curve, and a "curve" button whose menu saves the
    curve to a ".curv" file or loads one of the user's curve files, undoably. */
class FreqAxisFunctionComponent : public juce::Component,
                                  public juce::Button::Listener,
                                  public FreqAxisFunctionComponentColourIds
{
public:
    /** The "curve" menu: "save as..." then the user's curve files, folders as submenus. */
    struct CurveMenu
    {
        juce::PopupMenu menu;
        juce::File rootFolder;
        int nextItemId = 2;
        juce::StringArray files;
        const juce::String extension { ".curv" };

        /** Clears and refills the menu from the root folder. */
        void rebuild();

    private:
        void addFolder (juce::PopupMenu& target, const juce::File& folder);
    };

    FreqAxisFunctionComponent (OmbrelMainComponent* owner, std::unique_ptr<FreqFunctionComponent> functionComponent);
    ~FreqAxisFunctionComponent() override;

    /** Loads the file of a menu entry into the curve as one undoable "load curve" step. The file
        comes from outside: a file that is missing, unreadable, not a curve or an invalid curve
        changes nothing and records nothing (false). */
    bool loadCurveFile (int index);

    void showSaveCurveWindow();

    FreqFunctionComponent& getFunctionComponent() const noexcept { return *functionComponent; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::TextButton& getCurveButton() noexcept { return curveButton; }
    CurveMenu& getCurveMenu() noexcept { return *curveMenu; }
    fendle::PresetFileManager& getCurveFileManager() const noexcept { return *curveFileManager; }
    fendle::SavePresetWindow& getSaveCurveWindow() const noexcept { return *saveCurveWindow; }
    bool isSaveWindowEmbedded() const noexcept { return useEmbeddedSaveWindow; }
    const std::array<int, 10>& getGridX() const noexcept { return gridX; }
    juce::Rectangle<int> getPlotArea() const;

    /** Handles a result of the curve menu (0 nothing, 1 save, 2 and above a file). */
    void curveMenuItemChosen (int result);

    /** True when the marker files ask for the save window in its own desktop window. */
    static bool markersForceDesktopWindow (const juce::File& markerFolder);

    void lookAndFeelChanged() override;
    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void colourChanged() override;
    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override {}

private:
    ArrowTextButtonLookAndFeel arrowLookAndFeel;
    OmbrelMainComponent* owner;
    std::unique_ptr<FreqFunctionComponent> functionComponent;
    std::unique_ptr<fendle::PresetFileManager> curveFileManager;
    juce::Label titleLabel;
    juce::TextButton curveButton { "curve" };
    std::unique_ptr<CurveMenu> curveMenu;
    std::unique_ptr<fendle::SavePresetWindow> saveCurveWindow;
    juce::ComponentBoundsConstrainer constrainer;
    std::array<int, 10> gridX {};
    int sideMargin = 10, bottomMargin = 10, topMargin = 0;
    bool useEmbeddedSaveWindow = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FreqAxisFunctionComponent)
};
