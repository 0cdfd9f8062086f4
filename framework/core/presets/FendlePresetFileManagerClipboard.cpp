/*
 * Moves the plug-in state through the system clipboard as single-line XML tagged with the
 * processor's clean name, carrying author and description when set. Pasting rejects empty or
 * oversized text, parses it as untrusted XML and strips reference records before loading.
 */
#include "framework/core/presets/FendlePresetFileManagerHelpers.h"
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/core/state/FendleUntrustedInput.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace fendle
{

using namespace presetfiles;

juce::String PresetFileManager::createClipboardText()
{
    juce::XmlElement root (processor.getCleanName());

    if (author.isNotEmpty())
        root.setAttribute ("author", author);

    if (description.isNotEmpty())
        root.setAttribute ("description", description);

    saveStatesToXml (root);
    return root.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

void PresetFileManager::copyStateToClipboard()
{
    const auto text = createClipboardText();

    if (text.isNotEmpty())
        juce::SystemClipboard::copyTextToClipboard (text);
}

void PresetFileManager::pasteStateFromClipboard()
{
    pasteStateFromText (juce::SystemClipboard::getTextFromClipboard());
}

bool PresetFileManager::pasteStateFromText (const juce::String& text)
{
    // The limit is on the UTF-8 byte count, checked before any parsing.
    if (text.isEmpty() || (juce::int64) text.getNumBytesAsUTF8() > maximumClipboardLength)
        return false;

    auto xml = untrusted::parseXml (text);

    if (xml == nullptr)
        return false;

    // Pasted text carries state only: a reference record in it must not change the current preset.
    for (int i = xml->getNumChildElements(); --i >= 0;)
        if (auto* child = xml->getChildElement (i))
            if (isReferenceRecordTag (child->getTagName()))
                xml->removeChildElement (child, true);

    // An empty file is passed, so the state is loaded as coming from no preset file.
    return loadStateFromXml (*xml, {});
}

} // namespace fendle
