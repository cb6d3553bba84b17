// The plug-in's classes are built on the framework and name its classes without qualification.
#pragma once

namespace Welkin {}

namespace Project {

using namespace Welkin;

}  // namespace Project
