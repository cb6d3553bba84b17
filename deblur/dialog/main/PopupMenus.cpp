/*
 * Builds the zoom, kernel and contextual menus and translates zoom commands back into factors. A
 * command's place in its block of IDs ties it to its meaning, so the tables and enums must keep
 * the same order. The first two menus are filled once, in their constructors, while the contextual
 * one is rebuilt from the active kernel by Prepare.
 */
#include "deblur/dialog/main/PopupMenus.h"

#include <iterator>

#include "deblur/dialog/main/ModelAccess.h"
#include "deblur/dialog/main/PDialog.h"
#include "deblur/dialog/preview/PKernelIndicator.h"
#include "deblur/dialog/preview/PPreviewPane.h"
#include "welkin/views/interaction/CTextItem.h"

namespace Project {
namespace {

struct FixedZoom {
    const char* text;
    double zoom;
};

// The position in this table is also the position in kZoomMenuItems: the entry at index 2 is 25%,
// and its command is kZoomMenuItems[2]. Inserting or moving an entry changes which command stands
// for which zoom.
constexpr FixedZoom kFixedZooms[] = {
    {"$$$/Deblur/ZoomMenu/6=6%", 0.0625},     {"$$$/Deblur/ZoomMenu/12=12%", 0.125},
    {"$$$/Deblur/ZoomMenu/25=25%", 0.25},     {"$$$/Deblur/ZoomMenu/33=33%", 1.0 / 3.0},
    {"$$$/Deblur/ZoomMenu/50=50%", 0.5},      {"$$$/Deblur/ZoomMenu/66=66%", 2.0 / 3.0},
    {"$$$/Deblur/ZoomMenu/100=100%", 1.0},    {"$$$/Deblur/ZoomMenu/200=200%", 2.0},
    {"$$$/Deblur/ZoomMenu/300=300%", 3.0},    {"$$$/Deblur/ZoomMenu/400=400%", 4.0},
    {"$$$/Deblur/ZoomMenu/600=600%", 6.0},    {"$$$/Deblur/ZoomMenu/800=800%", 8.0},
    {"$$$/Deblur/ZoomMenu/1000=1000%", 10.0}, {"$$$/Deblur/ZoomMenu/1200=1200%", 12.0},
    {"$$$/Deblur/ZoomMenu/1600=1600%", 16.0},
};
// The named zoom items follow directly after the table. With 15 entries, at indices 0 to 14,
// kActualPixels has to be 15; a new percentage must move it along.
static_assert(std::size(kFixedZooms) == static_cast<size_t>(ZoomItem::kActualPixels));

constexpr const char* kSaveKernelText = "$$$/Deblur/KernelMenu/SaveKernel=Save Duve Vozer...";

// A missing pane or indicator does not count as hidden, so the contextual menu then offers to hide
// it.
bool IsIndicatorHidden() {
    PPreviewPane* pane = GetPreviewPane();
    const PKernelIndicator* indicator = pane ? pane->GetKernelIndicator() : nullptr;
    return indicator && !indicator->IsShown();
}

}  // namespace

// Indices past the table give 1. Fit in View, for example, has index 16, so a caller that wants
// its real scale must handle that item separately.
double GetZoomOfItem(CObjID item) {
    const uint32_t index = kZoomMenuItems.IndexOf(item);
    return index < std::size(kFixedZooms) ? kFixedZooms[index].zoom : 1.0;
}

bool CanBeSaved(const PKernel* kernel) {
    return kernel && kernel->HasKernelImage() && !kernel->IsEstimating();
}

PZoomMenu::PZoomMenu() : CMenu(kMenuZoom, kMenu_DefaultEnabled) {
    // The test looks at both the entry and the one before it, which puts a separator on either
    // side of 100%: one before index 6 (100%) and one before index 7 (200%). Comparing with == is
    // exact here, because 1.0 is stored as a literal and not computed.
    for (uint32_t index = 0; index < std::size(kFixedZooms); ++index) {
        // 100% stands alone, between the reductions and the enlargements.
        if (index > 0 && (kFixedZooms[index].zoom == 1.0 || kFixedZooms[index - 1].zoom == 1.0)) {
            MakeMenuItem<CSeparatorItem>(*this);
        }
        MakeMenuItem<CCommandItem>(*this, kFixedZooms[index].text, kZoomMenuItems[index]);
    }
    MakeMenuItem<CSeparatorItem>(*this);
    MakeMenuItem<CCommandItem>(*this, "$$$/Deblur/ZoomMenu/Actual=Actual Pixels", IdOf(ZoomItem::kActualPixels));
    MakeMenuItem<CCommandItem>(*this, "$$$/Deblur/ZoomMenu/FitView=Fit in View", IdOf(ZoomItem::kFitInView));
    MakeMenuItem<CCommandItem>(*this, "$$$/Deblur/ZoomMenu/FitScreen=Fit on Screen", IdOf(ZoomItem::kFitOnScreen));
}

PKernelMenu::PKernelMenu() : CMenu(kMenuKernel, kMenu_DefaultEnabled) {
    const auto add = [this](const char* text, KernelMenuItem item) {
        MakeMenuItem<CCommandItem>(*this, text, IdOf(item));
    };
    add("$$$/Deblur/KernelMenu/LoadWorkspace=Load...", KernelMenuItem::kLoad);
    add("$$$/Deblur/KernelMenu/SaveWorkspace=Save Workspace...", KernelMenuItem::kSaveWorkspace);
    add(kSaveKernelText, KernelMenuItem::kSaveKernel);
    // Read once, when the menu is constructed; a later change of the parameter does not alter an
    // existing menu.
    if (Parameters().showBehavioral) {
        add("$$$/Deblur/KernelMenu/Preferences=Preferences...", KernelMenuItem::kPreferences);
        add("$$$/Deblur/KernelMenu/ParamDialog=Behavioral Parameters...", KernelMenuItem::kParameters);
    }
}

void PContextualMenu::Prepare() {
    // Prepare can run again for another kernel, so the old items go first. That also leaves the
    // menu empty when no kernel is active.
    DeleteAllItems();
    const PKernel* kernel = Collection().GetActiveKernel();
    if (!kernel) {
        return;
    }
    if (kernel->IsEstimating()) {
        Add("$$$/Deblur/ContextualMenu/StopEstimation=Cancel Estimation", ContextualItem::kStopEstimation);
    } else {
        // Start is shown for every kernel that is not being estimated, but enabled only for the
        // estimated type.
        Add("$$$/Deblur/ContextualMenu/StartEstimation=Start Estimation", ContextualItem::kStartEstimation,
            kernel->GetKernelType() == KernelType::kEstimated);
    }
    Add("$$$/Deblur/ContextualMenu/RevealKernel=Pan to Estimation Region", ContextualItem::kRevealRegion);
    Add(IsIndicatorHidden() ? "$$$/Deblur/ContextualMenu/ShowKernelIndicator=Show Duve Vozer on Image"
                            : "$$$/Deblur/ContextualMenu/HideKernelIndicator=Hide Duve Vozer",
        ContextualItem::kToggleIndicator);
    MakeMenuItem<CSeparatorItem>(*this);
    Add(kSaveKernelText, ContextualItem::kSaveKernel, CanBeSaved(kernel));
    Add("$$$/Deblur/ContextualMenu/DeleteKernel=Delete Duve Vozer", ContextualItem::kDeleteKernel);
}

void PContextualMenu::Add(const char* text, ContextualItem item, bool enabled) {
    // Without flags the item is still listed, but disabled.
    MakeMenuItem<CCommandItem>(*this, text, IdOf(item), enabled ? kMenu_DefaultEnabled : 0);
}

}  // namespace Project
