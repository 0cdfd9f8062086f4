/*
 * Tests the base PresetStateManager and ParamSet. RecordingManager stands in for a real manager,
 * so name and type handling, child lookup on load, the missing-state rule and listener delivery
 * can be seen directly. ParamSet is tested with a small set of five parameters: how values are
 * written, which attribute rules apply when loading, and how frozen, locked, meta and unsaved
 * parameters behave. Parameter changes reach the set's listeners, and loaded values come with the
 * stateLoad source.
 */
#include <gtest/gtest.h>

#include "framework/core/state/FendleParamSet.h"
#include "framework/core/state/FendlePresetStateManager.h"

#include <limits>

using namespace fendle;

namespace
{
    // writeState and loadState store one integer in a "value" attribute. loadState also counts its
    // calls and records the tag it was given. handleMissingState returns the constructor flag,
    // which decides whether a missing element still counts as a successful load.
    class RecordingManager : public PresetStateManager
    {
    public:
        RecordingManager (const juce::String& managerName, const juce::String& managerType = {}, bool missingCounts = false)
            : PresetStateManager (managerName, managerType), missingStateCounts (missingCounts) {}

        void writeState (juce::XmlElement& element) override { element.setAttribute ("value", value); }
        void loadState (const juce::XmlElement& element) override
        {
            ++loads;
            loadedTag = element.getTagName();
            value = element.getIntAttribute ("value");
        }
        bool handleMissingState() override { return missingStateCounts; }

        int value = 0, loads = 0;
        juce::String loadedTag;
        bool missingStateCounts;
    };

    struct CountingListener : public PresetStateManager::Listener
    {
        void presetStateChanged (PresetStateManager*) override { ++count; }
        int count = 0;
    };

    struct CountingParamListener : public Param::Listener
    {
        void paramValueChanged (Param*, double, double, int source) override { ++count; lastSource = source; }
        int count = 0, lastSource = -1;
    };

    // A set shaped like the product's: a meta link, a float with a default, an int, an unsaved counter.
    struct TestSet
    {
        // Parameters join the set in construction order, so their indices are numModes 0, dry 1,
        // wet 2, dryWetLink 3 and internal 4.
        TestSet()
        {
            numModes = new ParamInt ("numModes", "Num Modes", &set, 200, 10, 1000, 1, {});
            dry = new ParamFloat ("dry", "Dry", &set, 0, -61, 18, 0.1, "dB");
            wet = new ParamFloat ("wet", "Wet", &set, 0, -61, 18, 0.1, "dB");
            link = new ParamBool ("dryWetLink", "Dry/Wet Link", &set, 1, {});
            // A meta parameter missing from a loaded element falls to its minimum, not its
            // default.
            link->meta = true;
            internal = new ParamFloat ("internal", "--", &set, 0, 0, 100, 0, {});
            // Excluded from saving, loading and XML defaults alike.
            internal->savedInPreset = false;
        }

        ParamSet set { "PARAMS" };
        Param* numModes;
        Param* dry;
        Param* wet;
        Param* link;
        Param* internal;
    };

    std::unique_ptr<juce::XmlElement> xml (const char* text)
    {
        auto e = juce::parseXML (juce::String (text));
        // The text is shown with the failure so a case whose XML does not parse is easy to find.
        EXPECT_NE (e, nullptr) << text;
        return e;
    }
}

TEST (PresetStateManager, NamesAndTypesAreStoredInUpperCase)
{
    const struct { const char* given; const char* stored; } cases[] = {
        { "PARAMS", "PARAMS" }, { "MIDImapping", "MIDIMAPPING" }, { "frozenParams", "FROZENPARAMS" },
        { "instancePrefs", "INSTANCEPREFS" }, { "densityFunction", "DENSITYFUNCTION" },
    };

    for (auto& c : cases)
    {
        RecordingManager m (c.given, "function");
        EXPECT_EQ (m.getName(), c.stored);
        // The type is uppercased like the name, so "function" is stored as "FUNCTION".
        EXPECT_EQ (m.getType(), "FUNCTION");
    }
}

