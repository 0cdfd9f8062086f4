/*
 * Checks the built plug-in's MIDI controller handling as a host drives it. The first test, run for
 * VST3 and VST2, writes a MIDI mapping into the plug-in's state XML and loads it through the
 * format's state path. It then sends control changes through processBlock and reads parameter
 * values to see that only mapped controllers on the chosen channel move their parameters, across
 * their whole range. The second test creates the edit controller from the already loaded VST3
 * library's own factory, connects it to the hosted component, and asks IMidiMapping for
 * assignments at and past the edges of the channel and controller ranges.
 */
#include "HostTestSupport.h"

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include <dlfcn.h>

#include <limits>
#include <set>

using namespace ombrel::test;

namespace
{
    // An empty fixture that gives the suite its own name and instantiation; GetParam, inherited
    // from HostFormatTest, yields the format.
    class HostMidiMapping : public HostFormatTest {};
}

// A host sends control changes; the mapping (given through a state chunk, as MIDI learn needs
// the editor) moves the mapped parameter and leaves the others alone.
TEST_P (HostMidiMapping, ControlChangeMovesTheMappedParameter)
{
    const auto format = GetParam();
    auto plugin = loadPlugin (format);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 256);

    auto xml = getPluginXml (*plugin);
    ASSERT_NE (xml, nullptr);
    // Turns MIDI control on for channel 2, the channel of the events below; the third event uses
    // channel 5, so it must have no effect.
    xml->setAttribute ("isMidiEnabled", 1);
    xml->setAttribute ("ccMidiChan", 2);

    // Removes every existing mapping element, so getChildByName later finds only the one written
    // here.
    while (auto* old = xml->getChildByName ("MIDIMAPPING"))
        xml->removeChildElement (old, true);

    auto* mapping = xml->createNewChildElement ("MIDIMAPPING");
    // Each attribute maps a parameter ID to a controller number: CC 7 to "dry" and CC 20 to
    // "width".
    mapping->setAttribute ("dry", 7);
    mapping->setAttribute ("width", 20);

    ASSERT_TRUE (setPluginXml (*plugin, format, *xml));

    // Reading the state back before any audio runs shows whether the plug-in accepted the edit, so
    // a failure here points at state loading rather than at MIDI handling.
    auto loaded = getPluginXml (*plugin);
    ASSERT_NE (loaded, nullptr);
    EXPECT_EQ (loaded->getStringAttribute ("isMidiEnabled"), "1");
    ASSERT_NE (loaded->getChildByName ("MIDIMAPPING"), nullptr);
    EXPECT_EQ (loaded->getChildByName ("MIDIMAPPING")->getStringAttribute ("dry"), "7");

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (2, 7, 127), 10);
    midi.addEvent (juce::MidiMessage::controllerEvent (2, 21, 127), 20);   // unmapped
    midi.addEvent (juce::MidiMessage::controllerEvent (5, 20, 127), 30);   // other channel
    buffer.clear();
    plugin->processBlock (buffer, midi);

    // CC 7 at 127 puts dry at 18, and later at 0 puts it at -61, so the controller's range 0..127
    // covers 79 dB.
    EXPECT_NEAR (paramValue (*plugin, "dry"), 18.0, 1e-6);
    EXPECT_NEAR (paramValue (*plugin, "wet"), 0.0, 1e-6);
    // Width is mapped to CC 20, but that event came on channel 5, so width stays at 0.
    EXPECT_NEAR (paramValue (*plugin, "width"), 0.0, 1e-6);

    midi.clear();
    midi.addEvent (juce::MidiMessage::controllerEvent (2, 7, 0), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (2, 20, 127), 1);
    buffer.clear();
    plugin->processBlock (buffer, midi);

    // In the second block, CC 7 at 0 takes dry to its bottom, and CC 20 at 127 on the right
    // channel takes width to 100.
    EXPECT_NEAR (paramValue (*plugin, "dry"), -61.0, 1e-6);
    EXPECT_NEAR (paramValue (*plugin, "width"), 100.0, 1e-6);

    plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (BuiltPlugins, HostMidiMapping, ::testing::Values (PluginFormat::vst3, PluginFormat::vst2),
                          [] (const auto& info) { return std::string (formatName (info.param)); });

