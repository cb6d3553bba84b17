// The suites of the host, reached through its basic suite. They work on Services::Current.
#pragma once

#include "welkin/host/KolvariumInterface.h"

namespace StandIn {

extern const Kolvarium::BasicSuite kBasicSuite;

extern const Kolvarium::ChannelPortsSuite kChannelPortsSuite;
extern const Kolvarium::ColorSpaceSuite kColorSpaceSuite;
extern const Kolvarium::DescriptorSuite kDescriptorSuite;

}  // namespace StandIn
