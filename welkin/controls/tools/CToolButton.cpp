/*
 * Keeps a button in step with a tool set. The constructor finds the set and the button's group and
 * tool, takes over the current state and joins the set's views. A press only passes a tool to the
 * set; the on or off value is worked out in UpdateForCurrentTool. Dispose leaves the set and
 * clears all three pointers.
 */
#include "welkin/controls/tools/CToolButton.h"

#include "welkin/controls/ControlLook.h"
#include "welkin/controls/buttons/IconSizes.h"
#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/interaction/CTool.h"

namespace Welkin {
namespace {

constexpr CDoublePoint kNaturalSize{26, 22};

}  // namespace

CToolButton::CToolButton(CView* parent, UlxGeneratorContext& context)
    : CCustomButton(parent, context, ReadViewSetup(parent, context), kRadioButton, EButtonValue::kOff),
      set_(FindToolSet(ReadToolSet(context, kToolSetDefault))) {
    // Without a set, the group and tool stay null and the button stays off. It joins the views
    // last, when its pointers and state are in place.
    if (set_ != nullptr) {
        const FoundTool found = set_->FindTool(GetID());
        group_ = found.group;
        tool_ = found.tool;
        CToolButton::SyncWithToolSet(false);
        set_->AddView(this);
    }
}

void CToolButton::MeasureLayout(CView& container, UlxGeneratorContext& context) {
    context.record.FillUnsetSize(kNaturalSize.x, kNaturalSize.y);
    ScaleLayoutSizeForIcon(context);
    CCustomButton::MeasureLayout(container, context);
}

void CToolButton::Dispose() {
    if (set_ != nullptr) {
        // ForgetToolSet clears set_, so when the destructor calls Dispose again this block is
        // skipped.
        set_->RemoveView(this);
        CToolButton::ForgetToolSet(set_);
    }
    CCustomButton::Dispose();
}

CTool* CToolButton::GetTool() const {
    return IsGroupButton() ? group_->GetCurrentTool() : tool_;
}

const CStateIconSet* CToolButton::GetToolIcons() const {
    const CTool* tool = GetTool();
    return tool != nullptr ? &tool->GetIcons() : nullptr;
}

void CToolButton::SyncWithToolSet(bool redraw) {
    if (set_ != nullptr) {
        UpdateForCurrentTool(set_->GetCurrentGroup(), set_->GetCurrentTool(), redraw);
    }
}

void CToolButton::UpdateForCurrentTool(CToolGroup* group, CTool* tool, bool redraw) {
    // A group button matches by group alone, a tool button by both. The null test matters when
    // ForgetToolSet passes nulls: null would equal null and turn the button on.
    const bool on = group_ != nullptr && group == group_ && (tool_ == nullptr || tool == tool_);
    ButtonState state = GetState();
    state.value = on ? EButtonValue::kOn : EButtonValue::kOff;
    if (state != GetState()) {
        SetState(state, redraw);
    } else if (on && IsGroupButton()) {
        RefreshOwn(redraw);  // The group's tool, and so the icon, may be another.
    }
}

void CToolButton::ForgetToolSet(const CToolSet* set) {
    // Another set's farewell is ignored. The pointers are cleared before the update, which then
    // finds no group and switches the button off.
    if (set == set_) {
        set_ = nullptr;
        group_ = nullptr;
        tool_ = nullptr;
        CToolButton::UpdateForCurrentTool(nullptr, nullptr, false);
    }
}

void CToolButton::ClickAction(CModifierKeys, double) {
    if (set_ != nullptr) {
        set_->SetCurrentTool(GetTool());
    }
}

void CToolButton::LeftMouseDown(const CMouseEvent& event) {
    if (!IsUsable()) {
        return;
    }
    // The tool hears of the press before it is made current. ClickAction asks for the tool again,
    // so if the group's current tool changes meanwhile, the new one is set.
    if (CTool* tool = GetTool()) {
        tool->ToolButtonPressed(*this, event);
    }
    ClickAction(event.modifiers, event.time);
}

bool CToolButton::LeftMultiClick(const CMouseEvent&, std::uint32_t count) {
    CTool* tool = GetTool();
    return IsUsable() && tool != nullptr && tool->ToolButtonClicked(count);
}

void CToolButton::DrawContent(const CDrawArea& area) {
    const CDoubleRect rect = GetContentRect();
    area.GetPort().FillRect(rect, GetBackgroundPaint().paint);

    const ButtonState state = GetState();
    const bool pressed = IsOn() || state.pressed;
    // A button that is off, not pressed and not under the pointer shows just its background and
    // icon.
    if (pressed || state.rollover) {
        SkinFor(*this, area).DrawButton(rect, {.enabled = IsUsable(), .pressed = pressed, .rollover = state.rollover});
    }
    if (const CStateIconSet* icons = GetToolIcons()) {
        DrawIcon(area.GetPort(), *icons);
    }
}

// The pressed look comes from the face alone.
void CToolButton::DrawIcon(CSystemPort& port, const CStateIconSet& icons) const {
    const CPixmapPair image =
        IsUsable() ? icons.GetStatePixmap({.rollover = GetState().rollover}) : icons.GetDisabledPixmap();
    port.DrawPixmapPair(image, PlaceScaledIcon(*this, icons.GetSize(), GetContentRect().Center()));
}

}  // namespace Welkin
