#pragma once

#include "framework/editor/FendlePluginEditor.h"
#include "product/editor/AboutComponent.h"
#include "product/editor/OmbrelLookAndFeel.h"

namespace fendle
{
class PluginWindowsHolder;
class PreferencesStateManager;
}

class OmbrelProcessor;
class OmbrelMainComponent;

/** Ombrel's editor: the framework's editor shell filled with the main panel, the About panel,
    the "Preferences" and "Tips" pages, the header logos and the dark and light themes. */
class OmbrelEditor : public fendle::PluginEditor
{
public:
    explicit OmbrelEditor (OmbrelProcessor& processor);
    ~OmbrelEditor() override;

    void setTheme (bool dark);
    void setDefaultTheme (bool dark);
    void applyAccentColour (juce::Colour colour);

    juce::String getReleaseNotesUrl() override;
    juce::String getProductPageUrl() override;
    std::array<int, 4> getSizeLimits() override { return { 300, 300, 1000, 1000 }; }
    double getFixedAspectRatio() override { return 22.0 / 23.0; }
    void setHiResDisplay (bool hiRes) override;

    void resized() override;

    OmbrelMainComponent& getMainComponent() const noexcept { return *mainComponent; }
    hx::ombrel::AboutComponent& getAboutComponent() noexcept { return aboutComponent; }
    OmbrelLookAndFeel& getEditorLookAndFeel() noexcept { return editorLookAndFeel; }
    fendle::PluginWindowsHolder* getWindowsHolder() const noexcept { return cachedWindowsHolder; }

    /** The process-wide product look-and-feel, null while no editor is open. */
    static OmbrelLookAndFeel* getSharedLookAndFeel();

    bool defaultThemeIsDark = true;
    bool themeIsDark = false;

private:
    OmbrelLookAndFeel* sharedLookAndFeel = nullptr;
    OmbrelProcessor& processor;
    hx::ombrel::AboutComponent aboutComponent;
    fendle::PluginWindowsHolder* cachedWindowsHolder = nullptr;
    OmbrelLookAndFeel editorLookAndFeel;
    fendle::PreferencesStateManager* instancePrefs = nullptr;
    std::unique_ptr<OmbrelMainComponent> mainComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrelEditor)
};
