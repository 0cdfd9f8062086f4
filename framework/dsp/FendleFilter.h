#pragma once

namespace fendle
{

/** A mono filter that works in place, one block or one sample at a time. */
class FendleFilter
{
public:
    virtual ~FendleFilter() = default;
    virtual void prepare (float sampleRate, int blockSize) = 0;
    virtual void reset() = 0;
    virtual void process (float* samples, int numSamples) = 0;
    virtual float processSample (float x) = 0;
};

} // namespace fendle
