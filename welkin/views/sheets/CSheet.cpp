#include "welkin/views/sheets/CSheet.h"

#include "welkin/layout/attributes/OptionWords.h"
#include "welkin/runtime/process/CKeyboardMessage.h"
#include "welkin/runtime/process/FrameworkIds.h"
#include "welkin/views/panes/RectGeometry.h"
#include "welkin/views/panes/WithOptions.h"

namespace Welkin {

namespace {

SheetEditorMaker editorMaker = nullptr;

ViewSetup WithSheetOptions(const ViewSetup& setup) {
    return WithOptions(setup, kView_InvalidOnActivate, kView_DrawParts);
}

}  // namespace

void SetSheetEditorMaker(SheetEditorMaker maker) {
    editorMaker = maker;
}

ViewSetup ReadSheetSetup(const CView* parent, UlxGeneratorContext& context) {
    ViewSetup setup = ReadViewSetup(parent, context);
    setup.options = ReadViewOptions(context, kView_ContextClick);
    setup.binding = ReadViewBinding(context, kBind_Sizeable | kBind_Scrollable | kBind_LimitTopLeft);
    return setup;
}

CSheet::CSheet(CView* parent, UlxGeneratorContext& context)
    : CSheet(parent, context, ReadSheetSetup(parent, context)) {}

CSheet::CSheet(CView* parent, UlxGeneratorContext& context, const ViewSetup& setup)
    : CScrollPane(parent, context, WithSheetOptions(setup)) {}

CSheet::CSheet(CView* parent, const ViewSetup& setup) : CScrollPane(parent, WithSheetOptions(setup)) {}

CSheet::~CSheet() {
    CSheet::Dispose();
}

void CSheet::Dispose() {
    DeleteEditor();
    CScrollPane::Dispose();
}

SheetEditor* CSheet::GetActiveEditor() const {
    const bool active = editor_ && editor_->GetEditorPane().IsVisible() && editor_->GetEditorPane().IsEnabled();
    return active ? editor_.get() : nullptr;
}

SheetEditor* CSheet::CreateEditor(const CDoubleRect& rect, const CFontState& font, ETextAlign alignment) {
    const ViewSetup setup{.frame = ClampEdges(OutsetBySides(rect, SheetEditor::kMargins), GetBounds()),
                          .options = kView_Invisible | kView_Disabled,
                          .binding = kBind_FixedTopLeft,
                          .id = kSheetEditField};
    return editorMaker != nullptr ? &editorMaker(*this, setup, font, alignment) : nullptr;
}

SheetEditor* CSheet::BeginEditing(const CDoubleRect& rect, const CFontState& font, const CUtf8String& text,
                                  ETextAlign alignment, bool takeFocus) {
    DeleteEditor();
    editor_.reset(CreateEditor(rect, font, alignment));
    if (!editor_) {
        return nullptr;
    }
    CPane& field = editor_->GetEditorPane();
    field.Enable();
    editor_->SetEditedText(text);
    field.Show();
    UpdateVisible();
    if (takeFocus) {
        field.TakeTarget();
        editor_->SelectEditedText();
    }
    return editor_.get();
}

void CSheet::EndEditing() {
    if (editor_) {
        editor_->GetEditorPane().Hide();
        editor_->GetEditorPane().Disable();
    }
}

void CSheet::DeleteEditor() {
    EndEditing();
    editor_.reset();
}

void CSheet::ResizeBy(const CDoubleRect& delta) {
    CScrollPane::ResizeBy(delta);
    EndEditing();
}

void CSheet::DidDeactivate() {
    CScrollPane::DidDeactivate();
    EndEditing();
}

void CSheet::LeftTargetChain() {
    CScrollPane::LeftTargetChain();
    EndEditing();
}

bool CSheet::HandleKeyMessage(const CKeyboardMessage& message) {
    if (!IsEditing() || !message.IsReturnKey()) {
        return false;
    }
    CPane& field = editor_->GetEditorPane();
    if (!field.IsActive() || !field.IsInTargetChain()) {
        return false;
    }
    field.PassTargetUp();
    EndEditing();
    return true;
}

template <class Message>
bool CSheet::Offer(const Message& message, bool (SheetMessageHandler::*handle)(const Message&)) {
    const auto takes = [&](SheetMessageHandler* handler) { return handler != nullptr && (handler->*handle)(message); };
    return takes(GetItemWithOpenMenu()) || takes(GetCurrentItem()) || takes(this);
}

bool CSheet::HandleMenu(const CMenuMessage& message) {
    return Offer(message, &SheetMessageHandler::HandleMenuMessage);
}

bool CSheet::HandleCommand(const CCommandMessage& message) {
    return Offer(message, &SheetMessageHandler::HandleCommandMessage);
}

bool CSheet::HandleValue(const CValueMessage& message) {
    return Offer(message, &SheetMessageHandler::HandleValueMessage);
}

bool CSheet::HandleKey(const CKeyboardMessage& message) {
    return (IsVisible() && RespondsToUser() && Offer(message, &SheetMessageHandler::HandleKeyMessage)) ||
           CScrollPane::HandleKey(message);
}

}  // namespace Welkin
