/*
 * Checks the plug-in's parameters and state as a host sees them, for VST3 and VST2.
 * expectedParameters lists the sixteen product parameters in registration order with their
 * normalised defaults, texts and whether they can be automated, and the first test compares the
 * hosted list against it. Other tests save state from one instance and restore it into another,
 * reload linked gains with their attributes in several orders, check that the internal counter
 * ignores host sets, and feed malformed state. Every host set goes through the hosted parameter
 * objects and is followed by one processed block; state is compared through the XML from
 * getPluginXml.
 */
#include "HostTestSupport.h"

using namespace ombrel::test;

namespace
{
    // A fixture of its own, parameterised by format, so these tests get their own instantiation.
    class HostState : public ::testing::TestWithParam<PluginFormat> {};

    // One expected parameter as a fresh instance shows it to a host.
    struct Expected
    {
        const char* name;
        // A normalised value. Num Modes, for example, has (200 - 10) / 990, so 200 on a 10..1000
        // scale; Dry and Wet have 61 / 79, so 0 dB on a -61..18 scale. A negative value skips the
        // default check.
        float defaultValue;
        // A null pointer skips the text check.
        const char* defaultText;
        bool automatable;
    };

    // The product's parameters in registration order as a host sees them at start.
    const Expected expectedParameters[] = {
        { "Num Modes", (200.0f - 10.0f) / 990.0f, "200", true },
        { "Constraint Active", 0.0f, "off", true },
        { "Relaxation", 0.0f, "0.00", true },
        { "Base Freq", (50.0f - 20.0f) / 980.0f, "50.00", true },
        { "Inharmonicity", 0.0f, "0.00", true },
        { "Master Decay", -1.0f, "1.00", true },
        { "Hipass Freq", 0.0f, "20.00", true },
        { "Lowpass Freq", 1.0f, "20000.00", true },
        { "Bypass Filter", 0.0f, "0", true },
        { "Width", 0.0f, "0.00", true },
        { "Dry", 61.0f / 79.0f, "0.00", true },
        { "Wet", 61.0f / 79.0f, "0.00", true },
        { "Bypass Dry Signal", 0.0f, "0", true },
        { "Bypass Wet Signal", 0.0f, "0", true },
        { "Dry/Wet Link", -1.0f, nullptr, true },
        { "--", 0.0f, "--", false },
    };

    // Returns the blob a host would save for its session.
    juce::MemoryBlock hostState (juce::AudioPluginInstance& plugin)
    {
        juce::MemoryBlock block;
        plugin.getStateInformation (block);
        return block;
    }
}

TEST_P (HostState, ParametersAsTheHostSeesThem)
{
    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 128);
    auto& params = plugin->getParameters();

    // The product's own parameters come first, in registration order; the VST3 wrapper adds
    // its MIDI-controller parameters after them.
    ASSERT_GE (params.size(), 16);

    // VST2 must expose exactly the sixteen; VST3 may add parameters after them.
    if (GetParam() == PluginFormat::vst2)
        EXPECT_EQ (params.size(), 16);

    for (int i = 0; i < 16; ++i)
    {
        auto& e = expectedParameters[i];
        SCOPED_TRACE (e.name);
        auto* p = params[i];
        EXPECT_EQ (p->getName (256), e.name);
        EXPECT_EQ (p->isAutomatable(), e.automatable);

        // VST2 has no notion of defaults.
        if (e.defaultValue >= 0.0f && GetParam() == PluginFormat::vst3)
        {
            // A fresh instance must both report the default and sit at it.
            EXPECT_NEAR (p->getDefaultValue(), e.defaultValue, 1e-4);
            EXPECT_NEAR (p->getValue(), e.defaultValue, 1e-4);
        }

        if (e.defaultText != nullptr)
            EXPECT_EQ (p->getCurrentValueAsText(), e.defaultText);
    }

    EXPECT_EQ (params[findParameter (*plugin, "Relaxation")]->getLabel(), "%");
    EXPECT_EQ (params[findParameter (*plugin, "Dry")]->getLabel(), "dB");

    // Texts follow the value: the registered text of the lowest gain, the links' own texts.
    auto* dry = params[findParameter (*plugin, "Dry")];
    // 0 is the lowest Dry, whose text is "-inf"; the processed block makes the text follow the
    // set.
    dry->setValue (0.0f);
    processBlocks (*plugin, 1, 128);
    EXPECT_EQ (dry->getCurrentValueAsText(), "-inf");

    auto* link = params[findParameter (*plugin, "Dry/Wet Link")];
    // Setting 1 turns the link on, and its text then reads "linked".
    link->setValue (1.0f);
    processBlocks (*plugin, 1, 128);
    EXPECT_EQ (link->getCurrentValueAsText(), "linked");
}

