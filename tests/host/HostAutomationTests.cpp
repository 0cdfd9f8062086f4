#include "HostTestSupport.h"

using namespace ombrel::test;

// Every host set below is sent once, as a host that does not echo sends it.
namespace
{
    class HostAutomation : public HostFormatTest {};

    /** The reports of the plug-in that reach the host, per hosted parameter. */
    struct HeardReports : public juce::AudioProcessorParameter::Listener
    {
        explicit HeardReports (juce::AudioPluginInstance& p) : plugin (p)
        {
            for (auto* param : plugin.getParameters())
                param->addListener (this);
        }

        ~HeardReports() override
        {
            for (auto* param : plugin.getParameters())
                param->removeListener (this);
        }

        void parameterValueChanged (int index, float value) override { reports.add ({ index, value }); }
        void parameterGestureChanged (int, bool) override {}

        int countFor (int index) const
        {
            int n = 0;

            for (auto& r : reports)
                n += r.first == index ? 1 : 0;

            return n;
        }

        juce::AudioPluginInstance& plugin;
        juce::Array<std::pair<int, float>> reports;
    };

    void hostSet (juce::AudioPluginInstance& plugin, const char* name, float normalised)
    {
        const int index = findParameter (plugin, name);
        ASSERT_GE (index, 0) << name;
        plugin.getParameters()[index]->setValue (normalised);
        processBlocks (plugin, 1, 64);
    }

    float gainNormalised (double decibels) { return (float) ((decibels + 61.0) / 79.0); }
}

TEST_P (HostAutomation, FirstSetAfterConstructionAndAfterAStateLoadApplies)
{
    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 64);

    hostSet (*plugin, "Width", 0.3f);
    EXPECT_NEAR (paramValue (*plugin, "width"), 30.0, 1e-3);

    // A state load reports every parameter it changes; the host's next set is its own.
    auto xml = getPluginXml (*plugin);
    ASSERT_NE (xml, nullptr);
    auto* values = xml->getChildByName ("PARAMS");
    ASSERT_NE (values, nullptr);
    values->setAttribute ("width", 55.0);
    values->setAttribute ("numModes", 400.0);
    ASSERT_TRUE (setPluginXml (*plugin, GetParam(), *xml));
    processBlocks (*plugin, 1, 64);
    ASSERT_NEAR (paramValue (*plugin, "width"), 55.0, 1e-3);

    hostSet (*plugin, "Num Modes", 0.0f);
    EXPECT_NEAR (paramValue (*plugin, "numModes"), 10.0, 1e-3);
    hostSet (*plugin, "Width", 0.6f);
    EXPECT_NEAR (paramValue (*plugin, "width"), 60.0, 1e-3);
}

TEST_P (HostAutomation, AutomatingDryWhileLinkedAppliesEveryStep)
{
    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 64);

    hostSet (*plugin, "Wet", gainNormalised (-10.0));
    hostSet (*plugin, "Dry/Wet Link", 1.0f);
    HeardReports heard (*plugin);

    // Each step moves "Wet" through the link, and that move is reported to the host.
    for (float step : { 0.70f, 0.69f, 0.68f, 0.67f })
    {
        SCOPED_TRACE (step);
        hostSet (*plugin, "Dry", step);
        const double dry = -61.0 + 79.0 * step;
        EXPECT_NEAR (paramValue (*plugin, "dry"), dry, 1e-3);
        EXPECT_NEAR (paramValue (*plugin, "wet"), dry - 10.0, 1e-3);
    }

    // The plug-in never reports a host change back. (JUCE's VST2 wrapper hands the host its own
    // value back after each set, which is no value of the plug-in's.)
    for (auto& [index, value] : heard.reports)
        if (index == findParameter (*plugin, "Dry"))
            EXPECT_TRUE (value == 0.70f || value == 0.69f || value == 0.68f || value == 0.67f) << value;
}

TEST_P (HostAutomation, EchoOfTheLinkedReportAppliesNothingNew)
{
    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 64);

    hostSet (*plugin, "Wet", gainNormalised (-10.0));
    hostSet (*plugin, "Dry/Wet Link", 1.0f);
    hostSet (*plugin, "Dry", gainNormalised (-6.0));
    ASSERT_NEAR (paramValue (*plugin, "wet"), -16.0, 1e-3);

    // The plug-in reports the partner's follow-up; the host sends that value back. (JUCE's VST3
    // wrapper holds back reports made while it applies a host change: the host echoes the value
    // the plug-in reported all the same, as a host that read it back would.)
    const auto before = getPluginXml (*plugin);
    HeardReports heard (*plugin);
    hostSet (*plugin, "Wet", gainNormalised (-16.0));

    auto after = getPluginXml (*plugin);
    ASSERT_NE (after, nullptr);
    EXPECT_TRUE (after->isEquivalentTo (before.get(), false)) << after->toString() << "\n" << before->toString();
    EXPECT_EQ (heard.countFor (findParameter (*plugin, "Dry")), 0) << "the echo does not move the link again";
}

INSTANTIATE_TEST_SUITE_P (BuiltPlugins, HostAutomation, ::testing::Values (PluginFormat::vst3, PluginFormat::vst2),
                          [] (const auto& info) { return std::string (formatName (info.param)); });
