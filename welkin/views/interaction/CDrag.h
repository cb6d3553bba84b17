// Drags something out of a view: through the system (OLE), or as an outline over the framework's own windows.
//
// A drag lives on the stack of a press handler: construct it, call DoDrag, read the result. Its events and its outline
// are in screen pixels divided by the source view's scale, so that thresholds are view units.
#pragma once

#include <memory>

#include "welkin/runtime/base/Handles.h"
#include "welkin/views/core/CTracker.h"
#include "welkin/views/interaction/CDrop.h"
#include "welkin/views/interaction/ComObject.h"

namespace Welkin {

class CDesktopPort;
class CWinDragObject;

// Drag options.
inline constexpr std::uint32_t kDrag_Ole = 1;
inline constexpr std::uint32_t kDrag_AllowMove = 4;
inline constexpr std::uint32_t kDrag_AllowCopy = 8;
inline constexpr std::uint32_t kDrag_AllowLink = 16;

// The picture that follows the pointer in a drag through the system. In pixels.
struct DragImage {
    UniqueBitmap bitmap;
    CIntPoint size;
    CIntPoint offset;  // Of the pointer from the picture's corner.
    COLORREF colorKey = CLR_INVALID;
};

class CDrag : public CTracker {
public:
    CDrag(CView* source, std::uint32_t options);
    ~CDrag() override;

    [[nodiscard]] CView* GetSourceView() const { return source_; }
    void SetAllowMove(bool on) { SetOption(kDrag_AllowMove, on); }
    void SetAllowCopy(bool on) { SetOption(kDrag_AllowCopy, on); }
    void SetAllowLink(bool on) { SetOption(kDrag_AllowLink, on); }
    // The image and the data each serve one drag through the system.
    void SetDragImage(DragImage image) { image_ = std::move(image); }
    [[nodiscard]] IDataObject& GetDataObject();

    // Follows a press, given in the source view's coordinates, and answers whether it became a drag: it does once the
    // pointer has moved by the threshold on either axis.
    bool DoDrag(const CMouseEvent& press, CDoublePoint threshold);
    [[nodiscard]] bool WasDropped() const { return dropped_; }
    [[nodiscard]] DropKind GetDropKind() const { return dropKind_; }

    // As it lies at the start point. Without one, a ring around that point is dragged.
    void SetOutline(const CRegion& outline);
    // Calls nest. Hide the outline around any drawing beneath it.
    void ShowOutline();
    void HideOutline();

    // The system asks these of its drop source.
    virtual HRESULT QueryContinueDrag(bool escapePressed, DWORD keyState);
    virtual HRESULT GiveFeedback(DWORD /*effect*/) { return DRAGDROP_S_USEDEFAULTCURSORS; }

    // The data object asks these first, and turns to what it has stored when they fail.
    virtual HRESULT GetData(const FORMATETC&, STGMEDIUM&) { return DV_E_FORMATETC; }
    virtual HRESULT GetDataHere(const FORMATETC&, STGMEDIUM&) { return E_NOTIMPL; }
    virtual HRESULT QueryGetData(const FORMATETC&) { return DV_E_FORMATETC; }
    virtual HRESULT GetCanonicalFormatEtc(const FORMATETC&, FORMATETC&) { return DATA_S_SAMEFORMATETC; }
    virtual HRESULT EnumFormatEtc(IEnumFORMATETC*& /*enumerator*/) { return E_NOTIMPL; }
    // Takes the shell's reports of what the drop did.
    virtual HRESULT SetData(const FORMATETC& format, STGMEDIUM& medium, bool release);

protected:
    virtual void DragMoved();
    virtual void DoOleDrag();
    virtual void DroppedNowhere(const CPointerEvent&) {}
    virtual void DroppedOnRecycleBin() {}

    // The outline inverts the screen, so drawing it again erases it.
    virtual void DrawOutline(const CPointerEvent& at);
    virtual void EraseOutline(const CPointerEvent& at) { DrawOutline(at); }
    virtual void MoveOutline(const CPointerEvent& from, const CPointerEvent& to);

    // CTracker
    void BeginTracking() override;
    bool TrackStarted() override;
    bool TrackMoved(bool moved, bool modifiersChanged) override;
    void TrackEnded(bool cancelled) override;
    void TrackFinished() override;

private:
    [[nodiscard]] bool HasOption(std::uint32_t option) const { return (options_ & option) != 0; }
    void SetOption(std::uint32_t option, bool on) { options_ = on ? options_ | option : options_ & ~option; }
    [[nodiscard]] CPointerEvent GetScreenEvent() const;
    bool Advance();
    void FollowWithOutline();
    void RemoveOutline();

    [[nodiscard]] DWORD GetAllowedEffects() const;
    void HandImageToShell(IDataObject& data);
    void RecordOleDrop(DWORD effect);
    void LetDataObjectGo();

    CView* source_;
    std::uint32_t options_;
    CDoublePoint threshold_;
    bool dragging_ = false;
    bool dropped_ = false;
    DropKind dropKind_ = DropKind::kNone;

    CView* dropTarget_ = nullptr;
    std::unique_ptr<CDesktopPort> desktopPort_;
    CRegion outline_;
    CPointerEvent outlineEvent_;  // Where the outline is, or would be if it showed.
    int outlineShowCount_ = 0;

    DWORD performedEffect_ = DROPEFFECT_NONE;
    DragImage image_;
    ComPtr<CWinDragObject> dataObject_;
};

}  // namespace Welkin
