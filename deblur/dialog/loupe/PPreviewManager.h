// The model and controller of the Detail loupe: a magnified, deblurred piece of the image, which is shown docked in
// the dialog, floating over the preview, or twice side by side to compare two kernels. User-interface thread only.
#pragma once

#include <memory>
#include <vector>

#include "deblur/dialog/loupe/LoupeTypes.h"
#include "deblur/filter/Framework.h"
#include "welkin/graphics/ports/TextOptions.h"
#include "welkin/graphics/theme/CColor.h"
#include "welkin/graphics/theme/CStateIconSet.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/Geometry.h"
#include "welkin/runtime/process/CTimer.h"

namespace Welkin {
struct CMouseEvent;
class CSystemPort;
class CView;
}  // namespace Welkin

namespace Project {

class PDetailedPreviewPane;
class PMultiPreviewWindow;
class PPreviewPane;
class PPreviewWindow;

class PPreviewManager final {
public:
    static constexpr float kMinimumZoom = 0.5f;
    static constexpr float kMaximumZoom = 4.0f;

    // The loupe starts on the middle of the running filter's image.
    PPreviewManager();
    ~PPreviewManager();
    PPreviewManager(const PPreviewManager&) = delete;
    PPreviewManager& operator=(const PPreviewManager&) = delete;

    // Once the dialog's views exist, and before they go. Outside that time whatever needs a view does nothing.
    void CreateLoupeWindows();
    void DestroyLoupeWindows();

    // --- Place and zoom; points and rectangles are in image pixels -----------------------------------------------

    [[nodiscard]] LoupeMode GetLoupeMode() const;
    // What the view of the present mode shows around `centre`. A zoom of 0 stands for the loupe's.
    [[nodiscard]] CDoubleRect GetLoupeRect(CDoublePoint centre, float zoom, LoupeFit fit) const;
    [[nodiscard]] CDoubleRect GetCurrentLoupeRect(LoupeFit fit) const { return GetLoupeRect(centre_, zoom_, fit); }
    [[nodiscard]] CDoubleRect GetLoupeRectAtZoom(float zoom) const {
        return GetLoupeRect(centre_, zoom, LoupeFit::kClamp);
    }

    [[nodiscard]] CDoublePoint GetLoupeCentre() const { return centre_; }
    // Redraws nothing.
    void SetLoupeCentre(CDoublePoint centre, RegionSearch search = RegionSearch::kSkip);
    // The same for the nearest point of what the preview shows.
    void SetVisibleLoupeCentre(CDoublePoint centre);
    // False when no kernel is active.
    bool CentreOnActiveKernel();

    // Device pixels per image pixel.
    [[nodiscard]] float GetLoupeZoom() const { return zoom_; }
    void SetLoupeZoom(float zoom);
    // Until the next SetLoupeZoom, and as far as the loupe's range allows.
    void FollowPreviewZoom();
    [[nodiscard]] bool IsPreviewZoomInLoupeRange() const;
    // Call it after every change of the preview's zoom.
    void UpdateZoomAndClampCentre();

    // Whether transparent areas fade to white.
    [[nodiscard]] bool GetMaskDisplay() const { return maskDisplay_; }
    void SetMaskDisplay(bool on);
    // Invalidates the view of the present mode.
    void Refresh();

    // --- The floating loupe and the 2-up view --------------------------------------------------------------------

    // Both only with one of the two kernel tools. The point is in the preview pane's view coordinates.
    void ShowFloatingLoupeAt(CDoublePoint point);
    void ShowFloatingLoupe();
    void DockFloatingLoupe(Animate animate);
    // Open, and no longer on its way out of the dock.
    [[nodiscard]] bool IsFloatingLoupeShown() const;
    // The screen pixel for the floating loupe's corner that puts its picture exactly over the docked one.
    [[nodiscard]] CDoublePoint GetDockedLoupePosition() const;

