/*
 * Checks the processor's linked Dry and Wet gains: while the link is on, moving one gain moves the
 * other so that their offset is kept. The tests cover host echoes of those moves, host automation,
 * loading linked gains from a state chunk or a preset file in any attribute order, and loads in
 * which one gain is frozen. HostReports records what the host would hear, and hostSet plays the
 * host's part through setParameter. linkAt sets an offset from chosen dry and wet values by
 * switching the link off, setting both gains and switching the link back on.
 */
#include <gtest/gtest.h>

#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/core/state/FendleFrozenPresetStateManager.h"
#include "product/engine/OmbrelTestProcessor.h"
#include "support/TestEnvironment.h"

namespace ChangeSource = fendle::ChangeSource;

using ombrel::test::makeProcessor;

namespace
{
    /** What the host hears: every parameter report of the processor. */
    struct HostReports : public juce::AudioProcessorListener
    {
        explicit HostReports (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
        ~HostReports() override { processor.removeListener (this); }

        // Each report keeps the parameter index and the normalised value the host receives, in the
        // order they arrive.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { reports.add ({ index, value }); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        juce::AudioProcessor& processor;
        juce::Array<std::pair<int, float>> reports;
    };

    int indexOf (OmbrelProcessor& p, const char* id) { return p.getParams().indexOf (p.getParam (id)); }

    void hostSet (OmbrelProcessor& p, int index, float normalised)
    {
        // setParameter is deprecated in JUCE, so the warning is silenced only around this call,
        // which reaches the processor as a host write would.
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
        p.setParameter (index, normalised);
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    }

    void linkAt (OmbrelProcessor& p, double dry, double wet)
    {
        // The link goes off first so setting dry does not drag wet along; switching it on last
        // takes the offset as dry minus wet, so -10 and -20 give 10.
        p.getParam ("dryWetLink")->setValue (0, ChangeSource::userInterface);
        p.getParam ("dry")->setValue (dry, ChangeSource::userInterface);
        p.getParam ("wet")->setValue (wet, ChangeSource::userInterface);
        p.getParam ("dryWetLink")->setValue (1, ChangeSource::userInterface);
    }

    /** A preset or state element holding dry -10 dB, wet -20 dB and the link on, with the three
        attributes in the given order. */
    std::unique_ptr<juce::XmlElement> linkedGainsElement (const char* const (&order)[3])
    {
        juce::String attributes;

        // Example: the order {wet, dryWetLink, dry} gives wet="-20.0" dryWetLink="1.0"
        // dry="-10.0".
        for (auto* id : order)
            attributes << " " << id << "=\"" << (juce::String (id) == "dry" ? "-10.0" : juce::String (id) == "wet" ? "-20.0" : "1.0") << "\"";

        return juce::parseXML ("<Ombrel company=\"Halvex\" version=\"1.0.0\"><PARAMS numModes=\"200.0\"" + attributes + "/></Ombrel>");
    }

    enum class LoadRoute { stateChunk, presetFile };

    void load (OmbrelProcessor& p, const juce::XmlElement& element, LoadRoute route, const juce::File& folder)
    {
        if (route == LoadRoute::stateChunk)
        {
            juce::MemoryBlock chunk;
            juce::AudioProcessor::copyXmlToBinary (element, chunk);
            // The state route hands the element to the processor as a binary chunk, the way a host
            // restores a session.
            p.setStateInformation (chunk.getData(), (int) chunk.getSize());
            return;
        }

        const auto file = folder.getChildFile ("Linked.hxpreset");
        // The preset route writes the XML to a file and loads it through the presets manager with
        // the undo manager.
        ASSERT_TRUE (file.replaceWithText (element.toString()));
        p.getPresetsManager()->loadPresetFile (file, &p.getUndoManager());
    }

    // Each order puts a different attribute first, so the result must not depend on which
    // attribute a load applies first.
    const char* const attributeOrders[][3] = {
        { "dry", "wet", "dryWetLink" },
        { "dryWetLink", "dry", "wet" },
        { "wet", "dryWetLink", "dry" },
    };
}

TEST (OmbrelLinkedGains, HostEchoOfLinkedReportsMovesNothingAgain)
{
    auto p = makeProcessor();
    auto* dry = p->getParam ("dry");
    auto* wet = p->getParam ("wet");
    linkAt (*p, -10, -20);

    HostReports host (*p);
    auto& undo = p->getUndoManager();
    undo.beginNewTransaction();
    // With an offset of 10, moving dry to -5 moves wet to -15, and both moves are reported to the
    // host.
    dry->setValue (-5, ChangeSource::userInterface, &undo);
    ASSERT_EQ (host.reports.size(), 2) << "the widget's change and the partner's follow-up";
    EXPECT_NEAR (wet->getValue(), -15, 1e-9);

    // The echoes below must add no undo action to the open transaction.
    const int undoSteps = undo.getNumActionsInCurrentTransaction();
    const auto echoes = host.reports;

    for (auto& [index, value] : echoes)
        hostSet (*p, index, value);

    // The echoes travel as normalised floats, hence the looser tolerance of 1e-4.
    EXPECT_NEAR (dry->getValue(), -5, 1e-4);
    EXPECT_NEAR (wet->getValue(), -15, 1e-4);
    EXPECT_EQ (host.reports.size(), 2) << "an echo moves no partner and is not reported";
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), undoSteps);
}

