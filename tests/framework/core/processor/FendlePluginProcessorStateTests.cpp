/*
 * Tests the processor's saved state chunk and its older index-based parameter and program
 * interface. A chunk is a magic, a little-endian text length, the XML text and a trailing zero
 * byte. chunkFromText and chunkText build and strip this frame, so cases can edit only the text.
 * The state cases cover the exact layout, round trips, case-insensitive root tags, defaults for
 * missing attributes, broken chunks refused whole or loaded part by part, and random corruption.
 * The rest cover how host parameter sets are filtered against the processor's own reports, index
 * lookups that prefer parameters added to the dependency's processor, and host programs built from
 * preset files behind a start-up delay.
 */
#include <gtest/gtest.h>

#include "support/AssertionLogger.h"
#include "support/TestProcessorFixture.h"

#include "framework/core/presets/FendleDataFolders.h"
#include "framework/core/state/FendleFrozenPresetStateManager.h"
#include "framework/core/state/FendlePreferencesStateManager.h"
#include "framework/core/state/FendleUntrustedInput.h"
#include "framework/core/midi/FendleParamsMidiMapper.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/core/settings/FendleSettingsFile.h"

#include <cmath>
#include <functional>
#include <thread>

namespace juce
{
    // The dependency's own step of its message loop (Linux).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

using namespace fendle;
using ombrel::test::stateOf;
using ombrel::test::TestProcessor;

namespace
{
    // Each call gives a fresh processor, so tests that compare states never see changes made by an
    // earlier instance.
    auto makeProcessor() { return ombrel::test::makeTestProcessor(); }

    // Two names over the same fixture, so state tests and program tests are grouped apart in the
    // results.
    class ProcessorState : public ombrel::test::TestProcessorFixture {};
    class ProcessorPrograms : public ombrel::test::TestProcessorFixture {};

    // Wraps text in the chunk frame: magic, byte length of the UTF-8 text, the text, then a zero
    // byte. MemoryOutputStream writes ints little-endian, so the text "<Ombrel/>" gives 4 + 4 + 9
    // + 1 = 18 bytes.
    juce::MemoryBlock chunkFromText (const juce::String& text)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out (block, false);
        out.writeInt (0x21324356);
        out.writeInt ((int) text.getNumBytesAsUTF8());
        out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
        out.writeByte (0);
        return block;
    }

    // Inverse of chunkFromText: skips the 8 header bytes and drops the last byte, the zero. It
    // ignores the stored length, so it is meant only for well-formed chunks.
    juce::String chunkText (const juce::MemoryBlock& block)
    {
        return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
    }

    // Checks that every framework parameter is finite and within its bounds, which any loaded
    // state has to keep whatever the input was.
    void expectAllParametersInRange (PluginProcessor& p)
    {
        for (int i = 0; i < p.getParams().size(); ++i)
        {
            auto* param = p.getParams().getParam (i);
            const double v = param->getValue();
            EXPECT_TRUE (std::isfinite (v)) << param->getId();
            EXPECT_GE (v, param->getMinimum()) << param->getId();
            EXPECT_LE (v, param->getMaximum()) << param->getId();
        }
    }

    // Moves everything the state carries away from its defaults.
    void changeEverything (TestProcessor& p)
    {
        p.getParam ("numModes")->setValue (321, ChangeSource::userInterface);
        p.getParam ("baseFreq")->setValue (123.4, ChangeSource::userInterface);
        p.getParam ("masterDecay")->setValue (3.21, ChangeSource::userInterface);
        p.getParam ("link")->setValue (1, ChangeSource::userInterface);
        p.getParam ("dry")->setValue (-61, ChangeSource::userInterface);
        p.getParam ("wet")->setValue (6.5, ChangeSource::userInterface);
        p.getParam ("bypassFilter")->setValue (1, ChangeSource::userInterface);
        p.getParam ("bypassDrySignal")->setValue (1, ChangeSource::userInterface);
        // The remaining settings live on the root element and in the frozen, preference and MIDI
        // mapping managers, so every part of the chunk ends up carrying a non-default value.
        p.setMidiEnabled (true);
        p.setMidiProgramChangeEnabled (true);
        p.setCcMidiChannel (7);
        p.editorWidth = 812;
        p.editorHeight = 455;
        p.getFrozenManager()->setFrozen ("width", true);
        p.getPreferences()->setPreference ("theme", "1");
        p.getMidiMapper()->assignCc (21, "wet");
    }
}

