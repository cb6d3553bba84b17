// The desktop's list of monitors, and the look-ups in it.
#include <algorithm>

#include "welkin/graphics/screen/CDesktop.h"
#include "welkin/graphics/screen/CRegion.h"
#include "welkin/graphics/screen/Scaling.h"
#include "welkin/runtime/base/Math.h"

namespace Welkin {
namespace {

using Monitors = std::span<const MonitorRecord>;
using StoredRect = CDoubleRect MonitorRecord::*;

double Area(const CDoubleRect& rect) {
    return rect.Width() * rect.Height();
}

double OverlapArea(const CDoubleRect& a, const CDoubleRect& b) {
    return Area(a.Intersection(b));
}

bool Overlaps(const MonitorRecord& monitor, const CDoubleRect& rect) {
    return monitor.GetBounds().Intersects(rect);
}

// The monitor with the highest positive score.
template <typename Score>
const MonitorRecord& BestMonitor(Monitors monitors, const MonitorRecord& primary, Score scoreOf) {
    const MonitorRecord* best = &primary;
    double bestScore = 0.0;
    for (const MonitorRecord& monitor : monitors) {
        const double score = scoreOf(monitor);
        if (score > bestScore || (score == bestScore && monitor.isPrimary)) {
            best = &monitor;
            bestScore = score;
        }
    }
    return *best;
}

const MonitorRecord& MonitorAtPointOr(Monitors monitors, const CDoublePoint& point, const MonitorRecord& fallback) {
    const auto found = std::ranges::find_if(monitors, [&](const MonitorRecord& monitor) {
        const CDoubleRect bounds = monitor.GetBounds();
        return bounds.left <= point.x && point.x <= bounds.right && bounds.top <= point.y && point.y <= bounds.bottom;
    });
    return found != monitors.end() ? *found : fallback;
}

CDoubleRect UnionRect(Monitors monitors, StoredRect stored) {
    CDoubleRect all{};
    for (const MonitorRecord& monitor : monitors) {
        if (const CDoubleRect& rect = monitor.*stored; !rect.IsEmpty()) {
            all = all.Union(rect);
        }
    }
    return all;
}

CRegion UnionRegion(Monitors monitors, StoredRect stored) {
    CRegion all;
    for (const MonitorRecord& monitor : monitors) {
        CRegion::Union(all, CRegion(monitor.*stored), all);
    }
    return all;
}

}  // namespace

void CDesktop::UpdateMonitors() {
    std::vector<MonitorRecord> monitors = readMonitors_();
    for (const MonitorRecord& monitor : monitors) {
        if (std::ranges::find(scalesSeen_, monitor.GetScale()) == scalesSeen_.end()) {
            scalesSeen_.push_back(monitor.GetScale());
        }
    }
    if (monitors.empty()) {
        monitors.push_back(ReadMonitorInfo(nullptr));
    }
    monitors_ = std::move(monitors);
}

CDoubleRect CDesktop::GetBoundsRect() const {
    return UnionRect(monitors_, &MonitorRecord::bounds);
}

CDoubleRect CDesktop::GetWorkAreaRect() const {
    return UnionRect(monitors_, &MonitorRecord::workArea);
}

CDoubleRect CDesktop::GetUsableRect() const {
    return UnionRect(monitors_, &MonitorRecord::usableArea);
}

CRegion CDesktop::GetBoundsRegion() const {
    return UnionRegion(monitors_, &MonitorRecord::bounds);
}

CRegion CDesktop::GetWorkAreaRegion() const {
    return UnionRegion(monitors_, &MonitorRecord::workArea);
}

CRegion CDesktop::GetUsableRegion() const {
    return UnionRegion(monitors_, &MonitorRecord::usableArea);
}

const MonitorRecord& CDesktop::GetPrimaryMonitor() const {
    const auto primary = std::ranges::find_if(monitors_, &MonitorRecord::isPrimary);
    return primary != monitors_.end() ? *primary : monitors_.front();
}

std::size_t CDesktop::CountMonitorsInRect(const CDoubleRect& rect) const {
    return static_cast<std::size_t>(
        std::ranges::count_if(monitors_, [&](const MonitorRecord& monitor) { return Overlaps(monitor, rect); }));
}

const MonitorRecord& CDesktop::GetMonitorForRect(const CDoubleRect& rect) const {
    return BestMonitor(monitors_, GetPrimaryMonitor(),
                       [&](const MonitorRecord& monitor) { return OverlapArea(monitor.GetBounds(), rect); });
}

const MonitorRecord& CDesktop::GetMonitorForRectAtScale(const CDoubleRect& rect, double scale) const {
    return BestMonitor(monitors_, GetPrimaryMonitor(), [&](const MonitorRecord& monitor) {
        return IsNearlyEqual(monitor.GetScale(), scale, kScaleTolerance) ? OverlapArea(monitor.GetBounds(), rect) : 0.0;
    });
}

const MonitorRecord& CDesktop::GetLargestMonitorInRect(const CDoubleRect& rect) const {
    return BestMonitor(monitors_, GetPrimaryMonitor(), [&](const MonitorRecord& monitor) {
        return Overlaps(monitor, rect) ? Area(monitor.GetBounds()) : 0.0;
    });
}

const MonitorRecord& CDesktop::GetDeepestMonitorInRect(const CDoubleRect& rect) const {
    return BestMonitor(monitors_, GetPrimaryMonitor(), [&](const MonitorRecord& monitor) {
        return Overlaps(monitor, rect) ? monitor.bitsPerPixel : 0;
    });
}

const MonitorRecord& CDesktop::GetMonitorAtPoint(const CDoublePoint& point) const {
    return MonitorAtPointOr(monitors_, point, GetPrimaryMonitor());
}

const MonitorRecord& CDesktop::FindMonitorAtPoint(std::span<const MonitorRecord> monitors, const CDoublePoint& point) {
    return MonitorAtPointOr(monitors, point, monitors.front());
}

double CDesktop::GetScaleAtPoint(const CDoublePoint& point) const {
    if (scalesSeen_.size() > 1) {
        return FindMonitorAtPoint(monitors_, point).GetScale();
    }
    return scalesSeen_.empty() ? 1.0 : scalesSeen_.front();
}

const MonitorRecord& CDesktop::GetMonitorForViewRect(const CDoubleRect& rect) const {
    return BestMonitor(monitors_, GetPrimaryMonitor(),
                       [&](const MonitorRecord& monitor) { return OverlapArea(monitor.bounds, rect); });
}

const MonitorRecord& CDesktop::GetMonitorForScaledRect(const CDoubleRect& rect) const {
    double scale = 1.0;
    FindScaleForRect(rect, 1.0, scale);
    return GetMonitorForRect(ScaleRectSize(rect, scale));
}

const MonitorRecord& CDesktop::GetMonitorForPointAndSize(const CDoublePoint& corner, const CDoublePoint& size) const {
    return GetMonitorForScaledRect(CDoubleRect::FromOriginAndSize(corner, size));
}

bool CDesktop::FindScaleForRect(const CDoubleRect& rect, double currentScale, double& scale) const {
    if (scalesSeen_.size() <= 1) {
        scale = scalesSeen_.empty() ? currentScale : scalesSeen_.front();
        return !scalesSeen_.empty();
    }
    scale = currentScale;
    std::vector<double> candidates;
    for (const double candidate : scalesSeen_) {
        if (GetScaleAtPoint(ScaleRectSize(rect, candidate).Center()) != candidate) {
            continue;
        }
        if (candidate == currentScale) {
            return false;
        }
        candidates.push_back(candidate);
    }
    if (candidates.size() == 1) {
        scale = candidates.front();
    } else if (!candidates.empty() || currentScale <= 0.0) {
        scale = GetScaleAtPoint(rect.TopLeft());
    }
    return true;
}

}  // namespace Welkin
