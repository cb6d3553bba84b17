#include "welkin/host/HostOutput.h"

#include "welkin/host/CKolvariumFilter.h"
#include "welkin/pixels/pixmap/PixmapTileWalk.h"
#include "welkin/pixels/pixmap/SampleType.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/base/ScopeExit.h"

namespace Welkin {

using Kolvarium::kBadParameter;
using Kolvarium::Result;

namespace {

// A refusal is told in the host's own words, as the reporter shows a CKolvariumError. It is thrown as a CError, since a
// CKolvariumError would go back to the host without an alert.
void ThrowIfNotAdvanced(Result result) {
    if (result == Kolvarium::kSuccess) {
        return;
    }
    if (result == Kolvarium::kUserCancelled || result == Kolvarium::kHostCancelled) {
        throw CAbort();
    }
    const CKolvariumError hostError(result);
    CError error(hostError.GetExplanation());
    error.SetMessage(hostError.GetMessage());
    throw error;
}

Result AdvanceState(const CKolvariumFilter& filter) {
    return filter.HasAdvanceState() ? filter.GetHostAdvanceStateCallback()() : kBadParameter;
}

// An empty request makes the host take the data and release its buffers.
Result CloseRequest(CKolvariumFilter& filter) {
    filter.ClearAdvanceRequest();
    return AdvanceState(filter);
}

// `output` addresses the pixel that the layout's corner goes to.
template <class Sample>
void Interleave(const PixelPlaneLayout& piece, uint8_t* output, ptrdiff_t outputRowBytes) {
    const int width = piece.width;
    const int planes = piece.planeCount;
    for (int row = 0; row < piece.height; ++row) {
        auto* const pixels = reinterpret_cast<Sample*>(output + row * outputRowBytes);
        for (int plane = 0; plane < planes; ++plane) {
            const Sample* const samples = piece.GetRow<Sample>(plane, row);
            for (int column = 0; column < width; ++column) {
                pixels[column * planes + plane] = samples[column];
            }
        }
    }
}

void CopyToOutputBuffer(const CPixmap& pixmap, const CIntRect& area, int planes,
                        const Kolvarium::FilterRecord& record) {
    const ptrdiff_t rowBytes = record.outputRowBytes;
    const ptrdiff_t pixelBytes = ptrdiff_t{planes} * pixmap.GetBytesPerSample();
    PixmapTileWalk(pixmap, area, 0, planes).Run([&](PixmapTileWalk& walk) {
        const PixelPlaneLayout& piece = walk.GetCursor(0).GetLayout();
        const CIntPoint corner = piece.GetRect().TopLeft() - area.TopLeft();
        uint8_t* const output = static_cast<uint8_t*>(record.outputData) + corner.y * rowBytes + corner.x * pixelBytes;
        WithSampleType(piece.depth, [&]<class Sample>(Sample) { Interleave<Sample>(piece, output, rowBytes); });
        return true;
    });
}

void RequestAndFill(CKolvariumFilter& filter, const CPixmap& pixmap, const CIntRect& area, int planes) {
    // Samples of another size would overrun the host's buffer.
    if (pixmap.GetDepth() != filter.GetBitsPerChannel() || planes > pixmap.GetPlaneCount()) {
        ThrowIfNotAdvanced(kBadParameter);
    }
    Kolvarium::FilterRecord& record = *filter.GetFilterRecord();
    filter.ClearAdvanceRequest();
    record.lastOutputPlane = static_cast<int16_t>(planes - 1);
    filter.SetOutputRect(area);
    ThrowIfNotAdvanced(AdvanceState(filter));
    if (!record.outputData) {
        ThrowIfNotAdvanced(kBadParameter);
    }
    CopyToOutputBuffer(pixmap, area, planes, record);
}

}  // namespace

void WriteOutputViaAdvanceState(const CPixmap& pixmap, const CIntRect& rect, int planeCount) {
    CKolvariumFilter* const filter = GetKolvariumFilter();
    if (!filter || !filter->GetFilterRecord()) {
        return;
    }
    const CIntRect image = CIntRect::FromOriginAndSize({}, filter->GetImageSize());
    const CIntRect area = rect.Intersection(image).Intersection(pixmap.GetBounds());
    ScopeExit closeAfterFailure([&] { CloseRequest(*filter); });
    if (!area.IsEmpty()) {
        RequestAndFill(*filter, pixmap, area, planeCount < 1 ? pixmap.GetPlaneCount() : planeCount);
    }
    closeAfterFailure.Dismiss();
    ThrowIfNotAdvanced(CloseRequest(*filter));
}

}  // namespace Welkin
