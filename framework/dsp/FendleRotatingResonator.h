#pragma once

namespace fendle
{

/** One decaying mode computed as a complex state rotated by r·e^(iω) each sample. */
class RotatingResonator
{
public:
    explicit RotatingResonator (float frequencyHz = 1000.0f, float inputGain = 1.0f) noexcept;

    void setSampleRate (float fs) noexcept;
    /** Decay rate in 1/s: the radius per sample is exp (-rate / fs). */
    void setDecay (float rate) noexcept;
    void reset() noexcept;
    /** Replaces the samples with the resonator's output; nothing before the sample rate is set. */
    void process (float* samples, int n) noexcept;

    bool isPrepared() const noexcept                { return prepared; }
    float getEffectiveFrequency() const noexcept    { return effectiveFrequency; }
    float getOmega() const noexcept                 { return omega; }
    float getRadius() const noexcept                { return r; }
    float getOutputGain() const noexcept            { return outputGain; }
    float getInputGain() const noexcept             { return inputGain; }

private:
    void updateRotation() noexcept;

    bool prepared = false;
    float sampleRate = 0.0f;
    float radiansPerSample = 0.0f;
    float requestedFrequency;
    float effectiveFrequency = 0.0f;
    float decayRate = 0.0f;
    float inputGain;
    float re = 0.0f, im = 0.0f;
    float previousRe = 0.0f, previousIm = 0.0f;
    float previousInput = 0.0f;
    float omega = 0.0f;
    float r = 0.0f;
    float radiusFactor = 0.0f;
    float outputGain = 0.0f;
    float rCos = 0.0f, rSin = 0.0f;
};

} // namespace fendle
