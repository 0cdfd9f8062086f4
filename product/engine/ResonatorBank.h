#pragma once

/** One output channel rendered as the sum of up to `capacity` damped sinusoids (modes) excited
    by the input. Each mode is a two-pole filter whose impulse response is r^n sin (w n + phi).

    All per-mode data lives in separate contiguous arrays so that the per-sample loop runs as a
    few vector operations over the active modes. The loop is compiled for several instruction
    sets (chosen at run time); every one of them performs the same single-precision operations
    in the same order, so they all give the same result to the bit.

    Every call runs on the audio thread; nothing allocates after construction. `process` must be
    given separate input and output buffers.
*/
class alignas (16) ResonatorBank
{
public:
    /** ln (1000): a mode's decay rate is decayConstant / T60. */
    static constexpr float decayConstant = 6.9077554f;

    /** The instruction sets the per-sample loop is built for. */
    enum class Kernel
    {
        generic, // plain C++, one mode at a time
        sse2,    // 4 modes per operation (every x86-64 CPU)
        avx,     // 8 modes per operation
        avx512   // 16 modes per operation
    };

    explicit ResonatorBank (int maxModes);
    ~ResonatorBank();

    ResonatorBank (const ResonatorBank&) = delete;
    ResonatorBank& operator= (const ResonatorBank&) = delete;

    void setSampleRate (float fs) noexcept;
    void setFrequency (int i, float hz) noexcept;
    void setDecayRate (int i, float rate, bool force = false) noexcept;
    void setGain (int i, float g) noexcept;
    void setWidth (float w) noexcept;
    void setTargetModes (int n) noexcept;
    void reset() noexcept;

    /** Renders n samples into out (overwritten). inputIsSilent promises that every input sample
        is exactly 0; in may then be null. */
    void process (const float* in, float* out, int n, bool inputIsSilent) noexcept;

    void updateCoefficients (int i) noexcept;
    void updateGain (int i) noexcept;

    /** Adds the output of modes first .. first + count - 1 to out, before any normalisation. */
    void processModes (const float* in, float* out, int n, int first, int count, bool inputIsSilent) noexcept;

    int getCapacity() const noexcept { return capacity; }
    int getCurrentModes() const noexcept { return currentModes; }
    int getTargetModes() const noexcept { return targetModes; }
    float getSampleRate() const noexcept { return sampleRate; }
    float getWidth() const noexcept { return width; }
    float getFrequency (int i) const noexcept;
    float getDecayRate (int i) const noexcept;
    float getGain (int i) const noexcept;

    static bool isKernelSupported (Kernel k) noexcept;
    static Kernel getFastestKernel() noexcept;

    /** Chooses the per-sample loop; an instruction set the CPU lacks is refused. */
    bool setKernel (Kernel k) noexcept;
    Kernel getKernel() const noexcept { return kernel; }

    struct ModeBlock;
    using RenderFunction = float (*) (const ModeBlock&) noexcept;

private:
    bool isValidMode (int i) const noexcept { return i >= 0 && i < capacity; }

    int capacity = 1;
    int currentModes = 1;
    int targetModes = 1;
    float sampleRate = 0.0f;
    float radiansPerHz = 0.0f;
    float previousInput = 0.0f;
    float width = 0.0f;

    float* frequency = nullptr;
    float* decayRate = nullptr;
    float* gain = nullptr;
    float* polarityRandomA = nullptr;
    float* polarityRandomB = nullptr;
    float* cosPhase = nullptr;
    float* sinPhase = nullptr;
    float* radius = nullptr;
    float* cosOmega = nullptr;
    float* sinOmega = nullptr;
    float* y1 = nullptr;
    float* y2 = nullptr;
    float* b0 = nullptr;
    float* b1 = nullptr;
    float* a1 = nullptr;
    float* a2 = nullptr;
    float* scaledB0 = nullptr;
    float* scaledB1 = nullptr;
    float* scratch = nullptr;

    float* storage = nullptr;
    Kernel kernel = Kernel::generic;
    RenderFunction render = nullptr;
};
