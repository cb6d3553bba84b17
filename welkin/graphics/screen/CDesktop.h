// The desktop service: the monitors and their scale factors, and the modal and topmost state that all windows share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "welkin/graphics/screen/MonitorRecord.h"

namespace Welkin {

class CRegion;
class CWindow;
struct MenuUpdateOptions;

// What the desktop needs to know of one of the framework's windows.
struct DesktopWindowInfo {
    HWND owner = nullptr;
    // The window passes activation on to its owner when the topmost windows go.
    bool defersToOwner = false;
    // The corner in device pixels, the size in view units.
    CDoubleRect screenBounds{};
    double scale = 1.0;
};

// Supplied by the window layer; answers nothing for a handle that is not a framework window.
using DesktopWindowLookup = std::optional<DesktopWindowInfo> (*)(HWND window);
void SetDesktopWindowLookup(DesktopWindowLookup lookup);

// The one monitor choice of a window placement that does not mean the primary monitor.
inline constexpr int kMonitorOfOwner = 9;

// There is always a monitor, and a look-up that finds none answers the primary one, which also wins ties. Records live
// until the next UpdateMonitors. User-interface thread only.
class CDesktop {
public:
    using MonitorReader = std::function<std::vector<MonitorRecord>()>;

    // Over the system's monitors and the scale factors seen since the module was loaded.
    CDesktop();
    // `scalesSeen` collects every distinct factor, and must outlive the desktop.
    CDesktop(MonitorReader readMonitors, std::vector<double>& scalesSeen);
    virtual ~CDesktop() = default;
    CDesktop(const CDesktop&) = delete;
    CDesktop& operator=(const CDesktop&) = delete;

    void UpdateMonitors();

    // Unions of the stored rectangles, whose sizes are view units.
    [[nodiscard]] CDoubleRect GetBoundsRect() const;
    [[nodiscard]] CDoubleRect GetWorkAreaRect() const;
    [[nodiscard]] CDoubleRect GetUsableRect() const;
    [[nodiscard]] CRegion GetBoundsRegion() const;
    [[nodiscard]] CRegion GetWorkAreaRegion() const;
    [[nodiscard]] CRegion GetUsableRegion() const;

    [[nodiscard]] std::size_t GetMonitorCount() const { return monitors_.size(); }
    [[nodiscard]] const MonitorRecord& GetMonitor(std::size_t index) const { return monitors_[index]; }
    [[nodiscard]] const MonitorRecord& GetPrimaryMonitor() const;
    // Where a window with this monitor choice and this owner (or none) belongs.
    [[nodiscard]] const MonitorRecord& GetMonitorForWindow(int monitorChoice, HWND owner) const;

    // Rectangles and points in device pixels. Touching edges do not overlap, but a point on any edge is inside.
    [[nodiscard]] std::size_t CountMonitorsInRect(const CDoubleRect& rect) const;
    [[nodiscard]] const MonitorRecord& GetMonitorForRect(const CDoubleRect& rect) const;
    [[nodiscard]] const MonitorRecord& GetMonitorForRectAtScale(const CDoubleRect& rect, double scale) const;
    [[nodiscard]] const MonitorRecord& GetLargestMonitorInRect(const CDoubleRect& rect) const;
    [[nodiscard]] const MonitorRecord& GetDeepestMonitorInRect(const CDoubleRect& rect) const;
    [[nodiscard]] const MonitorRecord& GetMonitorAtPoint(const CDoublePoint& point) const;
    // Falls back on the first record of the list, which must not be empty.
    [[nodiscard]] static const MonitorRecord& FindMonitorAtPoint(std::span<const MonitorRecord> monitors,
                                                                 const CDoublePoint& point);
    [[nodiscard]] double GetScaleAtPoint(const CDoublePoint& point) const;

    // Screen rectangles: the corner in device pixels, the size in view units.
    [[nodiscard]] const MonitorRecord& GetMonitorForViewRect(const CDoubleRect& rect) const;
    [[nodiscard]] const MonitorRecord& GetMonitorForScaledRect(const CDoubleRect& rect) const;
    [[nodiscard]] const MonitorRecord& GetMonitorForPointAndSize(const CDoublePoint& corner,
                                                                 const CDoublePoint& size) const;
    // The factor for a window of this rectangle: one at which its centre lies on a monitor of that very factor.
    // False means that the current factor stands.
    bool FindScaleForRect(const CDoubleRect& rect, double currentScale, double& scale) const;

    void EnterModal();
    void ExitModal();
    [[nodiscard]] bool IsModal() const { return modalDepth_ > 0; }
    virtual void UpdateMenus(const MenuUpdateOptions& options);

    // Topmost windows count as shown while there are some and the application is active.
    void SetAppActive(bool active);
    void AddTopmostWindow(bool flag);
    void RemoveTopmostWindow();
    void ShowTopmost();
    void HideTopmost() { SetTopmostShown(false); }
    void SetTopmostShown(bool shown);
    [[nodiscard]] bool IsTopmostShown() const { return topmostShown_; }
    // The argument with which the first of the present topmost windows was added.
    [[nodiscard]] bool GetFirstTopmostFlag() const { return firstTopmostFlag_; }

    // The window under a system drag, or null.
    [[nodiscard]] CWindow* GetDragWindow() const { return dragWindow_; }
    void SetDragWindow(CWindow* window) { dragWindow_ = window; }

protected:
    // Called for the outermost modal level only.
    virtual void ModalEntered() {}
    virtual void ModalExited() {}

private:
    MonitorReader readMonitors_;
    std::vector<double>& scalesSeen_;
    std::vector<MonitorRecord> monitors_;
    CWindow* dragWindow_ = nullptr;
    std::uint32_t modalDepth_ = 0;
    std::uint32_t topmostCount_ = 0;
    bool appActive_;
    bool topmostShown_ = false;
    bool firstTopmostFlag_ = true;
};

// Null only when there is none yet and `create` is false.
CDesktop* GetDesktop(bool create = true);

}  // namespace Welkin
