/*
 * An audio plug-in processor that builds its preset folders and two preset file managers in
 * initialise, one for parameters and one for MIDI mappings. It exposes parameters to hosts through
 * the index-based API and saves and restores the state as a binary XML block. MIDI parsed on the
 * audio thread only stores values in atomics: pendingMidiReports for control changes, which the
 * timer's handleMidiHandOver reports, and pendingProgram, which handleAsyncUpdate loads.
 * unechoedReports holds the value last reported to the host so that setParameter can drop the
 * host's echo of it. stateRestores and programLoadLock order host program changes against state
 * restores. Most members stay null until initialise runs.
 */
#include "framework/core/processor/FendlePluginProcessor.h"
#include "framework/core/state/FendlePreferencesStateManager.h"
#include "framework/core/presets/FendleDataFolders.h"
#include "framework/core/platform/FendleFileSystem.h"
#include "framework/core/state/FendleFrozenPresetStateManager.h"
#include "framework/core/midi/FendleParamsMidiMapper.h"
#include "framework/core/presets/FendlePresetFileManager.h"
#include "framework/core/settings/FendleSettingsFile.h"
#include "framework/core/state/FendleUntrustedInput.h"
#include "framework/editor/FendlePluginEditor.h"

namespace fendle
{

namespace
{
    // How often the message thread hands over MIDI results, so a control change reaches the host
    // up to this many milliseconds late.
    constexpr int midiHandOverIntervalMs = 20;
}

// juce::Timer callbacks run on the message thread, so handleMidiHandOver runs there.
class PluginProcessor::MidiHandOverTimer : public juce::Timer
{
public:
    explicit MidiHandOverTimer (PluginProcessor& p) : processor (p) { startTimer (midiHandOverIntervalMs); }
    ~MidiHandOverTimer() override { stopTimer(); }
    void timerCallback() override { processor.handleMidiHandOver(); }

private:
    PluginProcessor& processor;
};

// The extension always gets a leading dot, for example "abc" becomes ".abc" and ".abc" is kept as
// it is.
PluginProcessor::PluginProcessor (ProductIdentity productIdentity)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      identity ({ productIdentity.makerName,
                  productIdentity.presetExtension.startsWithChar ('.') ? productIdentity.presetExtension
                                                                      : "." + productIdentity.presetExtension }),
      valueTreeState (*this, &undoManager)
{
    creationTime = juce::Time::currentTimeMillis();
    // Program changes posted to the message thread hold this token. The destructor clears it, so
    // any that run later see null and do nothing.
    aliveToken = std::make_shared<std::atomic<PluginProcessor*>> (this);

    settingsFile = std::make_unique<SettingsFile> (*this);
    midiMapper = std::make_unique<ParamsMidiMapper> ("MIDImapping", *this);
    preferences = std::make_unique<PreferencesStateManager> ("instancePrefs");
    processorParams = std::make_unique<ProcessorParamsSet> ("PARAMS", *this, &valueTreeState);
}

// The token is cleared first and the timer and async update are stopped before any manager goes
// away. presetsManager is destroyed before settingsFile, which it was built with by reference.
PluginProcessor::~PluginProcessor()
{
    aliveToken->store (nullptr);
    midiHandOverTimer.reset();
    cancelPendingUpdate();
    undoManager.clearUndoHistory();
    preferences.reset();
    frozenManager.reset();
    midiPresetsManager.reset();
    midiMapper.reset();
    presetsManager.reset();
    settingsFile.reset();
    processorParams.reset();
}

// Runs once. The presets manager must exist before the MIDI programs are read, and the state
// managers must be added before the default preset load completes.
void PluginProcessor::initialise()
{
    if (initialised)
        return;

    initialised = true;

    valueTreeState.state = juce::ValueTree (juce::Identifier (getCleanName()));

    frozenManager = std::make_unique<FrozenPresetStateManager> ("frozenParams", *this);
    processorParams->setFrozenManager (frozenManager.get());

    const auto name = getName();
    const auto makerName = getMakerName();
    const auto common = getCommonAppDataSubfolder (makerName, name);
    const auto factory = common.getChildFile ("presets");
    const auto designers = common.getChildFile ("DesignersPresets");
    const auto user = getUserPresetsFolder (makerName, name);

    for (auto& folder : { factory, designers, user })
        createFolderIfMissing (folder);

    // The first manager's name is the one that tags the reference record and the older reference
    // tag in saved state.
    PresetStateManager* firstManager = params.size() > 0 ? static_cast<PresetStateManager*> (&params)
                                                         : static_cast<PresetStateManager*> (processorParams.get());
    presetsManager = std::make_unique<PresetFileManager> (*this, firstManager, factory, designers, user,
                                                          getPresetExtension(), *settingsFile);

    const auto midiFactory = common.getChildFile ("midi");
    const auto midiUser = getUserAppDataSubfolder (makerName, name).getChildFile ("midi");

    for (auto& folder : { midiFactory, midiUser })
        createFolderIfMissing (folder);

    // The MIDI manager has no designers root, so its references use only the factory and user
    // roots.
    midiPresetsManager = std::make_unique<PresetFileManager> (*this, midiMapper.get(), midiFactory, juce::File(),
                                                              midiUser, getPresetExtension(), *settingsFile);

    // The programs are parsed by presetsManager, so this has to come after it is built.
    loadMidiPrograms (*programList, *this);
    // The presets manager gave the parameters the default preset's values: the freezer defaults
    // only freeze them where they are.
    applyDefaultFrozenParams();
    addPresetStateManagers();
    presetsManager->completeDefaultPresetLoad();

    // Both arrays are sized by the parameter count at this moment. NaN in pendingMidiReports means
    // nothing pending, and NaN in unechoedReports means no report is waiting for an answer.
    numPendingMidiReports = params.size();
    pendingMidiReports.reset (new std::atomic<float>[(size_t) numPendingMidiReports]);
    unechoedReports.reset (new std::atomic<float>[(size_t) numPendingMidiReports]);

    for (int i = 0; i < numPendingMidiReports; ++i)
    {
        pendingMidiReports[(size_t) i].store (std::numeric_limits<float>::quiet_NaN());
        unechoedReports[(size_t) i].store (std::numeric_limits<float>::quiet_NaN());
    }

    // From here on: the registration reports of construction reached no host.
    numUnechoedReports = numPendingMidiReports;

    // Started last, because handleMidiHandOver reads the managers and the arrays built above.
    midiHandOverTimer = std::make_unique<MidiHandOverTimer> (*this);

    if (wrapperType == wrapperType_AAX)
    {
        // AAX hosts take the parameters' defaults from the user's default preset.
        const auto path = settingsFile->getDefaultPreset (params.getName());

        // Only an absolute path is read; a relative or empty default leaves the host defaults as
        // they are.
        if (path.isNotEmpty() && juce::File::isAbsolutePath (path))
        {
            const juce::File file (path);

            if (auto xml = presetsManager->readPresetElement (file))
                if (auto* paramsXml = xml->getChildByName (params.getName()))
                        params.setDefaultsFromXml (*paramsXml);
        }
    }
}

//==============================================================================
const juce::String PluginProcessor::getName() const
{
    return JucePlugin_Name;
}

juce::String PluginProcessor::getCleanName() const
{
    // For example "A b_c-d:e" becomes "Abcde". This is the root tag of the saved state, and
    // setStateInformation rejects any other tag.
    return getName().removeCharacters (" _-:");
}

juce::String PluginProcessor::getMakerName() const
{
    return identity.makerName;
}

juce::String PluginProcessor::getPresetExtension() const
{
    return identity.presetExtension;
}

juce::String PluginProcessor::getVersionString() const
{
    return JucePlugin_VersionString;
}

juce::String PluginProcessor::getWrapperTypeName (const juce::AudioProcessor* processor)
{
    if (processor == nullptr)
        return {};

    // Indexed by the wrapperType enum value; any value outside the table reads as "Undefined".
    static const char* const names[] = { "Undefined", "VST", "VST3", "AU", "AUv3", "AAX", "Standalone", "Unity", "LV2" };
    const int type = (int) processor->wrapperType;
    return juce::isPositiveAndBelow (type, (int) juce::numElementsInArray (names)) ? names[type] : "Undefined";
}

juce::String PluginProcessor::getAboutText()
{
    return getName() + " - " + getWrapperTypeName (this) + " \n\n" + TRANS ("version") + " "
           + getVersionString() + "  (" + __DATE__ + ")";
}

juce::String PluginProcessor::getCreditsText()
{
    return "GUI/DSP: the " + getMakerName() + " team";
}

juce::XmlElement* PluginProcessor::createPresetRootXml()
{
    auto* root = new juce::XmlElement (getCleanName());
    root->setAttribute ("company", getMakerName());
    root->setAttribute ("version", getVersionString());
    return root;
}

juce::PropertiesFile::Options PluginProcessor::getPropertiesFileOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = getName();
    options.filenameSuffix = "settings";
    options.folderName = getMakerName() + juce::File::getSeparatorString() + getName();
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 10;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

juce::AudioProcessorEditor* PluginProcessor::createEditor()
{
    // A null editor is passed on to the host without being initialised.
    auto* editor = createPluginEditor();

    if (editor != nullptr)
        editor->initialise();

    return editor;
}

//==============================================================================
template <typename Callback>
void PluginProcessor::callListeners (Callback&& callback)
{
    listeners.callLastToFirst (callback);
}

void PluginProcessor::addListener (Listener* listener)
{
    if (listener == nullptr)
        return;

    listeners.add (listener);
    // A new listener is told the current MIDI state straight away instead of waiting for a change.
    listener->midiEnabledChanged (this, midiEnabled.load());
}

void PluginProcessor::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void PluginProcessor::setMidiEnabled (bool on)
{
    // exchange returns the old value, so listeners are told only when the value actually changes.
    // The same applies to the two setters below.
    if (midiEnabled.exchange (on) != on)
        callListeners ([&] (Listener& l) { l.midiEnabledChanged (this, on); });
}

void PluginProcessor::setMidiProgramChangeEnabled (bool on)
{
    if (midiProgramChangeEnabled.exchange (on) != on)
        callListeners ([&] (Listener& l) { l.midiProgramChangeEnabledChanged (this, on); });
}

void PluginProcessor::setCcMidiChannel (int channel)
{
    if (ccMidiChannel.exchange (channel) != channel)
        callListeners ([&] (Listener& l) { l.ccMidiChannelChanged (this, channel); });
}

// Starts are counted and only the first one notifies. A start for the current target adds no
// count, and an unknown id gives null, which matches an idle learner. Example: start(A), start(B),
// stop() leaves 1; a second stop() commits and notifies.
void PluginProcessor::startMidiLearn (const juce::String& parameterId)
{
    setMidiEnabled (true);
    auto* param = params.getParam (parameterId);

    if (param == midiLearnParam.load())
        return;

    // What the previous target learnt is committed before the target changes.
    midiMapper->commitLearntController();

    ++midiLearnCount;
    midiLearnParam.store (param);

    if (midiLearnCount == 1)
        callListeners ([&] (Listener& l) { l.midiLearnStateChanged (this, true); });
}

void PluginProcessor::stopMidiLearn()
{
    if (--midiLearnCount > 0)
        return;

    midiMapper->commitLearntController();
    midiLearnParam.store (nullptr);
    // A stop with no learn running also lands here, and the count is pinned back to 0.
    midiLearnCount = 0;
    callListeners ([&] (Listener& l) { l.midiLearnStateChanged (this, false); });
}

//==============================================================================
void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    if (midiEnabled.load (std::memory_order_relaxed))
        handleMidiMessages (midi);

