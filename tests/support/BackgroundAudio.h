#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <thread>

namespace ombrel::test
{

/** An audio thread, as a host runs one: blocks with an impulse go through the processor until
    this object goes. The processor must be prepared for the block size. */
class BackgroundAudio
{
public:
    BackgroundAudio (juce::AudioProcessor& p, int blockSize)
        : thread ([this, &p, blockSize]
          {
              juce::AudioBuffer<float> buffer (juce::jmax (2, p.getTotalNumInputChannels()), blockSize);
              juce::MidiBuffer midi;

              while (! stop)
              {
                  buffer.clear();
                  buffer.setSample (0, 0, 0.5f);
                  p.processBlock (buffer, midi);
              }
          })
    {
    }

    ~BackgroundAudio()
    {
        stop = true;
        thread.join();
    }

private:
    std::atomic<bool> stop { false };
    std::thread thread;
};

} // namespace ombrel::test
