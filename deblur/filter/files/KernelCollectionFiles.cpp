// The collection's file commands. A workspace (.dbw) and a single kernel (.knl) share one little-endian header: two
// magic words, the 16-bit format version, and the width and height of the image that they were made for.
#include "deblur/filter/files/BlurTracePng.h"
#include "deblur/filter/model/ImageArea.h"
#include "deblur/filter/model/KernelCollection.h"
#include "deblur/filter/model/KernelStream.h"
#include "deblur/filter/model/KernelTasks.h"
#include "deblur/filter/model/PReadOnlyKernel.h"
#include "deblur/filter/model/ParameterSet.h"
#include "deblur/filter/run/PFilter.h"
#include "welkin/runtime/base/FourCC.h"
#include "welkin/runtime/storage/Localization.h"
#include "welkin/runtime/storage/WholeFile.h"

namespace Project {
namespace {

constexpr uint32_t kMagic = FourCC("DBWS");
constexpr uint32_t kVersionTag = FourCC("Vers");

// ReadFileHeader reads these fields in the same order and widths, 18 bytes in all, so the two must
// change together.
void WriteFileHeader(CStream& file) {
    file.WriteUInt32(kMagic);
    file.WriteUInt32(kVersionTag);
    file.WriteUInt16(kKernelFormatVersion);
    file.WriteValue<int32_t>(GetImageRect().Width());
    file.WriteValue<int32_t>(GetImageRect().Height());
}

CUtf8String FormatSize(const CIntPoint& size) {
    // Room for two numbers of six digits and the x; a damaged file may give longer ones, and
    // 1234567x1234567 is cut to 1234567x12345.
    constexpr size_t kLongest = 13;
    CUtf8String text = CUtf8String::FromInt(size.x) + "x" + CUtf8String::FromInt(size.y);
    text.Truncate(kLongest);
    return text;
}

CUtf8String DescribeSizeMismatch(const CIntPoint& stored, const CIntPoint& current) {
    return Localized("$$$/Deblur/Warning/UnmatchedImageWidth=Image size doesn't match.") + "\n" +
           Localized("$$$/Deblur/Warning/UnmatchedValueInFile=Value in the loaded file: ") + FormatSize(stored) + "\n" +
           Localized("$$$/Deblur/Warning/UnmatchedValueInDoc=Value of the current image: ") + FormatSize(current);
}

// `encode` answers whether it has filled the stream; only then is the folder touched.
template <class Encode>
bool SaveFile(const CDirectory& folder, const CUtf8String& name, const Encode& encode) {
    try {
        CMemoryContainer data;
        if (!encode(data)) {
            return false;
        }
        ReplaceWholeFile(folder, name, data);
        return true;
    } catch (...) {
        return false;
    }
}

void AddAsUndoStep(const PKernel& kernel, int index) {
    // Both callers own the kernel and destroy it soon afterwards, so the address is good only
    // during this call.
    GetFilter()->GetTaskStack()->Do(std::make_unique<PAddKernelTask>(&kernel, index));
}

void AddImageAsKernel(const ZanthDeblur::matrix& image, int index) {
    KernelSettings settings = GetFilter()->GetParameterSet()->defaultSettings;
    // A PNG carries no settings, so the defaults are used except for the size, which follows the
    // odd side of the kernel: a picture of 20 pixels gives 21.
    settings.kernelSize = image.cols;
    const CFloatRect region(CenterSquareIn(GetImageRect(), image.cols));

    PReadOnlyKernel kernel(settings);
    // The picture does not tell where the blur was traced, so both regions are the same square,
    // the one that CenterSquareIn gives.
    kernel.SetRegion(region);
    kernel.SetEstimatedRegion(region);
    kernel.SetKernelImage(image);
    AddAsUndoStep(kernel, index);
}

}  // namespace

bool KernelCollection::SaveWorkspaceFile(const CDirectory& folder, const CUtf8String& name) {
    const bool saved = SaveFile(folder, name, [this](CStream& file) {
        WriteFileHeader(file);
        WriteBody(file);
        return true;
    });
    // A failed save leaves the position of the last good one in place.
    if (saved) {
        savedUndoPosition_ = GetFilter()->GetTaskStack()->GetUndoPosition();
    }
    return saved;
}

bool KernelCollection::SaveBlurTraceFile(const CDirectory& folder, const CUtf8String& name) const {
    const PKernel* kernel = GetActiveKernel();
    return kernel && SaveFile(folder, name, [kernel](CStream& file) {
               WriteFileHeader(file);
               kernel->Write(file);
               return true;
           });
}

bool KernelCollection::SaveBlurTracePng(const CDirectory& folder, const CUtf8String& name) const {
    const PKernel* kernel = GetActiveKernel();
    // The lambda may name a null kernel because it runs only inside SaveFile, which the test below
    // guards.
    const auto encode = [kernel](CStream& file) { return WriteBlurTracePng(kernel->GetKernelImage(), file); };
    return kernel && SaveFile(folder, name, encode);
}

// Throws for a file that is not ours; one for another image size sets the message.
bool KernelCollection::ReadFileHeader(CContainer& file) {
    // The second word is read only if the first one fits. The exception ends in LoadFile, which
    // reports it with its general text.
    if (file.ReadUInt32() != kMagic || file.ReadUInt32() != kVersionTag) {
        ThrowUnrecognizedFormat();
    }
    SetFormatVersion(file.ReadUInt16());
    // Braces evaluate their parts from left to right, so the width is read before the height;
    // parentheses would leave that order open.
    const CIntPoint size{file.ReadValue<int32_t>(), file.ReadValue<int32_t>()};
    if (size != GetImageRect().Size()) {
        message_ = DescribeSizeMismatch(size, GetImageRect().Size());
        return false;
    }
    return true;
}

// Gives the file's data to `load`, and sees to it that there is a message if that answers false or throws.
template <class Load>
bool KernelCollection::LoadFile(const CFile& file, const Load& load) {
    message_.Clear();
    try {
        CMemoryContainer data = ReadWholeFile(file);
        if (load(data)) {
            return true;
        }
    } catch (...) {
        // Text set before the exception is dropped for the general one.
        message_.Clear();
    }
    // Among others, this covers a damaged PNG, for which ReadBlurTracePng sets no text.
    if (message_.IsEmpty()) {
        message_ = Localized(kUnrecognizedFormatText);
    }
    return false;
}

bool KernelCollection::CheckContainerFile(const CFile& file) {
    // The whole file is read but only its header is examined. The format version is set even so.
    return LoadFile(file, [this](CContainer& data) { return ReadFileHeader(data); });
}

bool KernelCollection::LoadWorkspaceFile(const CFile& file) {
    return LoadFile(file, [this](CContainer& data) {
        if (!ReadFileHeader(data)) {
            return false;
        }
        ReadBody(data);
        // Follows ReadBody, so that an exception there leaves the undo history as it was.
        GetFilter()->GetTaskStack()->Clear();
        savedUndoPosition_ = 0;
        // With nothing to undo, the run would otherwise be recorded as automatic, without these kernels.
        GetFilter()->SetAutoEstimate(false);
        // ReadFileHeader succeeds without a message, so any text here comes from a later step; the
        // load then answers false although the history is already cleared.
        return message_.IsEmpty();
    });
}

bool KernelCollection::LoadBlurTraceFile(const CFile& file, int index) {
    return LoadFile(file, [this, index](CContainer& data) {
        if (!ReadFileHeader(data)) {
            return false;
        }
        const std::unique_ptr<PKernel> kernel = ReadKernel(data);
        // Tested before the task is made, so a refused kernel leaves neither a kernel nor an undo
        // step behind.
        if (!IsRegionInsideImage(kernel->GetEstimatedRegion())) {
            message_ = Localized(
                "$$$/Deblur/Error/LoadKernel/ErrRegionOutOfBounds=Invalid file format: the blur trace region is out of "
                "the image bounds.");
            return false;
        }
        AddAsUndoStep(*kernel, index);
        return true;
    });
}

bool KernelCollection::LoadBlurTracePng(const CFile& file, int index) {
    return LoadFile(file, [this, index](CContainer& data) {
        ZanthDeblur::matrix image;
        // Gets message_ itself, so that the reason for a refusal is kept. The PNG has its own
        // signature, so no file header is expected.
        if (!ReadBlurTracePng(image, GetMaxKernelSize(), data, message_)) {
            return false;
        }
        AddImageAsKernel(image, index);
        return true;
    });
}

}  // namespace Project
