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
/** What the 12 dB/octave high-pass and low-pass share: two cascaded trapezoidal one-pole
    stages with the cutoff pre-warped by a tangent. The resonance feedback stays at 0 in this
    product. */
class HxDelayFilter12dB : public FendleFilter
{
public:
    void prepare (float sampleRate, int blockSize) override;
    void reset() override;

    void setCutoff (float hz);

    float getCutoff() const noexcept            { return cutoff; }
    float getEffectiveCutoff() const noexcept   { return effectiveCutoff; }
    float getG() const noexcept                 { return G; }
    float getC() const noexcept                 { return c; }
    float getSampleRate() const noexcept        { return sampleRate; }
    bool isPrepared() const noexcept            { return prepared; }

protected:
    virtual void updateCoefficients() noexcept;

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
class HxDelayHiPassFilter12dB : public HxDelayFilter12dB
{
public:
    HxDelayHiPassFilter12dB() = default;

    void process (float* samples, int numSamples) override;
    float processSample (float x) override;

    /** One sample, inline so that callers can interleave independent filters. */
    float tick (float x) noexcept
    {
        const float k = feedback;
        const float u = x * inputGain;
        const float h = 1.0f - G;
        const float y = ((h * u - s1) * h - s2) / (h * h * k + 1.0f);
        const float v = u - k * y;
        const float w = G * v + s1;
        s1 = G * v - c * w;
        const float z = (v - w) * G;
        s2 = z - (z + s2) * c;
        return y;
    }
};

//==============================================================================
class HxDelayLowPassFilter12dB : public HxDelayFilter12dB
{
public:
    HxDelayLowPassFilter12dB() = default;

    void process (float* samples, int numSamples) override;
    float processSample (float x) override;

    /** One sample, inline so that callers can interleave independent filters. */
    float tick (float x) noexcept
    {
        const float k = feedback;
        const float u = x * inputGain;
        // Output of the second stage fed by the first stage's output s1 + u * G.
        const float y = ((s1 + u * G) * G + s2) * norm;
        const float v = (u - y * k) * G;
        const float a = s1 + v;
        s1 = v - c * a;
        const float b = G * a;
        s2 = b - (s2 + b) * c;
        return y;
    }

private:
    void updateCoefficients() noexcept override;

    float G2 = 0.0f;
    float norm = 1.0f;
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

    /** Two channels' pairs at once: the four recursions overlap instead of waiting on each other. */
    static void processStereo (HxDelayHPLPFiltersSerie12dB& left, HxDelayHPLPFiltersSerie12dB& right,
                               float* leftSamples, float* rightSamples, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
        {
            leftSamples[i] = left.lowPass.tick (left.highPass.tick (leftSamples[i]));
            rightSamples[i] = right.lowPass.tick (right.highPass.tick (rightSamples[i]));
        }
    }

    HxDelayHiPassFilter12dB& getHighPass() noexcept     { return highPass; }
    HxDelayLowPassFilter12dB& getLowPass() noexcept     { return lowPass; }

private:
    HxDelayHiPassFilter12dB highPass;
    HxDelayLowPassFilter12dB lowPass;
};

} // namespace fendle
