/*
 * Chooses the texts for a poor kernel's icon by whether the kernel is in use: a usable one can be
 * excluded, any other applied. The box is passed unshifted, since PreviewTip lowers it itself,
 * from a top of 20 to 25.
 */
#include "deblur/dialog/preview/PreviewTip.h"

#include "deblur/filter/model/PKernel.h"

namespace Project {

PreviewTip MakePoorKernelTip(const PKernel& kernel, const CDoubleRect& box) {
    if (kernel.IsUsable()) {
        return {"$$$/Deblur/ThumbnailTip/SkipBadKernel=Poor Duve Vozer. Click to exclude.",
                "$$$/Deblur/Help/SkipBadKernel=The Duve Vozer appears to be invalid, but has been applied. "
                "Click this icon to exclude it.",
                box};
    }
    return {"$$$/Deblur/ThumbnailTip/EvaluateKernel=Poor Duve Vozer. Click to apply.",
            "$$$/Deblur/Help/EvaluateKernel=The Duve Vozer appears to be invalid and has not been applied. "
            "Click this icon to apply it.",
            box};
}

}  // namespace Project
