#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "framework/gui/colourids/FendleUpdateChangeLogComponentColourIds.h"
#include "framework/gui/windows/FendleDisplayTextComponent.h"

namespace fendle
{

/** The notice that darkens the whole editor when a newer version's change log has arrived, with
    a button to the download page and a close button. Its owner hides it when told. */
class UpdateChangeLogComponent : public juce::Component,
                                 public juce::Button::Listener,
                                 public UpdateChangeLogComponentColourIds
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void changeLogClosed (UpdateChangeLogComponent* notice, bool downloadPressed, bool closePressed) = 0;
    };

    using UrlOpener = std::function<void (const juce::URL&)>;

    UpdateChangeLogComponent();
    ~UpdateChangeLogComponent() override;

    void setDownloadUrl (const juce::String& address);
    const juce::URL& getDownloadUrl() const noexcept { return downloadUrl; }

    /** Only web pages are opened: http or https with a host, the schemes the build's server
        setting accepts; never a file or another program's scheme. */
    static bool isOpenableAddress (const juce::URL& url);

    /** Shows the text as the change log, through makeDisplayable. */
    void setChangeLogText (const juce::String& text);

    /** The change log as the notice shows it. A real change log stays as it is; a reply longer
        than a person reads is cut (at a line end where one is near) and marked, and a run of
        characters without white space longer than maxUnbrokenCharacters gets line breaks, so
        that laying the text out never stalls the editor. */
    static juce::String makeDisplayable (const juce::String& text);

    static constexpr int maxDisplayedCharacters = 32 * 1024;
    static constexpr int maxUnbrokenCharacters = 256;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** Opens the download page; the default browser unless replaced. */
    void setUrlOpener (UrlOpener opener);

    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::TextButton& getDownloadButton() noexcept { return downloadButton; }
    juce::TextButton& getCloseButton() noexcept { return closeButton; }
    DisplayTextComponent& getChangeLogText() noexcept { return changeLogText; }

    /** The panel in the component's coordinates. */
    juce::Rectangle<int> getPanelBounds() const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void colourChanged() override;
    void buttonClicked (juce::Button*) override;

private:
    void notifyListeners (bool downloadPressed, bool closePressed);

    juce::Array<Listener*> listeners;
    const juce::Rectangle<float> panelArea { 0.05f, 0.3f, 0.9f, 0.4f };
    juce::Label titleLabel;
    juce::TextButton downloadButton;
    juce::TextButton closeButton;
    DisplayTextComponent changeLogText;
    juce::URL downloadUrl;
    UrlOpener urlOpener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateChangeLogComponent)
};

} // namespace fendle
