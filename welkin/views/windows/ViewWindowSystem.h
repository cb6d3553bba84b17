// The windows and views in the role that the process's loop and the desktop give them.
#pragma once

namespace Welkin {

// Every window does this as it is constructed.
void InstallViewWindowSystem();

}  // namespace Welkin
