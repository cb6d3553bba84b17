#include "standin/PictureFile.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <limits>
#include <memory>
#include <span>
#include <tuple>
#include <utility>

#include "standin/Files.h"
#include "standin/MemoryStream.h"
#include "standin/Orientation.h"
#include "standin/PngFile.h"
#include "standin/TiffFile.h"
#include "welkin/runtime/base/Win32.h"

#include <wincodec.h>
#include <wrl/client.h>

namespace StandIn {
namespace {

using Microsoft::WRL::ComPtr;

constexpr float kJpegQuality = 0.95f;
constexpr uint32_t kLargestInFile = 65535;

// A pixel format of the codecs that a document can hold after AdaptSamples.
struct Layout {
    const GUID& format;
    ImageMode mode;
    bool hasTransparency = false;
    bool blueFirst = false;
};

const Layout kLayouts[] = {
    {.format = GUID_WICPixelFormat32bppBGRA, .mode = ImageMode::RGB8, .hasTransparency = true, .blueFirst = true},
    {.format = GUID_WICPixelFormat24bppBGR, .mode = ImageMode::RGB8, .blueFirst = true},
    {.format = GUID_WICPixelFormat24bppRGB, .mode = ImageMode::RGB8},
    {.format = GUID_WICPixelFormat32bppRGBA, .mode = ImageMode::RGB8, .hasTransparency = true},
    {.format = GUID_WICPixelFormat48bppRGB, .mode = ImageMode::RGB16},
    {.format = GUID_WICPixelFormat64bppRGBA, .mode = ImageMode::RGB16, .hasTransparency = true},
    {.format = GUID_WICPixelFormat96bppRGBFloat, .mode = ImageMode::RGB32},
    {.format = GUID_WICPixelFormat128bppRGBAFloat, .mode = ImageMode::RGB32, .hasTransparency = true},
    {.format = GUID_WICPixelFormat8bppGray, .mode = ImageMode::Gray8},
    {.format = GUID_WICPixelFormat16bppGray, .mode = ImageMode::Gray16},
    {.format = GUID_WICPixelFormat32bppGrayFloat, .mode = ImageMode::Gray32},
    {.format = GUID_WICPixelFormat32bppCMYK, .mode = ImageMode::CMYK8},
    {.format = GUID_WICPixelFormat64bppCMYK, .mode = ImageMode::CMYK16},
};
const Layout& kLayoutOfAllOthers = kLayouts[0];

class CodecSession {
public:
    CodecSession() = default;
    ~CodecSession() {
        if (SUCCEEDED(result_)) {
            ::CoUninitialize();
        }
    }
    CodecSession(const CodecSession&) = delete;
    CodecSession& operator=(const CodecSession&) = delete;

private:
    HRESULT result_ = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
};

void Check(HRESULT result) {
    if (result == E_OUTOFMEMORY) {
        throw std::bad_alloc();
    }
    if (FAILED(result)) {
        throw Error("the system's codecs cannot handle this picture");
    }
}

ComPtr<IWICImagingFactory> MakeFactory() {
    ComPtr<IWICImagingFactory> factory;
    Check(::CoCreateInstance(CLSID_WICImagingFactory1, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)));
    return factory;
}

// The codecs count bytes in 32 bits.
UINT CodecSize(size_t bytes) {
    if (bytes > std::numeric_limits<int32_t>::max()) {
        throw Error("the picture is too large");
    }
    return static_cast<UINT>(bytes);
}

enum class Toward { Host, File };

// Files count 16-bit samples to 65535 and CMYK by the amount of ink, and may store blue first.
void AdaptSamples(Document& document, bool blueFirst, Toward toward) {
    const bool inverted = document.Space() == ColorSpace::CMYK;
    if (blueFirst) {
        for (size_t pixel = 0, step = document.PixelBytes(); pixel < document.pixels.size(); pixel += step) {
            std::swap(document.pixels[pixel], document.pixels[pixel + 2]);
        }
    } else if (document.Depth() == 8 && inverted) {
        for (uint8_t& sample : document.pixels) {
            sample = kLargest8 - sample;
        }
    } else if (document.Depth() == 16) {
        const uint32_t from = toward == Toward::Host ? kLargestInFile : kLargest16;
        const uint32_t to = toward == Toward::Host ? kLargest16 : kLargestInFile;
        for (uint16_t& sample :
             std::span(reinterpret_cast<uint16_t*>(document.pixels.data()), document.pixels.size() / 2)) {
            const uint32_t scaled = (std::min<uint32_t>(sample, from) * to + from / 2) / from;
            sample = static_cast<uint16_t>(inverted ? to - scaled : scaled);
        }
    }
}

Document ReadPixels(IWICBitmapSource& source, const Layout& layout) {
    UINT width = 0, height = 0;
    Check(source.GetSize(&width, &height));
    Document document{.mode = layout.mode,
                      .width = static_cast<int>(CodecSize(width)),
                      .height = static_cast<int>(CodecSize(height)),
                      .hasTransparency = layout.hasTransparency};
    const UINT rowBytes = CodecSize(document.RowBytes());
    document.pixels.resize(CodecSize(size_t{rowBytes} * height));
    Check(source.CopyPixels(nullptr, rowBytes, CodecSize(document.pixels.size()), document.pixels.data()));
    AdaptSamples(document, layout.blueFirst, Toward::Host);
    return document;
}

Document ReadFrame(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame) {
    WICPixelFormatGUID format{};
    Check(frame.GetPixelFormat(&format));
    for (const Layout& layout : kLayouts) {
        if (layout.format == format) {
            return ReadPixels(frame, layout);
        }
    }
    ComPtr<IWICFormatConverter> converter;
    Check(factory.CreateFormatConverter(&converter));
    Check(converter->Initialize(&frame, kLayoutOfAllOthers.format, WICBitmapDitherTypeNone, nullptr, 0.0,
                                WICBitmapPaletteTypeCustom));
    Document document = ReadPixels(*converter.Get(), kLayoutOfAllOthers);
    const bool hasTransparency = !document.IsOpaque();
    return Convert(std::move(document), ImageMode::RGB8, hasTransparency);
}

Document DecodeWithSystemCodecs(std::string& file) {
    const CodecSession session;
    const ComPtr<IWICImagingFactory> factory = MakeFactory();
    ComPtr<IWICStream> stream;
    Check(factory->CreateStream(&stream));
    ComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(file.data()), CodecSize(file.size()))) ||
        FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder))) {
        throw Error("it is damaged or not a picture");
    }
    ComPtr<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, &frame));

    Document document = ReadFrame(*factory.Get(), *frame.Get());
    if (double x = 0.0, y = 0.0; SUCCEEDED(frame->GetResolution(&x, &y)) && x >= 1.0 && y >= 1.0) {
        document.horizontalResolution = x;
        document.verticalResolution = y;
    }
    return document;
}