TEST_P (HostState, StateSavedFromOneInstanceRestoresIntoAnother)
{
    auto source = loadPlugin (GetParam());
    ASSERT_NE (source, nullptr);
    source->prepareToPlay (48000.0, 128);
    auto& params = source->getParameters();

    // Normalised values a host would send to the source.
    const struct { const char* name; float value; } moves[] = {
        { "Num Modes", 0.25f }, { "Width", 0.7f }, { "Lowpass Freq", 0.4f }, { "Bypass Filter", 1.0f },
    };

    for (auto& m : moves)
    {
        // Each set gets its own processed block.
        params[findParameter (*source, m.name)]->setValue (m.value);
        processBlocks (*source, 1, 128);
    }

    const auto state = hostState (*source);
    auto sourceXml = extractPluginXml (state);
    ASSERT_NE (sourceXml, nullptr);

    auto target = loadPlugin (GetParam());
    ASSERT_NE (target, nullptr);
    target->prepareToPlay (48000.0, 128);
    // The target is prepared before the state goes in, then runs one block.
    target->setStateInformation (state.getData(), (int) state.getSize());
    processBlocks (*target, 1, 128);

    auto targetXml = getPluginXml (*target);
    ASSERT_NE (targetXml, nullptr);
    // Values come back rounded to single precision; everything else exactly.
    auto* sourceParams = sourceXml->getChildByName ("PARAMS");
    auto* targetParams = targetXml->getChildByName ("PARAMS");
    ASSERT_NE (sourceParams, nullptr);
    ASSERT_NE (targetParams, nullptr);
    // Both states must hold the same number of parameter attributes.
    ASSERT_EQ (targetParams->getNumAttributes(), sourceParams->getNumAttributes());

    for (int i = 0; i < sourceParams->getNumAttributes(); ++i)
    {
        const auto id = sourceParams->getAttributeName (i);
        const double expected = sourceParams->getDoubleAttribute (id);
        // The tolerance scales with the value: for 70 it is 1e-5 * 71. The fallback -12345 makes a
        // missing attribute fail.
        EXPECT_NEAR (targetParams->getDoubleAttribute (id, -12345.0), expected, 1e-5 * (1.0 + std::abs (expected))) << id;
    }

    // A normalised width of 0.7 is stored as 70.
    EXPECT_NEAR (sourceParams->getDoubleAttribute ("width"), 70.0, 1e-3);
    // With the parameters removed, the rest of both states must match exactly.
    sourceXml->removeChildElement (sourceParams, true);
    targetXml->removeChildElement (targetParams, true);
    EXPECT_TRUE (targetXml->isEquivalentTo (sourceXml.get(), false))
        << targetXml->toString() << "\n" << sourceXml->toString();

    // The first host set after a state load applies.
    const int width = findParameter (*target, "Width");
    // A normalised 0.1 sets width to 10.
    target->getParameters()[width]->setValue (0.1f);
    processBlocks (*target, 1, 128);
    EXPECT_NEAR (paramValue (*target, "width"), 10.0, 1e-3);
}