TEST (OmbrelLinkedGains, HostAutomationOfALinkedGainAppliesEveryStep)
{
    auto p = makeProcessor();
    linkAt (*p, -10, -20);
    HostReports host (*p);
    const int dryIndex = indexOf (*p, "dry");
    const int wetIndex = indexOf (*p, "wet");

    // Each step moves "Wet" through the link, which is reported: the next step is no echo.
    for (float step : { 0.70f, 0.69f, 0.68f, 0.67f })
    {
        SCOPED_TRACE (step);
        hostSet (*p, dryIndex, step);
        // Dry spans -61 to 18 dB across the normalised range: step 0.70 gives -61 + 55.3 = -5.7
        // dB, so wet is -15.7 dB.
        const double expectedDry = -61.0 + 79.0 * step;
        EXPECT_NEAR (p->getParam ("dry")->getValue(), expectedDry, 1e-4);
        EXPECT_NEAR (p->getParam ("wet")->getValue(), expectedDry - 10.0, 1e-4);
    }

    // Only the partner's follow-ups are reported; the host's own changes never come back.
    ASSERT_EQ (host.reports.size(), 4);

    for (auto& report : host.reports)
        EXPECT_EQ (report.first, wetIndex);
}

TEST (OmbrelLinkedGains, LoadsRestoreLinkedGainsAsStoredAndTakeTheOffsetFromThem)
{
    ombrel::test::ScopedTempFolder folder;

    for (auto route : { LoadRoute::stateChunk, LoadRoute::presetFile })
    {
        for (auto& order : attributeOrders)
        {
            // A fresh instance, and one already linked with an offset of its own.
            for (bool linkedBefore : { false, true })
            {
                SCOPED_TRACE (juce::String (route == LoadRoute::stateChunk ? "state" : "preset") + " "
                              + juce::StringArray (order, 3).joinIntoString (",") + (linkedBefore ? " linked before" : ""));
                auto p = makeProcessor();

                // linkAt (6, 0) gives the instance an offset of 6, which the load must replace
                // with 10.
                if (linkedBefore)
                    linkAt (*p, 6, 0);

                load (*p, *linkedGainsElement (order), route, folder.get());

                EXPECT_NEAR (p->getParam ("dry")->getValue(), -10, 1e-9);
                EXPECT_NEAR (p->getParam ("wet")->getValue(), -20, 1e-9);
                EXPECT_EQ (p->getParam ("dryWetLink")->getValue(), 1.0);
                EXPECT_NEAR (p->getLinkOffset(), 10, 1e-9);

                // Moving dry afterwards shows the offset now in use: -4 - 10 = -14.
                p->getParam ("dry")->setValue (-4, ChangeSource::userInterface);
                EXPECT_NEAR (p->getParam ("wet")->getValue(), -14, 1e-9);
            }
        }
    }
}

TEST (OmbrelLinkedGains, PresetLoadNeverMovesAFrozenGain)
{
    ombrel::test::ScopedTempFolder folder;

    for (auto& order : attributeOrders)
    {
        for (const char* frozenId : { "wet", "dry" })
        {
            SCOPED_TRACE (juce::String (frozenId) + " frozen, " + juce::StringArray (order, 3).joinIntoString (","));
            auto p = makeProcessor();
            // Both gains are linked at 0, so a frozen gain that the load must not touch stays at
            // 0.
            linkAt (*p, 0, 0);
            p->getFrozenManager()->setFrozen (frozenId, true);
            ASSERT_TRUE (p->getParam (frozenId)->isFrozen());

            load (*p, *linkedGainsElement (order), LoadRoute::presetFile, folder.get());

            const bool wetFrozen = juce::String (frozenId) == "wet";
            // With wet frozen, dry takes -10 and wet stays at 0, giving an offset of -10; with dry
            // frozen, dry stays at 0 and wet takes -20, giving an offset of 20.
            EXPECT_NEAR (p->getParam ("dry")->getValue(), wetFrozen ? -10.0 : 0.0, 1e-9);
            EXPECT_NEAR (p->getParam ("wet")->getValue(), wetFrozen ? 0.0 : -20.0, 1e-9);
            // The offset must come from the values left after the load, not from the stored ones.
            EXPECT_NEAR (p->getLinkOffset(), p->getParam ("dry")->getValue() - p->getParam ("wet")->getValue(), 1e-9);
        }
    }
}
