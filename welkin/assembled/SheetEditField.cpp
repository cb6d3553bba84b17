#include "welkin/assembled/SheetEditField.h"

#include "welkin/controls/text/CEditString.h"
#include "welkin/views/sheets/SheetEditor.h"

namespace Welkin {

namespace {

class SheetEditField final : public CEditString, public SheetEditor {
public:
    SheetEditField(CView* sheet, const ViewSetup& setup, const EditFieldSetup& field)
        : CEditString(sheet, setup, field) {}

    // SheetEditor
    [[nodiscard]] CPane& GetEditorPane() override { return *this; }
    [[nodiscard]] CUtf8String GetEditedText() const override { return GetText(); }
    void SetEditedText(const CUtf8String& text) override { SetText(text); }
    void SelectEditedText() override { SelectAll(); }
};

SheetEditor& MakeSheetEditField(CPane& sheet, const ViewSetup& setup, const CFontState& font, ETextAlign alignment) {
    return MakePane<SheetEditField>(
        sheet, setup,
        EditFieldSetup{
            .font = font, .options = kEdit_NoFrame, .whiteSpace = SheetEditor::kMargins, .align = alignment});
}

}  // namespace

void InstallSheetEditField() {
    SetSheetEditorMaker(MakeSheetEditField);
}

}  // namespace Welkin
