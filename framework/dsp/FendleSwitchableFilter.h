#pragma once

#include <juce_core/juce_core.h>

#include <vector>

#include "framework/dsp/FendleFilter.h"

namespace fendle
{

/** Holds filters and crossfades between the filtered and the untouched signal when switched
    on or off; once a switch-off fade is over it costs nothing per block. */
class SwitchableFilter : public FendleFilter
{
public:
    SwitchableFilter();

    /** Appends a filter and takes ownership of it. */
    void addFilter (FendleFilter* filter);

    void setEnabled (bool shouldBeOn) noexcept;

    void prepare (float sampleRate, int blockSize) override;
    void reset() override;
    void process (float* samples, int numSamples) override;
    float processSample (float x) override;

    FendleFilter* getFilter (int index) const noexcept  { return filters[index]; }
    int getNumFilters() const noexcept                  { return filters.size(); }
    bool isEnabled() const noexcept                     { return enabled; }
    bool isFading() const noexcept                      { return fading; }
    bool isFullyBypassed() const noexcept               { return fullyBypassed; }
    float getFadeGain() const noexcept                  { return fadeGain; }
    int getFadeCount() const noexcept                   { return fadeCount; }
    int getBufferSize() const noexcept                  { return bufferSize; }

    static constexpr int fadeLengthSamples = 256;

private:
    void ensureBufferSize (int numSamples);

    int bufferSize = 512;
    std::vector<float> dryBuffer;
    juce::OwnedArray<FendleFilter> filters;
    FendleFilter* activeFilter = nullptr;
    int fadeLength = fadeLengthSamples;
    float fadeGain = 1.0f;
    bool enabled = true;
    bool fading = true;
    int fadeCount = 0;
    bool fullyBypassed = false;

    JUCE_DECLARE_NON_COPYABLE (SwitchableFilter)
};

} // namespace fendle
