// One cell of the kernel list: the kernel's picture, the icons that tell its state, and the check box that applies it.
#pragma once

#include <array>
#include <optional>

#include "deblur/dialog/list/KernelPicture.h"
#include "deblur/dialog/preview/PreviewTip.h"
#include "welkin/graphics/theme/CPixmapPair.h"
#include "welkin/views/sheets/CCellSheetItem.h"

namespace Project {

class PKernelThumbnail;

// Its kernel is the collection's at its own index; an item that is out of the list has none, and does nothing.
class PKernelThumbnailItem final : public CCellSheetItem {
public:
    PKernelThumbnailItem(PKernelThumbnail& list, const PKernel& kernel);

    // Takes the picture from the kernel again.
    void UpdateIcon();
    [[nodiscard]] const KernelPicture& GetPicture() const { return picture_; }
    // The picture's place in the list.
    [[nodiscard]] CDoubleRect GetIconRect() const;
    [[nodiscard]] std::optional<PreviewTip> GetTipAt(CDoublePoint point) const;

    // Both only for an estimated kernel.
    void StartEstimation();
    void CancelEstimation();

    // CCellSheetItem
    void Draw(const CellPlace& cell, SheetDrawing& drawing) override;
    [[nodiscard]] std::optional<std::int32_t> HitTestPart(const CellHit& hit) override;
    void Click(const CMouseEvent& event, const CellHit& hit) override;
    void RightClick(const CMouseEvent& event, const CellHit& hit) override;

private:
    struct Parts;

    [[nodiscard]] PKernel* GetKernel() const;
    [[nodiscard]] CDoubleRect GetCellRect() const;
    [[nodiscard]] Parts GetParts() const;

    void DrawIcon(CSystemPort& port, const Parts& parts, const PKernel& kernel) const;
    void DrawStateIcons(CSystemPort& port, const Parts& parts, const PKernel& kernel) const;
    void DrawSelectionFrame(CSystemPort& port, const Parts& parts) const;

    // False when the press meets no icon that answers.
    bool ClickIcon(CDoublePoint point, const Parts& parts, const PKernel& kernel);
    void TrackCheckBox(const CMouseEvent& press, const CDoubleRect& box);

    PKernelThumbnail& list_;
    KernelPicture picture_;
    bool checkPressed_ = false;

    CPixmapPair padlockIcon_;
    CPixmapPair startIcon_;
    CPixmapPair expandIcon_;
    CPixmapPair excludedIcon_;  // These two warn of a poor kernel.
    CPixmapPair acceptedIcon_;
    std::array<CPixmapPair, 4> checkIcons_;  // Off and on, then both pressed.
};

}  // namespace Project
