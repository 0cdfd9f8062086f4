/*
 * Tests the processor's frozen-parameter manager and the per-instance preferences manager. The
 * frozen manager keeps a flag for each id, mirrors it onto parameters that can be frozen, tells
 * its own listeners and the generic state listeners only about real changes, and saves a
 * FROZENPARAMS element with one attribute per parameter. Its defaults come from the settings file
 * and apply to every parameter. The preferences manager matches keys without regard to case, keeps
 * them in insertion order, and refuses keys that are not valid XML names.
 */
#include <gtest/gtest.h>

#include "support/TestProcessorFixture.h"

#include "framework/core/state/FendleFrozenPresetStateManager.h"
#include "framework/core/state/FendlePreferencesStateManager.h"
#include "framework/core/settings/FendleSettingsFile.h"

using namespace fendle;
using ombrel::test::testSettingsFile;

namespace
{
    auto makeProcessor() { return ombrel::test::makeTestProcessor(); }

    class FrozenManagerTest : public ombrel::test::TestProcessorFixture {};

    // Records "id=1" or "id=0" for each change in arrival order, so a repeated or missing event
    // shows in the comparison.
    struct FrozenRecorder : public FrozenPresetStateManager::Listener
    {
        void frozenChanged (FrozenPresetStateManager*, const juce::String& id, bool frozen) override
        {
            events.add (id + (frozen ? "=1" : "=0"));
        }
        juce::StringArray events;
    };

    // Counts generic state notifications; the frozen manager sends one per real flag change.
    struct StateRecorder : public PresetStateManager::Listener
    {
        void presetStateChanged (PresetStateManager*) override { ++count; }
        int count = 0;
    };
}

TEST_F (FrozenManagerTest, FlagsAreMirroredAndTellOnlyRealChanges)
{
    auto p = makeProcessor();
    auto& frozen = *p->getFrozenManager();
    FrozenRecorder recorder;
    StateRecorder state;
    frozen.addListener (&recorder);
    frozen.addListener (&state);

    frozen.setFrozen ("dry", true);
    // Setting dry again changes nothing, so four calls give three events and three state
    // notifications.
    frozen.setFrozen ("dry", true);
    frozen.setFrozen ("internal", true);
    frozen.setFrozen ("unknownId", true);

    EXPECT_TRUE (p->getParam ("dry")->isFrozen());
    EXPECT_TRUE (frozen.isFrozen ("internal"));
    // The manager keeps the flag for internal, but that parameter cannot be frozen, so its own
    // flag stays clear.
    EXPECT_FALSE (p->getParam ("internal")->isFrozen()) << "not freezable";
    EXPECT_TRUE (frozen.isFrozen ("unknownId"));
    EXPECT_EQ (recorder.events, juce::StringArray ("dry=1", "internal=1", "unknownId=1"));
    EXPECT_EQ (state.count, 3);

    juce::XmlElement parent ("Ombrel");
    frozen.saveToXml (parent);
    auto* element = parent.getChildByName ("FROZENPARAMS");
    ASSERT_NE (element, nullptr);
    // The saved element has one attribute per parameter, 10 here, so the unknown id is kept in
    // memory but never saved.
    EXPECT_EQ (element->getNumAttributes(), 10);
    EXPECT_EQ (element->getStringAttribute ("internal"), "1");
    EXPECT_EQ (element->getStringAttribute ("dry"), "1");
    EXPECT_FALSE (element->hasAttribute ("unknownId"));

    frozen.unfreezeAll();
    EXPECT_FALSE (p->getParam ("dry")->isFrozen());
    EXPECT_FALSE (frozen.isFrozen ("internal"));
    frozen.removeListener (&recorder);
    frozen.removeListener (&state);
}

TEST_F (FrozenManagerTest, FrozenParameterKeepsItsValueOnLoads)
{
    auto p = makeProcessor();
    p->getFrozenManager()->setFrozen ("dry", true);
    p->getParams().loadFromXml (*juce::parseXML ("<R><PARAMS dry='-9'/></R>"));
    // Loading -9 into a frozen dry leaves it at 0; once unfrozen, the same load applies.
    EXPECT_EQ (p->getParam ("dry")->getValue(), 0.0);

    p->getFrozenManager()->setFrozen ("dry", false);
    p->getParams().loadFromXml (*juce::parseXML ("<R><PARAMS dry='-9'/></R>"));
    EXPECT_EQ (p->getParam ("dry")->getValue(), -9.0);
}

TEST_F (FrozenManagerTest, LoadLeavesFlagsWithoutAttributeAsTheyWere)
{
    auto p = makeProcessor();
    auto& frozen = *p->getFrozenManager();
    frozen.setFrozen ("wet", true);
    frozen.setFrozen ("width", true);

    // The lowercase tag still matches the manager's name. "yes" and "T" both read as frozen, and
    // "0" clears width. wet has no attribute, so its flag stays as it was.
    EXPECT_TRUE (frozen.loadFromXml (*juce::parseXML ("<R><frozenparams dry='yes' width='0' numModes='T'/></R>")));
    EXPECT_TRUE (frozen.isFrozen ("wet"));
    EXPECT_TRUE (frozen.isFrozen ("dry"));
    EXPECT_TRUE (frozen.isFrozen ("numModes"));
    EXPECT_FALSE (frozen.isFrozen ("width"));
}