    processAudioBlock (buffer, midi);
}

void PluginProcessor::handleMidiMessages (juce::MidiBuffer& midi)
{
    const int channelFilter = ccMidiChannel.load (std::memory_order_relaxed);

    for (const auto metadata : midi)
    {
        // Every message that is handled needs a status byte and at least one data byte.
        if (metadata.numBytes < 2 || metadata.data == nullptr)
            continue;

        const auto status = metadata.data[0];

        if (status >= 0xB0 && status <= 0xBF)
        {
            if (metadata.numBytes < 3)
                continue;

            // The channel is the status low nibble plus one, for example 0xB3 is channel 4. A
            // filter of 0 accepts every channel.
            const int channel = (status & 0x0F) + 1;

            if (channelFilter != 0 && channelFilter != channel)
                continue;

            const int cc = metadata.data[1] & 0x7F;
            const int value = metadata.data[2] & 0x7F;

            // Learning only records the controller here; the message thread commits it to the
            // mapping and tells the listeners (handleMidiHandOver).
            if (auto* learnTarget = midiLearnParam.load())
                midiMapper->learnController (cc, params.indexOf (learnTarget));

            // The controller value is applied even while learning is in progress.
            midiMapper->handleControllerValue (cc, value);
        }
        else if (status >= 0xC0 && status <= 0xCF)
        {
            if (! midiProgramChangeEnabled.load (std::memory_order_relaxed))
                continue;

            const int program = metadata.data[1] & 0x7F;

            // Only programs present in the list are queued. A later change in the same block
            // overwrites pendingProgram, so the last one wins.
            if (programList->getElement (program) != nullptr)
            {
                pendingProgram.exchange (program);
                triggerAsyncUpdate();
            }
        }
    }
}

