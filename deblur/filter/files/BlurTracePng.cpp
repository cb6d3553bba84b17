/*
 * Converts a kernel matrix to a PNG picture and back, with libpng working directly on a CStream.
 * Writing scales the values to 16-bit grey rows and encodes them; reading goes from signature to
 * header, format check, pixels and finally a normalized kernel. Errors cross two systems on the
 * way: an exception from the stream becomes a libpng error in the callbacks, and a libpng error
 * jumps back to PngCodec::Try, which answers false. Buffers and other objects with destructors are
 * therefore made outside the calls given to Try.
 */
#include "deblur/filter/files/BlurTracePng.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <limits>
#include <vector>

#include "deblur/engine/image/arithmetic.h"
#include "welkin/runtime/storage/Localization.h"

namespace Project {
namespace {

using ZanthDeblur::matrix;

constexpr int kSignatureBytes = 8;
constexpr uint32_t kSmallestSide = 10;
constexpr int kWhite8 = 255;
constexpr int kWhite16 = 65535;

// No exception may pass through libpng, and its own errors may not leave a handler.
template <class Transfer>
void TransferOrFail(png_structp png, const Transfer& transfer) {
    try {
        transfer(*static_cast<CStream*>(png_get_io_ptr(png)));
        return;
    } catch (...) {  // NOLINT(bugprone-empty-catch): reported below
    }
    // The catch block has ended here, so the exception object is released before png_error jumps
    // to the setjmp in Try.
    png_error(png, "The stream failed");
}

void PngReadCallback(png_structp png, png_bytep bytes, size_t count) {
    TransferOrFail(png, [=](CStream& stream) { stream.Read(bytes, count); });
}

void PngWriteCallback(png_structp png, png_bytep bytes, size_t count) {
    TransferOrFail(png, [=](CStream& stream) { stream.Write(bytes, count); });
}

// libpng's own handlers would print to the host's standard error; a damaged file is reported by the caller instead.
[[noreturn]] void PngQuietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void PngQuietWarning(png_structp, png_const_charp) {}

// Owns libpng's two structures.
class PngCodec {
public:
    enum class Direction { kRead, kWrite };

    PngCodec(Direction direction, CStream& stream) : reads_(direction == Direction::kRead) {
        // If this fails, png is null and png_create_info_struct gives null as well, so Try needs
        // to test info alone.
        png = (reads_ ? png_create_read_struct : png_create_write_struct)(PNG_LIBPNG_VER_STRING, nullptr, PngQuietError,
                                                                          PngQuietWarning);
        info = png_create_info_struct(png);
        if (reads_) {
            png_set_read_fn(png, &stream, PngReadCallback);
        } else {
            // The flush callback does nothing but must be given: for a null one libpng would use
            // its own, which takes the stream pointer for a C FILE.
            png_set_write_fn(png, &stream, PngWriteCallback, [](png_structp) {});
        }
    }

    ~PngCodec() {
        if (reads_) {
            png_destroy_read_struct(&png, &info, nullptr);
        } else {
            png_destroy_write_struct(&png, &info);
        }
    }

    PngCodec(const PngCodec&) = delete;
    PngCodec& operator=(const PngCodec&) = delete;

    // Answers whether the calls went well. An error leaves them by longjmp, so they may hold nothing with a destructor.
    template <class Calls>
    [[nodiscard]] bool Try(const Calls& calls) const {
        if (!info) {
            return false;
        }
        // Gives 0 at first and 1 after a jump from PngQuietError. The jump needs this frame to be
        // still active, so calls that can fail belong inside a Try.
        if (setjmp(png_jmpbuf(png)) != 0) {
            return false;
        }
        calls();
        return true;
    }

    png_structp png = nullptr;
    png_infop info = nullptr;

private:
    bool reads_;
};

// A picture's bytes, with the row pointers that libpng wants.
struct PngRows {
    PngRows(size_t height, size_t rowBytes) : bytes(height * rowBytes), rows(height) {
        for (size_t y = 0; y < height; ++y) {
            // The pointers refer into bytes, which must keep its size from here on.
            rows[y] = &bytes[y * rowBytes];
        }
    }

    std::vector<png_byte> bytes;
    std::vector<png_bytep> rows;
};

struct PngFormat {
    explicit PngFormat(const PngCodec& reader)
        : width(png_get_image_width(reader.png, reader.info)),
          height(png_get_image_height(reader.png, reader.info)),
          depth(png_get_bit_depth(reader.png, reader.info)),
          colorType(png_get_color_type(reader.png, reader.info)),
          channels(png_get_channels(reader.png, reader.info)) {}