TEST_F (ProcessorState, ChunkHasTheExactBinaryFormAndChildOrder)
{
    auto p = makeProcessor();
    const auto block = stateOf (*p);
    const auto* bytes = static_cast<const char*> (block.getData());

    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    // The second four bytes hold the text length, which leaves out the 8-byte header and the final
    // zero, hence size minus 9. The last byte has to be that zero.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = chunkText (block);
    // A fresh processor writes its root attributes in this exact order, with editor size -1 and
    // MIDI off, and puts the whole text on one line.
    EXPECT_TRUE (text.startsWith ("<Ombrel pluginEditorWidth=\"-1\" pluginEditorHeight=\"-1\" isMidiEnabled=\"0\" "
                                  "isMidiProgramChangeEnabled=\"0\" ccMidiChan=\"0\">")) << text;
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    juce::StringArray tags;

    for (auto* child : xml->getChildIterator())
        tags.add (child->getTagName());

    // The first three children have a fixed order, while the mapping only has to come somewhere
    // after them.
    ASSERT_GE (tags.size(), 4);
    EXPECT_EQ (tags[0], "INSTANCEPREFS");
    EXPECT_EQ (tags[1], "FROZENPARAMS");
    EXPECT_EQ (tags[2], "PARAMS");
    EXPECT_TRUE (tags.contains ("MIDIMAPPING"));
    EXPECT_GT (tags.indexOf ("MIDIMAPPING"), 2);

    auto* frozen = xml->getChildByName ("FROZENPARAMS");
    // FROZENPARAMS names ten parameters, from numModes to internal, while PARAMS holds nine
    // values, one fewer.
    EXPECT_EQ (frozen->getNumAttributes(), 10);
    EXPECT_EQ (frozen->getAttributeName (0), "numModes");
    EXPECT_EQ (frozen->getAttributeName (9), "internal");
    EXPECT_EQ (xml->getChildByName ("PARAMS")->getNumAttributes(), 9);
}

TEST_F (ProcessorState, RoundTripRestoresEverythingInAFreshInstance)
{
    juce::MemoryBlock block;
    {
        auto source = makeProcessor();
        changeEverything (*source);
        // The source lives in its own scope, so the restore below runs in a processor that never
        // shared anything with it.
        block = stateOf (*source);
    }

    auto p = makeProcessor();
    p->setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (p->getParam ("numModes")->getValue(), 321.0);
    // These checks use near rather than equal because restored values come back at single
    // precision, and 123.4 has no exact float form.
    EXPECT_NEAR (p->getParam ("baseFreq")->getValue(), 123.4, 1e-4);
    EXPECT_NEAR (p->getParam ("masterDecay")->getValue(), 3.21, 1e-5);
    EXPECT_EQ (p->getParam ("dry")->getValue(), -61.0);
    EXPECT_NEAR (p->getParam ("wet")->getValue(), 6.5, 1e-6);
    EXPECT_EQ (p->getParam ("bypassFilter")->getValue(), 1.0);
    EXPECT_EQ (p->getParam ("link")->getValue(), 1.0);
    EXPECT_EQ (p->getParam ("bypassDrySignal")->getValue(), 1.0);
    EXPECT_TRUE (p->isMidiEnabled());
    EXPECT_TRUE (p->isMidiProgramChangeEnabled());
    EXPECT_EQ (p->getCcMidiChannel(), 7);
    EXPECT_EQ (p->editorWidth.load(), 812);
    EXPECT_EQ (p->editorHeight.load(), 455);
    EXPECT_TRUE (p->getFrozenManager()->isFrozen ("width"));
    EXPECT_TRUE (p->getParam ("width")->isFrozen());
    EXPECT_FALSE (p->getFrozenManager()->isFrozen ("dry"));
    // The preference set under "theme" is found under "THEME", so the lookup ignores case.
    EXPECT_EQ (p->getPreferences()->getPreference ("THEME"), "1");
    EXPECT_EQ (p->getMidiMapper()->getCcForParam ("wet"), 21);

    // Values come back rounded to single precision; from then on a round trip changes nothing.
    const auto restored = stateOf (*p);
    // Restoring the already-rounded state into a third processor has to reproduce the text byte
    // for byte.
    auto again = makeProcessor();
    again->setStateInformation (restored.getData(), (int) restored.getSize());
    EXPECT_EQ (chunkText (stateOf (*again)), chunkText (restored));
}

TEST_F (ProcessorState, RootTagIsComparedIgnoringCaseAndOtherPluginsAreIgnored)
{
    auto source = makeProcessor();
    source->getParam ("wet")->setValue (-5, ChangeSource::userInterface);
    const auto text = chunkText (stateOf (*source));

    {
        auto p = makeProcessor();
        // Only the case of the root tag changes, and the state still loads, giving wet -5.
        auto upper = chunkFromText (text.replace ("<Ombrel ", "<OMBREL ").replace ("</Ombrel>", "</OMBREL>"));
        p->setStateInformation (upper.getData(), (int) upper.getSize());
        EXPECT_EQ (p->getParam ("wet")->getValue(), -5.0);
    }

    {
        auto p = makeProcessor();
        const auto before = stateOf (*p);
        // A different root tag is treated as another plugin's state. Nothing loads: wet keeps its
        // default 0 and the whole state equals the one taken before.
        auto other = chunkFromText (text.replace ("<Ombrel ", "<Umbrella ").replace ("</Ombrel>", "</Umbrella>"));
        p->setStateInformation (other.getData(), (int) other.getSize());
        EXPECT_EQ (p->getParam ("wet")->getValue(), 0.0);
        EXPECT_EQ (stateOf (*p), before);
    }
}