// Taken under hostReportLock so that it never interleaves with releaseResources or
// handleAsyncUpdate.
void PluginProcessor::handleMidiHandOver()
{
    const juce::ScopedLock sl (hostReportLock);

    for (auto* manager : { presetsManager.get(), midiPresetsManager.get() })
        if (manager != nullptr)
            manager->handlePendingDirty();

    midiMapper->commitLearntController();

    reportPendingMidiChanges();
}

void PluginProcessor::reportPendingMidiChanges()
{
    for (int i = 0; i < numPendingMidiReports; ++i)
    {
        // The exchange takes the latest value and empties the slot in one step, so a value the
        // audio thread stores afterwards waits for the next tick. Several control changes between
        // ticks collapse into the last one.
        const float normalised = pendingMidiReports[(size_t) i].exchange (std::numeric_limits<float>::quiet_NaN());

        if (! std::isnan (normalised))
            reportToHost (i, normalised, ChangeSource::midiControlChange);
    }
}

// The locks are always taken in the order hostReportLock then programLoadLock. Exchanging in -1
// consumes the program, so only one thread loads it.
void PluginProcessor::handleAsyncUpdate()
{
    const juce::ScopedLock sl (hostReportLock);
    const juce::ScopedLock loadLock (programLoadLock);
    const int program = pendingProgram.exchange (-1);
    auto* xml = programList->getElement (program);

    if (xml != nullptr && presetsManager != nullptr)
        presetsManager->loadStateFromXml (*xml, juce::File (programList->getPath (program)));
}