// A VST3 host asks which parameter stands for a MIDI controller of a channel. The wrapper read its
// table with the numbers as given: asked past its end (Steinberg's validator asks for controller
// 130 of 130), it read outside the table and answered with another entry.
TEST (HostVst3MidiControllers, AControllerOrChannelOutsideTheTableHasNoAssignment)
{
    using namespace Steinberg;

    auto plugin = loadPlugin (PluginFormat::vst3);
    ASSERT_NE (plugin, nullptr);
    // For a hosted VST3, the platform-specific data is cast to the plug-in's IComponent.
    auto* component = static_cast<Vst::IComponent*> (plugin->getPlatformSpecificData());
    ASSERT_NE (component, nullptr);

    // An edit controller of the plug-in's own factory, connected to the hosted component.
    TUID controllerId {};
    // The class ID lets the same edit controller class be created from the factory.
    ASSERT_EQ (component->getControllerClassId (controllerId), kResultOk);

    const auto library = juce::File (OMBREL_VST3_PATH).getChildFile ("Contents/x86_64-linux/Ombrel.so");
    // RTLD_NOLOAD returns a handle only if the bundle's library is already in the process, so the
    // factory comes from the module the host loaded.
    auto* handle = dlopen (library.getFullPathName().toRawUTF8(), RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE (handle, nullptr) << "the host has loaded the plug-in";
    // Every successful dlopen needs a dlclose; this guard calls it on scope exit, including the
    // early return of a failed ASSERT.
    const struct CloseLibrary { void* handle; ~CloseLibrary() { dlclose (handle); } } closeLibrary { handle };

    using GetFactory = IPluginFactory* (*)();
    auto getFactory = reinterpret_cast<GetFactory> (dlsym (handle, "GetPluginFactory"));
    ASSERT_NE (getFactory, nullptr);
    // Passing false adopts the reference that GetPluginFactory returns instead of adding one.
    const IPtr<IPluginFactory> factory (getFactory(), false);
    ASSERT_NE (factory, nullptr);

    Vst::IEditController* created = nullptr;
    ASSERT_EQ (factory->createInstance (controllerId, Vst::IEditController::iid, (void**) &created), kResultOk);
    // Adopts the reference that createInstance handed out in the same way.
    const IPtr<Vst::IEditController> controller (created, false);
    ASSERT_EQ (controller->initialize (nullptr), kResultOk);

    // FUnknownPtr queries the interface and stays null if the object lacks it.
    const FUnknownPtr<Vst::IConnectionPoint> controllerConnection (controller), componentConnection (component);
    ASSERT_NE (controllerConnection, nullptr);
    ASSERT_NE (componentConnection, nullptr);
    // Connects the controller to the component the way a host does before asking for mappings.
    controllerConnection->connect (componentConnection);

    const FUnknownPtr<Vst::IMidiMapping> mapping (controller);
    ASSERT_NE (mapping, nullptr);

    // Each case pairs a channel and a controller with whether an assignment is expected. Channel 0
    // with controller 0 and channel 15 with the last controller are valid corners. One past either
    // end, negative values and the extremes of both types must have no assignment.
    const struct
    {
        int16 channel;
        Vst::CtrlNumber controller;
        bool assigned;
    } cases[] = {
        { 0, 0, true },
        { 15, Vst::kCountCtrlNumber - 1, true },
        { 0, Vst::kCountCtrlNumber, false },
        { 15, Vst::kCountCtrlNumber, false },
        { 16, 0, false },
        { -1, 7, false },
        { 0, -1, false },
        { std::numeric_limits<int16>::max(), std::numeric_limits<Vst::CtrlNumber>::max(), false },
        { std::numeric_limits<int16>::min(), std::numeric_limits<Vst::CtrlNumber>::min(), false },
    };

    // Collects the IDs of assigned cases to prove that distinct controllers name distinct
    // parameters.
    std::set<Vst::ParamID> ids;

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("channel " + std::to_string (c.channel) + ", controller " + std::to_string (c.controller));
        // A sentinel, so an unassigned answer can be shown to leave the out-parameter untouched.
        Vst::ParamID id = 0xfeedu;
        const auto result = mapping->getMidiControllerAssignment (0, c.channel, c.controller, id);
        // Only kResultTrue counts as assigned; any other result means no assignment.
        EXPECT_EQ (result == kResultTrue, c.assigned);

        if (c.assigned)
            EXPECT_TRUE (ids.insert (id).second) << "each controller has a parameter of its own";
        else
            EXPECT_EQ (id, 0xfeedu) << "no parameter is named";
    }

    // Disconnects and terminates before the IPtrs release the controller.
    controllerConnection->disconnect (componentConnection);
    controller->terminate();
}
