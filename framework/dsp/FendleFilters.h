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

//==============================================================================
/** 12 dB/octave high-pass: two cascaded trapezoidal one-pole stages, cutoff pre-warped with a
    tangent. The resonance feedback stays at 0 in this product. */
class HxDelayHiPassFilter12dB : public FendleFilter
{
public:
    HxDelayHiPassFilter12dB() = default;

    void prepare (float sampleRate, int blockSize) override;
    void reset() override;
    void process (float* samples, int numSamples) override;
    float processSample (float x) override;

    void setCutoff (float hz);

    float getCutoff() const noexcept            { return cutoff; }
    float getEffectiveCutoff() const noexcept   { return effectiveCutoff; }
    float getG() const noexcept                 { return G; }
    float getC() const noexcept                 { return c; }
    float getSampleRate() const noexcept        { return sampleRate; }
    bool isPrepared() const noexcept            { return prepared; }

private:
    void updateCoefficients() noexcept;

    float cutoff = 0.0f;
    float effectiveCutoff = 0.0f;
    float feedback = 0.0f;
    float inputGain = 1.0f;
    float G = 0.0f;
    float c = -1.0f;
    float inverseSampleRate = 1.0f;
    float s1 = 0.0f, s2 = 0.0f;
    float sampleRate = 0.0f;
    float nyquist = 0.0f;
    bool prepared = false;
};

//==============================================================================
/** 12 dB/octave low-pass, the twin of the high-pass above. */
class HxDelayLowPassFilter12dB : public FendleFilter
{
public:
    HxDelayLowPassFilter12dB() = default;

    void prepare (float sampleRate, int blockSize) override;
    void reset() override;
    void process (float* samples, int numSamples) override;
    float processSample (float x) override;

    void setCutoff (float hz);

    float getCutoff() const noexcept            { return cutoff; }
    float getEffectiveCutoff() const noexcept   { return effectiveCutoff; }
    float getG() const noexcept                 { return G; }
    float getC() const noexcept                 { return c; }
    float getSampleRate() const noexcept        { return sampleRate; }
    bool isPrepared() const noexcept            { return prepared; }

private:
    void updateCoefficients() noexcept;

    float cutoff = 0.0f;
    float effectiveCutoff = 0.0f;
    float feedback = 0.0f;
    float inputGain = 1.0f;
    float G = 0.0f;
    float c = -1.0f;
    float G2 = 0.0f;
    float norm = 1.0f;
    float inverseSampleRate = 1.0f;
    float s1 = 0.0f, s2 = 0.0f;
    float sampleRate = 0.0f;
    float nyquist = 0.0f;
    bool prepared = false;
};

//==============================================================================
/** A high-pass followed by a low-pass. */
class HxDelayHPLPFiltersSerie12dB : public FendleFilter
{
public:
    HxDelayHPLPFiltersSerie12dB() = default;

    void prepare (float sampleRate, int blockSize) override;
    void reset() override;
    void process (float* samples, int numSamples) override;
    float processSample (float x) override;

    HxDelayHiPassFilter12dB& getHighPass() noexcept     { return highPass; }
    HxDelayLowPassFilter12dB& getLowPass() noexcept     { return lowPass; }

private:
    HxDelayHiPassFilter12dB highPass;
    HxDelayLowPassFilter12dB lowPass;
};

} // namespace fendle