void PluginProcessor::releaseResources()
{
    const juce::ScopedLock sl (hostReportLock);

    // Whichever thread takes a pending program first loads it: the message thread's own update
    // then finds none.
    cancelPendingUpdate();
    handleAsyncUpdate();

    reportPendingMidiChanges();
}

void PluginProcessor::loadMidiPrograms (MidiProgramList& list, PluginProcessor& processor)
{
    // The lock and the loaded flag make the list load only once, whichever processor asks first.
    const juce::ScopedLock sl (list.lock);

    if (list.loaded)
        return;

    list.loaded = true;

    auto folder = getUserPresetsFolder (processor.getMakerName(), processor.getName()).getChildFile ("MIDI Programs");
    createFolderIfMissing (folder);

    // Program numbers follow the full paths in plain character order, ignoring case, not the
    // banks' natural order: "Prog 10" is program 0 and "Prog 2" program 1.
    auto files = findFilesWithExtension (folder, processor.getPresetExtension());
    PlainPathComparator comparator;
    files.sort (comparator);

    for (auto& file : files)
    {
        if (processor.presetsManager == nullptr)
            break;

        // One read through the preset reader: the file is checked and parsed in the same step.
        if (auto xml = processor.presetsManager->readPresetElement (file))
        {
            const auto path = file.getFullPathName();
            auto* element = list.elements.add (xml.release());
            // A path seen twice keeps one entry in paths, and elementsByPath points at the element
            // added last.
            list.elementsByPath[path] = element;
            list.paths.addIfNotAlreadyThere (path);
        }
    }
}

