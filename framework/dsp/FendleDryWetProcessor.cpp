/*
 * Turns five parameters into atomic gains and switches that the audio thread reads. Level changes
 * in dB become linear gains. When the link is switched on, the current difference between dry and
 * wet is captured. While linked, a move of either level writes the other level so that this
 * difference is kept. Those writes are tagged ChangeSource::linkedGain, and the handler does not
 * forward a change that has that tag, so each move propagates only once.
 */
#include "framework/dsp/FendleDryWetProcessor.h"

#include <cmath>

namespace fendle
{

DryWetProcessor::DryWetProcessor (double minimumDbIn, Param& dryLevel, Param& wetLevel,
                                  Param& dryOnIn, Param& wetOnIn, Param& link)
    : minimumDb (minimumDbIn),
      dryLevelParam (dryLevel), wetLevelParam (wetLevel),
      dryOnParam (dryOnIn), wetOnParam (wetOnIn), linkParam (link)
{
    // Each registration reports the parameter's current value at once.
    dryLevelParam.addListener (this);
    wetLevelParam.addListener (this);
    dryOnParam.addListener (this);
    wetOnParam.addListener (this);
    linkParam.addListener (this);
}

DryWetProcessor::~DryWetProcessor()
{
    // Removed in the reverse order of registration.
    linkParam.removeListener (this);
    wetOnParam.removeListener (this);
    dryOnParam.removeListener (this);
    wetLevelParam.removeListener (this);
    dryLevelParam.removeListener (this);
}

float DryWetProcessor::gainFor (double db) const noexcept
{
    // A level at or below minimumDb is silence. For example, -6 dB gives 10^(-0.3), about 0.501.
    return db > minimumDb ? (float) std::pow (10.0, db / 20.0) : 0.0f;
}

void DryWetProcessor::paramValueChanged (Param* param, double value, double normalised, int source)
{
    // A change that the link itself caused is not passed on again, which stops dry and wet from
    // echoing back and forth.
    const bool follows = isLinked() && source != ChangeSource::linkedGain;

    if (param == &dryLevelParam)
    {
        dryGain.store (gainFor (value), std::memory_order_relaxed);

        if (follows)
            wetLevelParam.setValue (value - getLinkOffset(), ChangeSource::linkedGain);
    }
    else if (param == &wetLevelParam)
    {
        wetGain.store (gainFor (value), std::memory_order_relaxed);

        if (follows)
            dryLevelParam.setValue (value + getLinkOffset(), ChangeSource::linkedGain);
    }
    else if (param == &dryOnParam)
    {
        // The switches read their normalised value, so any value above halfway counts as on.
        dryOn.store (normalised > 0.5, std::memory_order_relaxed);
    }
    else if (param == &wetOnParam)
    {
        wetOn.store (normalised > 0.5, std::memory_order_relaxed);
    }
    else if (param == &linkParam)
    {
        const bool on = normalised > 0.5;
        // exchange returns the previous state, so the offset is captured only on an off-to-on
        // change. A repeated "on" keeps the offset already held.
        const bool wasOn = linked.exchange (on, std::memory_order_relaxed);

        if (on && ! wasOn)
            linkOffset.store (dryLevelParam.getValue() - wetLevelParam.getValue(), std::memory_order_relaxed);
    }
}

} // namespace fendle
