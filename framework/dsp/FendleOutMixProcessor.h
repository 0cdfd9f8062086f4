#pragma once

#include <atomic>

#include "framework/core/parameters/FendleParam.h"

namespace fendle
{

/** Follows an output gain (dB) and a dry/wet mix (0..1) parameter and keeps the linear output
    gain and the equal-power mix gains ready for the audio thread. */
class OutMixProcessor : public Param::Listener
{
public:
    OutMixProcessor (double minimumDb, Param& outputGainDb, Param& mix);
    ~OutMixProcessor() override;

    void paramValueChanged (Param* param, double value, double normalised, int source) override;
    void paramLockedChanged (Param*, bool) override {}
    void paramFrozenChanged (Param*, bool) override {}

    double getOutputGain() const noexcept   { return outputGain.load (std::memory_order_relaxed); }
    float getDryMix() const noexcept        { return dryMix.load (std::memory_order_relaxed); }
    float getWetMix() const noexcept        { return wetMix.load (std::memory_order_relaxed); }

private:
    double minimumDb;
    std::atomic<double> outputGain { 1.0 };
    std::atomic<float> dryMix { 0.0f }, wetMix { 1.0f };
    Param& outputGainParam;
    Param& mixParam;

    JUCE_DECLARE_NON_COPYABLE (OutMixProcessor)
};

} // namespace fendle
