// What the filter reads from its record about the image, and what it writes there.
#include "welkin/host/CKolvariumFilter.h"

#include <cstring>

#include "welkin/host/HostGeometry.h"
#include "welkin/runtime/base/PathText.h"

namespace Welkin {
namespace {

Kolvarium::Point32 Widen(Kolvarium::Point16 point) {
    return {point.v, point.h};
}

// The last whole unit is the terminator.
CUtf8String FromTerminatedUtf16(const std::string& bytes) {
    const size_t units = bytes.size() / sizeof(wchar_t);
    std::wstring text(units == 0 ? 0 : units - 1, L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    return CUtf8String::FromWString(text);
}

}  // namespace

Kolvarium::ModeTraits CKolvariumFilter::GetModeTraits() const {
    return TraitsOf(GetImageMode());
}

double CKolvariumFilter::GetHorizontalResolution() const {
    return Record().horizontalResolution / Kolvarium::kFixedOne;
}

double CKolvariumFilter::GetVerticalResolution() const {
    return Record().verticalResolution / Kolvarium::kFixedOne;
}

bool CKolvariumFilter::HasSelection() const {
    return Record().haveMask || (CanReadChannels() && GetHostDocumentInfo()->selection);
}

bool CKolvariumFilter::HasEditableTransparency() const {
    using enum Kolvarium::FilterCase;
    const Kolvarium::FilterRecord& record = Record();
    return (record.filterCase == EditableTransparency || record.filterCase == EditableTransparencyWithSelection) &&
           record.inputTransparencyMasks == 1 && record.outputTransparencyMasks == 1;
}

CUtf8String CKolvariumFilter::GetDocumentName() const {
    const CUtf8String path = GetDocumentPath();
    return path.IsEmpty() ? path : SplitFileExtension(GetLastPathComponent(path)).base;
}

CUtf8String CKolvariumFilter::GetDocumentPath() const {
    if (!HasPropertyProcs()) {
        return {};
    }
    if (const HostHandle name = GetComplexProperty({Kolvarium::Property::kUnicodeName})) {
        return FromTerminatedUtf16(ReadHandle(name.get()).value_or(""));
    }
    const HostHandle title = GetComplexProperty({Kolvarium::Property::kTitle});
    return CUtf8String::FromMultiByteString(ReadHandle(title.get()).value_or(""));
}

// The coordinates that are in force, in 32 bits.
Kolvarium::BigDocument CKolvariumFilter::GetGeometry() const {
    const Kolvarium::FilterRecord& record = Record();
    if (UsesBigDocumentCoordinates()) {
        return *record.bigDocument;
    }
    return {.imageSize = Widen(record.imageSize),
            .filterRect = ToHostRect(FromHostRect(record.filterRect)),
            .floatingOrigin = Widen(record.floatingOrigin),
            .wholeSize = Widen(record.wholeSize)};
}

CIntRect CKolvariumFilter::GetFilterRect() const {
    return FromHostRect(GetGeometry().filterRect);
}

CIntPoint CKolvariumFilter::GetImageSize() const {
    return FromHostPoint(GetGeometry().imageSize);
}

CIntRect CKolvariumFilter::GetDocumentBounds() const {
    if (!Record().isFloating) {
        return CIntRect::FromOriginAndSize({}, GetImageSize());
    }
    return CIntRect::FromOriginAndSize(-GetDocumentOffset(), FromHostPoint(GetGeometry().wholeSize));
}

CIntPoint CKolvariumFilter::GetDocumentOffset() const {
    const CIntPoint origin = FromHostPoint(GetGeometry().floatingOrigin);
    return Record().isFloating ? origin : origin - GetFilterRect().TopLeft();
}

void CKolvariumFilter::SetAutoMask(bool on) {
    if (record_) {
        record_->autoMask = on;
    }
}

void CKolvariumFilter::SetOutputRect(const CIntRect& rect) {
    if (UsesBigDocumentCoordinates()) {
        record_->bigDocument->outputRect = ToHostRect(rect);
    } else if (record_) {
        record_->outputRect = ToHostRect<int16_t>(rect);
    }
}

void CKolvariumFilter::ClearAdvanceRequest() {
    if (!record_) {
        return;
    }
    record_->inputRect = record_->outputRect = record_->maskRect = {};
    record_->firstInputPlane = record_->lastInputPlane = 0;
    record_->firstOutputPlane = record_->lastOutputPlane = 0;
    if (Kolvarium::BigDocument* big = record_->bigDocument) {
        big->inputRect = big->outputRect = big->maskRect = {};
    }
}

}  // namespace Welkin