    uint32_t width;
    uint32_t height;
    int depth;
    int colorType;
    int channels;
};

// Empty when the picture can serve as a kernel.
CUtf8String FindObjection(const PngFormat& format, int maximumSide) {
    if (format.colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        return "$$$/Deblur/Error/ReadKernelDataFromPNG/InvalidFileFormat1=Invalid file format: transparent grayscale "
               "image is not supported.";
    }
    const bool grayOrRgb = format.colorType == PNG_COLOR_TYPE_GRAY || format.colorType == PNG_COLOR_TYPE_RGB;
    // Palette and RGBA pictures fail the first test, grey ones of 1, 2 or 4 bits the second.
    if (!grayOrRgb || (format.depth != 8 && format.depth != 16)) {
        return "$$$/Deblur/Error/ReadKernelDataFromPNG/InvalidFileFormat2=Invalid file format: a 8/16-bit grayscale or "
               "RGB PNG file is required.";
    }
    if (format.width != format.height) {
        return "$$$/Deblur/Error/ReadKernelDataFromPNG/InvalidFileFormat3=Invalid file format: a square image is "
               "required.";
    }
    if (format.width < kSmallestSide) {
        CUtf8String text =
            "$$$/Deblur/Error/ReadKernelDataFromPNG/InvalidFileFormat5=Invalid file format: the image dimension is too "
            "small, should be greater than ^0 pixels.";
        text.ReplaceParameter(0, CUtf8String::FromUnsigned(kSmallestSide));
        return text;
    }
    if (format.width > static_cast<uint32_t>(maximumSide)) {
        return "$$$/Deblur/Error/ReadKernelDataFromPNG/InvalidFileFormat6=Invalid file format: the image dimensions "
               "are too large.";
    }
    return {};
}

// From 0 to 1.
float ReadGray(const png_byte* row, int x, const PngFormat& format) {
    const auto sample = [&](int channel) {
        // PNG stores 16-bit samples with the high byte first. For x = 2 and channel 1 of an RGB
        // picture the index is 7, which is byte 7 at 8 bits and bytes 14 and 15 at 16.
        const int index = x * format.channels + channel;
        return format.depth == 8 ? row[index] : row[2 * index] << 8 | row[2 * index + 1];
    };
    // With one channel the first test ends the expression, so the samples of neighbouring pixels
    // are not read. Equal channels skip the weighting and keep their exact value.
    const bool neutral = format.channels == 1 || (sample(0) == sample(1) && sample(1) == sample(2));
    const double gray = neutral ? sample(0) : 0.299 * sample(0) + 0.587 * sample(1) + 0.114 * sample(2);
    return static_cast<float>(gray / (format.depth == 8 ? kWhite8 : kWhite16));
}

matrix ToKernel(const PngRows& picture, const PngFormat& format) {
    const int side = static_cast<int>(format.width);
    // Filled with zeros because the loops write only side by side values: a 10 by 10 picture
    // leaves row and column 10 of an 11 by 11 kernel untouched.
    matrix kernel(ZanthDeblur::makeOdd(side), ZanthDeblur::makeOdd(side), 0.0f);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            kernel(y, x) = ReadGray(picture.rows[y], x, format);
        }
    }
    ZanthDeblur::normalizeKernel(kernel, kernel);
    return kernel;
}

void StoreGray16(const matrix& kernel, const PngRows& picture) {
    // The floor keeps the divisor above zero for a kernel without positive values, which then
    // becomes a black picture.
    const double largest = std::max(ZanthDeblur::maxValue(kernel), std::numeric_limits<float>::min());
    for (int y = 0; y < kernel.rows; ++y) {
        for (int x = 0; x < kernel.cols; ++x) {
            // Negative values turn black, since converting a negative number to unsigned is
            // undefined. With a largest value of 0.5, a value of 0.125 gives 16383.75 and is cut
            // to 16383.
            const double level = std::max(0.0, double{kernel(y, x)} * kWhite16 / largest);
            png_save_uint_16(picture.rows[y] + 2 * x, static_cast<unsigned>(level));
        }
    }
}

}  // namespace

bool WriteBlurTracePng(const matrix& kernel, CStream& stream) {
    if (kernel.empty()) {
        return false;
    }
    PngRows picture(kernel.rows, kernel.cols * sizeof(uint16_t));
    StoreGray16(kernel, picture);

    const PngCodec writer(PngCodec::Direction::kWrite, stream);
    return writer.Try([&] {
        png_set_IHDR(writer.png, writer.info, kernel.cols, kernel.rows, 16, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(writer.png, writer.info);
        png_write_image(writer.png, picture.rows.data());
        png_write_end(writer.png, nullptr);
    });
}

bool ReadBlurTracePng(matrix& kernel, int maximumSide, CStream& stream, CUtf8String& message) {
    png_byte signature[kSignatureBytes];
    stream.Read(signature, sizeof signature);
    if (png_sig_cmp(signature, 0, sizeof signature) != 0) {
        message = Localized(
            "$$$/Deblur/Error/ReadKernelDataFromPNG/InvalidSinature=Invalid file format: support files in 16-bit "
            "gray-scale PNG format only.");
        return false;
    }

    const PngCodec reader(PngCodec::Direction::kRead, stream);
    const auto readHeader = [&] {
        // The signature has left the stream already, so libpng must not look for it again.
        png_set_sig_bytes(reader.png, kSignatureBytes);
        png_read_info(reader.png, reader.info);
    };
    if (!reader.Try(readHeader)) {
        return false;
    }
    const PngFormat format(reader);
    if (const CUtf8String objection = FindObjection(format, maximumSide); objection.IsNotEmpty()) {
        message = Localized(objection);
        return false;
    }

    // This comes after the format check, so maximumSide bounds the buffer whatever size the header
    // gives.
    PngRows picture(format.height, png_get_rowbytes(reader.png, reader.info));
    const auto readPixels = [&] {
        // Lets png_read_image merge the passes of an interlaced picture, and has to come before
        // png_read_update_info.
        png_set_interlace_handling(reader.png);
        png_read_update_info(reader.png, reader.info);
        png_read_image(reader.png, picture.rows.data());
    };
    if (!reader.Try(readPixels)) {
        return false;
    }
    // The caller's kernel changes only here, after every check has passed.
    kernel = ToKernel(picture, format);
    return true;
}

}  // namespace Project
