// What a view is told about something that is dragged over it, and its answer. Lives for one notification.
#pragma once

#include <cstdint>

#include "welkin/runtime/process/CPointerEvent.h"

struct IDataObject;

namespace Welkin {

class CDrag;
class CView;

// kOther only ever describes how a drag ended.
enum class DropKind : std::uint32_t { kNone = 0, kMove = 1, kCopy = 2, kLink = 3, kOther = 5 };

class CDrop {
public:
    // For a drag that stays inside the framework: it has no data and allows no effects. The event is in screen pixels.
    CDrop(CDrag& source, const CPointerEvent& event) : source_(&source), event_(event) {}
    // For a drag through the system, with its MK_ bits and DROPEFFECT_ bits.
    CDrop(IDataObject* data, DWORD keyState, POINTL point, DWORD allowedEffects);
    ~CDrop();
    CDrop(const CDrop&) = delete;
    CDrop& operator=(const CDrop&) = delete;

    // Null when the drag comes from another program.
    [[nodiscard]] CDrag* GetSourceDrag() const { return source_; }
    // In screen pixels.
    [[nodiscard]] const CPointerEvent& GetEvent() const { return event_; }
    [[nodiscard]] IDataObject* GetDataObject() const { return data_; }
    [[nodiscard]] DWORD GetKeyState() const { return keyState_; }
    [[nodiscard]] DWORD GetAllowedEffects() const { return allowedEffects_; }

    [[nodiscard]] DropKind GetDropKind() const { return kind_; }
    void SetDropKind(DropKind kind) { kind_ = kind; }
    // Where the source allows it, Shift moves, Control copies and both link. Without keys the preferred kind holds,
    // or else the first allowed one of move, copy and link.
    void ChooseDropKind(DropKind preferred);
    [[nodiscard]] DWORD GetDropEffect() const;

private:
    CDrag* source_;
    CPointerEvent event_;
    DropKind kind_ = DropKind::kNone;
    IDataObject* data_ = nullptr;  // Referenced.
    DWORD keyState_ = 0;
    DWORD allowedEffects_ = 0;
};

// Tells the views that the drop, which was over one, is now over the other. They may be the same, and either null.
void MoveDrop(CView* from, CView* to, CDrop& drop);

}  // namespace Welkin
