/*
 * Checks that preset files carrying a document type or entity, or standing as a named pipe, are
 * refused by every place that reads presets and by the MIDI program cache. The first test writes
 * two valid user presets and loads one. It then turns the other hostile with each maker from
 * hostileFiles and aims load, load with undo, stepping, a host program change and paste at it.
 * After each it checks that the gain, the current preset and its clean flag stay. The second test
 * fills the MIDI Programs folder with one plain file and every hostile form, and expects the list
 * to hold only the plain one.
 */
#include <gtest/gtest.h>

#include "framework/core/platform/FendleFileSystem.h"
#include "framework/core/presets/FendleDataFolders.h"
#include "framework/core/presets/FendleMidiProgramList.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "support/TestProcessor.h"
#include "support/TestEnvironment.h"

#include <sys/stat.h>

using fendle::PresetFileManager;

namespace
{

// Builds a minimal preset with the gain written raw into the attribute, so a caller can pass an
// entity reference such as &e; instead of a number. The prologue goes before the root element,
// where a DOCTYPE has to stand.
juce::String presetText (const juce::String& gain, const juce::String& prologue = {})
{
    return prologue + "<Ombrel company=\"Halvex\"><PARAMS gain=\"" + gain + "\"/></Ombrel>\n";
}

// Creates the parent folder and deletes the file first, so a pipe left at this path by an earlier
// case is replaced by a regular file. ASSERT_TRUE inside a void helper returns only from this
// helper, not from the calling test.
void writeText (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    ASSERT_TRUE (file.replaceWithText (text));
}

/** Every way a preset file can smuggle a document type or entity in, and a pipe in its place. */
struct Hostile
{
    // Label passed to SCOPED_TRACE, so a failure names the form that caused it.
    const char* what;
    // Turns the given path into the hostile form.
    std::function<void (const juce::File&)> make;
};

// Prepares the fixtures shared by the cases in scratch: a named pipe, and an external DTD
// declaring entity e as -7. Each entity case would yield gain -7 if the entity were expanded, so a
// refusal shows as gain staying at 3.
std::vector<Hostile> hostileFiles (const juce::File& scratch)
{
    const auto fifo = scratch.getChildFile ("fifo");
    const auto dtd = scratch.getChildFile ("ext.dtd");

    // mkfifo fails on an existing path, so the pipe is made only when it is not there yet.
    if (! fifo.exists())
        ::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600);

    dtd.replaceWithText ("<!ENTITY e \"-7\">");

    return {
        { "internal entity", [] (const juce::File& f) { writeText (f, presetText ("&e;", "<!DOCTYPE Ombrel [<!ENTITY e \"-7\">]>")); } },
        { "external file entity", [dtd] (const juce::File& f) { writeText (f, presetText ("&e;", "<!DOCTYPE Ombrel SYSTEM \"" + dtd.getFullPathName() + "\">")); } },
        { "external pipe entity", [fifo] (const juce::File& f) { writeText (f, presetText ("&e;", "<!DOCTYPE Ombrel SYSTEM \"" + fifo.getFullPathName() + "\">")); } },
        { "document type without entity", [] (const juce::File& f) { writeText (f, presetText ("-7", "<!DOCTYPE Ombrel>")); } },
        { "undeclared entity", [] (const juce::File& f) { writeText (f, presetText ("&e;")); } },
        { "pipe in the file's place", [] (const juce::File& f)
          {
              // A pipe cannot be made over an existing file, so the regular file goes first.
              // Opening a pipe for reading blocks until a writer appears, so any reader that opens
              // this path without checking its type would hang.
              f.deleteFile();
              ASSERT_EQ (::mkfifo (f.getFullPathName().toRawUTF8(), 0600), 0);
          } },
    };
}

} // namespace

