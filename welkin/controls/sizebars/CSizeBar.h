// A thin bar between two views of a window, which is dragged to move the border between them. It may snap one of them
// shut, and open again, on a double click.
//
// For a horizontal bar, "left" means above and "right" below.
#pragma once

#include "welkin/controls/sliders/SliderAxis.h"
#include "welkin/graphics/theme/CStateIconSet.h"
#include "welkin/views/core/CPane.h"

namespace Welkin {

class CSizeBarTracker;

enum ESizeBarOrientation : std::int32_t { kSizeBar_Vertical = 0, kSizeBar_Horizontal = 1 };
// Which neighbour a snap collapses.
enum ESizeBarSnap : std::int32_t { kSizeBar_SnapNone = 0, kSizeBar_SnapLeft = 1, kSizeBar_SnapRight = 2 };
// A hard limit stops the bar at a minimum size. Otherwise the bar clings to it, and can be dragged on to collapse the
// neighbour.
enum ESizeBarLimit : std::int32_t { kSizeBar_LimitNone = 0, kSizeBar_LimitHard = 1, kSizeBar_LimitSoft = 2 };

struct SizeBarSide {
    CObjID id;             // Looked up in the bar's window at each use.
    double minimum = 0.0;  // 0 is none.
};

struct SizeBarSetup {
    ESizeBarOrientation orientation = kSizeBar_Vertical;
    ESizeBarSnap snap = kSizeBar_SnapNone;
    ESizeBarLimit limit = kSizeBar_LimitNone;
    SizeBarSide left{};
    SizeBarSide right{};
    bool animated = false;
};

// Either may be null.
struct SizeBarNeighbours {
    CView* left = nullptr;
    CView* right = nullptr;

    [[nodiscard]] bool HasBoth() const { return left != nullptr && right != nullptr; }
    // How far back (low) and forward (high) the bar can move before one of them has no size left.
    [[nodiscard]] Span GetRoom(SliderAxis axis) const;
};

class CSizeBar : public CPane {
public:
    CSizeBar(CView* parent, UlxGeneratorContext& context);
    ~CSizeBar() override { CSizeBar::Dispose(); }

    static void DefineLayoutConstants(UlxGeneratorContext& context);
    static void MeasureLayout(CView& container, UlxGeneratorContext& context);

    [[nodiscard]] const SizeBarSetup& GetSetup() const { return setup_; }
    // "Along" is the direction in which the bar moves.
    [[nodiscard]] SliderAxis GetAxis() const { return {setup_.orientation == kSizeBar_Horizontal}; }
    [[nodiscard]] SizeBarNeighbours FindNeighbours() const;

    [[nodiscard]] virtual bool IsSnapped() const { return setup_.snap != kSizeBar_SnapNone && snapped_; }
    // Needs a snap direction and both neighbours. An animated snap holds the thread for a tenth of a second.
    virtual void ToggleSnap();
    [[nodiscard]] virtual bool IsAnimated() const { return setup_.animated; }
    virtual void SetAnimated(bool on) { setup_.animated = on; }

    // The frame's left or top edge. Setting it refits the neighbours, and needs both.
    [[nodiscard]] virtual double GetPosition() const { return GetAxis().Along(GetFrame()).low; }
    virtual void SetPosition(double position);
    // Moves the bar, and makes whichever neighbours there are meet it.
    void MoveBetween(const SizeBarNeighbours& neighbours, double position);
    // A view is hidden while its frame is empty. Null is ignored.
    virtual void SetNeighbourFrame(CView* view, const CDoubleRect& frame);

    [[nodiscard]] virtual std::unique_ptr<CSizeBarTracker> CreateTracker();

    // CView
    [[nodiscard]] CDoublePoint GetMinimumSize() const override;
    void DrawContent(const CDrawArea& area) override;
    void MouseEnter(const CPointerEvent&) override { SetHot(true); }
    void MouseLeave() override { SetHot(false); }
    void AdjustCursor(const CPointerEvent& event) override;
    void LeftMouseDown(const CMouseEvent& event) override;
    bool LeftMultiClick(const CMouseEvent& event, std::uint32_t count) override;

protected:
    // Takes only the view's attributes and the icons from the element.
    CSizeBar(CView* parent, UlxGeneratorContext& context, const SizeBarSetup& setup);

private:
    CSizeBar(CView* parent, UlxGeneratorContext& context, const ViewSetup& view, const SizeBarSetup& setup);

    [[nodiscard]] bool IsOperable() const { return IsActive() && IsEnabled(); }
    // The size of what a snap collapses; 0 for a bar that cannot snap.
    [[nodiscard]] double MeasureSnapGap(const SizeBarNeighbours& neighbours) const;
    void Glide(const SizeBarNeighbours& neighbours, double distance);
    void SetHot(bool hot);
    void DrawBuiltInLook(CSystemPort& port, double lightness) const;

    SizeBarSetup setup_;
    bool snapped_ = false;
    double snapDistance_ = 0.0;  // What the collapsed neighbour gets back.
    bool hot_ = false;
    CDoublePoint iconOffset_;
    CStateIconSet icon_;  // If there is one, it replaces the built-in look.
    CStateIconSet darkIcon_;
};

class CVerticalSizeBar : public CSizeBar {
public:
    CVerticalSizeBar(CView* parent, UlxGeneratorContext& context);

    static void DefineLayoutConstants(UlxGeneratorContext& context);
    static void MeasureLayout(CView& container, UlxGeneratorContext& context);
};

// Its layout attributes say "top" and "bottom".
class CHorizontalSizeBar : public CSizeBar {
public:
    CHorizontalSizeBar(CView* parent, UlxGeneratorContext& context);

    static void DefineLayoutConstants(UlxGeneratorContext& context);
    static void MeasureLayout(CView& container, UlxGeneratorContext& context);
};

}  // namespace Welkin