//==============================================================================
void PluginProcessor::paramValueChanged (Param* param, double value, double normalised, int source)
{
    // Changes that came from the host are not reported back to it; all sources still reach
    // parameterChanged.
    if (source != ChangeSource::host)
    {
        const int index = params.indexOf (param);

        // Control changes arrive on the audio thread, where the dependency's report would take
        // its listener lock: the message thread reports them (handleMidiHandOver).
        if (source == ChangeSource::midiControlChange && juce::isPositiveAndBelow (index, numPendingMidiReports))
        {
            // The audio thread only stores a float, and the latest value wins until the timer
            // reports it.
            pendingMidiReports[(size_t) index].store ((float) normalised);

            // Until it is reported, the value last reported no longer stands for the parameter.
            if (index < numUnechoedReports)
                unechoedReports[(size_t) index].store (std::numeric_limits<float>::quiet_NaN());
        }
        else
        {
            // Every source other than MIDI control change is reported at once, on the caller's
            // thread.
            reportToHost (index, (float) normalised, source);
        }
    }

    parameterChanged (param, value, normalised, source);
}

void PluginProcessor::reportToHost (int index, float normalised, int source)
{
    // The source is recorded even for an index that is not one of params.
    lastChangeSource.exchange (source);

    if (index < 0)
        return;

    // Recorded before the report: a host may send the value back from within the report.
    if (index < numUnechoedReports)
        unechoedReports[(size_t) index].store (normalised);

    sendParamChangeMessageToListeners (index, normalised);
}

