// Turns the system's drag-and-drop calls for a window into the drop protocol of its views.
#pragma once

#include "welkin/views/interaction/ComObject.h"

struct IDropTargetHelper;

namespace Welkin {

class CDrop;
class CView;
class CWindow;

class CWinDragTarget final : public ComObject<IDropTarget> {
public:
    // Registers with the native window. Where the thread has not initialised OLE that fails, and nothing is dropped.
    explicit CWinDragTarget(CWindow& window);

    // Before the native window goes. The system may hold on to the object, which refuses everything from then on.
    void Revoke();

    // IDropTarget
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

private:
    ~CWinDragTarget() override;

    template <class Step>
    HRESULT Answer(DWORD keyState, POINTL point, DWORD* effect, Step step);
    [[nodiscard]] CView* FindTarget(CDrop& drop) const;
    [[nodiscard]] CView* GetOwnTargetView() const;
    void MoveOver(CView* target, CDrop& drop);
    void EndDrag();

    CWindow* window_;
    ComPtr<IDropTargetHelper> imageHelper_;  // Keeps the drag image under the pointer; may be null.

    // The drag that is over the window.
    ComPtr<IDataObject> data_;
    DWORD keyState_ = 0;
    POINTL point_{};
    DWORD effect_ = DROPEFFECT_NONE;
};

}  // namespace Welkin