TEST_F (ProcessorState, MissingRootAttributesTakeTheirDefaults)
{
    auto p = makeProcessor();
    p->setMidiEnabled (true);
    p->setCcMidiChannel (5);
    p->editorWidth = 700;

    // An empty root resets every root attribute to its default instead of keeping the earlier
    // values: MIDI off, channel 0, editor width -1.
    auto chunk = chunkFromText ("<Ombrel/>");
    p->setStateInformation (chunk.getData(), (int) chunk.getSize());

    EXPECT_FALSE (p->isMidiEnabled());
    EXPECT_EQ (p->getCcMidiChannel(), 0);
    EXPECT_EQ (p->editorWidth.load(), -1);
}

TEST_F (ProcessorState, FrozenParameterIsLoadedFromTheStateAndFlagsComeBackLast)
{
    auto source = makeProcessor();
    source->getParam ("dry")->setValue (-12, ChangeSource::userInterface);
    source->getFrozenManager()->setFrozen ("dry", true);
    const auto block = stateOf (*source);

    auto p = makeProcessor();
    // The target starts with dry and wet frozen. Dry still takes its value from the chunk, so
    // being frozen does not block the load. Wet ends unfrozen because the chunk's frozen flags
    // replace the current ones after the values are set.
    p->getFrozenManager()->setFrozen ("dry", true);
    p->getFrozenManager()->setFrozen ("wet", true);
    p->setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (p->getParam ("dry")->getValue(), -12.0);
    EXPECT_TRUE (p->getFrozenManager()->isFrozen ("dry"));
    EXPECT_FALSE (p->getFrozenManager()->isFrozen ("wet"));
    EXPECT_FALSE (p->getParam ("wet")->isFrozen());
}