TEST_F (FrozenManagerTest, DefaultsFromTheSettingsFileApplyToEveryParameter)
{
    auto p = makeProcessor();
    auto& frozen = *p->getFrozenManager();

    // Stored defaults holding only dry = 1: every other parameter reads as "0" and is cleared.
    juce::XmlElement stored ("FROZEN");
    stored.createNewChildElement ("STATES")->setAttribute ("dry", "1");
    p->getSettingsFile()->setXmlValue ("frozen", &stored);
    frozen.setFrozen ("wet", true);
    // Every parameter takes its stored value, so wet, frozen by hand and stored as "0", is
    // cleared.
    p->applyDefaultFrozenParams();
    EXPECT_TRUE (frozen.isFrozen ("dry"));
    EXPECT_FALSE (frozen.isFrozen ("wet"));

    // No stored defaults: everything clear.
    p->getSettingsFile()->setValue ("frozen", juce::var());
    p->applyDefaultFrozenParams();
    EXPECT_FALSE (frozen.isFrozen ("dry"));

    // A new instance starts with the stored defaults.
    p->getFrozenManager()->setFrozen ("width", true);
    p->getSettingsFile()->setFrozenDefaults();
    auto other = makeProcessor();
    // The new processor applies the stored defaults at creation, on both the manager and the
    // parameter; dry stays clear because it was cleared before saving.
    EXPECT_TRUE (other->getFrozenManager()->isFrozen ("width"));
    EXPECT_TRUE (other->getParam ("width")->isFrozen());
    EXPECT_FALSE (other->getFrozenManager()->isFrozen ("dry"));
}

TEST_F (FrozenManagerTest, SetFrozenFromPairs)
{
    auto p = makeProcessor();
    juce::StringPairArray pairs;
    pairs.set ("dry", "1");
    pairs.set ("wet", "true");
    pairs.set ("width", "1");
    // Only "1" freezes here: wet, given "true", stays clear.
    p->getFrozenManager()->setFrozenFromPairs (pairs);
    EXPECT_TRUE (p->getFrozenManager()->isFrozen ("dry"));
    EXPECT_FALSE (p->getFrozenManager()->isFrozen ("wet"));
    EXPECT_TRUE (p->getFrozenManager()->isFrozen ("width"));
}

TEST (PreferencesStateManager, KeysIgnoreCaseAndKeepTheirOrder)
{
    PreferencesStateManager prefs;
    EXPECT_EQ (prefs.getName(), "INSTANCEPREFS");
    StateRecorder state;
    prefs.addListener (&state);

    // One load sends one notification, however many preferences it sets.
    EXPECT_TRUE (prefs.loadFromXml (*juce::parseXML ("<R><INSTANCEPREFS a='1' B='2'/></R>")));
    EXPECT_EQ (prefs.getPreference ("b"), "2");
    EXPECT_EQ (prefs.getPreference ("A"), "1");
    EXPECT_EQ (prefs.getPreference ("c", "none"), "none");
    EXPECT_EQ (state.count, 1);

    EXPECT_TRUE (prefs.setPreference ("theme", "1"));
    // Each accepted setPreference returns true and notifies, bringing the count to 3.
    EXPECT_TRUE (prefs.setPreference ("b", "3"));
    EXPECT_EQ (state.count, 3);

    prefs.loadFromXml (*juce::parseXML ("<R><INSTANCEPREFS a='9'/></R>"));
    // Loading updates only the keys the element holds and keeps the others.
    EXPECT_EQ (prefs.getPreference ("theme"), "1") << "absent from the element: kept";

    juce::XmlElement parent ("R");
    prefs.saveToXml (parent);
    auto* element = parent.getChildByName ("INSTANCEPREFS");
    ASSERT_EQ (element->getNumAttributes(), 3);
    // Keys stay in first-insertion order. Setting "b" changed the value but kept the name "B" from
    // the first load.
    EXPECT_EQ (element->getAttributeName (0), "a");
    EXPECT_EQ (element->getAttributeValue (0), "9");
    EXPECT_EQ (element->getAttributeName (1), "B");
    EXPECT_EQ (element->getAttributeValue (1), "3");
    EXPECT_EQ (element->getAttributeName (2), "theme");
    prefs.removeListener (&state);
}

TEST_F (FrozenManagerTest, PreferenceKeyThatIsNotAnXmlNameIsRefused)
{
    auto p = makeProcessor();
    auto& prefs = *p->getPreferences();

    // The bad keys are empty, hold a space, start with a digit, hold quote or equals signs, angle
    // brackets or a slash, or hold a non-ASCII letter. fromUTF8 turns the escaped bytes into real
    // characters first.
    for (auto* bad : { "", "a b", "1abc", "x=\"y\"", "<tag>", "a/b", "caf\xc3\xa9 ok" })
    {
        SCOPED_TRACE (bad);
        EXPECT_FALSE (prefs.setPreference (juce::String::fromUTF8 (bad), "v"));
    }

    EXPECT_TRUE (prefs.setPreference ("good_key-1.x", "v"));
    p->getParam ("wet")->setValue (-4, ChangeSource::userInterface);

    // The state stays readable.
    const auto block = ombrel::test::stateOf (*p);
    auto other = makeProcessor();
    other->setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (other->getParam ("wet")->getValue(), -4.0);
    EXPECT_EQ (other->getPreferences()->getPreference ("good_key-1.x"), "v");
}