// Each place that reads a preset file or text refuses the hostile forms without a hang, and
// nothing changes: the parameter, the current preset and its clean flag stay.
TEST (HostilePresetFiles, EveryReadingPlaceRefusesThemAndChangesNothing)
{
    ombrel::test::ScopedTempFolder scratch;
    auto owner = ombrel::test::makeTestProcessor (juce::AudioProcessor::wrapperType_VST3,
                                                  ombrel::test::TestProcessor::addGainOnly);
    auto& processor = *owner;
    auto& manager = *processor.getPresetsManager();
    auto& gain = *processor.getParam ("gain");

    const auto user = manager.getUserFolder();
    const auto good = user.getChildFile ("a" + juce::String (ombrel::test::TestProcessor::presetExtension));
    const auto target = user.getChildFile ("b" + juce::String (ombrel::test::TestProcessor::presetExtension));
    writeText (good, presetText ("3"));
    writeText (target, presetText ("4"));
    manager.rescanUserPresets();
    // Both files must pass the scan while still valid, so the later refusals come from the hostile
    // content and not from a file the scan never listed.
    ASSERT_EQ (manager.getUserPresets().size(), 2);

    // Host programs are taken only once the processor is a second old.
    juce::Thread::sleep (1100);

    // Position of the target among all preset files, which is the host program number used below.
    const int targetProgram = manager.getAllPresetFiles().indexOf (target.getFullPathName());
    ASSERT_GE (targetProgram, 0);

    for (auto& hostile : hostileFiles (scratch.get()))
    {
        SCOPED_TRACE (hostile.what);

        // The file was valid when scanned and turned hostile afterwards.
        writeText (target, presetText ("4"));
        // Loading the good preset each round restores gain 3 and a clean current preset, the
        // baseline that unchanged checks against.
        manager.loadPresetFile (good, nullptr);
        ASSERT_EQ (manager.getCurrentPresetFile(), good.getFullPathName());
        ASSERT_EQ (gain.getValue(), 3.0);
        hostile.make (target);

        const auto unchanged = [&] (const char* place)
        {
            EXPECT_EQ (gain.getValue(), 3.0) << place;
            EXPECT_EQ (manager.getCurrentPresetFile(), good.getFullPathName()) << place;
            EXPECT_FALSE (manager.isCurrentPresetDirty()) << place;
        };

        EXPECT_FALSE (manager.isValidPresetFile (target));
        EXPECT_EQ (manager.getPresetFileDescription (target), "");

        manager.loadPresetFile (target, nullptr);
        unchanged ("load");
        manager.loadPresetFile (target, &processor.getUndoManager());
        unchanged ("load with undo");

        manager.stepPreset (1);
        unchanged ("step");

        processor.applyProgramChange (targetProgram);
        unchanged ("host program");
        processor.applyProgramChange (-1);

        // Paste needs the file's text, which can be read without blocking only when the path is a
        // regular file, so the pipe case skips this step.
        if (fendle::isRegularFile (target))
        {
            EXPECT_FALSE (manager.pasteStateFromText (target.loadFileAsString()));
            unchanged ("paste");
        }

        // A rescan drops the file.
        manager.rescanUserPresets();
        // Only the good preset stays listed. The target is then deleted and rescanned away, so the
        // next round starts from the good file alone and writes the target anew.
        EXPECT_EQ (manager.getUserPresets(), juce::StringArray (good.getFullPathName()));
        target.deleteFile();
        manager.rescanUserPresets();
    }

    good.deleteFile();
}

TEST (HostilePresetFiles, ProgramCacheTakesOnlyPlainFiles)
{
    ombrel::test::ScopedTempFolder scratch;
    auto owner = ombrel::test::makeTestProcessor (juce::AudioProcessor::wrapperType_VST3,
                                                  ombrel::test::TestProcessor::addGainOnly);
    auto& processor = *owner;

    const auto programs = fendle::getUserPresetsFolder (processor.getMakerName(), processor.getName())
                              .getChildFile ("MIDI Programs");
    // Clears the folder, so files left by an earlier run cannot enter the list.
    programs.deleteRecursively();
    writeText (programs.getChildFile ("0 plain" + juce::String (ombrel::test::TestProcessor::presetExtension)), presetText ("5"));

    const auto cases = hostileFiles (scratch.get());

    for (size_t i = 0; i < cases.size(); ++i)
        cases[i].make (programs.getChildFile (juce::String ((int) i + 1) + " hostile" + juce::String (ombrel::test::TestProcessor::presetExtension)));

    fendle::MidiProgramList list;
    fendle::PluginProcessor::loadMidiPrograms (list, processor);

    ASSERT_EQ (list.size(), 1);
    EXPECT_EQ (list.getPath (0), programs.getChildFile ("0 plain" + juce::String (ombrel::test::TestProcessor::presetExtension)).getFullPathName());
    ASSERT_NE (list.getElement (0), nullptr);
    EXPECT_EQ (list.getElement (0)->getChildByName ("PARAMS")->getStringAttribute ("gain"), "5");

    programs.deleteRecursively();
}
