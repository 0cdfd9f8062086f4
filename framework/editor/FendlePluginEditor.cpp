#include "framework/editor/FendlePluginEditor.h"
#include "framework/core/processor/FendlePluginProcessor.h"

namespace fendle
{

PluginEditor::PluginEditor (PluginProcessor& p)
    : juce::AudioProcessorEditor (p), pluginProcessor (p)
{
}

PluginEditor::~PluginEditor() = default;

void PluginEditor::initialise()
{
}

} // namespace fendle
