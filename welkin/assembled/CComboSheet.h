// The rows of an open combo box. The box's value follows the highlighted row, the "hot item", until that is chosen or
// the value that the list opened with is put back.
#pragma once

#include "welkin/views/sheets/CCellSheet.h"

namespace Welkin {

class CComboBox;
class CComboPopdown;

struct HotItemChange {
    bool tracking = true;  // Reported as kTrackingMoved and not as kChanged.
    bool post = true;      // Through the event queue.
    bool scroll = true;
};

class CComboSheet : public CCellSheet {
public:
    CComboSheet(CView* parent, const CDoubleRect& frame, CComboBox& box, CComboPopdown& popdown);
    ~CComboSheet() override { CComboSheet::Dispose(); }

    virtual void SetHotItem(std::uint32_t number, HotItemChange change = {});
    // Reports the hot item as the choice, if it is a new one.
    void ChooseHotItem();
    // Both go back to the opening value; only the first reports that.
    void CancelHotItem() { SetHotItem(openingValue_, {.scroll = IsVisible()}); }
    void ResetHotItem() { Highlight(openingValue_); }
    // Highlights the selectable row under the point, else the one that was current when the press began.
    virtual void TrackTo(CDoublePoint point);

    // CCellSheet
    void DrawCell(const CellPlace& cell, SheetDrawing& drawing, bool hot) override;

    // CView
    void LeftMouseDown(const CMouseEvent& event) override;
    bool LeftMultiClick(const CMouseEvent&, std::uint32_t) override { return false; }
    // Not before the pointer has been in the list: the press that opens it must not scroll it.
    [[nodiscard]] bool IsOutsideBounds(CDoublePoint point) const override;
    bool TrackStarted(CViewTracker& tracker) override;
    bool TrackMoved(CViewTracker& tracker, bool moved, bool modifiersChanged) override;
    bool TrackKey(CViewTracker& tracker, const CKeyboardMessage& message) override;
    void TrackEnded(CViewTracker& tracker, bool cancelled) override;

    // CMessenger
    bool HandleKey(const CKeyboardMessage& message) override;

protected:
    // CCellSheet
    std::int32_t CreateItems() override;

    // CView
    void FinishCreate() override;

private:
    void Highlight(std::uint32_t number);
    bool HandleListKey(const CKeyboardMessage& message);
    // None for a key that does not move; 0 for one that has nowhere to go.
    [[nodiscard]] std::optional<std::uint32_t> FindDestination(const CKeyboardMessage& message) const;

    CComboBox& box_;
    CComboPopdown& popdown_;
    std::uint32_t openingValue_;  // Once a choice has been reported, that.
    std::uint32_t startItem_;
    std::uint32_t hotItem_;
    bool hasBeenInside_ = false;  // The pointer, during this press.
};

}  // namespace Welkin
