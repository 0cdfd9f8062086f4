#include "HostEditorWindow.h"
#include "HostTestSupport.h"

using namespace ombrel::test;

namespace
{
    class HostUserFiles : public HostFormatTest
    {
    protected:
        // Each test runs in a process of its own, whose home is a fresh temporary folder: the
        // files laid out here are this process's user's files.
        static juce::File userFolder()
        {
            return juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {})).getChildFile ("Halvex/Ombrel");
        }

        static juce::File writePreset (const juce::File& file, const juce::String& params)
        {
            file.getParentDirectory().createDirectory();
            EXPECT_TRUE (file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                               "<Ombrel company=\"Halvex\" version=\"1.2.1\"><PARAMS " + params + "/></Ombrel>\n"));
            return file;
        }

        /** The settings file as the plug-in keeps it: the default preset and the freezer defaults. */
        static void writeSettings (const juce::File& defaultPreset, const juce::String& frozenStates = {})
        {
            juce::PropertiesFile::Options options;
            options.storageFormat = juce::PropertiesFile::storeAsXML;
            options.millisecondsBeforeSaving = -1;
            juce::PropertiesFile settings (userFolder().getChildFile ("Ombrel.settings"), options);

            settings.setValue ("PARAMS", "<PARAMS><DEFAULT defaultPreset=\"" + defaultPreset.getFullPathName() + "\"/></PARAMS>");

            if (frozenStates.isNotEmpty())
                settings.setValue ("frozen", "<FROZEN><STATES " + frozenStates + "/></FROZEN>");

            ASSERT_TRUE (settings.save());
        }

        static juce::String frozenFlag (juce::AudioPluginInstance& plugin, const char* id)
        {
            auto xml = getPluginXml (plugin);
            auto* frozen = xml != nullptr ? xml->getChildByName ("FROZENPARAMS") : nullptr;
            return frozen != nullptr ? frozen->getStringAttribute (id) : juce::String();
        }
    };
}

// A new instance takes the default preset's values first; the freezer defaults then freeze Dry
// where the default preset put it, not at its built-in 0 dB.
TEST_P (HostUserFiles, DefaultPresetValuesComeBeforeTheFreezerDefaults)
{
    const auto preset = writePreset (userFolder().getChildFile ("presets/Start.hxpreset"), "dry=\"-6.0\" width=\"40.0\"");
    writeSettings (preset, "dry=\"1\"");

    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);

    EXPECT_NEAR (paramValue (*plugin, "dry"), -6.0, 1e-6);
    EXPECT_NEAR (paramValue (*plugin, "width"), 40.0, 1e-6);
    EXPECT_EQ (frozenFlag (*plugin, "dry"), "1");
    EXPECT_EQ (frozenFlag (*plugin, "width"), "0");

    EXPECT_EQ (lastPresetAttribute (*plugin, "path"), "Start.hxpreset");
    EXPECT_EQ (lastPresetAttribute (*plugin, "dirty"), "0");
}

// A default preset saved under another name is a preset by what it holds.
TEST_P (HostUserFiles, DefaultPresetInAnXmlFileIsLoaded)
{
    writeSettings (writePreset (userFolder().getChildFile ("presets/x.xml"), "dry=\"-6.0\""));

    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);
    EXPECT_NEAR (paramValue (*plugin, "dry"), -6.0, 1e-6);

    EXPECT_EQ (lastPresetAttribute (*plugin, "path"), "x.xml");
}

// Program change n loads the n-th file of "MIDI Programs" in the plain order of the full paths:
// "Prog 10" comes before "Prog 2".
TEST_P (HostUserFiles, ProgramChangesFollowTheFilesPlainPathOrder)
{
    const auto programs = userFolder().getChildFile ("presets/MIDI Programs");
    writePreset (programs.getChildFile ("Prog 2.hxpreset"), "width=\"20.0\"");
    writePreset (programs.getChildFile ("Prog 10.hxpreset"), "width=\"80.0\"");

    const auto format = GetParam();
    auto plugin = loadPlugin (format);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 256);

    auto xml = getPluginXml (*plugin);
    ASSERT_NE (xml, nullptr);
    xml->setAttribute ("isMidiEnabled", 1);
    xml->setAttribute ("isMidiProgramChangeEnabled", 1);
    ASSERT_TRUE (setPluginXml (*plugin, format, *xml));

    const int widthIndex = findParameter (*plugin, "Width");
    ASSERT_GE (widthIndex, 0);
    auto* width = plugin->getParameters()[widthIndex];

    // The preset is loaded on the plug-in's message thread, after the block: wait until the
    // host sees Width move, then read the state once.
    const auto sendProgram = [&] (int program)
    {
        const float before = width->getValue();
        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::programChange (1, program), 0);
        plugin->processBlock (buffer, midi);

        for (int i = 0; i < 250 && width->getValue() == before; ++i)
            pump (20);

        return paramValue (*plugin, "width");
    };

    EXPECT_NEAR (sendProgram (0), 80.0, 1e-6);
    EXPECT_NEAR (sendProgram (1), 20.0, 1e-6);

    plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (BuiltPlugins, HostUserFiles, ::testing::Values (PluginFormat::vst3, PluginFormat::vst2),
                          [] (const auto& info) { return std::string (formatName (info.param)); });