TEST_F (ProcessorState, BadChunksAreIgnoredOrLoadedPartByPart)
{
    auto reference = makeProcessor();
    const auto validText = chunkText (stateOf (*reference));
    const auto valid = chunkFromText (validText);

    // Builds a chunk with any magic and stored length and no trailing zero, so the header and the
    // text can disagree.
    auto header = [] (juce::uint32 magic, juce::uint32 length, const std::string& text)
    {
        juce::MemoryBlock b;
        juce::MemoryOutputStream out (b, false);
        out.writeInt ((int) magic);
        out.writeInt ((int) length);
        out.write (text.data(), text.size());
        return b;
    };

    const auto validUtf8 = validText.toStdString();
    // 200000 unclosed nested elements, to push past the reader's depth limit.
    const auto deep = juce::String::repeatedString ("<PARAMS>", 200000);

    // Both size caps: the chunk's (zeros after a valid state) and the XML text's (a state whose
    // text is one byte over 16 MB, in a chunk well under the chunk's cap).
    auto padded = [&valid] (int totalSize)
    {
        // Copies the valid chunk and zero-fills it up to totalSize, so only the size differs from
        // a loadable state.
        juce::MemoryBlock b (valid);
        b.setSize ((size_t) totalSize, true);
        return b;
    };

    const std::string overTextCapHead = "<Ombrel><PARAMS dry='-5'/><X a='";
    const std::string overTextCapTail = "'/></Ombrel>";
    // Head plus filler plus tail comes to exactly maximumXmlBytes + 1 bytes. The dry='-5' inside
    // would change the state if the text were read at all.
    const auto overTextCap = overTextCapHead
                           + std::string ((size_t) untrusted::maximumXmlBytes + 1 - overTextCapHead.size() - overTextCapTail.size(), 'y')
                           + overTextCapTail;

    const struct
    {
        const char* what;
        juce::MemoryBlock chunk;
        // True when the state must equal the one before. False when at least part of the chunk
        // must be applied, so the state text changes.
        bool ignoredAsWhole;
    } cases[] = {
        { "empty", juce::MemoryBlock(), true },
        { "shorter than the header", juce::MemoryBlock (valid.getData(), 6), true },
        { "header only", juce::MemoryBlock (valid.getData(), 8), true },
        { "wrong magic", header (0x12345678, (juce::uint32) validUtf8.size(), validUtf8), true },
        { "zero length", header (0x21324356, 0, validUtf8), true },
        { "negative length", header (0x21324356, 0x80000000u, validUtf8), true },
        { "length past the data, text cut", header (0x21324356, 100000, validUtf8.substr (0, 40)), true },
        { "not XML", chunkFromText ("this is not xml at all"), true },
        { "another root tag", chunkFromText ("<Other><PARAMS dry='-5'/></Other>"), true },
        { "invalid UTF-8", header (0x21324356, 4, std::string ("\xff\xfe<a")), true },
        { "deeply nested", chunkFromText ("<Ombrel>" + deep), true },
        { "document type", chunkFromText ("<!DOCTYPE Ombrel [<!ENTITY a 'x'>]><Ombrel isMidiEnabled='&a;'/>"), true },
        { "text over the XML cap", header (0x21324356, (juce::uint32) overTextCap.size(), overTextCap), true },
        { "chunk over the chunk cap", padded (PluginProcessor::maximumStateSize + 1), true },
        { "chunk at the chunk cap", padded (PluginProcessor::maximumStateSize), false },
        { "length past the data, text whole", header (0x21324356, 100000, validUtf8), false },
        { "non-numeric texts", chunkFromText ("<Ombrel ccMidiChan='x' pluginEditorWidth='wide'><PARAMS dry='abc' numModes='lots'/></Ombrel>"), false },
        { "huge texts", chunkFromText ("<Ombrel ccMidiChan='99999999999999999999' pluginEditorWidth='-99999999999999'>"
                                       "<PARAMS dry='1e308' wet='-1e308' numModes='99999999999999999999999' link='1e40'/></Ombrel>"), false },
        { "non-finite texts", chunkFromText ("<Ombrel><PARAMS dry='nan' wet='-inf' baseFreq='inf' link='NaN'/></Ombrel>"), false },
        { "unknown children", chunkFromText ("<Ombrel><WHATEVER a='1'/><PARAMS dry='-5'/><X><Y/></X></Ombrel>"), false },
        { "duplicated children", chunkFromText ("<Ombrel><PARAMS dry='-5'/><PARAMS dry='-7'/><FROZENPARAMS dry='1'/>"
                                                "<FROZENPARAMS dry='0'/><INSTANCEPREFS a='1'/><INSTANCEPREFS a='2'/></Ombrel>"), false },
        { "nested within the limit", chunkFromText ("<Ombrel><PARAMS dry='-5'><PARAMS dry='-9'><A><B><C/></B></A></PARAMS></PARAMS></Ombrel>"), false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto p = makeProcessor();
        // Each round starts away from the defaults, so a partial load or a reset to defaults shows
        // up as a change in the state text.
        p->getParam ("numModes")->setValue (432, ChangeSource::userInterface);
        p->getParam ("dry")->setValue (-20, ChangeSource::userInterface);
        p->setMidiEnabled (true);
        p->setCcMidiChannel (3);
        const auto before = stateOf (*p);

        p->setStateInformation (c.chunk.getData(), (int) c.chunk.getSize());

        // Whatever the chunk holds, parameters stay finite and in range and the controller channel
        // stays within 0 to 16.
        expectAllParametersInRange (*p);
        EXPECT_GE (p->getCcMidiChannel(), 0);
        EXPECT_LE (p->getCcMidiChannel(), 16);

        if (c.ignoredAsWhole)
        {
            EXPECT_EQ (chunkText (stateOf (*p)), chunkText (before));
        }
        else
        {
            EXPECT_NE (chunkText (stateOf (*p)), chunkText (before));
        }
    }
}

TEST_F (ProcessorState, DuplicatedChildrenLoadTheFirst)
{
    auto p = makeProcessor();
    // Where a child repeats, the first of each is used: dry -5, dry frozen, preference a = 1.
    auto chunk = chunkFromText ("<Ombrel><PARAMS dry='-5'/><PARAMS dry='-7'/><FROZENPARAMS dry='1'/>"
                                "<FROZENPARAMS dry='0'/><INSTANCEPREFS a='1'/><INSTANCEPREFS a='2'/></Ombrel>");
    p->setStateInformation (chunk.getData(), (int) chunk.getSize());

    EXPECT_EQ (p->getParam ("dry")->getValue(), -5.0);
    EXPECT_TRUE (p->getFrozenManager()->isFrozen ("dry"));
    EXPECT_EQ (p->getPreferences()->getPreference ("a"), "1");
}

TEST_F (ProcessorState, RandomCorruptionsNeverCrashNorLeaveTheRange)
{
    juce::MemoryBlock valid;
    {
        auto source = makeProcessor();
        changeEverything (*source);
        valid = stateOf (*source);
    }

    auto p = makeProcessor();
    // A fixed seed makes the rounds repeatable, so the round number in a failure can be replayed.
    juce::Random random (20151);

    // The dependency's XML reader reports a corrupt element name in a Debug build; ours rejects the chunk.
    ombrel::test::ScopedExpectedJuceAssertions corruptNames ("juce_XmlElement.cpp");

    for (int round = 0; round < 1500; ++round)
    {
        juce::MemoryBlock chunk (valid);
        auto* bytes = static_cast<char*> (chunk.getData());
        // One to six edits per round, each one of four kinds: a random byte, a byte from a set of
        // XML and number characters, a cut at the position, or removal of up to 15 bytes.
        const int edits = 1 + random.nextInt (6);

        // Stops editing once a cut empties the chunk, so the position draw always has a non-empty
        // range.
        for (int e = 0; e < edits && chunk.getSize() > 0; ++e)
        {
            const int at = random.nextInt ((int) chunk.getSize());

            switch (random.nextInt (4))
            {
                case 0: bytes[at] = (char) random.nextInt (256); break;
                case 1: bytes[at] = "<>/=\"' 0123456789.-eE\xff"[random.nextInt (23)]; break;
                case 2: chunk.setSize ((size_t) at); break;
                default: chunk.removeSection ((size_t) at, (size_t) random.nextInt (16)); break;
            }

            // Resizing or removing may move the data, so the pointer is taken again after each
            // edit.
            bytes = static_cast<char*> (chunk.getData());
        }

        const auto before = stateOf (*p);
        p->setStateInformation (chunk.getData(), (int) chunk.getSize());
        expectAllParametersInRange (*p);

        // A chunk that cannot be read as a whole leaves the state as it was.
        bool readable = chunk.getSize() > 8 && juce::ByteOrder::littleEndianInt (chunk.getData()) == 0x21324356;

        if (readable)
        {
            // Restates the reader's acceptance rule. The magic must be present and the stored
            // length positive after the signed cast. The text, up to the smaller of the stored
            // length and the bytes present, must be valid UTF-8 and parse as XML with the root tag
            // in any case.
            const int stored = (int) juce::ByteOrder::littleEndianInt (static_cast<const char*> (chunk.getData()) + 4);
            const int length = juce::jmin ((int) chunk.getSize() - 8, stored);
            const char* text = static_cast<const char*> (chunk.getData()) + 8;
            readable = stored > 0 && juce::CharPointer_UTF8::isValidString (text, length);

            if (readable)
            {
                auto xml = juce::parseXML (juce::String::fromUTF8 (text, length));
                readable = xml != nullptr && xml->getTagName().equalsIgnoreCase ("Ombrel");
            }
        }

        // Only unreadable chunks are checked for no change, since readable ones may load in part.
        if (! readable)
        {
            EXPECT_EQ (stateOf (*p), before) << "round " << round;
        }

        // Stops at the first failing round, so one fault does not repeat across 1500 rounds of
        // output.
        if (HasFailure())
            break;
    }
}

TEST_F (ProcessorState, HostSetIsDroppedOnlyAsTheEchoOfThatParameterReport)
{
    struct Recorder : public juce::AudioProcessorListener
    {
        // Records every parameter report the processor sends to its host listeners, as index and
        // normalised value.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { reports.add ({ index, value }); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        juce::Array<std::pair<int, float>> reports;
    };

    auto p = makeProcessor();
    Recorder host;
    p->juce::AudioProcessor::addListener (&host);
    auto* dry = p->getParam ("dry");
    auto* wet = p->getParam ("wet");
    const int dryIndex = p->getParams().indexOf (dry);
    const int wetIndex = p->getParams().indexOf (wet);
    auto& undo = p->getUndoManager();

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    p->setParameter (wetIndex, 0.9f);
    // The first set after construction is applied even though nothing has been reported yet.
    EXPECT_NEAR (wet->getNormalisedValue(), 0.9, 1e-6) << "the first host set after construction applies";

    // A widget's report waits for its echo on that parameter only.
    undo.beginNewTransaction();
    // A user-interface change reports its normalised value to the host once, and that report is
    // the echo to expect back.
    dry->setValue (-3, ChangeSource::userInterface, &undo);
    ASSERT_EQ (host.reports.size(), 1);
    const float reported = host.reports[0].second;
    // A set on a different parameter is not an echo and applies even while dry's echo is still
    // awaited.
    p->setParameter (wetIndex, 0.2f);
    EXPECT_NEAR (wet->getNormalisedValue(), 0.2, 1e-6) << "another parameter's host set applies";

    const int undoSteps = undo.getNumActionsInCurrentTransaction();
    // Sending back exactly the reported value on the same parameter counts as the echo, so neither
    // the value nor the undo transaction changes.
    p->setParameter (dryIndex, reported);
    EXPECT_EQ (dry->getValue(), -3.0) << "the echo applies nothing";
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), undoSteps) << "and records nothing";

    // A set of another value is the host's own, and so is the reported value once answered.
    dry->setValue (-6, ChangeSource::userInterface, &undo);
    const float reportedAgain = host.reports.getLast().second;
    // A different value on that parameter is the host's own and applies. After that, the earlier
    // reported value is no longer awaited, so it applies as well and brings dry back to about -6.
    p->setParameter (dryIndex, 0.5f);
    EXPECT_NEAR (dry->getNormalisedValue(), 0.5, 1e-6);
    p->setParameter (dryIndex, reportedAgain);
    EXPECT_NEAR (dry->getValue(), -6.0, 1e-4);

    // Host changes are never reported back.
    EXPECT_EQ (host.reports.size(), 2);
    // Only the two user-interface changes were reported, and host sets leave the last change
    // source at 0.
    EXPECT_EQ (p->getLastChangeSource(), 0);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    p->juce::AudioProcessor::removeListener (&host);
}

