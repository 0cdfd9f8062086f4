#pragma once

#include <juce_graphics/juce_graphics.h>

namespace fendle
{

/** The three typefaces every framework look-and-feel draws with, loaded once per process.

    Never made directly: hold a juce::SharedResourcePointer<SharedFonts>. The first holder loads
    the typefaces from the fonts embedded in the program, the last one to go releases them, and
    a holder taken after that loads them again.
*/
class SharedFonts
{
public:
    SharedFonts();

    /** Montserrat Regular. */
    juce::Font regularFont;
    /** Montserrat Bold. */
    juce::Font boldFont;
    /** Noto Mono. */
    juce::Font monoFont;

private:
    JUCE_DECLARE_NON_COPYABLE (SharedFonts)
};

} // namespace fendle
