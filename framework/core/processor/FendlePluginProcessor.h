#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "framework/core/common/FendleConcurrentListenerArray.h"
#include "framework/core/parameters/FendleParam.h"
#include "framework/core/state/FendleParamSet.h"
#include "framework/core/state/FendleProcessorParamsSet.h"
#include "framework/core/presets/FendleMidiProgramList.h"
#include "framework/core/state/FendleABStateSlots.h"

namespace fendle
{

class SettingsFile;
class PresetFileManager;
class ParamsMidiMapper;
class FrozenPresetStateManager;
class PreferencesStateManager;
class PluginEditor;
class ParamsRandomizer;

/** What a product tells the framework about itself, so that the framework names no product. */
struct ProductIdentity
{
    /** The maker's folder holds the product's data and settings; preset files carry it. */
    juce::String makerName;
    /** Of preset and program-change files; a leading "." is added when missing. */
    juce::String presetExtension;
};

/** The processor base of every product of the framework. Construction takes two steps: the
    constructor, then initialise() once the product's constructor has registered its parameters. */
class PluginProcessor : public juce::AudioProcessor,
                        public Param::Listener,
                        public juce::AsyncUpdater
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void midiEnabledChanged (PluginProcessor*, bool enabled) = 0;
        virtual void midiProgramChangeEnabledChanged (PluginProcessor*, bool enabled) = 0;
        virtual void ccMidiChannelChanged (PluginProcessor*, int channel) = 0;
        virtual void midiLearnStateChanged (PluginProcessor*, bool learning) = 0;
    };

    explicit PluginProcessor (ProductIdentity identity);
    ~PluginProcessor() override;

    /** The second construction step, run once by the plug-in factory. */
    void initialise();

    //==============================================================================
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;
    using juce::AudioProcessor::addListener;
    using juce::AudioProcessor::removeListener;

    const juce::String getName() const override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    juce::String getParameterName (int index, int maximumLength) override;
    float getParameter (int index) override;
    const juce::String getParameterText (int index) override;
    juce::String getParameterText (int index, int maximumLength) override;
    int getParameterNumSteps (int index) override;
    float getParameterDefaultValue (int index) override;
    juce::String getParameterLabel (int index) const override;
    void setParameter (int index, float normalised) override;
    bool isParameterAutomatable (int index) const override;
    bool isMetaParameter (int index) const override;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    //==============================================================================
    virtual void addPresetStateManagers() {}
    virtual void processAudioBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) = 0;
    virtual void handleMidiMessages (juce::MidiBuffer& midi);
    virtual int getProductConstant() = 0;
    virtual juce::String getAboutText();
    virtual juce::String getCreditsText();
    virtual PluginEditor* createPluginEditor() = 0;
    virtual juce::XmlElement* createPresetRootXml();
    virtual juce::PropertiesFile::Options getPropertiesFileOptions();
    virtual void parameterChanged (Param* param, double value, double normalised, int source) = 0;

    void paramValueChanged (Param* param, double value, double normalised, int source) override;
    void handleAsyncUpdate() override;

    /** Reports at once, on the calling thread, what the message thread has still to report from
        the audio thread's control and program changes, and waits for a report under way there.
        A product that overrides this calls it. */
    void releaseResources() override;

    /** Message thread, on a timer: commits a controller learnt on the audio thread and reports
        to the host the parameter changes that control changes made there. */
    void handleMidiHandOver();

    //==============================================================================
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void setMidiEnabled (bool shouldBeEnabled);
    void setMidiProgramChangeEnabled (bool shouldBeEnabled);
    void setCcMidiChannel (int channel);
    bool isMidiEnabled() const noexcept              { return midiEnabled.load(); }
    bool isMidiProgramChangeEnabled() const noexcept { return midiProgramChangeEnabled.load(); }
    int getCcMidiChannel() const noexcept            { return ccMidiChannel.load(); }

    void startMidiLearn (const juce::String& parameterId);
    void stopMidiLearn();
    Param* getMidiLearnParam() const noexcept { return midiLearnParam.load(); }
    bool isMidiLearning() const noexcept { return midiLearnCount > 0; }

    static void loadMidiPrograms (MidiProgramList& list, PluginProcessor& processor);

    void beginParamChangeGesture (Param* param);
    void endParamChangeGesture (Param* param);
    void applyProgramChange (int index);

    /** Applies the freezer defaults of the settings file (all clear when none are stored). */
    void applyDefaultFrozenParams();

    /** The display name of a host program: the file name without its extension. */
    static juce::String getProgramNameForPath (const juce::String& path);

    /** Host chunks larger than this are ignored as a whole before anything is read. The XML
        text inside a chunk has its own, smaller cap (untrusted::maximumXmlBytes, 16 MB): a
        chunk under this size whose text is larger is ignored as a whole too. */
    static constexpr int maximumStateSize = 32 * 1024 * 1024;

    //==============================================================================
    juce::String getCleanName() const;
    juce::String getMakerName() const;
    /** With its leading ".". */
    juce::String getPresetExtension() const;
    juce::String getVersionString() const;
    static juce::String getWrapperTypeName (const juce::AudioProcessor* processor);

    Param* getParam (const juce::String& id) const { return params.getParam (id); }
    ParamSet& getParams() noexcept { return params; }
    const ParamSet& getParams() const noexcept { return params; }
    juce::String getParamId (int index) const { return params.getIds()[index]; }

    /** The identifiers of every parameter in registration order: the framework parameters, or
        the dependency's parameter objects when there are none. */
    juce::StringArray getAllParamIds() const;

    PresetFileManager* getPresetsManager() const noexcept     { return presetsManager.get(); }
    PresetFileManager* getMidiPresetsManager() const noexcept { return midiPresetsManager.get(); }
    ParamsMidiMapper* getMidiMapper() const noexcept          { return midiMapper.get(); }
    FrozenPresetStateManager* getFrozenManager() const noexcept { return frozenManager.get(); }
    PreferencesStateManager* getPreferences() const noexcept  { return preferences.get(); }
    SettingsFile* getSettingsFile() const noexcept            { return settingsFile.get(); }
    ProcessorParamsSet* getProcessorParams() const noexcept   { return processorParams.get(); }
    juce::UndoManager& getUndoManager() noexcept              { return undoManager; }
    /** The editor header's A/B states: kept here so that they outlive the editor, like the undo
        history that refers to them. */
    ABStateSlots& getABStateSlots() noexcept                  { return abStateSlots; }
    juce::AudioProcessorValueTreeState& getValueTreeState() noexcept { return valueTreeState; }
    MidiProgramList& getProgramList() noexcept                { return *programList; }
    ParamsRandomizer* getRandomizer() const noexcept          { return randomiser; }

    int getLastChangeSource() const noexcept { return lastChangeSource.load(); }
    juce::int64 getCreationTime() const noexcept { return creationTime; }

    /** The editor's size as kept in the host state; -1 until stored. Written by the editor and
        by state restores on the host's thread. */
    std::atomic<int> editorWidth { -1 }, editorHeight { -1 };

