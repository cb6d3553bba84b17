#include "standin/FilterRun.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "standin/Display.h"
#include "standin/Suites.h"

namespace StandIn {
namespace {

using Kolvarium::FilterCase;
using Kolvarium::Point16;
using Kolvarium::Point32;
using Kolvarium::Rect16;
using Kolvarium::Rect32;

FilterRun* current = nullptr;

template <typename Integer>
Integer Saturate(double value) {
    return static_cast<Integer>(std::min<double>(value, std::numeric_limits<Integer>::max()));
}

Point16 Narrow(const Point32& point) {
    return {Saturate<int16_t>(point.v), Saturate<int16_t>(point.h)};
}

Rect16 Narrow(const Rect32& rect) {
    return {Saturate<int16_t>(rect.top), Saturate<int16_t>(rect.left), Saturate<int16_t>(rect.bottom),
            Saturate<int16_t>(rect.right)};
}

FilterCase FilterCaseOf(const Document& document) {
    if (!document.selection) {
        return document.hasTransparency ? FilterCase::EditableTransparency : FilterCase::Flat;
    }
    if (document.hasTransparency) {
        return FilterCase::EditableTransparencyWithSelection;
    }
    return document.selection->floating ? FilterCase::FloatingSelection : FilterCase::FlatWithSelection;
}

}  // namespace

FilterRun::FilterRun(Services& services, const Document& document, Kolvarium::PlayInfo playInfo,
                     const std::optional<Descriptor>& descriptor)
    : services_(services), document_(document), channels_(document) {
    if (descriptor) {
        playedDescriptor_ = services.NewHandle(descriptor->ToText());
    }
    descriptorParameters_ = {.playInfo = playInfo, .descriptor = playedDescriptor_};
    platformData_.mainWindow = services.mainWindow;
    DescribeGeometry();
    DescribeDocument();
    OfferCallbacks();
    current = this;
}

FilterRun::~FilterRun() {
    services_.handles.TakeBack(playedDescriptor_);
    services_.handles.TakeBack(descriptorParameters_.descriptor);
    current = nullptr;
}

std::optional<Descriptor> FilterRun::Recorded() const {
    const std::string* text = services_.handles.Find(descriptorParameters_.descriptor);
    if (!text || descriptorParameters_.descriptor == playedDescriptor_) {
        return std::nullopt;
    }
    return Descriptor::FromText(*text);
}

void FilterRun::DescribeGeometry() {
    const Point32 wholeSize{document_.height, document_.width};
    const Rect32 area = document_.selection ? document_.selection->bounds : Rect32{0, 0, wholeSize.v, wholeSize.h};
    bigDocument_ = {
        .imageSize = wholeSize, .filterRect = area, .floatingOrigin = {area.top, area.left}, .wholeSize = wholeSize};

    record_.isFloating = document_.selection && document_.selection->floating;
    if (record_.isFloating) {
        bigDocument_.imageSize = {area.bottom - area.top, area.right - area.left};
        bigDocument_.filterRect = {0, 0, bigDocument_.imageSize.v, bigDocument_.imageSize.h};
    }
    record_.bigDocument = &bigDocument_;
    record_.imageSize = Narrow(bigDocument_.imageSize);
    record_.filterRect = Narrow(bigDocument_.filterRect);
    record_.floatingOrigin = Narrow(bigDocument_.floatingOrigin);
    record_.wholeSize = Narrow(wholeSize);
}

void FilterRun::DescribeDocument() {
    record_.imageMode = document_.mode;
    record_.horizontalResolution = Saturate<Kolvarium::Fixed>(document_.horizontalResolution * Kolvarium::kFixedOne);
    record_.verticalResolution = Saturate<Kolvarium::Fixed>(document_.verticalResolution * Kolvarium::kFixedOne);
    record_.haveMask = record_.autoMask = document_.selection.has_value();
    record_.filterCase = FilterCaseOf(document_);
    record_.inputTransparencyMasks = record_.outputTransparencyMasks = document_.hasTransparency ? 1 : 0;
    record_.documentInfo = &channels_.Info();
}

void FilterRun::OfferCallbacks() {
    record_.hostSignature = services_.options.signature;
    record_.maxSpace = services_.options.memoryBudget;
    record_.platformData = &platformData_;
    record_.descriptorParameters = &descriptorParameters_;
    record_.pluginRef = this;
    record_.basicSuite = &kBasicSuite;
    record_.handleCallbacks = &kHandleCallbacks;
    record_.propertyCallbacks = &kPropertyCallbacks;
    record_.channelPortCallbacks = &kChannelPortCallbacks;
    record_.displayPixels = DisplayPixels;
    record_.advanceState = [] { return Services::Answer(Call::AdvanceState, [] { return current->AdvanceState(); }); };
    record_.progress = [](int32_t done, int32_t total) {
        if (const auto& onProgress = current->services_.options.onProgress) {
            onProgress(done, total);
        }
    };
    record_.testAbort = [] {
        const auto& shouldAbort = current->services_.options.shouldAbort;
        return current->askedToStop_ = current->askedToStop_ || (shouldAbort && shouldAbort());
    };
}

FilterRun::Request FilterRun::ReadRequest() const {
    const Rect16 narrow = record_.outputRect;
    Rect32 area =
        bigDocument_.inUse ? bigDocument_.outputRect : Rect32{narrow.top, narrow.left, narrow.bottom, narrow.right};
    if (record_.isFloating) {
        const Point32 origin = bigDocument_.floatingOrigin;
        area = {area.top + origin.v, area.left + origin.h, area.bottom + origin.v, area.right + origin.h};
    }
    return {area, record_.firstOutputPlane, record_.lastOutputPlane - record_.firstOutputPlane + 1};
}

template <typename Copy>
void FilterRun::ForEachPiece(Copy copy) const {
    const auto& [area, firstPlane, planes] = *pending_;
    const int pixelsPerPiece = planes == document_.Planes() ? area.right - area.left : 1;
    const size_t pieceBytes = document_.SampleBytes() * planes * pixelsPerPiece;
    size_t bufferOffset = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; x += pixelsPerPiece, bufferOffset += pieceBytes) {
            copy(document_.OffsetOf(x, y, firstPlane), bufferOffset, pieceBytes);
        }
    }
}

