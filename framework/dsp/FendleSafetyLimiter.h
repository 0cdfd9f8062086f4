#pragma once

namespace fendle
{

/** A per-channel peak limiter for the very end of the signal path: it only acts on samples of
    magnitude 4.0 or more and brings them down to 0.99 of their peak. */
class SafetyLimiter
{
public:
    SafetyLimiter() = default;

    /** Limits one channel in place; n < 1 does nothing. */
    void process (float* samples, int n) noexcept;

    float getGain() const noexcept          { return gain; }
    float getTargetGain() const noexcept    { return targetGain; }
    float getPeak() const noexcept          { return peak; }
    int getHoldCounter() const noexcept     { return holdCounter; }

    static constexpr float defaultThreshold = 4.0f;
    static constexpr int defaultHoldLength = 4096;

private:
    float threshold = defaultThreshold;
    int holdCounter = 0;
    int holdLength = defaultHoldLength;
    float releaseCoefficient = 0.00390625f;
    float targetGain = 1.0f;
    float step = 0.0f;
    float gain = 1.0f;
    float peak = 0.0f;
    float attackCoefficient = 0.015625f;
};

} // namespace fendle
