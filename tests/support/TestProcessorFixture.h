#pragma once

#include <gtest/gtest.h>

#include "support/TestProcessor.h"

namespace ombrel::test
{

/** Each test starts and ends without the test processor's settings file and data folders, so
    that nothing one test stores (settings, presets, program files) reaches the next one. */
class TestProcessorFixture : public ::testing::Test
{
protected:
    void SetUp() override    { removeFiles(); }
    void TearDown() override { removeFiles(); }

    static void removeFiles()
    {
        testSettingsFile().deleteFile();

        for (auto* variable : { "XDG_CONFIG_HOME", "XDG_DATA_DIRS" })
        {
            const juce::String root (juce::SystemStats::getEnvironmentVariable (variable, {}).upToFirstOccurrenceOf (":", false, false));

            if (juce::File::isAbsolutePath (root))
                juce::File (root).getChildFile (TestProcessor::makerName).deleteRecursively();
        }
    }
};

} // namespace ombrel::test
