#pragma once

#include "framework/core/curves/FendleFunction.h"
#include "framework/core/common/FendleListeners.h"
#include "framework/core/parameters/FendleParam.h"

#include <array>
#include <atomic>

/** Turns the three curves and the spectral constraint into per-mode frequencies, decays and gains.

    Settings and curve edits arrive on whichever thread made them; the builder takes no lock.
    The audio thread reads the mode count and the per-mode arrays without a lock, after one of
    the processor's flags raised by the listener callbacks; those values are atomics so that the
    reads are race-free, and a reader between two blocks may see a mix of old and new modes.
    Everything else (tables, settings, partials) belongs to the thread that changes the settings.
*/
class OmbrelSpectrumBuilder : public fendle::FendleFunction::Listener
{
public:
    static constexpr int maxModes = 1000;
    static constexpr int numCells = 5000;
    static constexpr int numCurveSteps = 500;
    static constexpr float minFrequency = 20.0f;
    static constexpr float maxFrequency = 20000.0f;

    /** Normalised running sum of a table of weights; equal weights when they sum to nothing. */
    class CumulativeTable
    {
    public:
        CumulativeTable();

        /** Overwrites the weights with 1.0 when they sum to 0 (or there is only one). */
        void setWeights (float* weights, int n);

        /** The first index of the first size - 1 entries whose value is at least u, else size - 1. */
        int search (float u) const noexcept;

        int getSize() const noexcept { return size; }
        const float* getData() const noexcept { return data.get(); }

    private:
        int size = 1;
        juce::HeapBlock<float> data;
    };

    /** Told on the thread that caused the change, listener by listener from the last added,
        one kind of callback at a time. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void frequenciesChanged (OmbrelSpectrumBuilder*) {}
        virtual void decaysChanged (OmbrelSpectrumBuilder*, bool /*fromMasterDecay*/) {}
        virtual void gainsChanged (OmbrelSpectrumBuilder*) {}
        virtual void numModesChanged (OmbrelSpectrumBuilder*) {}
        virtual void spectrumChanged (OmbrelSpectrumBuilder*) {}
    };

    OmbrelSpectrumBuilder();
    ~OmbrelSpectrumBuilder() override;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** The counter parameter raised by every curve edit so that hosts see the state change
        (not owned; null: no counter). */
    void setCounterParameter (fendle::Param* counter) noexcept { counterParam = counter; }

    void setNumModes (int n);
    void setConstraintBypassed (bool bypassed);
    void setRelaxation (float newRelaxation);
    void setInharmonicity (float newInharmonicity);
    void setBaseFrequency (float hz, bool force);
    void setMasterDecay (float seconds);
    void setMaxPartialFrequency (float hz);

    void functionChanged (fendle::FendleFunction* function) override;

    void initialiseQuantiles();
    virtual void computeModes (int first, int count);
    void updateDensity();
    void updateConstraint();
    void updateDecays (bool fromMasterDecay);
    void updateGains();

    //==============================================================================
    // Lock-free reads, safe from the audio thread.
    int getNumModes() const noexcept              { return numModes.load (std::memory_order_acquire); }
    float getFrequency (int mode) const noexcept  { return frequencies[(size_t) mode].load (std::memory_order_relaxed); }
    float getGain (int mode) const noexcept       { return gains[(size_t) mode].load (std::memory_order_relaxed); }
    float getDecayTime (int mode) const noexcept  { return decayTimes[(size_t) mode].load (std::memory_order_relaxed); }

    fendle::FendleFunction& getDensityCurve() noexcept   { return densityCurve; }
    fendle::FendleFunction& getDecayCurve() noexcept     { return decayCurve; }
    fendle::FendleFunction& getAmplitudeCurve() noexcept { return amplitudeCurve; }

    // Reads for the thread that changes the settings.
    bool isConstraintBypassed() const noexcept    { return constraintBypassed; }
    float getRelaxation() const noexcept          { return relaxation; }
    float getInharmonicity() const noexcept       { return inharmonicity; }
    float getBaseFrequency() const noexcept       { return baseFrequency; }
    float getMasterDecay() const noexcept         { return masterDecay; }
    float getMaxPartialFrequency() const noexcept { return maxPartialFrequency; }
    int getNumPartials() const noexcept           { return numPartials; }
    float getPartial (int index) const noexcept   { return partials[(size_t) index]; }
    float getQuantile (int mode) const noexcept   { return quantiles[(size_t) mode]; }
    const float* getConstraintMask() const noexcept { return constraintMask.data(); }
    const float* getDensityTable() const noexcept   { return densityTable.data(); }
    const float* getDecayTable() const noexcept     { return decayTable.data(); }
    const float* getAmplitudeTable() const noexcept { return amplitudeTable.data(); }
    const CumulativeTable& getCumulativeTable() const noexcept { return cumulative; }

    /** Index into the 500-step curve tables of a frequency in Hz. */
    static int tableIndexOf (float hz) noexcept;

    /** Cell of the 5000-cell log-frequency tables that holds a frequency in Hz. */
    static int cellOf (float hz) noexcept;

private:
    float decayFor (int index) const noexcept;

    /** Last added first; a listener removed during the call is skipped safely. */
    template <typename Callback>
    void callListeners (Callback&& callback)
    {
        fendle::callListenersLastToFirst (listeners, callback);
    }

    juce::Array<Listener*> listeners;
    fendle::Param* counterParam = nullptr;

    std::array<std::atomic<float>, maxModes> frequencies;
    std::array<std::atomic<float>, maxModes> gains;
    std::array<std::atomic<float>, maxModes> decayTimes;

    fendle::FendleFunction densityCurve;
    std::array<float, numCells> densityTable {};
    fendle::FendleFunction decayCurve;
    std::array<float, numCurveSteps> decayTable {};
    fendle::FendleFunction amplitudeCurve;
    std::array<float, numCurveSteps> amplitudeTable {};

    int numPartials = maxModes;
    std::array<float, maxModes> partials {};
    std::array<float, numCells> constraintMask;

    std::atomic<int> numModes { 0 };
    float baseFrequency = 0.0f;
    float inharmonicity = 0.0f;
    bool constraintBypassed = false;
    float relaxation = 0.0f;
    std::atomic<float> masterDecay { 0.0f }; // read by the editor's display on the message thread
    float maxPartialFrequency = maxFrequency;

    CumulativeTable cumulative;
    std::array<float, maxModes> quantiles {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrelSpectrumBuilder)
};
