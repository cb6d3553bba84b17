// The smallest real filter module: it hands back the pixels that it is given, tile by tile.
#include <bit>
#include <cmath>
#include <stdexcept>

#include "welkin/graphics/screen/WinSDKWrapper.h"
#include "welkin/host/CKolvariumFilter.h"
#include "welkin/host/FilterEntry.h"
#include "welkin/host/HostChannels.h"
#include "welkin/host/HostOutput.h"
#include "welkin/pixels/pixmap/CMemoryPixmap.h"
#include "welkin/pixels/pixmap/SampleOperations.h"
#include "welkin/pixels/tiles/CVirtualPixmap.h"

namespace {

using namespace Welkin;

class PassThroughFilter final : public CKolvariumFilter {
    bool UsesHostHiDpi() const override { return true; }

    std::optional<MemoryShares> SplitMemoryBudget(uint32_t total) const override {
        return MemoryShares{total / 5 * 4, total / 5};
    }

    bool DoStart() override {
        // Tests make this fail, and name a document to get a failure of another kind.
        const HostHandle handle = NewHandle(1);
        if (GetDocumentName() == "broken") {
            throw std::runtime_error("not for users");
        }

        // The one property that a module can write tells tests its scale, in percent.
        SetSimpleProperty({Kolvarium::Property::kWatch}, std::lround(GetSDKWrapper().GetScaleAtCursor() * 100));

        const CIntRect area = GetFilterRect();
        const int planes = GetChannelCount() + (HasEditableTransparency() ? 1 : 0);
        CMemoryPixmap source = CMemoryPixmap::CMemoryPixmapFromRect(area, GetBitsPerChannel(), planes);
        ReadDocumentPlanes(source, LayerSelector::Target);

        const int log2Depth = std::countr_zero(static_cast<unsigned>(GetBitsPerChannel()));
        CVirtualPixmap tiles(log2Depth, area.Width(), area.Height(), planes, TileSizeCode(0));
        tiles.SetOrigin(area.TopLeft());
        CopyPixmapPlanes(tiles, source, area, area);
        WritePixmapToHostOutput(tiles);
        return true;
    }
};

}  // namespace

extern "C" __declspec(dllexport) void EntryFI(int16_t selector, void* record, intptr_t* data, int16_t* result) {
    FilterEntryDispatch(selector, record, data, result,
                        []() -> std::unique_ptr<CKolvariumFilter> { return std::make_unique<PassThroughFilter>(); });
}