TEST (PresetStateManager, SaveAppendsChildWithTypeAfterOwnAttributes)
{
    RecordingManager typed ("decayFunction", "function");
    typed.value = 7;
    juce::XmlElement parent ("Ombrel");
    parent.createNewChildElement ("FIRST");
    typed.saveToXml (parent);
    // Two saves append two children after FIRST, 3 in total; an earlier child is not replaced.
    typed.saveToXml (parent);

    ASSERT_EQ (parent.getNumChildElements(), 3);
    auto* child = parent.getChildElement (1);
    EXPECT_EQ (child->getTagName(), "DECAYFUNCTION");
    ASSERT_EQ (child->getNumAttributes(), 2);
    EXPECT_EQ (child->getAttributeName (0), "value");
    // The manager's own attributes come first and the type attribute last.
    EXPECT_EQ (child->getAttributeName (1), "type");
    EXPECT_EQ (child->getAttributeValue (1), "FUNCTION");

    RecordingManager plain ("PARAMS");
    plain.saveToXml (parent);
    // An untyped manager writes no type attribute at all.
    EXPECT_FALSE (parent.getChildElement (3)->hasAttribute ("type"));
}

TEST (PresetStateManager, LoadFromXmlFollowsChildTypeAndMissingStateRules)
{
    const struct
    {
        const char* what;
        const char* type;
        bool missingCounts;
        const char* parent;
        bool expectedResult;
        int expectedLoads;
        int expectedNotifications;
        const char* expectedTag;
    } cases[] = {
        { "own child, other case", "", false, "<R><other value='1'/><densityfunction value='5'/></R>", true, 1, 1, "densityfunction" },
        { "first of two own children", "", false, "<R><DENSITYFUNCTION value='5'/><DENSITYFUNCTION value='6'/></R>", true, 1, 1, "DENSITYFUNCTION" },
        { "typed parent, other tags", "function", false, "<R type='FUNCTION'><curve value='3'/><x/></R>", true, 1, 1, "curve" },
        { "typed parent without children", "function", false, "<R type='FUNCTION'/>", true, 0, 0, "" },
        { "type compared with case", "function", false, "<R type='function'><curve value='3'/></R>", false, 0, 0, "" },
        { "untyped manager, typed parent", "", false, "<R type='FUNCTION'><curve value='3'/></R>", false, 0, 0, "" },
        { "missing state", "", false, "<R><other/></R>", false, 0, 0, "" },
        { "missing state that counts", "", true, "<R><other/></R>", true, 0, 1, "" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        RecordingManager m ("densityFunction", c.type, c.missingCounts);
        CountingListener listener;
        m.addListener (&listener);
        // The listener is added twice but is told once per change, so adding a listener twice has
        // no effect.
        m.addListener (&listener);

        auto parent = xml (c.parent);
        EXPECT_EQ (m.loadFromXml (*parent), c.expectedResult);
        EXPECT_EQ (m.loads, c.expectedLoads);
        EXPECT_EQ (listener.count, c.expectedNotifications);
        EXPECT_EQ (m.loadedTag, c.expectedTag);

        // Only the duplicate-children case checks the value, to show the first child (5) was
        // loaded, not the second.
        if (c.expectedLoads > 0 && juce::String (c.what).startsWith ("first"))
        {
            EXPECT_EQ (m.value, 5);
        }
    }
}

TEST (PresetStateManager, ListenerRemovingItselfDoesNotSkipOthers)
{
    RecordingManager m ("PARAMS");

    struct SelfRemover : public PresetStateManager::Listener
    {
        // Removing itself mid-notification must not shift the list so that the last listener is
        // skipped; on the second call only the others are told.
        void presetStateChanged (PresetStateManager* manager) override { ++count; manager->removeListener (this); }
        int count = 0;
    };

    CountingListener first, last;
    SelfRemover middle;
    m.addListener (&first);
    m.addListener (&middle);
    m.addListener (&last);
    m.notifyStateChanged();
    m.notifyStateChanged();

    EXPECT_EQ (first.count, 2);
    EXPECT_EQ (middle.count, 1);
    EXPECT_EQ (last.count, 2);
}

TEST (ParamSet, WritesSavedParametersWithRoundTripNumbers)
{
    TestSet t;
    t.dry->setValue (0.5, ChangeSource::host);
    t.wet->setValue (-12.3, ChangeSource::host);

    juce::XmlElement parent ("Ombrel");
    t.set.saveToXml (parent);
    auto* params = parent.getChildByName ("PARAMS");
    ASSERT_NE (params, nullptr);

    // There are 4 attributes, not 5, because internal is not saved in presets; the first is
    // numModes, following set order.
    EXPECT_EQ (params->getNumAttributes(), 4);
    EXPECT_EQ (params->getAttributeName (0), "numModes");
    // Numbers are written in a round-trip form: an integer value gains ".0", and -12.3 is written
    // as "-12.3", not as a longer binary expansion.
    EXPECT_EQ (params->getStringAttribute ("numModes"), "200.0");
    EXPECT_EQ (params->getStringAttribute ("dry"), "0.5");
    EXPECT_EQ (params->getStringAttribute ("wet"), "-12.3");
    EXPECT_EQ (params->getStringAttribute ("dryWetLink"), "1.0");
    EXPECT_FALSE (params->hasAttribute ("internal"));
}

TEST (ParamSet, LoadAppliesMissingAttributeRules)
{
    TestSet t;
    t.numModes->setValue (500, ChangeSource::host);
    t.dry->setValue (-20, ChangeSource::host);
    t.internal->setValue (42, ChangeSource::host);

    auto element = xml ("<PARAMS numModes='300.0'/>");
    t.set.loadState (*element);

    EXPECT_EQ (t.numModes->getValue(), 300.0);
    // dry had -20 and its default is 0. dryWetLink defaults to 1 but falls to its minimum 0.
    // internal keeps 42.
    EXPECT_EQ (t.dry->getValue(), 0.0) << "a missing attribute gives the default";
    EXPECT_EQ (t.link->getValue(), 0.0) << "a missing meta attribute gives the minimum";
    EXPECT_EQ (t.internal->getValue(), 42.0) << "the counter is never loaded";
}

TEST (ParamSet, LoadKeepsFrozenAndLockedAndIgnoresSmallChanges)
{
    TestSet t;
    t.dry->setValue (-20, ChangeSource::host);
    t.dry->setFrozen (true);
    t.wet->setValue (-10, ChangeSource::host);
    t.numModes->locked = true;

    CountingParamListener wetListener;
    t.wet->addListener (&wetListener);
    // The count is reset just before loading, so only the loads are counted.
    wetListener.count = 0;

    auto element = xml ("<PARAMS dry='5' wet='-10.02' numModes='20' dryWetLink='1'/>");
    t.set.loadState (*element);

    // The frozen dry ignores 5, and the locked numModes ignores 20 and keeps its initial 200.
    EXPECT_EQ (t.dry->getValue(), -20.0);
    EXPECT_EQ (t.numModes->getValue(), 200.0);
    EXPECT_EQ (t.wet->getValue(), -10.0);
    // -10.02 differs from -10 by 0.02, under a quarter of the 0.1 interval (0.025), so the value
    // stays -10.
    EXPECT_EQ (wetListener.count, 0) << "a change within a quarter interval tells nobody";

    auto changed = xml ("<PARAMS wet='3'/>");
    t.set.loadState (*changed);
    // A real change is applied and sent to the listener once, marked as coming from a state load.
    EXPECT_NEAR (t.wet->getValue(), 3.0, 1e-6);
    EXPECT_EQ (wetListener.count, 1);
    EXPECT_EQ (wetListener.lastSource, ChangeSource::stateLoad);
    t.wet->removeListener (&wetListener);
}

TEST (ParamSet, AttributeNamesAreMatchedExactly)
{
    TestSet t;
    auto element = xml ("<PARAMS NumModes='300' dryWetLink='1'/>");
    t.set.loadState (*element);
    // "NumModes" does not match, so numModes counts as missing and stays at its default 200.
    // Parameter attributes are matched with case, unlike manager child tags.
    EXPECT_EQ (t.numModes->getValue(), 200.0);
}

TEST (ParamSet, BadAttributeTextsNeverLeaveTheRange)
{
    // Leading spaces are skipped and trailing junk ignored, so "  7.5xyz" gives 7.5. Finite values
    // clamp to the range -61 to 18. Text that is not finite reads as missing and gives the
    // default.
    const struct { const char* text; double expectedDry; } cases[] = {
        { "abc", 0.0 },          // not a number: reads as 0
        { "1e300", 18.0 },       // huge: clamped
        { "-1e300", -61.0 },
        { "1e999", 0.0 },        // overflows to infinity: treated as missing, the default
        { "nan", 0.0 },
        { "-inf", 0.0 },
        { "inf", 0.0 },
        { "", 0.0 },
        { "  7.5xyz", 7.5 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        TestSet t;
        t.dry->setValue (-30, ChangeSource::host);
        juce::XmlElement element ("PARAMS");
        element.setAttribute ("dry", c.text);
        element.setAttribute ("dryWetLink", c.text);
        t.set.loadState (element);

        EXPECT_NEAR (t.dry->getValue(), c.expectedDry, 1e-6);
        // The same texts fed to dryWetLink must leave it between its limits 0 and 1.
        EXPECT_TRUE (t.link->getValue() >= 0.0 && t.link->getValue() <= 1.0);
    }
}

TEST (ParamSet, NonFiniteValueTextIsTreatedAsMissingAttribute)
{
    TestSet t;
    t.link->setValue (1, ChangeSource::host);
    auto element = xml ("<PARAMS dryWetLink='nan' dry='inf'/>");
    t.set.loadState (*element);

    // dryWetLink was 1, and "nan" counts as missing, so the meta rule sets it to its minimum 0.
    EXPECT_EQ (t.link->getValue(), 0.0) << "missing meta attribute: minimum";
    EXPECT_EQ (t.dry->getValue(), 0.0) << "missing attribute: default";
    EXPECT_TRUE (std::isfinite (t.dry->getValue()));
}

TEST (ParamSet, SetDefaultsFromXmlRoundsToSinglePrecision)
{
    TestSet t;
    auto element = xml ("<PARAMS dry='0.1' numModes='nan' internal='50'/>");
    t.set.setDefaultsFromXml (*element);

    // The stored default is 0.1 rounded to float precision and then widened, not the double
    // nearest 0.1.
    EXPECT_EQ (t.dry->getDefaultValue(), (double) 0.1f);
    // "nan" is ignored, so numModes keeps its default 200.
    EXPECT_EQ (t.numModes->getDefaultValue(), 200.0);
    EXPECT_EQ (t.wet->getDefaultValue(), 0.0);
    EXPECT_EQ (t.internal->getDefaultValue(), 0.0) << "only parameters saved in presets";
    EXPECT_EQ (t.dry->getValue(), 0.0) << "values stay";
}

TEST (ParamSet, EveryValueChangeTellsTheSetListeners)
{
    TestSet t;
    CountingListener listener;
    t.set.addListener (&listener);
    t.dry->setValue (3, ChangeSource::userInterface);
    t.wet->setValue (3, ChangeSource::host);
    t.wet->setValue (3, ChangeSource::host);
    // The repeated wet value changes nothing and is not reported, so three calls give 2
    // notifications.
    EXPECT_EQ (listener.count, 2);
}

TEST (ParamSet, LookupsByIdentifierAndIndex)
{
    TestSet t;
    EXPECT_EQ (t.set.size(), 5);
    EXPECT_EQ (t.set.getParam ("dry"), t.dry);
    // Lookup by id is case-sensitive, and an index outside 0 to 4 gives null in both directions.
    EXPECT_EQ (t.set.getParam ("Dry"), nullptr);
    EXPECT_EQ (t.set.indexOf (t.wet), 2);
    EXPECT_EQ (t.set.getParam (99), nullptr);
    EXPECT_EQ (t.set.getParam (-1), nullptr);
}
