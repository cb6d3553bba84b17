// The edit field's native window, its text, the editing state and the drawing.
#include "welkin/controls/text/CEditString.h"

#include "welkin/controls/scrollbars/ScrollBarMetrics.h"
#include "welkin/graphics/screen/RegionOperators.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/views/interaction/StandardCursors.h"

namespace Welkin {

namespace {

constexpr CDoubleRect kOutline{1.0, 1.0, 1.0, 1.0};
constexpr CDoubleRect kFramedInsets{3.0, 3.0, 3.0, 3.0};

GrowLimits ReadGrowLimits(const UlxGeneratorContext& context) {
    const GrowLimits usual;
    return {.anchor = ReadGrowAnchor(context, usual.anchor),
            .minimumWidth = static_cast<double>(ReadMinGrowWidth(context, static_cast<int>(usual.minimumWidth))),
            .maximumWidth = static_cast<double>(ReadMaxGrowWidth(context, static_cast<int>(usual.maximumWidth))),
            .minimumLines = ReadMinGrowLines(context, usual.minimumLines),
            .maximumLines = ReadMaxGrowLines(context, usual.maximumLines)};
}

DWORD ToNativeStyle(const EditFieldSetup& field) {
    const auto styleIf = [&](std::uint32_t options, DWORD style) {
        return (field.options & options) == options ? style : 0;
    };
    DWORD style = (field.options & kEdit_MultiLine) != 0 ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL;
    style |= field.align == kAlign_Center ? ES_CENTER : 0;
    style |= field.align == kAlign_Right ? ES_RIGHT : 0;
    return style | styleIf(kEdit_MultiLine | kEdit_CanScroll, WS_VSCROLL) | styleIf(kEdit_Password, ES_PASSWORD) |
           styleIf(kEdit_ReadOnly, ES_READONLY);
}

}  // namespace

EditFieldSetup ReadEditFieldSetup(const UlxGeneratorContext& context) {
    EditFieldSetup field{.font = ReadTextFont(context)};
    field.options = ReadTextOptions(context);
    field.whiteSpace = ReadWhiteSpace(context, field.whiteSpace);
    field.align = ReadTextAlignX(context);
    field.maxCharacters = ReadMaxCharacters(context);
    return field;
}

CEditString::CEditString(CView* parent, UlxGeneratorContext& context)
    : CEditString(parent, context, ReadViewSetup(parent, context), ReadEditFieldSetup(context)) {}

CEditString::CEditString(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup,
                         const EditFieldSetup& field)
    : CSystemControl(parent, context, AsTabStop(setup), field.font), field_(field) {
    CreateEditWindow();
    SetGrowLimits(ReadGrowLimits(context));
}

CEditString::CEditString(CView* parent, const ViewSetup& setup, const EditFieldSetup& field)
    : CSystemControl(parent, AsTabStop(setup), field.font), field_(field) {
    CreateEditWindow();
    Grow();
}

void CEditString::CreateEditWindow() {
    if (GetContext() == nullptr) {
        return;
    }
    const CDoubleRect rect = GetNativeRect();
    CreateControlWindow({.className = L"EDIT", .style = ToNativeStyle(field_), .rect = rect});
    const auto margin = static_cast<WORD>(GetScaleFactor());
    SendNativeMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
    const RECT formatting = ToNativePixels({1.0, 0.0, rect.Width() - 1.0, rect.Height()});
    SendNativeMessage(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&formatting));
    SyncNativeState();
}

// The text goes with the native window, so there is nothing left to commit.
void CEditString::Dispose() {
    editing_ = false;
    CSystemControl::Dispose();
}

void CEditString::SetEditOption(std::uint32_t option, bool on) {
    field_.options = on ? field_.options | option : field_.options & ~option;
}

void CEditString::SetText(const CUtf8String& text, bool localize) {
    const CUtf8String wanted = localize ? Localized(text) : text;
    if (wanted == GetText()) {
        return;
    }
    const ScopedValue noChange(changeSuppressed_, true);
    const ScopedValue noCommit(commitSuppressed_, true);
    SetNativeText(wanted);
    Grow();
}

bool CEditString::HasRoom() const {
    if (field_.maxCharacters < 1) {
        return true;
    }
    const TextSelection selection = GetSelection();
    return static_cast<int>(GetTextLength()) - (selection.end - selection.start) < field_.maxCharacters;
}

int CEditString::GetLineCount() const {
    return IsMultiLine() ? std::max(static_cast<int>(SendNativeMessage(EM_GETLINECOUNT)), 1) : 1;
}

bool CEditString::HasSelection() const {
    const TextSelection selection = GetSelection();
    return selection.end > selection.start;
}