Document DecodeAsPng(std::string_view file) {
    Document document = DecodePng(file);
    AdaptSamples(document, /*blueFirst=*/false, Toward::Host);
    return document;
}

Document Decode(std::string& file) {
    Document document = IsPng(file)    ? DecodeAsPng(file)
                        : IsTiff(file) ? DecodeTiff(file)
                                       : DecodeWithSystemCodecs(file);
    return TurnUpright(std::move(document), FindOrientation(file));
}

// Smaller is better: first what a layout would lose of the document, gravest first, then what it would add.
auto Misfit(const Layout& layout, const Document& document) {
    const Kolvarium::ModeTraits traits = TraitsOf(layout.mode);
    const bool otherSpace = traits.colorSpace != document.Space();
    return std::tuple(otherSpace && traits.colorSpace != ColorSpace::RGB,
                      document.hasTransparency && !layout.hasTransparency,
                      std::max(document.Depth() - traits.bitsPerChannel, 0), otherSpace, layout.hasTransparency,
                      traits.bitsPerChannel);
}

// An encoder answers a request for a pixel format with the nearest that it can write.
const Layout& AgreeOnLayout(IWICBitmapFrameEncode& frame, const Document& document) {
    std::vector<const Layout*> candidates;
    for (const Layout& layout : kLayouts) {
        candidates.push_back(&layout);
    }
    std::ranges::stable_sort(candidates, {}, [&](const Layout* layout) { return Misfit(*layout, document); });
    for (const Layout* layout : candidates) {
        WICPixelFormatGUID format = layout->format;
        if (SUCCEEDED(frame.SetPixelFormat(&format)) && format == layout->format) {
            return *layout;
        }
    }
    throw Error("the system has no encoder for this picture");
}

