// Deblurs the loupe's rectangle on a thread of its own, long before the hub's tiles arrive, and keeps the result.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "deblur/filter/Framework.h"
#include "welkin/runtime/base/Geometry.h"

namespace Welkin {
class CPixmap;
class CVirtualPixmap;
}  // namespace Welkin

namespace Project {

struct DeconvolutionSettings;
class FilterDialog;

// Each kernel has one, and the collection has one for all applied kernels together. User-interface thread only.
class DetailDeblur {
public:
    struct Request {
        CIntRect rect;
        int margin = 0;  // Source pixels read on every side of the rectangle.
        std::function<void(DeconvolutionSettings&)> fillSettings;
        std::function<void(const CPixmap& result)> didAdopt;  // May be empty.
    };

    // The name is for debuggers, and must be a literal.
    explicit DetailDeblur(const char* threadName);
    // Waits for a running job.
    ~DetailDeblur();
    DetailDeblur(const DetailDeblur&) = delete;
    DetailDeblur& operator=(const DetailDeblur&) = delete;

    // The best there is for the rectangle, without waiting: its deblur, an earlier deblur of it, or the source. Unless
    // that is up to date, a job is started as soon as none runs, and tells the dialog when to ask again.
    [[nodiscard]] const CPixmap& Render(const Request& request);

    // Makes a copy of the pixels the up-to-date result.
    void Adopt(const CPixmap& result);
    // The result may still be shown until a new one is ready. A job that exists now is never adopted.
    void MarkStale();
    // The same, but the result is not shown again.
    void Discard();
    void Join();

private:
    struct Job;

    [[nodiscard]] bool CollectJob(const Request& request, const CPixmap& source);
    void StartJob(const Request& request, const CPixmap& source, const CIntRect& sourceRect);
    void RunDetailDeblur(FilterDialog* dialog) noexcept;

    const char* threadName_;
    std::unique_ptr<CVirtualPixmap> cache_;
    bool stale_ = false;
    bool jobOutdated_ = false;
    // While running_ is set, these two belong to the thread.
    std::unique_ptr<Job> job_;
    std::unique_ptr<DeconvolutionSettings> settings_;
    std::atomic<bool> running_ = false;
    std::thread thread_;
};

}  // namespace Project
