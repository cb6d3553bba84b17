// Keeps the Space bar from clicking the focused native button while a pane wants that key for panning.
// User-interface thread only.
#pragma once

namespace Welkin {

// Suspensions nest; resuming once too often does nothing.
void SuspendButtonSpaceKey();
void ResumeButtonSpaceKey();
[[nodiscard]] bool IsButtonSpaceKeySuspended();

}  // namespace Welkin
