/*
 * Carries out the host's calls to a filter. Each Handle method first notes the selector, record
 * and data of the call, then runs its Do step inside ResultOf, which turns the outcome or an
 * exception into a result code. Prepare agrees on memory with the host through fields of the
 * record, and Start sets up the tile cache again before its step. The flag parametersRan_ lives on
 * from call to call and decides whether a dialog may be shown.
 */
#include "welkin/host/CKolvariumFilter.h"

#include <algorithm>
#include <exception>
#include <new>

#include "welkin/host/CBufferSuiteAllocator.h"
#include "welkin/pixels/pixmap/CBasicPixmap.h"
#include "welkin/pixels/tiles/CVirtualHeap.h"
#include "welkin/runtime/base/CException.h"
#include "welkin/runtime/process/CReporter.h"

namespace Welkin {

using Kolvarium::FilterRecord;
using Kolvarium::Result;
using Kolvarium::Selector;

namespace {

constexpr uint32_t kSmallestShare = 512 << 10;
// The operand is 64 bits wide because 3 shifted by 30 does not fit a 32-bit int.
constexpr uint64_t kLargestTileCache = uint64_t{3} << 30;

CKolvariumFilter* currentFilter = nullptr;

// Work that returns false gets the same code as a failure reported here. A CKolvariumError brings
// its own code and is passed on without a report. The handler for std::bad_alloc must stay before
// that for std::exception, its base, or it would never be reached.
template <class Work>
Result ResultOf(const Work& work) {
    try {
        return work() ? Kolvarium::kSuccess : Kolvarium::kFailureReported;
    } catch (const CKolvariumError& error) {
        return error.GetCode();
    } catch (const CException& exception) {
        GetReporter()->Report(exception);
    } catch (const std::bad_alloc&) {
        GetReporter()->Report(CSystemError(ERROR_OUTOFMEMORY));
    } catch (const std::exception&) {
        // Its own text is not one for users.
        GetReporter()->Report(CError());
    } catch (...) {
        GetReporter()->ReportUnknown();
    }
    return Kolvarium::kFailureReported;
}

// Leaves each share a minimum, and keeps their sum within the total.
MemoryShares FitShares(MemoryShares wanted, uint32_t total) {
    // Halving the total keeps the minimum no larger than total - minimum, as std::clamp requires.
    // With a total of 10 MB and wishes of 10 and 2 MB, the first share becomes 9.5 MB and the
    // second 0.5 MB. A total of 600 KB gives 300 KB to each.
    const uint32_t minimum = std::min(total / 2, kSmallestShare);
    const uint32_t first = std::clamp(wanted.first, minimum, total - minimum);
    return {first, std::clamp(wanted.second, minimum, total - first)};
}

}  // namespace

CKolvariumFilter* GetKolvariumFilter() {
    return currentFilter;
}

CKolvariumFilter::CKolvariumFilter(PluginOptions options) : CKolvariumPlugin(options) {
    currentFilter = this;
}

CKolvariumFilter::~CKolvariumFilter() {
    // Closing may need the record, which the base class cannot reach on its own.
    CExecutable::Close();
    // Cleared only after Close, so that code which runs during closing can still find the filter.
    currentFilter = nullptr;
}

void CKolvariumFilter::BeginCall(Selector selector, FilterRecord* record, intptr_t* data) {
    selector_ = selector;
    record_ = record;
    data_ = data;
}

// Success leaves the flag as it was and does not set it: only HandleParameters does that.
bool CKolvariumFilter::ForgetParametersUnless(bool succeeded) {
    parametersRan_ = parametersRan_ && succeeded;
    return succeeded;
}

Result CKolvariumFilter::HandleAbout(const Kolvarium::AboutRecord* record, intptr_t* data) {
    // The about record is of another type, so the filter record of the previous call stays in
    // place.
    BeginCall(Selector::About, record_, data);
    parametersRan_ = false;
    return ResultOf([&] {
        DoAbout(record);
        return true;
    });
}

Result CKolvariumFilter::HandleParameters(FilterRecord* record, intptr_t* data) {
    BeginCall(Selector::Parameters, record, data);
    // Set before the step runs, so that ShouldShowDialog can already say yes during it. A run that
    // starts at Prepare, with no Parameters call since the last Finish, shows no dialog.
    parametersRan_ = true;
    return ResultOf([this] { return DoParameters(); });
}

Result CKolvariumFilter::HandlePrepare(FilterRecord* record, intptr_t* data) {
    BeginCall(Selector::Prepare, record, data);
    // Memory comes first, since DoPrepare may rely on the shares.
    return ResultOf([this] { return ForgetParametersUnless(NegotiateFilterMemory() && DoPrepare()); });
}

Result CKolvariumFilter::HandleStart(FilterRecord* record, intptr_t* data) {
    BeginCall(Selector::Start, record, data);
    return ResultOf([this] {
        ReadHostZScW();
        InitTileCache();
        return ForgetParametersUnless(DoStart());
    });
}

Result CKolvariumFilter::HandleContinue(FilterRecord* record, intptr_t* data) {
    BeginCall(Selector::Continue, record, data);
    return ResultOf([this] { return DoContinue(); });
}

Result CKolvariumFilter::HandleFinish(FilterRecord* record, intptr_t* data) {
    BeginCall(Selector::Finish, record, data);
    return ResultOf([this] {
        DoFinish();
        parametersRan_ = false;
        return true;
    });
}

bool CKolvariumFilter::NegotiateFilterMemory() {
    const auto total = static_cast<uint32_t>(record_->maxSpace);
    const std::optional<MemoryShares> wanted = SplitMemoryBudget(total);
    if (!wanted) {
        throw CError(
            "$$$/Welkin/KolvariumPlugin/Error/NotEnoughMemory="
            "This plugin requires more memory than the host can currently supply.");
    }
    const MemoryShares shares = FitShares(*wanted, total);
    record_->maxSpace = static_cast<int32_t>(shares.first + shares.second);
    record_->bufferSpace = static_cast<int32_t>(shares.first);
    // Must come before the change below, while bufferSpace still holds the first share.
    InitTileCache();
    // With shares of 6 and 2 MB the record asks for 8 and 6; with the buffer suite it asks for 2
    // and 0, as the tiles then take their memory from the host.
    if (usesBufferSuite_) {
        record_->maxSpace = static_cast<int32_t>(shares.second);
        record_->bufferSpace = 0;
    }
    return true;
}

void CKolvariumFilter::SizeTileCache(CVirtualHeap& heap) {
    // Dropped first, so that no allocator of an earlier call remains when the suite is not used or
    // not to be had.
    CVirtualHeap::SetAllocator(nullptr);
    if (HostSuite<Kolvarium::BufferSuite> suite{usesBufferSuite_ ? GetHostBasicSuite() : nullptr}) {
        CVirtualHeap::SetAllocator(std::make_unique<CBufferSuiteAllocator>(std::move(suite)));
    }
    // A negative buffer space is taken for one too large for its field.
    const auto hostShare = static_cast<uint64_t>(int64_t{GetHostBufferSpace()});
    // A negative share turns into a huge number here, so on a machine with 16 GB half the memory
    // wins, and the clamp cuts those 8 GB to 3.
    const uint64_t limit = std::min(GetTotalPhysicalMemory() / 2, hostShare);
    heap.SetMemoryLimit(std::clamp(limit, kSmallestTileCache, kLargestTileCache));
}

bool CKolvariumFilter::ShouldShowDialog() const {
    return parametersRan_ && CKolvariumPlugin::ShouldShowDialog();
}

void CKolvariumFilter::DrawImage(const CBasicPixmap& pixmap, const CIntRect& rect, CSystemPort& port,
                                 const CIntPoint& position, Transparency transparency) const {
    // A pixmap of another depth draws nothing.
    if (pixmap.GetDepth() == 8) {
        DrawImageThroughHost(pixmap, rect, port, position, transparency, To8BitMode(GetColorSpaceClass()));
    }
}

CUtf8String CKolvariumFilter::GetWindowClassName(EWindowClassKind kind) const {
    return MakeWindowClassName("KVFilter", kind);
}

uint32_t CKolvariumFilter::GetWindowKindCode(EWindowObjectKind kind) const {
    return MakeWindowKindCode('F', kind);
}

}  // namespace Welkin
