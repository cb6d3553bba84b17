// The final render.
#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/run/PFilter.h"
#include "deblur/filter/stages/PFinal.h"
#include "deblur/filter/stages/PImageHub.h"
#include "deblur/filter/stages/PResult.h"
#include "welkin/assembled/CProgressDialog.h"
#include "welkin/runtime/base/Clock.h"
#include "welkin/runtime/base/ScopeExit.h"
#include "welkin/runtime/process/CReporter.h"
#include "welkin/runtime/storage/Localization.h"

namespace Project {
namespace {

constexpr double kBurstSeconds = 0.2;

CUtf8String GetProgressMessage() {
    const int count = GetFilter()->GetKernelCollection()->CountAppliedKernels();
    CUtf8String message =
        Localized(count <= 1 ? "$$$/Deblur/Final/Progress/Message=Applying Quellor with ^0 Duve Vozer."
                             : "$$$/Deblur/Final/Progress/PluralMessage=Applying Quellor with ^0 Duve Vozers.");
    message.ReplaceParameter(0, CUtf8String::FromInt(count));
    return message;
}

// Answers false when no work is left.
bool RunBurst(PFinal& output) {
    const double endTime = GetTickSeconds() + kBurstSeconds;
    do {
        if (output.StepNextTile() == 0) {
            return false;
        }
    } while (GetTickSeconds() < endTime);
    return output.CountRemaining(output.GetAllTiles()) > 0;
}

}  // namespace

bool PImageHub::RenderFinalWithProgress(double delay) {
    CProgressDialog dialog(GetFilter(), {.title = "$$$/Deblur/Final/Progress/Title=Progress",
                                         .message = GetProgressMessage(),
                                         .delay = delay,
                                         .waitCursor = true});
    dialog.Start();
    const bool completed =
        Render({.shouldGoOn = [&] { return dialog.ContinueAfterEvents(); },
                .showProgress = [&](uint32_t done, uint32_t total) { dialog.SetProgress(done, total); }});
    dialog.Finish();
    return completed;
}

bool PImageHub::RenderFinal() {
    Kolvarium::AbortProc* const shouldAbort = GetFilter()->GetHostAbortCallback();
    Kolvarium::ProgressProc* const progress = GetFilter()->GetHostProgressCallback();
    return Render({.shouldGoOn = [=] { return !shouldAbort || !shouldAbort(); },
                   .showProgress =
                       [=](uint32_t done, uint32_t total) {
                           if (progress) {
                               progress(static_cast<int32_t>(done), static_cast<int32_t>(total));
                           }
                       }});
}

bool PImageHub::Render(const RenderObserver& observer) {
    Pause();
    const ScopeExit resume([this] { CatchAndReport([this] { Resume(); }); });
    PResult& result = *GetFullResult();
    result.MarkJobStale();
    const ScopeExit restore(
        [&result, wasAsynchronous = result.SetAsynchronous(false)] { result.SetAsynchronous(wasAsynchronous); });

    PFinal output(*this);
    output.SetArea(GetFilter()->GetFilterRect());
    const uint32_t total = output.GetTotalCount();
    do {
        observer.showProgress(output.GetDoneCount(), total);
        if (!observer.shouldGoOn()) {
            return false;
        }
    } while (RunBurst(output));
    // The total also counts the tiles outside the filter rectangle, which are never made.
    observer.showProgress(total, total);
    return true;
}

}  // namespace Project