    // Opens the 2-up view, unless the indices are not those of two different kernels.
    void CompareKernels(int first, int second);
    // Two indices in ascending order while the 2-up view is shown.
    [[nodiscard]] const std::vector<int>& GetComparedKernels() const { return compared_; }
    void SyncTwoUpSliders();
    // While the 2-up view is shown: its sliders read the kernels again, and it redraws.
    void RefreshTwoUp();
    void HideTwoUpView(Animate animate);
    // The floating loupe glides in any case.
    void HideLoupeWindows(Animate animateTwoUp);

    // In the preview pane's view coordinates; all zero while the window is closed.
    [[nodiscard]] CDoubleRect GetFloatingLoupeRect() const;
    [[nodiscard]] CDoubleRect GetTwoUpRect() const;

    // These do not nest: the manager holds at most one of the hub's pauses, and takes it only while Preview is on.
    // The 2-up view keeps the pause until it has closed.
    void PausePreviewWork();
    void ResumePreviewWork();

    // --- Enhance: estimating a kernel where the loupe is ---------------------------------------------------------

    // Whether the button is there at all, and whether it can be pressed.
    [[nodiscard]] bool CanEnhance() const;
    [[nodiscard]] bool IsEnhanceEnabled() const { return !noRegion_ && CanEnhance(); }
    [[nodiscard]] CUtf8String GetEnhanceTip() const;
    void UpdateRegionAvailability();
    void MarkNoRegion();
    // Tracks a press of the button, which is in the coordinates of the docked or floating view, whichever is shown.
    void EnhanceAtLoupe(const CMouseEvent& press, const CDoubleRect& button);

    // Both are about the active kernel.
    [[nodiscard]] bool IsEstimating() const;
    void CancelEstimation();

    // --- What the docked and the floating view draw over the picture; each only while it applies -----------------

    struct LabelStyle {
        CColor highlight;
        int fontSize;
    };
    enum class BadgeBackground { kNone, kDark };

    void DrawEnhanceButton(CSystemPort& port, const CDoubleRect& rect) const;
    void DrawEstimationProgress(CSystemPort& port, const CDoubleRect& rect) const;
    void DrawCancelEstimationButton(CSystemPort& port, const CDoubleRect& rect) const;
    void DrawEstimationFailedBadge(CSystemPort& port, const CDoubleRect& rect, BadgeBackground background) const;
    // The points lie on the labels' baseline.
    void DrawZoomChoices(CSystemPort& port, CDoublePoint start, const LabelStyle& style) const;
    void DrawPreviewZoomChoice(CSystemPort& port, CDoublePoint point, const LabelStyle& style, ETextAlign align) const;

private:
    // Following is requested for as long as the user leaves it so, and holds while the preview's zoom is in range.
    enum class Follow { kOff, kRequested, kHolding };

    [[nodiscard]] float GetPreviewZoom() const;
    [[nodiscard]] CView* GetShownView() const;
    [[nodiscard]] CFloatRect FindRegionAtLoupe() const;
    void EstimateAtLoupe();

    PPreviewPane* previewPane_ = nullptr;
    PDetailedPreviewPane* dockedPane_ = nullptr;
    std::unique_ptr<PPreviewWindow> floatingLoupe_;
    std::unique_ptr<PMultiPreviewWindow> twoUpView_;
    CTimer undockTimer_;  // Runs while an undocking waits for the dialog to appear.

    // Of the pictures, in view units.
    CDoublePoint dockedViewSize_;
    CDoublePoint twoUpViewSize_;

    CDoublePoint centre_;
    float zoom_ = 1;
    Follow follow_ = Follow::kOff;
    std::vector<int> compared_;
    bool maskDisplay_ = false;
    bool previewPaused_ = false;
    bool noRegion_ = false;
    bool enhancing_ = false;

    CStateIconSet enhanceIcons_;
    CStateIconSet pressedEnhanceIcons_;
    CStateIconSet disabledEnhanceIcons_;
    CPixmapPair warningIcon_;
};

}  // namespace Project
