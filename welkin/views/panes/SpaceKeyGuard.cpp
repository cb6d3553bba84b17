/*
 * Counts the suspensions in one number for all panes, so the key returns with the last resume.
 */
#include "welkin/views/panes/SpaceKeyGuard.h"

namespace Welkin {

namespace {

unsigned suspensions = 0;

}  // namespace

void SuspendButtonSpaceKey() {
    ++suspensions;
}

void ResumeButtonSpaceKey() {
    if (suspensions > 0) {
        --suspensions;
    }
}

bool IsButtonSpaceKeySuspended() {
    return suspensions > 0;
}

}  // namespace Welkin
