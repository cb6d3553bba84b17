// The button faces of the bevel, disclosure and tool styles.
#pragma once

#include "welkin/controls/buttons/CButtonGraphic.h"

namespace Welkin {

// The sizes that bevel and tool faces share.
class ToolSizedButtonGraphic : public CButtonGraphic {
public:
    using CButtonGraphic::CButtonGraphic;

    // CButtonGraphic
    [[nodiscard]] CDoubleRect GetFrameInsets() const override { return {2, 2, 2, 2}; }
    [[nodiscard]] double GetContentWidth() const override { return 23; }
    [[nodiscard]] double GetContentHeight() const override { return 19; }
};

// Always has a face. A button that is on shows the off face under the pointer and while it is pressed. Draws only into
// a window.
class CBevelButtonGraphic : public ToolSizedButtonGraphic {
public:
    using ToolSizedButtonGraphic::ToolSizedButtonGraphic;

protected:
    // CButtonGraphic
    void DrawNormalOff(CSystemPort& port) override;
    void DrawNormalOn(CSystemPort& port) override;
    void DrawNormalNeutral(CSystemPort& port) override { DrawNormalOff(port); }
    void DrawPressedOff(CSystemPort& port) override { DrawNormalOn(port); }
    void DrawPressedOn(CSystemPort& port) override { DrawNormalOff(port); }
    void DrawRolloverOn(CSystemPort& port) override { DrawNormalOff(port); }
    void DrawInactiveOff(CSystemPort& port) override { DrawNormalOff(port); }
    void DrawInactiveOn(CSystemPort& port) override;

private:
    void DrawBevel(CSystemPort& port, const WidgetState& state) const;
};

// A chevron that points down while off, and up otherwise.
class CDisclosureButtonGraphic : public CButtonGraphic {
public:
    using CButtonGraphic::CButtonGraphic;

    // CButtonGraphic
    [[nodiscard]] CDoubleRect GetFrameInsets() const override { return {1, 1, 1, 1}; }
    [[nodiscard]] double GetContentWidth() const override { return 15; }
    [[nodiscard]] double GetContentHeight() const override { return 14; }
    [[nodiscard]] bool NeedsBackground() const override { return true; }

protected:
    // CButtonGraphic
    void DrawNormalOff(CSystemPort& port) override;
    void DrawNormalOn(CSystemPort& port) override;
    void DrawPressedOff(CSystemPort& port) override { DrawNormalOff(port); }
    void DrawPressedOn(CSystemPort& port) override { DrawNormalOn(port); }
    void DrawInactiveOff(CSystemPort& port) override { DrawNormalOff(port); }
    void DrawInactiveOn(CSystemPort& port) override { DrawNormalOn(port); }

private:
    void DrawChevron(CSystemPort& port, const CStateIconSet& icons) const;
};

// Flat until it is on, pressed or under the pointer. Its content sinks by a unit while pressed.
class CToolButtonGraphic : public ToolSizedButtonGraphic {
public:
    using ToolSizedButtonGraphic::ToolSizedButtonGraphic;

    // CButtonGraphic
    [[nodiscard]] CDoubleRect GetContentRect() const override;

protected:
    // CButtonGraphic
    void DrawNormalFlagged(CSystemPort& port) override { DrawNormalOff(port); }
    void DrawNormalOff(CSystemPort& port) override;
    void DrawRolloverOff(CSystemPort& port) override;
    void DrawRolloverOn(CSystemPort& port) override;
    void DrawInactiveOff(CSystemPort& port) override { DrawNormalOff(port); }
    void DrawInactiveOn(CSystemPort& port) override;
};

}  // namespace Welkin
