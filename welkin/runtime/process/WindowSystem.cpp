#include "welkin/runtime/process/WindowSystem.h"

#include <utility>

namespace Welkin {

namespace {

WindowSystem* installedSystem = nullptr;

}  // namespace

WindowSystem& GetWindowSystem() {
    static WindowSystem windowless;
    return installedSystem ? *installedSystem : windowless;
}

WindowSystem* SetWindowSystem(WindowSystem* system) {
    return std::exchange(installedSystem, system);
}

}  // namespace Welkin
