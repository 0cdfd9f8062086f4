#pragma once

#include <atomic>

#include "framework/core/parameters/FendleParam.h"

namespace fendle
{

/** Follows five parameters (dry and wet levels in dB, dry on, wet on, link) and keeps the linear
    dry and wet gains ready for the audio thread. While linked, moving one level moves the other
    by the same amount. */
class DryWetProcessor : public Param::Listener
{
public:
    DryWetProcessor (double minimumDb, Param& dryLevel, Param& wetLevel, Param& dryOn, Param& wetOn, Param& link);
    ~DryWetProcessor() override;

    void paramValueChanged (Param* param, double value, double normalised, int source) override;
    void paramLockedChanged (Param*, bool) override {}
    void paramFrozenChanged (Param*, bool) override {}

    float getDryGain() const noexcept       { return dryGain.load (std::memory_order_relaxed); }
    float getWetGain() const noexcept       { return wetGain.load (std::memory_order_relaxed); }
    bool isDryOn() const noexcept           { return dryOn.load (std::memory_order_relaxed); }
    bool isWetOn() const noexcept           { return wetOn.load (std::memory_order_relaxed); }
    bool isLinked() const noexcept          { return linked.load (std::memory_order_relaxed); }
    double getLinkOffset() const noexcept   { return linkOffset.load (std::memory_order_relaxed); }

private:
    float gainFor (double db) const noexcept;

    double minimumDb;
    std::atomic<float> dryGain { 1.0f }, wetGain { 1.0f };
    std::atomic<bool> dryOn { true }, wetOn { true };
    Param& dryLevelParam;
    Param& wetLevelParam;
    Param& dryOnParam;
    Param& wetOnParam;
    Param& linkParam;
    std::atomic<bool> linked { false };
    std::atomic<double> linkOffset { 0.0 };

    JUCE_DECLARE_NON_COPYABLE (DryWetProcessor)
};

} // namespace fendle
