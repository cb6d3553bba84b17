// How the host shows a filter's pixels.
#pragma once

#include "welkin/host/KolvariumInterface.h"

namespace StandIn {

// Draws an 8-bit gray, RGB, CMYK or Lab map; what its mask leaves transparent shows a grey and white chequer.
Kolvarium::DisplayPixelsProc DisplayPixels;

}  // namespace StandIn
