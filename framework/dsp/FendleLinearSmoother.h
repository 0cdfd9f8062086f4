#pragma once

#include <cmath>

namespace fendle
{

/** Glides a value toward a target in a fixed number of equal steps, never slower than a
    minimum step; a target within the minimum step of the previous one is taken at once. */
class LinearSmoother
{
public:
    LinearSmoother (int numSteps = 1024, float minimumStepSize = 0.0001f) noexcept
        : steps (numSteps > 0 ? numSteps : 1), minimumStep (minimumStepSize)
    {
    }

    void updateStep() noexcept
    {
        const float d = target - current;
        done = (minimumStep >= std::abs (d));

        if (done)
        {
            step = 0.0f;
            return;
        }

        step = d / (float) steps;

        if (std::abs (step) < minimumStep)
            step = target > current ? minimumStep : -minimumStep;
    }

    void setTarget (float v) noexcept
    {
        if (v == target)
            return;

        const float previousTarget = target;
        target = v;

        if (std::abs (v - previousTarget) <= minimumStep)
            current = v;

        updateStep();
    }

    float advance() noexcept
    {
        if (done)
            return target;

        current += step;

        if (std::abs (step) >= std::abs (current - target))
        {
            current = target;
            step = 0.0f;
            done = true;
        }

        return current;
    }

    float getCurrent() const noexcept  { return current; }
    float getTarget() const noexcept   { return target; }
    float getStep() const noexcept     { return step; }
    bool isDone() const noexcept       { return done; }
    int getNumSteps() const noexcept   { return steps; }
    float getMinimumStep() const noexcept { return minimumStep; }

private:
    int steps;
    float minimumStep;
    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    bool done = true;
};

} // namespace fendle
