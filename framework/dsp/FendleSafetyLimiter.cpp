#include "framework/dsp/FendleSafetyLimiter.h"

#include <cmath>

namespace fendle
{

void SafetyLimiter::process (float* samples, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        const float a = std::abs (samples[i]);

        if (a >= threshold)
        {
            holdCounter = 0;

            if (a > peak)
            {
                peak = a;
                targetGain = 0.99f / a;
            }

            step = (targetGain - gain) * attackCoefficient;
        }
        else if (gain == 1.0f)
        {
            step = (targetGain - gain) * attackCoefficient;
        }
        else
        {
            // Quiet while reduced: hold, then take one release step every holdLength samples.
            if (++holdCounter >= holdLength)
            {
                peak = threshold;
                holdCounter = 0;
                targetGain = 1.0f;
                step = (1.0f - gain) * releaseCoefficient;
            }
            else
            {
                step = 0.0f;
            }
        }

        gain += step;
        samples[i] *= gain;

        if (gain != targetGain && std::abs (gain - targetGain) <= 1.0e-4f)
            gain = targetGain;

        step = 0.0f;
    }
}

} // namespace fendle