void PluginProcessor::beginParamChangeGesture (Param* param)
{
    const int index = params.indexOf (param);

    if (index < 0)
        return;

    // The dependency's index-based gesture call tells its listeners, last to first, under its lock.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    beginParameterChangeGesture (index);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

void PluginProcessor::endParamChangeGesture (Param* param)
{
    const int index = params.indexOf (param);

    if (index < 0)
        return;

    // The dependency's index-based gesture call tells its listeners, last to first, under its lock.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    endParameterChangeGesture (index);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

//==============================================================================
int PluginProcessor::getNumParameters()
{
    // The own parameter set is used if it has any parameters, otherwise the juce parameter list.
    return params.size() > 0 ? params.size() : getParameters().size();
}

const juce::String PluginProcessor::getParameterName (int index)
{
    return getParameterName (index, 0);
}

juce::String PluginProcessor::getParameterName (int index, int maximumLength)
{
    // A maximumLength of 0 or less means the name is not shortened.
    const int length = maximumLength > 0 ? maximumLength : std::numeric_limits<int>::max();

    // Any parameter that dependencyParamAt returns answers for itself; otherwise the own Param at
    // the index answers, with its value mapped to 0..1.
    if (auto* own = dependencyParamAt (index))
        return own->getName (length);

    auto* p = paramAt (index);
    return p != nullptr ? p->getName().substring (0, length) : juce::String();
}

float PluginProcessor::getParameter (int index)
{
    if (auto* own = dependencyParamAt (index))
        return own->getValue();

    auto* p = paramAt (index);
    return p != nullptr ? (float) p->convertTo0to1 (p->getValue()) : 0.0f;
}

const juce::String PluginProcessor::getParameterText (int index)
{
    return getParameterText (index, 0);
}

juce::String PluginProcessor::getParameterText (int index, int maximumLength)
{
    if (auto* own = dependencyParamAt (index))
        return own->getText (own->getValue(), maximumLength);

    auto* p = paramAt (index);
    return p != nullptr ? p->getDisplayText (p->getValue(), maximumLength) : juce::String();
}

int PluginProcessor::getParameterNumSteps (int index)
{
    if (auto* own = dependencyParamAt (index))
        return own->getNumSteps();

    auto* p = paramAt (index);

    if (p == nullptr)
        return 0;

    if (p->getKind() == Param::kindBool)
        return 2;

    // A parameter without a step has no finite step count: report it as continuous.
    const double steps = std::round (std::abs (p->getRange()) / p->getInterval()) + 1.0;

    // Example: a range of 10 with an interval of 0.5 gives round(20) + 1 = 21 steps. The negated
    // comparisons also catch a NaN or infinite count from a zero interval, which is then reported
    // with the default step count.
    if (! (p->getInterval() > 0.0) || ! (steps < (double) juce::AudioProcessor::getDefaultNumParameterSteps()))
        return juce::AudioProcessor::getDefaultNumParameterSteps();

    return (int) steps;
}

float PluginProcessor::getParameterDefaultValue (int index)
{
    if (auto* own = dependencyParamAt (index))
        return own->getDefaultValue();

    auto* p = paramAt (index);
    return p != nullptr ? (float) p->convertTo0to1 (p->getDefaultValue()) : 0.0f;
}

juce::String PluginProcessor::getParameterLabel (int index) const
{
    if (auto* own = dependencyParamAt (index))
        return own->getLabel();

    auto* p = paramAt (index);
    return p != nullptr ? p->getLabel() : juce::String();
}

bool PluginProcessor::isParameterAutomatable (int index) const
{
    if (auto* own = dependencyParamAt (index))
        return own->isAutomatable();

    auto* p = paramAt (index);
    return p != nullptr && p->automatable;
}

bool PluginProcessor::isMetaParameter (int index) const
{
    if (auto* own = dependencyParamAt (index))
        return own->isMetaParameter();

    auto* p = paramAt (index);
    return p != nullptr && p->meta;
}

void PluginProcessor::setParameter (int index, float normalised)
{
    if (auto* own = dependencyParamAt (index))
    {
        own->setValue (normalised);
        return;
    }

    lastChangeSource.exchange (0);

    // A host set that brings back the value we last reported for this parameter is the host's
    // echo of that report: applied again, it would move a linked partner a second time. Hosts
    // hand values back as single-precision numbers, so they are compared as such. Any other set
    // is the host's own and applies; either way the report has now been answered.
    if (juce::isPositiveAndBelow (index, numUnechoedReports))
        if (unechoedReports[(size_t) index].exchange (std::numeric_limits<float>::quiet_NaN()) == normalised)
            return;

    // Example: after 0.25f is reported, a host set of 0.25f is dropped and the slot becomes NaN. A
    // second set of 0.25f reaches here. Non-automatable parameters ignore host sets, and accepted
    // sets go through undoManager.
    if (auto* p = paramAt (index))
        if (p->automatable)
            p->setValueNormalised ((double) normalised, ChangeSource::host, &undoManager);
}

//==============================================================================
juce::StringArray PluginProcessor::getAllParamIds() const
{
    if (params.size() > 0)
        return params.getIds();

    juce::StringArray ids;

    for (auto* p : getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p))
            ids.add (withId->paramID);

    return ids;
}

void PluginProcessor::applyDefaultFrozenParams()
{
    if (frozenManager == nullptr || settingsFile == nullptr)
        return;

    const auto pairs = settingsFile->getFrozenDefaults();

    // With no frozen defaults saved, every parameter is unfrozen.
    if (pairs.size() == 0)
    {
        frozenManager->unfreezeAll();
        return;
    }

    const auto& keys = pairs.getAllKeys();
    const auto& values = pairs.getAllValues();

    // Only the value "1" freezes a parameter; any other value unfreezes it.
    for (int i = 0; i < keys.size(); ++i)
        frozenManager->setFrozen (keys[i], values[i] == "1");
}

//==============================================================================
juce::String PluginProcessor::getProgramNameForPath (const juce::String& path)
{
    // For a relative path, "bank/Lead.x" gives "Lead", "a.b.c" gives "a.b", and a name with no dot
    // is kept whole.
    if (juce::File::isAbsolutePath (path))
        return juce::File (path).getFileNameWithoutExtension();

    const auto name = path.fromLastOccurrenceOf (juce::File::getSeparatorString(), false, false);
    return name.containsChar ('.') ? name.upToLastOccurrenceOf (".", false, false) : name;
}

int PluginProcessor::getNumPrograms()
{
    return presetsManager != nullptr ? presetsManager->getAllPresetFiles().size() : 0;
}

int PluginProcessor::getCurrentProgram()
{
    if (presetsManager == nullptr)
        return 0;

    const auto current = presetsManager->getCurrentPresetFile();

    if (current.isEmpty())
        return 0;

    // The path is matched ignoring case, and a preset not found in the list reports program 0.
    return juce::jmax (0, presetsManager->getAllPresetFiles().indexOf (current, true));
}

const juce::String PluginProcessor::getProgramName (int index)
{
    if (presetsManager == nullptr)
        return {};

    const auto files = presetsManager->getAllPresetFiles();

    if (! juce::isPositiveAndBelow (index, files.size()))
        return {};

    return getProgramNameForPath (files[index]);
}

bool PluginProcessor::isWithinProgramChangeGuard() const noexcept
{
    // True for the first 1000 ms after construction.
    return juce::Time::currentTimeMillis() - creationTime < 1000;
}

void PluginProcessor::setCurrentProgram (int index)
{
    // Hosts ask for a program as they load the plug-in, before they restore their session: the
    // guard is judged when the host asks, however late the message thread gets to the load.
    if (isWithinProgramChangeGuard())
        return;

    // On the message thread the change applies directly; from any other thread it is posted.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        applyProgramChange (index);
        return;
    }

    // The processor may be gone by the time the message thread gets to it.
    juce::MessageManager::callAsync ([token = aliveToken, index, restores = stateRestores.load()]
    {
        // The posted call carries the stateRestores count taken at the moment the host asked.
        if (auto* processor = token->load())
            processor->applyPostedProgramChange (index, restores);
    });
}

