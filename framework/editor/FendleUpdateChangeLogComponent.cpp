/*
 * Darkens the whole component, draws a rounded panel at fixed fractions of its size, and lays out
 * a title, the change-log text and two buttons inside the panel. Text given to setChangeLogText
 * first passes through makeDisplayable, which caps its length and breaks long runs. Either button
 * tells the listeners through changeLogClosed. The download button first hands downloadUrl to the
 * replaceable urlOpener, but only when the address is http or https with a host.
 */
#include "framework/editor/FendleUpdateChangeLogComponent.h"
#include "framework/gui/lookandfeel/FendleColourLookup.h"

namespace fendle
{

UpdateChangeLogComponent::UpdateChangeLogComponent()
    : titleLabel ({}, TRANS ("A new version is available") + ":"),
      downloadButton (TRANS ("proceed to download page")),
      closeButton (TRANS ("close")),
      urlOpener ([] (const juce::URL& url) { url.launchInDefaultBrowser(); })
{
    setBufferedToImage (true);

    closeButton.addListener (this);
    downloadButton.addListener (this);

    addAndMakeVisible (closeButton);
    addAndMakeVisible (downloadButton);
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (changeLogText);

    // Takes the text colours at once when the framework look-and-feel is already present.
    colourChanged();
    setOpaque (false);
}

UpdateChangeLogComponent::~UpdateChangeLogComponent()
{
    closeButton.removeListener (this);
    downloadButton.removeListener (this);
}

void UpdateChangeLogComponent::setDownloadUrl (const juce::String& address)
{
    downloadUrl = juce::URL (address);
}

bool UpdateChangeLogComponent::isOpenableAddress (const juce::URL& url)
{
    const auto scheme = url.getScheme();
    return (scheme.equalsIgnoreCase ("https") || scheme.equalsIgnoreCase ("http")) && url.getDomain().isNotEmpty();
}

juce::String UpdateChangeLogComponent::makeDisplayable (const juce::String& text)
{
    auto shown = text;

    if (shown.length() > maxDisplayedCharacters)
    {
        shown = shown.substring (0, maxDisplayedCharacters);

        // End at a line end when one is near, so that the last line shown is whole.
        const auto lineEnd = shown.lastIndexOfChar ('\n');

        // With 32768 characters kept, a line end at index 24576 or later is used. An earlier line
        // end would drop more than a quarter of the text, so the cut stays mid-line.
        if (lineEnd >= maxDisplayedCharacters * 3 / 4)
            shown = shown.substring (0, lineEnd).trimCharactersAtEnd ("\r");

        shown << "\n...";
    }

    // The text editor cuts a word wider than its line piece by piece, measuring all that is left
    // of the word each time: the cost grows with the square of the word's length.
    using CharPointer = juce::String::CharPointerType;
    const auto start = shown.getCharPointer();
    const auto numBytes = shown.getNumBytesAsUTF8();
    // Reserves one extra byte for each possible break, since every break follows at least 256
    // characters.
    juce::MemoryOutputStream broken (numBytes + numBytes / (size_t) maxUnbrokenCharacters + 1);
    auto pieceStart = start;
    int run = 0;

    const auto writePiece = [&broken] (CharPointer from, CharPointer to)
    {
        broken.write (from.getAddress(), (size_t) (to.getAddress() - from.getAddress()));
    };

    auto p = start;

    for (; ! p.isEmpty(); ++p)
    {
        if (p.isWhitespace())
        {
            // White space ends a run, so ordinary words never reach the limit.
            run = 0;
            continue;
        }

        // Breaks before the 257th character of a run, so a 600-character word becomes pieces of
        // 256, 256 and 88 characters.
        if (run == maxUnbrokenCharacters)
        {
            writePiece (pieceStart, p);
            broken << '\n';
            pieceStart = p;
            run = 0;
        }

        ++run;
    }

    // When nothing was broken, the text is returned unchanged without going through the stream.
    if (pieceStart == start)
        return shown;

    // Writes the tail after the last break.
    writePiece (pieceStart, p);
    return broken.toUTF8();
}

void UpdateChangeLogComponent::setChangeLogText (const juce::String& text)
{
    changeLogText.getTextEditor().setText (makeDisplayable (text), false);
}

void UpdateChangeLogComponent::addListener (Listener* listener)
{
    // Adding a listener twice has no effect, so it is told only once.
    listeners.addIfNotAlreadyThere (listener);
}

void UpdateChangeLogComponent::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

void UpdateChangeLogComponent::setUrlOpener (UrlOpener opener)
{
    // A null opener is ignored, and the current opener stays in place.
    if (opener != nullptr)
        urlOpener = std::move (opener);
}

juce::Rectangle<int> UpdateChangeLogComponent::getPanelBounds() const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // With panelArea (0.05, 0.3, 0.9, 0.4) and an 800 by 600 component, the panel sits at (40,
    // 180) and is 720 by 240.
    return { (int) (panelArea.getX() * w), (int) (panelArea.getY() * h),
             (int) (panelArea.getWidth() * w), (int) (panelArea.getHeight() * h) };
}

void UpdateChangeLogComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0x66));

    const auto panel = getPanelBounds();
    g.setColour (findColour (backgroundColourId));
    g.fillRoundedRectangle (panel.toFloat(), 0.02f * (float) panel.getHeight());
}

void UpdateChangeLogComponent::resized()
{
    const auto panel = getPanelBounds();
    // The margin is 5% of the panel's smaller side. For 720 by 240 that is 12, which leaves 696 by
    // 216 inside, a row of 25 and a gap of 8.
    const auto margin = (int) juce::jmin (0.05f * (float) panel.getHeight(), 0.05f * (float) panel.getWidth());
    const auto innerWidth = juce::jmax (0, panel.getWidth() - 2 * margin);
    const auto innerHeight = juce::jmax (0, panel.getHeight() - 2 * margin);
    const auto row = (int) (0.12f * (float) innerHeight);
    const auto gap = row / 3;

    const auto left = panel.getX() + margin;
    const auto top = panel.getY() + margin;

    // Each height is capped by the space left, so a tiny panel shrinks pieces to zero instead of
    // going negative.
    const auto titleHeight = juce::jmin (innerHeight, row);
    titleLabel.setBounds (left, top, innerWidth, titleHeight);

    const auto textGap = juce::jmin (innerHeight - titleHeight, gap);
    const auto remaining = innerHeight - titleHeight - textGap;
    const auto textTop = top + titleHeight + textGap;

    const auto buttonHeight = juce::jmin (remaining, row);
    const auto buttonY = top + innerHeight - buttonHeight;

    closeButton.changeWidthToFitText (buttonHeight);
    const auto closeWidth = juce::jlimit (0, innerWidth, closeButton.getWidth());
    closeButton.setBounds (left + innerWidth - closeWidth, buttonY, closeWidth, buttonHeight);

    const auto leftOfClose = innerWidth - closeWidth;
    // The download button ends one row's width to the left of the close button, or at the left
    // edge when there is less room.
    const auto downloadArea = leftOfClose - juce::jmin (leftOfClose, row);
    downloadButton.changeWidthToFitText (buttonHeight);
    const auto downloadWidth = juce::jlimit (0, downloadArea, downloadButton.getWidth());
    downloadButton.setBounds (left + downloadArea - downloadWidth, buttonY, downloadWidth, buttonHeight);

    // The change-log font is half a row high, and the change applies to the text already shown.
    changeLogText.getTextEditor().applyFontToAllText (juce::Font ((float) (row / 2)), true);
    const auto belowText = remaining - buttonHeight;
    // The text takes the height that the title, the gaps and the buttons leave, minus a gap above
    // the buttons.
    changeLogText.setBounds (left, textTop, innerWidth, belowText - juce::jmin (belowText, gap));
}

void UpdateChangeLogComponent::colourChanged()
{
    // Without the framework look-and-feel (not yet given, or taken away) the colours stay as they are.
    const auto background = findSpecifiedColour (*this, backgroundColourId);

    if (! background.has_value())
        return;

    const auto c = *background;
    // Scales each channel by about 1/1.1, so 255 becomes 231 and the text's background is a little
    // darker than the panel.
    const auto scale = [] (juce::uint8 v) { return (juce::uint8) ((float) v * 0.9090909f); };

    changeLogText.setColour (DisplayTextComponent::backgroundColourId,
                             juce::Colour (scale (c.getRed()), scale (c.getGreen()), scale (c.getBlue()), c.getAlpha()));
    changeLogText.setColour (DisplayTextComponent::textColourId, c.contrasting (0.8f));
}

void UpdateChangeLogComponent::buttonClicked (juce::Button* button)
{
    if (button == &closeButton)
    {
        notifyListeners (false, true);
    }
    else if (button == &downloadButton)
    {
        // The product page comes from the build's server setting; whatever else is set here,
        // only a web page is ever opened.
        if (isOpenableAddress (downloadUrl))
            urlOpener (downloadUrl);

        // Listeners hear that download was pressed even when the address was refused and nothing
        // opened.
        notifyListeners (true, false);
    }
}

void UpdateChangeLogComponent::notifyListeners (bool downloadPressed, bool closePressed)
{
    // A listener may delete this notice while it is being told. The SafePointer then turns null
    // and the loop stops before it touches members.
    juce::Component::SafePointer<juce::Component> self (this);

    // Walks the list backwards and rechecks the size, so a listener that removes listeners during
    // its call does not push the index past the end.
    for (int i = listeners.size(); --i >= 0;)
    {
        if (self == nullptr)
            return;

        if (i < listeners.size())
            listeners.getUnchecked (i)->changeLogClosed (this, downloadPressed, closePressed);
    }
}

} // namespace fendle