// A project saved with the link on comes back with the gains it was saved with, whichever
// order the stored attributes take, and the link keeps the offset between them.
TEST_P (HostState, LinkedGainsComeBackAsStored)
{
    auto source = loadPlugin (GetParam());
    ASSERT_NE (source, nullptr);
    // The source's default state serves as the saved project, edited below.
    auto saved = getPluginXml (*source);
    ASSERT_NE (saved, nullptr);
    auto* savedParams = saved->getChildByName ("PARAMS");
    ASSERT_NE (savedParams, nullptr);
    // Dry at -10 dB and wet at -20 dB put an offset of -10 dB between them.
    savedParams->setAttribute ("dry", -10.0);
    savedParams->setAttribute ("wet", -20.0);
    savedParams->setAttribute ("dryWetLink", 1.0);

    const juce::StringArray linkedIds { "dryWetLink", "dry", "wet" };
    // Each order lists attributes to write first and last; all three linked IDs appear in one of
    // the two lists.
    const struct { const char* name; juce::StringArray first, last; } orders[] = {
        { "as saved", {}, {} },
        { "link, dry, wet first", linkedIds, {} },
        { "wet, dry, link last", {}, { "wet", "dry", "dryWetLink" } },
    };

    for (auto& order : orders)
    {
        SCOPED_TRACE (order.name);
        // Each order starts from its own copy of the saved state.
        auto state = std::make_unique<juce::XmlElement> (*saved);

        if (! order.first.isEmpty() || ! order.last.isEmpty())
        {
            auto* params = state->getChildByName ("PARAMS");
            auto reordered = std::make_unique<juce::XmlElement> ("PARAMS");

            for (auto& id : order.first)
                reordered->setAttribute (id, params->getStringAttribute (id));

            // Unlinked attributes keep their stored order between the first and the last ones.
            for (int i = 0; i < params->getNumAttributes(); ++i)
                if (! linkedIds.contains (params->getAttributeName (i)))
                    reordered->setAttribute (params->getAttributeName (i), params->getAttributeValue (i));

            for (auto& id : order.last)
                reordered->setAttribute (id, params->getStringAttribute (id));

            // replaceChildElement takes ownership of the new element, hence the release.
            state->replaceChildElement (params, reordered.release());
        }

        auto target = loadPlugin (GetParam());
        ASSERT_NE (target, nullptr);
        target->prepareToPlay (48000.0, 128);
        ASSERT_TRUE (setPluginXml (*target, GetParam(), *state));
        processBlocks (*target, 1, 128);

        EXPECT_NEAR (paramValue (*target, "dry"), -10.0, 1e-4);
        EXPECT_NEAR (paramValue (*target, "wet"), -20.0, 1e-4);
        // The link must come back exactly on.
        EXPECT_EQ (paramValue (*target, "dryWetLink"), 1.0);

        // The offset is the loaded one: moving "Dry" to 0 dB takes "Wet" to -10 dB.
        target->getParameters()[findParameter (*target, "Dry")]->setValue (61.0f / 79.0f);
        processBlocks (*target, 1, 128);
        EXPECT_NEAR (paramValue (*target, "dry"), 0.0, 1e-4);
        EXPECT_NEAR (paramValue (*target, "wet"), -10.0, 1e-4);
    }
}

TEST_P (HostState, HostCannotAutomateTheInternalCounter)
{
    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 128);
    auto& params = plugin->getParameters();
    // Index 15 is the last of the product's parameters, named "--".
    auto* internal = params[15];
    ASSERT_EQ (internal->getName (256), "--");

    for (int i = 0; i < 3; ++i)
    {
        // Sets the counter three times, each followed by a processed block.
        internal->setValue (0.9f);
        processBlocks (*plugin, 1, 128);
    }

    // A VST3 host keeps the value it sent; a VST2 host asks the plug-in.
    if (GetParam() == PluginFormat::vst2)
        EXPECT_EQ (internal->getValue(), 0.0f);

    // The parameter must also report that it cannot be automated.
    EXPECT_FALSE (internal->isAutomatable());

    // Other parameters still follow the host.
    params[findParameter (*plugin, "Relaxation")]->setValue (0.5f);
    processBlocks (*plugin, 1, 128);
    // A normalised Relaxation of 0.5 is stored as 50.
    EXPECT_NEAR (getPluginXml (*plugin)->getChildByName ("PARAMS")->getDoubleAttribute ("relaxation"), 50.0, 1e-3);
}

TEST_P (HostState, BadStateFromTheHostChangesNothing)
{
    auto plugin = loadPlugin (GetParam());
    ASSERT_NE (plugin, nullptr);
    // The default state, compared with the state after the bad loads.
    const auto before = getPluginXml (*plugin);
    ASSERT_NE (before, nullptr);

    // The right magic, a stored length far past the data, then random bytes.
    juce::MemoryBlock junk ("VC2!\xff\xff\x00\x00", 8);
    // A seeded Random makes the junk bytes the same on every run.
    juce::Random random (7);

    for (int i = 0; i < 400; ++i)
    {
        const char byte = (char) random.nextInt (256);
        junk.append (&byte, 1);
    }

    // The plug-in gets the whole junk first, then only its first 3 bytes, fewer than the 8-byte
    // header.
    plugin->setStateInformation (junk.getData(), (int) junk.getSize());
    plugin->setStateInformation (junk.getData(), 3);

    auto after = getPluginXml (*plugin);
    ASSERT_NE (after, nullptr);
    // Neither bad load may change any part of the state.
    EXPECT_TRUE (after->isEquivalentTo (before.get(), false));
}

// Names each instantiation after its format.
INSTANTIATE_TEST_SUITE_P (BuiltPlugins, HostState, ::testing::Values (PluginFormat::vst3, PluginFormat::vst2),
                          [] (const auto& info) { return juce::String (formatName (info.param)).toStdString(); });