void PluginProcessor::applyPostedProgramChange (int index, juce::uint32 restoresWhenAsked)
{
    // The count is compared under programLoadLock, so a restore that happened since the request
    // makes the post drop the change.
    const juce::ScopedLock sl (programLoadLock);

    // A state the host restored after asking for the program is its latest word.
    if (stateRestores.load() == restoresWhenAsked)
        applyProgramChange (index);
}

void PluginProcessor::applyProgramChange (int index)
{
    if (isWithinProgramChangeGuard())
        return;

    const juce::ScopedLock sl (programLoadLock);

    // currentProgram is updated before any of the checks below, so asking for an index again is
    // ignored even if its first load failed.
    if (currentProgram.exchange (index) == index)
        return;

    if (presetsManager == nullptr)
        return;

    const auto files = presetsManager->getAllPresetFiles();

    if (! juce::isPositiveAndBelow (index, files.size()) || ! juce::File::isAbsolutePath (files[index]))
        return;

    const juce::File file (files[index]);
    auto xml = presetsManager->readPresetElement (file);

    if (xml == nullptr)
        return;

    // The same file is loaded again only if it is dirty; otherwise the clean current preset is
    // left as it is.
    if (file.getFullPathName() != presetsManager->getCurrentPresetFile()
        || presetsManager->isCurrentPresetDirty())
        presetsManager->loadStateFromXml (*xml, file);
}

//==============================================================================
namespace
{
    // Written first, in little-endian order by writeInt, and checked by readStateBinary.
    constexpr juce::uint32 stateMagic = 0x21324356;

    // The binary form of the state: magic, text length, the XML text on one line without
    // declaration, then a zero byte.
    void writeStateBinary (const juce::XmlElement& xml, juce::MemoryBlock& destination)
    {
        destination.reset();

        {
            juce::MemoryOutputStream out (destination, false);
            out.writeInt ((int) stateMagic);
            // A placeholder for the length, filled in once the text has been written.
            out.writeInt (0);
            xml.writeTo (out, juce::XmlElement::TextFormat().singleLine().withoutHeader());
            out.writeByte (0);
        }

        // The length is the size less 8 header bytes and the trailing zero. For example, 100 bytes
        // of text make a 109-byte block and store 100, in little-endian order to match writeInt.
        const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) destination.getSize() - 9);
        destination.copyFrom (&length, 4, 4);
    }

    std::unique_ptr<juce::XmlElement> readStateBinary (const void* data, int sizeInBytes, int maximumSize)
    {
        // The block must be larger than the 8-byte header and no larger than the given maximum.
        if (data == nullptr || sizeInBytes <= 8 || sizeInBytes > maximumSize)
            return {};

        const auto* bytes = static_cast<const char*> (data);

        if (juce::ByteOrder::littleEndianInt (bytes) != stateMagic)
            return {};

        const auto storedLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

        // A stored length that becomes negative as an int is rejected here too.
        if (storedLength <= 0)
            return {};

        // The length is clamped to the bytes actually present, for example a stored 500 in a
        // 108-byte block parses 100 bytes.
        const int length = juce::jmin (sizeInBytes - 8, storedLength);

        return untrusted::parseXmlBytes (bytes + 8, (size_t) length);
    }

    int readIntAttribute (const juce::XmlElement& xml, const char* name, int defaultValue)
    {
        // A missing attribute gives the default; a present one is read through untrusted::readInt.
        return xml.hasAttribute (name) ? untrusted::readInt (xml.getStringAttribute (name)) : defaultValue;
    }
}

void PluginProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    // The editor size and MIDI settings are root attributes, and the children follow in a fixed
    // order: preferences, frozen state, then each presets manager's state managers followed by its
    // reference record.
    juce::XmlElement root (getCleanName());
    root.setAttribute ("pluginEditorWidth", editorWidth.load());
    root.setAttribute ("pluginEditorHeight", editorHeight.load());
    root.setAttribute ("isMidiEnabled", midiEnabled.load() ? 1 : 0);
    root.setAttribute ("isMidiProgramChangeEnabled", midiProgramChangeEnabled.load() ? 1 : 0);
    root.setAttribute ("ccMidiChan", ccMidiChannel.load());

    // These children come before the presets manager's own, and findOwnReferenceRecord skips
    // everything before the first of its managers.
    preferences->saveToXml (root);

    if (frozenManager != nullptr)
        frozenManager->saveToXml (root);

    if (presetsManager != nullptr)
        presetsManager->saveStateToXml (root);

    if (midiPresetsManager != nullptr)
        midiPresetsManager->saveStateToXml (root);

    writeStateBinary (root, destination);
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto root = readStateBinary (data, sizeInBytes, maximumStateSize);

    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (getCleanName()))
        return;

    // A program change asked for before the restore, by the host or by MIDI, and not loaded yet
    // is dropped: the restored state is the host's latest word. One asked for meanwhile loads
    // after it.
    const juce::ScopedLock sl (programLoadLock);
    // The lock is held to the end of the restore. Bumping the count makes every posted program
    // change that was asked for before now drop itself.
    stateRestores.fetch_add (1);
    // Drops a MIDI program change that is still waiting for handleAsyncUpdate.
    pendingProgram.exchange (-1);

    editorWidth = readIntAttribute (*root, "pluginEditorWidth", -1);
    editorHeight = readIntAttribute (*root, "pluginEditorHeight", -1);

    setMidiEnabled (root->getBoolAttribute ("isMidiEnabled", false));
    setMidiProgramChangeEnabled (root->getBoolAttribute ("isMidiProgramChangeEnabled", false));
    // Clamped to 0..16, where 0 accepts every channel.
    setCcMidiChannel (juce::jlimit (0, 16, readIntAttribute (*root, "ccMidiChan", 0)));

    // Unfrozen before the presets load so that every value is restored; the saved frozen state is
    // applied again last.
    if (frozenManager != nullptr)
        frozenManager->unfreezeAll();

    if (presetsManager != nullptr)
    {
        if (auto* first = presetsManager->getStateManager (0))
        {
            // Only the older tag sets currentProgram, ignoring case. A later host request for that
            // same index is then ignored by applyProgramChange, and a path not in the list gives
            // -1.
            const auto olderTag = first->getName() + "LastLoadedPreset";

            for (auto* child : root->getChildIterator())
            {
                if (child->getTagName().equalsIgnoreCase (olderTag))
                {
                    const auto preset = child->getStringAttribute ("preset");

                    if (preset.isNotEmpty())
                        currentProgram = presetsManager->getAllPresetFiles().indexOf (preset, true);

                    break;
                }
            }
        }

        // The empty file leaves the recent list and the current-preset path as loadStateFromXml's
        // reference handling sets them.
        presetsManager->loadStateFromXml (*root, juce::File());
    }

    if (midiPresetsManager != nullptr)
        midiPresetsManager->loadStateFromXml (*root, juce::File());

    preferences->loadFromXml (*root);

    // Frozen state is loaded last, after every preset value is in place.
    if (frozenManager != nullptr)
        frozenManager->loadFromXml (*root);
}

} // namespace fendle
