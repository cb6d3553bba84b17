/*
 * Draws a kernel once into an image of its own, which then serves for painting into a port and for
 * making framed thumbnails, without going back to the kernel.
 */
#include "deblur/dialog/list/KernelPicture.h"

#include <algorithm>

#include "deblur/dialog/preview/OverlayDrawing.h"
#include "deblur/filter/model/PKernel.h"

namespace Project {

// side_ is declared before image_ and so is set first; a kernel image without rows gives a side of
// 1, not 0.
KernelPicture::KernelPicture(const PKernel& kernel)
    : side_(std::max(kernel.GetKernelImage().rows, 1)), image_(std::make_unique<CImage>(side_, side_)) {
    image_->FillRect(image_->GetLocalBounds(), CPaintState(kBlackColor));
    if (kernel.HasKernelImage()) {
        kernel.DrawIntoImage(*image_);
    }
}

void KernelPicture::Draw(CSystemPort& port, const CDoubleRect& rect) const {
    port.CopyBits(*image_, image_->GetLocalBounds(), rect);
}

UniqueBitmap KernelPicture::MakeFramedBitmap(int side, int innerSide) const {
    // The image's own bitmap is selected into its device context, and so cannot be handed over.
    const UniqueBitmap copy(
        static_cast<HBITMAP>(::CopyImage(::GetCurrentObject(image_->GetHDC(), OBJ_BITMAP), IMAGE_BITMAP, 0, 0, 0)));
    return copy ? MakeFramedThumbnail(side, innerSide, copy.Get(), side_) : UniqueBitmap();
}

}  // namespace Project
