// The radio popup's native list, its items and its drawing.
#include "welkin/controls/popups/CRadioPopup.h"

#include <algorithm>

#include <commctrl.h>

#include "welkin/controls/ControlLook.h"
#include "welkin/controls/lists/VisibleItems.h"
#include "welkin/graphics/ports/CWrapperPort.h"
#include "welkin/graphics/ports/LineHeight.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/graphics/screen/stSetTemporaryGDIMatrix.h"
#include "welkin/graphics/skin/CWidgetSkin.h"
#include "welkin/layout/attributes/ControlAttributes.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/Win32Geometry.h"
#include "welkin/runtime/process/CProcess.h"
#include "welkin/views/panes/RectGeometry.h"

namespace Welkin {

namespace {

constexpr double kDefaultWidth = 54.0;
constexpr double kExtraWidth = 22.0;    // Around the widest text.
constexpr double kExtraHeight = 8.0;    // Around a line of text.
constexpr double kNativeBorders = 6.0;  // What the native control adds to the height of its selection field.
// Keeps the current item off the face's outline and its arrow.
constexpr CDoubleRect kFieldInsets{3.0, 2.0, 16.0, 2.0};
constexpr auto kSelectionField = static_cast<WPARAM>(-1);

}  // namespace

CRadioPopup::CRadioPopup(CView* parent, UlxGeneratorContext& context)
    : CSystemControl(parent, context, AsTabStop(ReadViewSetup(parent, context)), ReadControlFont(context)),
      radioOptions_(ReadRadioOptions(context)) {
    CreateList(ReadMaxVisibleItems(context));
    if (const auto width = FindIntAttribute(context, "min_dropdown_width"); width > 0) {
        SetMinDropdownWidth(*width);
    }
}

void CRadioPopup::CreateList(int maxItems) {
    if (GetContext() == nullptr) {
        return;
    }
    // A combo box is created as high as it is when dropped.
    CDoubleRect rect = GetNativeRect();
    rect.bottom += maxItems * GetItemHeight();
    const DWORD strings = (radioOptions_ & kRadio_CustomItems) != 0 ? CBS_HASSTRINGS : 0;
    CreateChildWindow({.className = L"COMBOBOX",
                       .style = WS_BORDER | WS_VSCROLL | CBS_OWNERDRAWFIXED | CBS_DROPDOWNLIST | strings,
                       .extendedStyle = WS_EX_CLIENTEDGE | WS_EX_NOPARENTNOTIFY,
                       .rect = rect},
                      EWindowObjectKind::kPopup);
    SubclassNativeWindow();
    SendNativeMessage(CB_SETEXTENDEDUI, FALSE);
    SendNativeMessage(CB_SETMINVISIBLE, static_cast<WPARAM>(maxItems));
    SetNativeItemHeights();
    SyncNativeState();
}

void CRadioPopup::Dispose() {
    CSystemControl::Dispose();
    ClearChoices();
}

double CRadioPopup::GetItemHeight() const {
    return GetNativeRect().Height() - kNativeBorders;
}

void CRadioPopup::SetNativeItemHeights() const {
    const auto pixels = static_cast<LPARAM>(GetItemHeight() * GetScaleFactor());
    SendNativeMessage(CB_SETITEMHEIGHT, kSelectionField, pixels);
    SendNativeMessage(CB_SETITEMHEIGHT, 0, pixels);
}

void CRadioPopup::UpdateScaleAll() {
    SetNativeItemHeights();
    SyncNativeSelection(false);
}

void CRadioPopup::SetMinDropdownWidth(double width) {
    SendNativeMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(std::max(width, 0.0) * GetScaleFactor()));
}

void CRadioPopup::MeasureLayout(CView& container, UlxGeneratorContext& context) {
    const double lineHeight = GetLineHeight(container.GetPort()->GetFontMetricsFor(ReadControlFont(context)));
    context.record.FillUnsetSize(ReadPadWidth(context) + kDefaultWidth,
                                 ReadPadHeight(context) + lineHeight + kExtraHeight);
}

CDoublePoint CRadioPopup::GetMinimumSize() const {
    CSystemPort* port = GetPort();
    if (port == nullptr) {
        return {kExtraWidth, 0.0};
    }
    const double widest = MeasureWidestText(*port, GetFont());
    return {widest + kExtraWidth, GetLineHeight(port->GetFontMetricsFor(GetFont())) + kExtraHeight};
}

std::uint32_t CRadioPopup::FindItemIndex(const CRadioPopupItem* item) const {
    return std::max(FindItemNumber(item), 1U) - 1;
}

bool CRadioPopup::InsertNativeEntry(std::uint32_t index, const CRadioPopupItem& item) const {
    const std::wstring text = item.GetText().ToWString();
    if (SendNativeMessage(CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.c_str())) < 0) {
        return false;
    }
    SendNativeMessage(CB_SETITEMDATA, index, reinterpret_cast<LPARAM>(&item));
    return true;
}

void CRadioPopup::InsertItem(std::unique_ptr<CRadioPopupItem> item, std::uint32_t number, ListUpdate update) {
    if (!item) {
        return;
    }
    number = InsertChoice(std::move(item), number);
    if (!InsertNativeEntry(number - 1, *GetItem(number))) {
        RemoveChoice(number);
        ThrowOutOfMemory();
    }
    Apply(update);
}

