/*
 * Both questions about the look go to the current process on each call, with nothing kept here,
 * and fall back to a dark interface with a grey highlight when there is none.
 */
#include "welkin/graphics/theme/HostLook.h"

#include "welkin/runtime/process/CProcess.h"

namespace Welkin {
namespace {

constexpr int kDark = 2;
constexpr int kDarkest = 3;

}  // namespace

int QueryUiBrightness() {
    const CProcess* process = GetProcess();
    return process ? static_cast<int>(process->GetUiBrightness()) : kDark;
}

bool IsDarkInterface() {
    const int level = QueryUiBrightness();
    return level == kDark || level == kDarkest;
}

bool UsesBlueHighlight() {
    const CProcess* process = GetProcess();
    return process && process->GetHostHLCR();
}

}  // namespace Welkin