TextSelection CEditString::GetSelection() const {
    DWORD start = 0;
    DWORD end = 0;
    SendNativeMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

void CEditString::SetSelection(TextSelection selection) {
    SendNativeMessage(EM_SETSEL, static_cast<WPARAM>(selection.start), selection.end);
}

void CEditString::SetEditing(bool editing) {
    if (std::exchange(editing_, editing) != editing) {
        editing ? EditingBegan() : EditingEnded();
    }
}

void CEditString::Report(EChangeKind kind) {
    if (GetID()) {
        PassValueUp(CValueMessage(this, GetID(), kind));
    }
}

void CEditString::EditingBegan() {
    Report(EChangeKind::kEditingBegan);
}

void CEditString::TextChanged() {
    if (!changeSuppressed_) {
        Report(EChangeKind::kTyped);
    }
}

bool CEditString::AreAlertsAllowed() const {
    return GetProcess() != nullptr && GetProcess()->IsActive() && IsVisible() && IsLive();
}

bool CEditString::Validate() {
    return !validator_ || validator_(*this, AreAlertsAllowed());
}

bool CEditString::Commit() {
    if (commitSuppressed_) {
        return true;
    }
    const ScopedValue noChange(changeSuppressed_, true);
    const ScopedValue noCommit(commitSuppressed_, true);
    if (!Validate()) {
        return false;
    }
    Report(EChangeKind::kCommitted);
    return true;
}

bool CEditString::SendCommand() {
    return GetID() && PassCommandUp(CCommandMessage(this, GetID()));
}

bool CEditString::HandleNotification(std::uint16_t code) {
    if (code == EN_SETFOCUS && !IsCurrentTarget()) {
        TakeTarget();
    }
    if (code == EN_SETFOCUS || code == EN_KILLFOCUS) {
        Refresh(false);
    }
    if (code == EN_CHANGE) {
        Grow();
        TextChanged();
    }
    return false;
}

void CEditString::BecameTarget() {
    CSystemControl::BecameTarget();
    if (IsActive()) {
        SetEditing(true);
        SelectAll();
    }
}

void CEditString::ResignedTarget() {
    SetEditing(false);
    CSystemControl::ResignedTarget();
}

void CEditString::ResumeEditing() {
    if (IsLive() && IsCurrentTarget()) {
        SetEditing(true);
    }
}

void CEditString::DidEnable() {
    CSystemControl::DidEnable();
    ResumeEditing();
}

void CEditString::DidActivate() {
    CSystemControl::DidActivate();
    ResumeEditing();
}

void CEditString::DidDisable() {
    SetEditing(false);
    CSystemControl::DidDisable();
}

void CEditString::DidDeactivate() {
    SetEditing(false);
    CSystemControl::DidDeactivate();
}

CDoubleRect CEditString::GetNativeInsets() const {
    return IsFramed() ? kFramedInsets : CDoubleRect();
}

CColor CEditString::GetFieldColor() const {
    return IsLive() ? GetDrawTools()->GetThemeColor43() : GetDrawTools()->GetThemeColor47();
}

CColor CEditString::GetOutlineColor() const {
    CDrawTools& tools = *GetDrawTools();
    if (!IsLive()) {
        return tools.GetThemeColor48();
    }
    return IsCurrentTarget() ? tools.GetSelectionColor() : tools.GetThemeColor44();
}

ViewBackground CEditString::GetBackgroundPaint() const {
    return {.paint = GetDrawTools()->GetWindowPaint()};
}

HBRUSH CEditString::HandleCtlColor(HDC dc) {
    CDrawTools& tools = *GetDrawTools();
    const CColor color = GetFieldColor();
    if (fieldPaint_.GetColor() != color) {
        fieldPaint_ = CPaintState(color);
    }
    ::SetTextColor(dc, ColorToColorRef(IsLive() ? tools.GetHighContrastTextColor() : tools.GetDisabledTextColor()));
    ::SetBkColor(dc, ColorToColorRef(color));
    return fieldPaint_.GetBrush();
}

void CEditString::DrawContent(const CDrawArea& area) {
    if (IsFramed()) {
        CSystemPort& port = area.GetPort();
        port.FillRegion(area.GetRegion() - CRegion(GetNativeRect()), CPaintState(GetFieldColor()));
        port.FillBorder(GetContentRect(), kOutline, CPaintState(GetOutlineColor()), BorderFill::kWholeRing);
    }
    CSystemControl::DrawContent(area);
}

void CEditString::AdjustCursor(const CPointerEvent& event) {
    const bool overBar = HasScrollBar() && event.position.x >= GetNativeRect().right - GetSystemScrollBarWidth();
    (IsLive() && !overBar ? GetIBeamCursor() : GetArrowCursor()).Set();
}

}  // namespace Welkin
