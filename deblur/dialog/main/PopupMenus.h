// The three menus that pop up by themselves, and what their items stand for.
#pragma once

#include "deblur/dialog/main/DialogIds.h"
#include "welkin/views/interaction/CMenu.h"

namespace Project {

// Places in the three blocks of command IDs. The zoom items before these three are fixed percentages.
enum class ZoomItem : uint32_t { kActualPixels = 15, kFitInView, kFitOnScreen };
enum class KernelMenuItem : uint32_t { kLoad, kSaveWorkspace, kSaveKernel, kPreferences, kParameters };
enum class ContextualItem : uint32_t {
    kStartEstimation,
    kStopEstimation,
    kRevealRegion,
    kToggleIndicator,
    kSaveKernel,
    kDeleteKernel,
};

[[nodiscard]] inline CObjID IdOf(ZoomItem item) {
    return kZoomMenuItems[static_cast<uint32_t>(item)];
}
[[nodiscard]] inline CObjID IdOf(KernelMenuItem item) {
    return kKernelMenuItems[static_cast<uint32_t>(item)];
}
[[nodiscard]] inline CObjID IdOf(ContextualItem item) {
    return kContextualMenuItems[static_cast<uint32_t>(item)];
}

[[nodiscard]] inline bool IsZoomItem(CObjID id) {
    return IsIdInRange(id, kZoomMenuItems.first, IdOf(ZoomItem::kFitOnScreen));
}
// 1 for an item that is no fixed percentage.
[[nodiscard]] double GetZoomOfItem(CObjID item);

// Whether Save Duve Vozer has something to save. The kernel may be null.
[[nodiscard]] bool CanBeSaved(const PKernel* kernel);

class PZoomMenu final : public CMenu {
public:
    PZoomMenu();
};

// Behind the flyout button of the Advanced pane. The developers' two dialogs are offered only if the behavioral
// parameters ask for them.
class PKernelMenu final : public CMenu {
public:
    PKernelMenu();
};

// For a right click on a kernel.
class PContextualMenu final : public CMenu {
public:
    PContextualMenu() : CMenu(kMenuContextual, kMenu_DefaultEnabled) {}

    // Makes the items for the active kernel; there are none without one.
    void Prepare();

private:
    void Add(const char* text, ContextualItem item, bool enabled = true);
};

}  // namespace Project