void FilterRun::CommitPending() {
    if (!pending_) {
        return;
    }
    ForEachPiece([&](size_t inDocument, size_t inBuffer, size_t count) {
        std::memcpy(&output_[inDocument], &buffer_[inBuffer], count);
    });
    pending_.reset();
    record_.outputData = nullptr;
}

Kolvarium::Result FilterRun::AdvanceState() {
    CommitPending();
    const Request request = ReadRequest();
    const int width = request.area.right - request.area.left;
    const int height = request.area.bottom - request.area.top;
    if (width <= 0 || height <= 0) {
        return Kolvarium::kSuccess;
    }
    if (!Encloses({0, 0, document_.height, document_.width}, request.area) || request.firstPlane < 0 ||
        request.planes < 1 || request.firstPlane + request.planes > document_.Planes()) {
        return services_.Require(false);
    }

    if (output_.empty()) {
        output_ = document_.pixels;
    }
    const size_t rowBytes = document_.SampleBytes() * request.planes * width;
    buffer_.resize(rowBytes * height);
    pending_ = request;
    ForEachPiece([&](size_t inDocument, size_t inBuffer, size_t count) {
        std::memcpy(&buffer_[inBuffer], &output_[inDocument], count);
    });
    record_.outputData = buffer_.data();
    record_.outputRowBytes = static_cast<int32_t>(rowBytes);
    return Kolvarium::kSuccess;
}

}  // namespace StandIn
