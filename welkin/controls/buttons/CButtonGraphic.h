// The face of a drawn button, and the registry through which layout texts choose one by class name.
#pragma once

#include <memory>
#include <string_view>

#include "welkin/graphics/ports/CGraphic.h"
#include "welkin/graphics/theme/CStateIconSet.h"
#include "welkin/layout/constants/ControlConstants.h"
#include "welkin/runtime/base/Geometry.h"
#include "welkin/runtime/process/CValueMessage.h"

namespace Welkin {

class CView;
class UlxGeneratorContext;
struct WidgetState;

// Flat while off, and a pressed face otherwise. Insets and outsets hold the widths of the four sides.
class CButtonGraphic : public CGraphic {
public:
    explicit CButtonGraphic(IconState mode = IconState::kNormal, EButtonValue value = EButtonValue::kOff)
        : mode_(mode), value_(value) {}

    // The button sets all of these before each drawing.
    [[nodiscard]] const CDoubleRect& GetRect() const { return rect_; }
    void SetRect(const CDoubleRect& rect) { rect_ = rect; }
    [[nodiscard]] EButtonValue GetValue() const { return value_; }
    void SetValue(EButtonValue value) { value_ = value; }
    [[nodiscard]] IconState GetMode() const { return mode_; }
    // Only an enabled button in an active window is flagged as the keyboard target.
    [[nodiscard]] bool IsFlagged() const { return flagged_; }
    void SetMode(const IconStateFlags& flags, bool isTarget);

    // The view whose background the face lies on; may be null.
    [[nodiscard]] CView* GetOwner() const { return owner_; }
    void SetOwner(CView* owner) { owner_ = owner; }

    // Where the label or icon goes.
    [[nodiscard]] virtual CDoubleRect GetContentRect() const;
    [[nodiscard]] virtual CDoubleRect GetFrameInsets() const { return {2, 2, 2, 3}; }
    // How far the face reaches beyond the rectangle that the layout gives the button.
    [[nodiscard]] virtual CDoubleRect GetOutsets() const { return {}; }
    [[nodiscard]] virtual double GetContentWidth() const { return 22; }
    [[nodiscard]] virtual double GetContentHeight() const { return 18; }
    [[nodiscard]] virtual double GetPreferredWidth() const;
    [[nodiscard]] virtual double GetPreferredHeight() const;
    // The size of a button around content of this size: with the frame insets and the outsets.
    [[nodiscard]] CDoublePoint GetSizeAround(CDoublePoint content) const;
    // The face does not cover its rectangle, so the button must draw its parent there first.
    [[nodiscard]] virtual bool NeedsBackground() const { return false; }

    // CGraphic
    void Draw(CSystemPort& port) override;

protected:
    // One face for each mode and value. Most hand on to another, so an override changes all that lead to it.
    virtual void DrawNormalFlagged(CSystemPort& port);
    virtual void DrawNormalOff(CSystemPort& port) { FillBackground(port); }
    virtual void DrawNormalOn(CSystemPort& port);
    virtual void DrawNormalNeutral(CSystemPort& port) { DrawNormalOn(port); }
    virtual void DrawPressedOff(CSystemPort& port);
    virtual void DrawPressedOn(CSystemPort& port) { DrawPressedOff(port); }
    virtual void DrawPressedNeutral(CSystemPort& port) { DrawPressedOn(port); }
    virtual void DrawRolloverOff(CSystemPort& port) { DrawNormalOff(port); }
    virtual void DrawRolloverOn(CSystemPort& port) { DrawNormalOn(port); }
    virtual void DrawRolloverNeutral(CSystemPort& port) { DrawRolloverOn(port); }
    virtual void DrawInactiveOff(CSystemPort& port) { FillBackground(port); }
    virtual void DrawInactiveOn(CSystemPort& port);
    virtual void DrawInactiveNeutral(CSystemPort& port) { DrawInactiveOn(port); }
    virtual void DrawDisabledOff(CSystemPort& port) { DrawInactiveOff(port); }
    virtual void DrawDisabledOn(CSystemPort& port) { DrawInactiveOn(port); }
    virtual void DrawDisabledNeutral(CSystemPort& port) { DrawInactiveNeutral(port); }
    virtual void DrawDisabledInactiveOff(CSystemPort& port) { DrawDisabledOff(port); }
    virtual void DrawDisabledInactiveOn(CSystemPort& port) { DrawDisabledOn(port); }
    virtual void DrawDisabledInactiveNeutral(CSystemPort& port) { DrawDisabledNeutral(port); }

    // With the owner's background, or the theme's face paint without an owner.
    void FillBackground(CSystemPort& port) const;
    void DrawSkinFace(CSystemPort& port, const WidgetState& state) const;

private:
    CDoubleRect rect_;
    IconState mode_;
    EButtonValue value_;
    bool flagged_ = false;
    CView* owner_ = nullptr;
};

// No face: the button's parent shows through.
class CEmptyButtonGraphic : public CButtonGraphic {
public:
    using CButtonGraphic::CButtonGraphic;

    // CButtonGraphic
    [[nodiscard]] CDoubleRect GetFrameInsets() const override { return {2, 2, 2, 2}; }
    [[nodiscard]] bool NeedsBackground() const override { return true; }

    // CGraphic
    void Draw(CSystemPort&) override {}
};

using ButtonGraphicFactory = std::unique_ptr<CButtonGraphic> (*)();

template <class Graphic>
std::unique_ptr<CButtonGraphic> MakeButtonGraphic() {
    return std::make_unique<Graphic>();
}

// The framework's five graphics are there from the start. The first registration of a name wins, and lasts until the
// module is unloaded. User-interface thread only.
void RegisterButtonGraphic(std::string_view className, ButtonGraphicFactory factory);
void UnregisterButtonGraphic(std::string_view className);

// By "button_style_class", or else by "button_style". An unknown name or style gives the plain graphic.
[[nodiscard]] std::unique_ptr<CButtonGraphic> CreateButtonGraphic(const UlxGeneratorContext& context);
[[nodiscard]] std::unique_ptr<CButtonGraphic> CreateButtonGraphicForStyle(EButtonStyle style);

[[nodiscard]] CDoubleRect GetButtonGraphicOutsets(const UlxGeneratorContext& context);
[[nodiscard]] CDoubleRect GetButtonGraphicOutsets(EButtonStyle style);

}  // namespace Welkin