TEST_F (ProcessorState, HostSetsEveryParameterButInternal)
{
    auto p = makeProcessor();

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    for (int i = 0; i < p->getNumParameters(); ++i)
    {
        auto* param = p->getParams().getParam (i);
        // Booleans get 1 and other parameters 0.75, both away from their defaults, so an applied
        // set shows as a changed value.
        const float target = param->getKind() == Param::kindBool ? 1.0f : 0.75f;
        p->setParameter (i, target);

        if (param->getId() == "internal")
        {
            // The internal parameter is not automatable and ignores the host's set, staying at 0.
            EXPECT_FALSE (p->isParameterAutomatable (i));
            EXPECT_EQ (param->getValue(), 0.0);
        }
        else
        {
            EXPECT_TRUE (p->isParameterAutomatable (i)) << param->getId();
            // The value read back equals the target after a trip through the parameter's own
            // range, so a stepped parameter snaps to its nearest step.
            EXPECT_NEAR (p->getParameter (i), param->convertTo0to1 (param->convertFrom0to1 (target)), 1e-6) << param->getId();
            EXPECT_NE (param->getValue(), param->getDefaultValue()) << param->getId();
        }
    }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

TEST_F (ProcessorState, LegacyParameterInterfaceFacts)
{
    auto p = makeProcessor();

    const struct { const char* id; const char* name; int steps; const char* label; bool meta; } cases[] = {
        { "numModes", "Num Modes", 991, "", false },
        { "bypassFilter", "Bypass Filter", 2, "", false },
        { "width", "Width", 1001, "%", false },
        { "baseFreq", "Base Freq", 9801, "Hz", false },
        { "dry", "Dry", 791, "dB", false },
        { "link", "Link", 2, "", true },
        { "internal", "--", juce::AudioProcessor::getDefaultNumParameterSteps(), "", false },
    };

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    EXPECT_EQ (p->getNumParameters(), 10);

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        const int i = p->getParams().indexOf (p->getParam (c.id));
        ASSERT_GE (i, 0);
        EXPECT_EQ (p->getParameterName (i), c.name);
        EXPECT_EQ (p->getParameterNumSteps (i), c.steps);
        EXPECT_EQ (p->getParameterLabel (i), c.label);
        EXPECT_EQ (p->isMetaParameter (i), c.meta);
        // The default reported to the host is the normalised value of the still-untouched
        // parameter.
        EXPECT_FLOAT_EQ (p->getParameterDefaultValue (i), (float) p->getParam (c.id)->getNormalisedValue());
    }

    const int dry = p->getParams().indexOf (p->getParam ("dry"));
    p->getParam ("dry")->setValue (-61, ChangeSource::userInterface);
    // Dry at -61 shows as -inf, and at -6 as -6.00; the optional length argument cuts that text to
    // three characters, "-6.".
    EXPECT_EQ (p->getParameterText (dry), "-inf");
    p->getParam ("dry")->setValue (-6, ChangeSource::userInterface);
    EXPECT_EQ (p->getParameterText (dry), "-6.00");
    EXPECT_EQ (p->getParameterText (dry, 3), "-6.");
    EXPECT_EQ (p->getParameterText (p->getParams().indexOf (p->getParam ("internal"))), "--");
    EXPECT_EQ (p->getParameterText (p->getParams().indexOf (p->getParam ("link"))), "unlinked");

    // Out-of-range indices, below zero, equal to the count and far above, give empty or zero
    // answers, and a set at them is ignored.
    for (int bad : { -1, 10, 1000 })
    {
        EXPECT_EQ (p->getParameterName (bad), "");
        EXPECT_EQ (p->getParameter (bad), 0.0f);
        EXPECT_EQ (p->getParameterText (bad), "");
        EXPECT_EQ (p->getParameterNumSteps (bad), 0);
        EXPECT_FALSE (p->isParameterAutomatable (bad));
        EXPECT_FALSE (p->isMetaParameter (bad));
        p->setParameter (bad, 0.5f);
    }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

TEST_F (ProcessorState, IndexOperationsAskTheDependencysOwnParameterFirst)
{
    auto p = makeProcessor();
    // Added straight to the dependency's processor, with range -10 to 10 in steps of 0.5, default
    // 2, not automatable and marked meta.
    auto* own = new juce::AudioParameterFloat ({ "own", 1 }, "Own Gain", { -10.0f, 10.0f, 0.5f }, 2.0f,
                                               juce::AudioParameterFloatAttributes().withLabel ("dB")
                                                                                    .withAutomatable (false)
                                                                                    .withMeta (true));
    p->addParameter (own);   // index 0, where the framework has "numModes"
    own->setValueNotifyingHost (own->convertTo0to1 (-4.0f));

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    EXPECT_EQ (p->getNumParameters(), 10);
    EXPECT_EQ (p->getParameterName (0), "Own Gain");
    EXPECT_EQ (p->getParameterName (0, 3), "Own");
    EXPECT_FLOAT_EQ (p->getParameter (0), own->convertTo0to1 (-4.0f));
    EXPECT_EQ (p->getParameterText (0), "-4.0");
    EXPECT_EQ (p->getParameterNumSteps (0), static_cast<juce::AudioProcessorParameter*> (own)->getNumSteps());   // not the 991 of "numModes"
    // Default 2 in the range -10 to 10 normalises to (2 + 10) / 20 = 0.6.
    EXPECT_FLOAT_EQ (p->getParameterDefaultValue (0), 0.6f);
    EXPECT_EQ (p->getParameterLabel (0), "dB");
    EXPECT_FALSE (p->isParameterAutomatable (0));
    EXPECT_TRUE (p->isMetaParameter (0));

    // The set at index 0 goes to own, which reaches its maximum 10, while the framework's numModes
    // keeps 200.
    p->setParameter (0, 1.0f);
    EXPECT_EQ (own->get(), 10.0f);
    EXPECT_EQ (p->getParam ("numModes")->getValue(), 200.0);

    // Past the dependency's parameters the framework's answer.
    EXPECT_EQ (p->getParameterName (1), "Base Freq");
    EXPECT_EQ (p->getParameterLabel (1), "Hz");
    EXPECT_TRUE (p->isParameterAutomatable (1));
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

TEST_F (ProcessorState, StepCountOfAParameterWithoutIntervalIsContinuous)
{
    auto p = makeProcessor();
    const int internal = p->getParams().indexOf (p->getParam ("internal"));
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    EXPECT_EQ (p->getParameterNumSteps (internal), juce::AudioProcessor::getDefaultNumParameterSteps());
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

TEST_F (ProcessorState, OwnChangesReachHostListenersWithGestures)
{
    struct Recorder : public juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { changes.add ({ index, value }); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { begins.add (index); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ends.add (index); }
        juce::Array<std::pair<int, float>> changes;
        juce::Array<int> begins, ends;
    };

    auto p = makeProcessor();
    Recorder recorder;
    p->juce::AudioProcessor::addListener (&recorder);

    auto* width = p->getParam ("width");
    const int index = p->getParams().indexOf (width);
    // The user-interface change sits inside a gesture, so the host sees one begin, one change and
    // one end, all on width's index.
    p->beginParamChangeGesture (width);
    width->setValue (50, ChangeSource::userInterface);
    p->endParamChangeGesture (width);

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    p->setParameter (index, 0.1f); // not the echo of the reported 0.5: applied, not reported back
    EXPECT_NEAR (width->getNormalisedValue(), 0.1, 1e-6);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    ASSERT_EQ (recorder.changes.size(), 1);
    EXPECT_EQ (recorder.changes[0].first, index);
    EXPECT_FLOAT_EQ (recorder.changes[0].second, 0.5f);
    EXPECT_EQ (recorder.begins, juce::Array<int> (index));
    EXPECT_EQ (recorder.ends, juce::Array<int> (index));

    p->juce::AudioProcessor::removeListener (&recorder);
}

TEST_F (ProcessorState, ProgramsWithoutPresetFiles)
{
    auto p = makeProcessor();
    EXPECT_EQ (p->getNumPrograms(), (int) p->getPresetsManager()->getAllPresetFiles().size());
    EXPECT_EQ (p->getCurrentProgram(), 0);
    EXPECT_EQ (p->getProgramName (-1), "");
    EXPECT_EQ (p->getProgramName (p->getNumPrograms()), "");

    // Within the first second after construction a program change does nothing.
    const auto before = stateOf (*p);
    // A program set within the start-up second is ignored, so the state stays byte for byte the
    // same.
    p->setCurrentProgram (0);
    EXPECT_EQ (stateOf (*p), before);
}

TEST_F (ProcessorPrograms, ProgramNamesAreFileNamesWithoutExtension)
{
    const struct { juce::String path; const char* name; } cases[] = {
        { juce::File::getSeparatorString() + "x" + juce::File::getSeparatorString() + "factory"
              + juce::File::getSeparatorString() + "Bells.hxpreset", "Bells" },
        { "/presets/Deep.Space.hxpreset", "Deep.Space" },
        { "/presets/NoExtension", "NoExtension" },
        { "/presets/back\\slash.hxpreset", "back\\slash" },
        { "/presets.d/plain", "plain" },
    };

    // The program name is the last path part with only its final extension removed, so dots before
    // it and backslashes stay.
    for (auto& c : cases)
        EXPECT_EQ (PluginProcessor::getProgramNameForPath (c.path), c.name) << c.path;
}

TEST_F (ProcessorPrograms, PostedProgramChangeOutlivingItsProcessorIsHarmless)
{
    const auto user = getUserPresetsFolder (TestProcessor::makerName, JucePlugin_Name);
    ombrel::test::writeTestPreset (user.getChildFile (juce::String ("A") + TestProcessor::presetExtension), "numModes=\"300\"");
    ombrel::test::writeTestPreset (user.getChildFile (juce::String ("B") + TestProcessor::presetExtension), "numModes=\"400\"");

    auto alive = makeProcessor();
    auto doomed = makeProcessor();

    // Past the start-up guard, so that the posted change would load a preset into its processor.
    juce::Thread::sleep (1100);

    // A host thread changes the program of both; one processor is gone before the message thread
    // gets to the posted change.
    std::thread ([&]
    {
        // Called off the message thread, each program change is posted to the message thread for
        // later.
        alive->setCurrentProgram (1);
        doomed->setCurrentProgram (1);
    }).join();

    // The doomed processor is destroyed while its posted change is still waiting in the queue.
    doomed.reset();

    // Runs up to 100 queued messages on this thread, stopping when the queue is empty. The dead
    // processor's change must do nothing, while the live one loads B with 400.
    for (int i = 0; i < 100 && juce::dispatchNextMessageOnSystemQueue (true); ++i) {}

    EXPECT_EQ (alive->getParam ("numModes")->getValue(), 400.0) << "the posted change reaches the load";
    EXPECT_EQ (alive->getCurrentProgram(), 1);
}

// A host asks for a program as it loads the plug-in and restores its session right after, on a
// thread that is not the message thread: the load posted there must not land over the session.
TEST_F (ProcessorPrograms, HostProgramAskedForInTheFirstSecondOrBeforeARestoreNeverLandsAfterIt)
{
    const auto user = getUserPresetsFolder (TestProcessor::makerName, JucePlugin_Name);
    ombrel::test::writeTestPreset (user.getChildFile (juce::String ("A") + TestProcessor::presetExtension), "numModes=\"300\"");
    ombrel::test::writeTestPreset (user.getChildFile (juce::String ("B") + TestProcessor::presetExtension), "numModes=\"400\"");

    auto p = makeProcessor();
    auto* numModes = p->getParam ("numModes");
    // Runs the calls on a separate thread and waits for it, in the way a host thread would call.
    const auto onHostThread = [] (std::function<void()> calls) { std::thread (calls).join(); };
    const auto deliverMessages = [] { for (int i = 0; i < 100 && juce::dispatchNextMessageOnSystemQueue (true); ++i) {} };

    // Asked for in the first second; the message thread gets to it only after the second.
    onHostThread ([&] { p->setCurrentProgram (1); });

    // Waits until the processor is more than 1100 ms old, so the queued change is delivered after
    // the start-up second has passed.
    while (juce::Time::currentTimeMillis() - p->getCreationTime() < 1100)
        juce::Thread::sleep (10);

    deliverMessages();
    EXPECT_EQ (numModes->getValue(), 200.0) << "a program asked for in the first second loaded";

    // Asked for, then a state restored before the message thread gets to the program.
    numModes->setValue (250, ChangeSource::userInterface);
    const auto saved = stateOf (*p);
    numModes->setValue (260, ChangeSource::userInterface);

    onHostThread ([&]
    {
        p->setCurrentProgram (0);
        // The restore comes after the request, so it wins: the queued program 0 is dropped and
        // numModes keeps the restored 250 rather than A's 300.
        p->setStateInformation (saved.getData(), (int) saved.getSize());
    });

    deliverMessages();
    EXPECT_EQ (numModes->getValue(), 250.0) << "the program asked for before the restore loaded after it";

    // Asked for after the restore: it loads.
    onHostThread ([&]
    {
        p->setStateInformation (saved.getData(), (int) saved.getSize());
        // Here the request follows the restore, so it loads program 1, B, giving 400.
        p->setCurrentProgram (1);
    });

    deliverMessages();
    EXPECT_EQ (numModes->getValue(), 400.0);
    EXPECT_EQ (p->getCurrentProgram(), 1);
}

TEST_F (ProcessorPrograms, HostProgramsAreTheJoinedPresetFiles)
{
    auto writePreset = [] (const juce::File& file, int numModes)
    {
        ombrel::test::writeTestPreset (file, "numModes=\"" + juce::String (numModes) + ".0\"");
    };

    const juce::String extension (TestProcessor::presetExtension);
    // One preset goes in the user folder and one in the common presets folder. The programs list
    // the user bank first, so Mine is 0 and Bells is 1.
    writePreset (getUserPresetsFolder (TestProcessor::makerName, JucePlugin_Name).getChildFile ("Mine" + extension), 300);
    writePreset (getCommonAppDataSubfolder (TestProcessor::makerName, JucePlugin_Name).getChildFile ("presets/Bells" + extension), 400);

    auto p = makeProcessor();
    ASSERT_EQ (p->getNumPrograms(), 2);
    EXPECT_EQ (p->getProgramName (0), "Mine");     // user bank first
    EXPECT_EQ (p->getProgramName (1), "Bells");
    EXPECT_EQ (p->getCurrentProgram(), 0);

    // Programs are taken only once the processor is a second old.
    juce::Thread::sleep (1100);
    // Called from this thread past the start-up second, the change applies at once, with no
    // message dispatch.
    p->setCurrentProgram (1);
    EXPECT_EQ (p->getParam ("numModes")->getValue(), 400.0);
    EXPECT_EQ (p->getCurrentProgram(), 1);

    // The program already current is not loaded again.
    p->getParam ("numModes")->setValue (500, ChangeSource::userInterface);
    // Asking for the program that is already current does not reload it, so the user's 500 stays.
    p->setCurrentProgram (1);
    EXPECT_EQ (p->getParam ("numModes")->getValue(), 500.0);

    p->setCurrentProgram (0);
    EXPECT_EQ (p->getParam ("numModes")->getValue(), 300.0);
    EXPECT_EQ (p->getCurrentProgram(), 0);
}
