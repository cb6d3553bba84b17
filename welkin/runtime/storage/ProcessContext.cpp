/*
 * Keeps a single unowned pointer that the setter overwrites, so the installer must clear it before
 * the context dies.
 */
#include "welkin/runtime/storage/ProcessContext.h"

namespace Welkin {
namespace {

ProcessContext* installedContext = nullptr;

}  // namespace

void SetProcessContext(ProcessContext* context) {
    installedContext = context;
}

ProcessContext* GetProcessContext() {
    return installedContext;
}

}  // namespace Welkin
