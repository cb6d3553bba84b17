// A one-plane pixmap over the bits of a DIB section, so that GDI can draw into it and from it.
#pragma once

#include "welkin/pixels/pixmap/CBasicPixmap.h"
#include "welkin/runtime/base/Handles.h"

namespace Welkin {

class CDisplayPixmap;

// What a display pixmap needs of the image port that draws into it.
class DisplayPixmapPort {
public:
    struct Device {
        HDC context = nullptr;
        // In bits per pixel. Up to 8, the DIB's colours are those of the palette selected into the context.
        int depth = 0;
    };

    // What the DIB section is to be made for.
    [[nodiscard]] virtual Device GetPixmapDevice() = 0;
    // Selects the pixmap's bitmap into the device context; with null, lets go of it.
    virtual void SetPixmap(CDisplayPixmap* pixmap) = 0;

protected:
    ~DisplayPixmapPort() = default;
};

// Rows run top down; at depth 32 a sample is one BGRA pixel. It has a bitmap exactly while it has a port, and a new one
// after each change of size: the port lets go of the pixmap before such a change and attaches it again afterwards.
class CDisplayPixmap : public CBasicPixmap {
public:
    CDisplayPixmap(int depth, int width, int height);
    CDisplayPixmap(const CDisplayPixmap&) = delete;
    CDisplayPixmap& operator=(const CDisplayPixmap&) = delete;

    // Detaches from the old port, makes a bitmap for the new one and attaches to it. The port is not owned and may be
    // null. Throws CSystemError, and then has neither port nor bitmap.
    void SetPort(DisplayPixmapPort* port);

    // At least 1 x 1, even for an empty pixmap.
    [[nodiscard]] HBITMAP GetBitmap() const { return dib_.bitmap.Get(); }
    [[nodiscard]] int64_t GetImageBytes() const { return dib_.imageBytes; }

    // CBasicPixmap:
    [[nodiscard]] uint8_t* GetData() const override { return dib_.bits; }

private:
    struct Dib {
        UniqueBitmap bitmap;
        uint8_t* bits = nullptr;
        int64_t imageBytes = 0;
    };

    void ResizeStorage() override;
    [[nodiscard]] Dib MakeDib(DisplayPixmapPort& port) const;

    DisplayPixmapPort* port_ = nullptr;
    Dib dib_;
};

}  // namespace Welkin