void CRadioPopup::AppendItem(std::unique_ptr<CRadioPopupItem> item, ListUpdate update) {
    InsertItem(std::move(item), GetItemCount() + 1, update);
}

void CRadioPopup::PrependItem(std::unique_ptr<CRadioPopupItem> item, ListUpdate update) {
    InsertItem(std::move(item), 1, update);
}

void CRadioPopup::InsertItemText(const CUtf8String& text, std::uint32_t number, ListUpdate update) {
    InsertItem(std::make_unique<CRadioPopupItem>(*this, text), number, update);
}

void CRadioPopup::AppendItemText(const CUtf8String& text, ListUpdate update) {
    InsertItemText(text, GetItemCount() + 1, update);
}

void CRadioPopup::RemoveItem(std::uint32_t number, ListUpdate update) {
    if (const std::uint32_t removed = RemoveChoice(number)) {
        SendNativeMessage(CB_DELETESTRING, removed - 1);
        Apply(update);
    }
}

void CRadioPopup::RemoveAllItems(ListUpdate update) {
    ClearChoices();
    SendNativeMessage(CB_RESETCONTENT);
    Apply(update);
}

void CRadioPopup::Apply(ListUpdate update) {
    if (update.refresh) {
        SyncNativeSelection(update.redraw);
    }
}

void CRadioPopup::UpdateItem(std::uint32_t number, bool redraw) {
    const CRadioPopupItem* item = GetItem(number);
    if (item == nullptr) {
        return;
    }
    // A native string cannot be changed, only replaced; that may lose the selection.
    const bool replaced = (radioOptions_ & kRadio_CustomItems) != 0 && InsertNativeEntry(number - 1, *item);
    if (replaced) {
        SendNativeMessage(CB_DELETESTRING, number);
    }
    if (replaced || number == GetValue()) {
        SyncNativeSelection(redraw);
    }
}

void CRadioPopup::SelectItem(std::uint32_t number, bool redraw) {
    if (SetValue(number)) {
        SyncNativeSelection(redraw);
    }
}

std::uint32_t CRadioPopup::GetNativeSelection() const {
    const LRESULT index = GetNativeHandle() != nullptr ? SendNativeMessage(CB_GETCURSEL) : CB_ERR;
    return index >= 0 ? static_cast<std::uint32_t>(index) + 1 : 0;
}

void CRadioPopup::SetNativeSelection(std::uint32_t number, bool redraw) {
    SendNativeMessage(CB_SETCURSEL, static_cast<WPARAM>(number) - 1);
    RefreshOwn(redraw);
}

bool CRadioPopup::IsDropped() const {
    return SendNativeMessage(CB_GETDROPPEDSTATE) != 0;
}

bool CRadioPopup::IsHeld() const {
    RECT pixels{};
    return IsKeyPressed(VK_LBUTTON, true) && ::GetWindowRect(GetNativeHandle(), &pixels) &&
           CDoubleRect(FromRECT(pixels)).Contains(GetMouseLocation());
}

// The native control chooses its own height, and may leave a strip of the pane uncovered.
void CRadioPopup::DrawContent(const CDrawArea& area) {
    DrawParentBehind(area);
    CSystemControl::DrawContent(area);
}

LRESULT CRadioPopup::HandlePaint(const NativeMessage&) {
    // The system invalidates only its arrow for a change that alters all of our face.
    ::InvalidateRect(GetNativeHandle(), nullptr, FALSE);
    PaintFaceOnPaint([this](CSystemPort& port, const CDoubleRect& face) { DrawClosed(port, face); });
    return 0;
}

LRESULT CRadioPopup::DrawItem(const DRAWITEMSTRUCT& request) {
    if ((request.itemState & ODS_COMBOBOXEDIT) != 0) {
        // The request is clipped to the selection field, but the face covers the system's border and arrow too.
        const ScopedSavedDC saved(request.hDC);
        ::SelectClipRgn(request.hDC, nullptr);
        PaintFace(request.hDC, [this](CSystemPort& port, const CDoubleRect& face) { DrawClosed(port, face); });
    } else if (CRadioPopupItem* item = GetItemAtIndex(request.itemID)) {
        CWrapperPort port(request.hDC);
        item->Draw(port, CDoubleRect(FromRECT(request.rcItem)), request);
    }
    return TRUE;
}

void CRadioPopup::DrawClosed(CSystemPort& port, const CDoubleRect& face) const {
    const bool held = IsHeld();
    SkinFor(*this, face, port)
        .DrawPopupBox(face, {.enabled = IsActive() && IsEnabled(),
                             .pressed = IsDropped() && !held,
                             .focused = held || ::GetFocus() == GetNativeHandle()});

    if (CRadioPopupItem* item = GetItem(IsDropped() ? GetNativeSelection() : GetValue())) {
        const CDoubleRect field = ScaleRectRounded(InsetBySides(face, kFieldInsets), GetScaleFactor());
        const stSetTemporaryGDIMatrix pixels(port.GetHDC(), 1.0);
        DRAWITEMSTRUCT request{};
        request.itemState = ODS_COMBOBOXEDIT;
        request.hDC = port.GetHDC();
        request.rcItem = ToRECT(CIntRect(field));
        item->Draw(port, field, request);
    }
}

}  // namespace Welkin
