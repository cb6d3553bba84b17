// A numbered place in a layout that is set aside for tab panels, and shows the workspace colour.
#pragma once

#include "welkin/views/core/CPane.h"

namespace Welkin {

class CTabEnclosure {
public:
    virtual ~CTabEnclosure() = default;

    // Both are null for an enclosure that nobody has filled.
    [[nodiscard]] virtual CMessenger* GetOwner() const = 0;
    [[nodiscard]] virtual CView* GetEnclosedView() const = 0;
    [[nodiscard]] virtual const CPane& GetPane() const = 0;
    [[nodiscard]] virtual std::uint32_t GetIndex() const = 0;

    [[nodiscard]] CWindow* GetWindow() const { return GetPane().GetWindow(); }
    [[nodiscard]] virtual CDoublePoint GetSize() const { return GetPane().GetContentRect().Size(); }
    [[nodiscard]] virtual bool KeepsEnclosedSize() const { return false; }
    virtual void Redraw() {}
};

// The framework has no dock of panels to put into it, so it is always empty.
class CTabEnclosurePane : public CPane, public CTabEnclosure {
public:
    CTabEnclosurePane(CView* parent, UlxGeneratorContext& context);
    ~CTabEnclosurePane() override { CTabEnclosurePane::Dispose(); }

    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    // CTabEnclosure
    [[nodiscard]] CMessenger* GetOwner() const override { return nullptr; }
    [[nodiscard]] CView* GetEnclosedView() const override { return nullptr; }
    [[nodiscard]] const CPane& GetPane() const override { return *this; }
    [[nodiscard]] std::uint32_t GetIndex() const override { return index_; }
    void Redraw() override { Update(); }

    // CView
    using CPane::GetWindow;
    void DrawContent(const CDrawArea& area) override;

private:
    std::uint32_t index_;
};

}  // namespace Welkin
