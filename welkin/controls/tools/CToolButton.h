// A palette button that stands for a tool, or for a whole group of tools: whichever has the button's own ID in the
// set that "tool_set" names. It is on while that is current, and a press makes it current at once.
#pragma once

#include "welkin/controls/buttons/CCustomButton.h"
#include "welkin/views/interaction/CToolSet.h"

namespace Welkin {

class CToolButton : public CCustomButton, public ToolSetView {
public:
    // The set, its groups and its tools must exist by now: they are looked up only once.
    CToolButton(CView* parent, UlxGeneratorContext& context);
    ~CToolButton() override { CToolButton::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    [[nodiscard]] virtual bool IsGroupButton() const { return group_ != nullptr && tool_ == nullptr; }
    [[nodiscard]] virtual bool IsSingleToolButton() const { return group_ != nullptr && tool_ != nullptr; }
    // Each may be null.
    [[nodiscard]] virtual CToolSet* GetToolSet() const { return set_; }
    [[nodiscard]] virtual CToolGroup* GetToolGroup() const { return group_; }
    // The button's own tool, else its group's current one.
    [[nodiscard]] virtual CTool* GetTool() const;
    [[nodiscard]] virtual const CStateIconSet* GetToolIcons() const;

    virtual void SyncWithToolSet(bool redraw);

    // ToolSetView
    void UpdateForCurrentTool(CToolGroup* group, CTool* tool, bool redraw) override;
    void ForgetToolSet(const CToolSet* set) override;

    // CCustomButton. Sends no command.
    void ClickAction(CModifierKeys modifiers, double time) override;

    // CPane
    void Dispose() override;

    // CView
    [[nodiscard]] bool IsIconContainer() const override { return true; }
    void DrawContent(const CDrawArea& area) override;
    void LeftMouseDown(const CMouseEvent& event) override;
    bool LeftMultiClick(const CMouseEvent& event, std::uint32_t count) override;

private:
    [[nodiscard]] bool IsUsable() const { return IsActive() && IsEnabled(); }
    void DrawIcon(CSystemPort& port, const CStateIconSet& icons) const;

    CToolSet* set_;
    CToolGroup* group_ = nullptr;
    CTool* tool_ = nullptr;
};

}  // namespace Welkin
