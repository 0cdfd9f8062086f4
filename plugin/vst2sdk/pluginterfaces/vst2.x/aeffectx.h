#pragma once
#include "fst_shim.h"
