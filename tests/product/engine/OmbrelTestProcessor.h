#pragma once

#include "product/engine/OmbrelProcessor.h"

namespace ombrel::test
{

/** An initialised product processor, as the plug-in factory makes it. */
inline std::unique_ptr<OmbrelProcessor> makeProcessor()
{
    return std::unique_ptr<OmbrelProcessor> (dynamic_cast<OmbrelProcessor*> (createPluginFilter()));
}

} // namespace ombrel::test
