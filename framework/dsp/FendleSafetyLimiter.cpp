#include "framework/dsp/FendleSafetyLimiter.h"

#include <algorithm>
#include <cmath>

namespace fendle
{

void SafetyLimiter::process (float* samples, int n) noexcept
{
    // At rest, a block without any sample at the threshold leaves samples and state as they are.
    if (gain == 1.0f && targetGain == 1.0f)
    {
        float blockPeak = 0.0f;

        for (int i = 0; i < n; ++i)
            blockPeak = std::max (blockPeak, std::abs (samples[i]));

        if (blockPeak < threshold)
            return;
    }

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
