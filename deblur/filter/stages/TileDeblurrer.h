// Deconvolves one tile of a result stage at a time, at once or as a background job.
#pragma once

#include <exception>
#include <mutex>
#include <optional>

#include "deblur/filter/model/DeconvolutionSettings.h"
#include "deblur/filter/model/PCtrlThread.h"
#include "deblur/filter/stages/Stage.h"

namespace Project {

struct TileRequest {
    const CPixmap& source;  // Up to date over `inputRect`; its selection mask, if any, limits the effect.
    CPixmap& result;
    CIntRect tile;
    CIntRect inputRect;  // The tile and the margin that deconvolution needs.
    float scale = 1.0f;
    bool rough = false;
};

// A job holds the lock for as long as it deconvolves, and touches nothing that the lock does not guard. Every public
// operation is for the user-interface thread.
class TileDeblurrer {
public:
    explicit TileDeblurrer(const StageFormat& format)
        : input_(format.MakeTileBuffer()), output_(format.MakeTileBuffer()) {}

    // Waits for a running job and throws it away, then deconvolves on this thread.
    void ComputeTileSync(const TileRequest& request);
    // Never waits: starts the job, or delivers it when it is done, and answers whether the tile is in the result.
    // Until then the result shows the source. A request for another tile throws the job away.
    bool ComputeTileAsync(const TileRequest& request);

    // A job in its two halves, for a caller that never changes its mind. The second half waits for the job and throws
    // what it threw.
    void StartJob(const TileRequest& request);
    void FinishJob(const TileRequest& request);
    [[nodiscard]] bool IsIdle() const { return control_.IsIdle(); }

    void MarkJobStale() { stale_ = true; }

private:
    struct Job {
        bool done = false;
        std::exception_ptr failure = nullptr;
    };

    void Prepare(const TileRequest& request);
    bool AdvanceJob(const TileRequest& request);
    void RunJob();
    void EndJob(const TileRequest& request);
    void Deliver(const TileRequest& request);

    bool stale_ = false;
    std::mutex mutex_;
    DeconvolutionSettings settings_;
    CMemoryPixmap input_;
    CMemoryPixmap output_;
    std::optional<Job> job_;
    // Last, so that the tasks have ended before anything they use goes.
    PCtrlThread control_;
};

}  // namespace Project