// An encoder that has no such option ignores it.
void AskForHighQuality(IPropertyBag2& options) {
    wchar_t name[] = L"ImageQuality";
    PROPBAG2 option{.pstrName = name};
    VARIANT value{};
    value.vt = VT_R4;
    value.fltVal = kJpegQuality;
    options.Write(1, &option, &value);
}

void WriteFrame(IWICBitmapEncoder& encoder, Document document) {
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    Check(encoder.CreateNewFrame(&frame, &options));
    AskForHighQuality(*options.Get());
    Check(frame->Initialize(options.Get()));
    Check(frame->SetSize(document.width, document.height));
    Check(frame->SetResolution(document.horizontalResolution, document.verticalResolution));

    const Layout& layout = AgreeOnLayout(*frame.Get(), document);
    document = Convert(std::move(document), layout.mode, layout.hasTransparency);
    AdaptSamples(document, layout.blueFirst, Toward::File);
    Check(frame->WritePixels(document.height, CodecSize(document.RowBytes()), CodecSize(document.pixels.size()),
                             document.pixels.data()));
    Check(frame->Commit());
}

std::string EncodeWithSystemCodecs(Document document) {
    const CodecSession session;
    MemoryStream stream;
    ComPtr<IWICBitmapEncoder> encoder;
    Check(MakeFactory()->CreateEncoder(GUID_ContainerFormatJpeg, nullptr, &encoder));
    Check(encoder->Initialize(&stream, WICBitmapEncoderNoCache));
    WriteFrame(*encoder.Get(), std::move(document));
    Check(encoder->Commit());
    return stream.TakeBytes();
}

// PNG keeps gray or colour, 8 or 16 bits and transparency; whatever else a document holds becomes the nearest of them.
std::string EncodeAsPng(Document document) {
    const ColorSpace space = document.Space() == ColorSpace::Gray ? ColorSpace::Gray : ColorSpace::RGB;
    const bool hasTransparency = document.hasTransparency;
    document = Convert(std::move(document), ModeFor(space, std::min(document.Depth(), 16)), hasTransparency);
    AdaptSamples(document, /*blueFirst=*/false, Toward::File);
    return EncodePng(document);
}

// TIFF keeps every mode but Lab, which becomes colour of the same depth.
std::string EncodeAsTiff(Document document) {
    if (document.Space() == ColorSpace::Lab) {
        const bool hasTransparency = document.hasTransparency;
        document = Convert(std::move(document), ModeFor(ColorSpace::RGB, document.Depth()), hasTransparency);
    }
    return EncodeTiff(std::move(document));
}

}  // namespace

std::optional<PictureFormat> FormatOfName(const std::filesystem::path& path) {
    std::wstring ending = path.extension();
    std::ranges::transform(ending, ending.begin(), std::towlower);
    if (ending == L".png") {
        return PictureFormat::Png;
    }
    if (ending == L".jpg" || ending == L".jpeg") {
        return PictureFormat::Jpeg;
    }
    if (ending == L".tif" || ending == L".tiff") {
        return PictureFormat::Tiff;
    }
    return std::nullopt;
}

Document LoadPicture(const std::filesystem::path& path) {
    std::string file = ReadWholeFile(path);
    try {
        Document document = Decode(file);
        document.name = path.filename();
        return document;
    } catch (const Error& error) {
        throw FileError("read", path, error.what());
    }
}

int CountPages(const std::filesystem::path& path) {
    return std::max(CountTiffPages(path), 1);
}

std::string EncodePicture(Document document, PictureFormat format) {
    // Encoders disagree on whether a CMYK JPEG counts ink or light.
    if (format == PictureFormat::Jpeg && document.Space() == ColorSpace::CMYK) {
        document = Convert(std::move(document), ImageMode::RGB8, /*hasTransparency=*/false);
    }
    switch (format) {
        case PictureFormat::Png: return EncodeAsPng(std::move(document));
        case PictureFormat::Tiff: return EncodeAsTiff(std::move(document));
        case PictureFormat::Jpeg: break;
    }
    return EncodeWithSystemCodecs(std::move(document));
}

}  // namespace StandIn