protected:
    ParamsRandomizer* randomiser = nullptr;

private:
    template <typename Callback>
    void callListeners (Callback&& callback);
    Param* paramAt (int index) const noexcept { return params.getParam (index); }
    /** The dependency's own parameter object at a host index, which the index operations ask
        before the framework parameter; null when the processor has none there. */
    juce::AudioProcessorParameter* dependencyParamAt (int index) const noexcept { return getParameters()[index]; }

    const ProductIdentity identity;
    juce::UndoManager undoManager;
    ABStateSlots abStateSlots;
    juce::AudioProcessorValueTreeState valueTreeState;
    ParamSet params { "PARAMS" };
    std::unique_ptr<ProcessorParamsSet> processorParams;
    std::unique_ptr<SettingsFile> settingsFile;
    std::unique_ptr<PresetFileManager> presetsManager;
    std::unique_ptr<ParamsMidiMapper> midiMapper;
    std::unique_ptr<PresetFileManager> midiPresetsManager;
    std::unique_ptr<FrozenPresetStateManager> frozenManager;
    std::unique_ptr<PreferencesStateManager> preferences;
    std::atomic<int> lastChangeSource { 0 };
    juce::SharedResourcePointer<MidiProgramList> programList;
    // The audio thread hands the program number over; the message thread looks it up.
    std::atomic<int> pendingProgram { -1 };
    // The footer joins and leaves on the message thread while a host thread's state load notifies.
    ConcurrentListenerArray<Listener> listeners;
    std::atomic<int> currentProgram { -1 };
    std::atomic<Param*> midiLearnParam { nullptr };
    int midiLearnCount = 0;
    std::atomic<int> ccMidiChannel { 0 };
    std::atomic<bool> midiEnabled { false };
    std::atomic<bool> midiProgramChangeEnabled { false };
    juce::int64 creationTime = 0;
    bool initialised = false;

    // Lets a program change posted to the message thread find out whether we still exist.
    std::shared_ptr<std::atomic<PluginProcessor*>> aliveToken;
    // Counts the state restores: a program change asked for before the latest one is stale.
    std::atomic<juce::uint32> stateRestores { 0 };
    // Held by a state restore and by every program load, so that a program asked for before a
    // restore can neither land after it nor run through it. Never taken on the audio thread.
    juce::CriticalSection programLoadLock;

    void applyPostedProgramChange (int index, juce::uint32 restoresWhenAsked);
    // True during the first second after construction, when host program changes are ignored.
    bool isWithinProgramChangeGuard() const noexcept;
    class MidiHandOverTimer;
    std::unique_ptr<MidiHandOverTimer> midiHandOverTimer;
    // Held while reports from the audio thread's changes go to the host. Without an editor a
    // VST3 wrapper on Linux runs its messages on a thread of its own, while the host leaves the
    // listener list from its own thread once processing has stopped: releaseResources reports
    // what is left under this lock, so no such report can run into the host's leaving.
    juce::CriticalSection hostReportLock;
    // One slot per parameter: the normalised value of a control-change move still to be reported
    // to the host, or NaN.
    std::unique_ptr<std::atomic<float>[]> pendingMidiReports;
    int numPendingMidiReports = 0;
    // One slot per parameter: the normalised value last reported to the host that the host has not
    // yet sent back, or NaN. A host set of exactly that value is the host's echo of the report.
    std::unique_ptr<std::atomic<float>[]> unechoedReports;
    int numUnechoedReports = 0;

    void reportToHost (int index, float normalised, int source);
    void reportPendingMidiChanges();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};

} // namespace fendle
