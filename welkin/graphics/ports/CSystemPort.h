// The drawing interface of every port, implemented once over GDI. A kind of port supplies the device context and the
// bounds.
#pragma once

#include <optional>

#include "welkin/graphics/ports/CGraphicsPort.h"
#include "welkin/graphics/ports/TextOptions.h"
#include "welkin/graphics/screen/CRegion.h"
#include "welkin/graphics/theme/CFontState.h"
#include "welkin/graphics/theme/CPaintState.h"
#include "welkin/graphics/theme/CPenState.h"
#include "welkin/runtime/base/Geometry.h"
#include "welkin/runtime/base/Handles.h"

namespace Welkin {

class BitmapHandle;
class CGraphic;
class CPixmap;
class CPixmapPair;
class CUtf8String;
class IconHandle;

// A snapshot of what is selected into a device context. The handles are not owned.
struct CDCState {
    HGDIOBJ brush = nullptr;
    HGDIOBJ pen = nullptr;
    HGDIOBJ font = nullptr;
    COLORREF textColor = 0;
    COLORREF backColor = 0;
    POINT brushOrigin{};
    int rop2 = R2_COPYPEN;
    int backMode = OPAQUE;
};

// The paints of a ring's eight pieces. A piece without a paint is left as it is.
struct BorderPiecePaints {
    const CPaintState* left = nullptr;
    const CPaintState* topLeft = nullptr;
    const CPaintState* top = nullptr;
    const CPaintState* topRight = nullptr;
    const CPaintState* right = nullptr;
    const CPaintState* bottomRight = nullptr;
    const CPaintState* bottom = nullptr;
    const CPaintState* bottomLeft = nullptr;
};

// The paints of a ring's four sides. A side without a paint is left as it is.
struct BorderSidePaints {
    const CPaintState* left = nullptr;
    const CPaintState* top = nullptr;
    const CPaintState* right = nullptr;
    const CPaintState* bottom = nullptr;
};

// Which sides of a ring own the top-right and bottom-left corners.
enum class BorderCorners { kBottomRightWins, kTopLeftWins };

// What a ring does with the pixel that rounding can leave between a band and the interior at a fractional scale.
enum class BorderFill {
    kExactBands,  // Bands of equal inset are equally wide; the slack takes the theme's background.
    kWholeRing,
};

enum class MaskSense { kNormal, kInverted };

// Coordinates are view units; the point given as the origin lands on the surface's first pixel. Fills, borders and
// copies round an edge to the nearest pixel, while lines, curved shapes and text truncate. Drawing with a given
// paint, pen or font makes it the current one. GDI failures are ignored. User-interface thread only.
//
// Operations that share a name with one of CView are not virtual, because a window is both a view and a port and an
// override for the one would silently replace the other.
class CSystemPort : public CGraphicsPort {
public:
    [[nodiscard]] virtual HDC GetHDC() const = 0;
    [[nodiscard]] HDC GetDeviceContext() const { return GetHDC(); }
    [[nodiscard]] void* GetNativeHandle() const { return nullptr; }

    // The surface's extent, from (0, 0).
    [[nodiscard]] virtual CDoubleRect GetLocalBounds() const = 0;
    // The surface's extent in drawing coordinates.
    [[nodiscard]] virtual CDoubleRect GetGlobalBounds() const;
    // In screen pixels; (0, 0) for a port that is not on the screen.
    [[nodiscard]] CDoublePoint GetScreenOrigin() const { return LocateOnScreen(); }

    // Pixels per view unit, read from the device context each time.
    [[nodiscard]] float GetScale() const;
    [[nodiscard]] int GetDepth() const { return 32; }
    [[nodiscard]] bool IsColor() const { return GetDepth() > 1; }
    [[nodiscard]] bool IsIndexed() const { return GetDepth() <= 8; }

    // Origin (0, 0), no clipping but the bounds, and a neutral device context.
    void Reset();

    // Origin and clip. The clip is given in drawing coordinates, but stays on its pixels when the origin moves.

    [[nodiscard]] CDoublePoint GetOrigin() const;
    [[nodiscard]] CDoublePoint GetCurrentOrigin() const { return GetOrigin(); }
    // Also anchors patterns at (0, 0) again.
    void SetOrigin(const CDoublePoint& origin);
    void OffsetOrigin(const CDoublePoint& delta);
    void UnoffsetOrigin(const CDoublePoint& delta);
    void ResetOrigin();

    // The region last set, not its rounded form; the global bounds when the device context is not clipped.
    [[nodiscard]] virtual CRegion GetClip() const;
    void SetClip(const CRegion& clip);
    void ResetClip();

    void GetOriginAndClip(CDoublePoint& origin, CRegion& clip) const;
    void SetOriginAndClip(const CDoublePoint& origin, const CRegion& clip);
    void ResetOriginAndClip();

    void SubtractOriginFromRegion(CRegion& region) const;
    void AddOriginToRegion(CRegion& region) const;

    // Drawing state. A setter selects the state into the device context and keeps it as the current one.

    [[nodiscard]] CDCState SaveDCState() const;
    void RestoreDCState(const CDCState& state);
    // Selects no brush, no pen, the system font and black on white. The port's current states stay.
    HDC ResetDCState();

    void SetPaint(const CPaintState& paint);
    void SetPen(const CPenState& pen, float scale = 1.0F);
    void SetPaintAndPen(const CPaintState& paint, const CPenState& pen);
    void SetBackPaint(const CPaintState& paint);
    void SetFont(const CFontState& font, float scale = 1.0F);

    // Anchors patterns at a point of the drawing coordinates.
    void SetPatternOrigin(double x, double y);
    void ResetPatternOrigin();

    // Lines. A thin line includes its end point; a line of no length is a dot of the pen's size. All but StrokeLine
    // leave the pen position at the line's end.

    virtual void StrokeLine(double x1, double y1, double x2, double y2, const CPenState& pen);
    void MoveTo(double x, double y);
    void MoveToPoint(const CDoublePoint& point);
    void LineTo(double x, double y);
    void LineToPoint(const CDoublePoint& point);
    void Line(double dx, double dy);
    void LineByPoint(const CDoublePoint& delta);
    void DrawLine(const CDoublePoint& from, const CDoublePoint& to);
    void DrawLineXY(double x1, double y1, double x2, double y2);
    void DrawLineWithPen(const CDoublePoint& from, const CDoublePoint& to, const CPenState& pen);
    void DrawLineXYWithPen(double x1, double y1, double x2, double y2, const CPenState& pen);

    // Shapes. A core operation fills and frames with the states that are not null, and erases only when it has
    // neither. Paint, Frame and Erase use the current paint, pen and back paint.

    // A thin frame touches the column `right` and the row `bottom`; a fill does not.
    virtual void DrawRect(const CDoubleRect& rect, const CPaintState* fill, const CPenState* pen,
                          const CPaintState* erase);
    void FillRect(const CDoubleRect& rect, const CPaintState& paint);
    void PaintRect(const CDoubleRect& rect);
    void FrameRectWithPen(const CDoubleRect& rect, const CPenState& pen);
    void FrameRect(const CDoubleRect& rect);
    void FillAndFrameRect(const CDoubleRect& rect, const CPaintState& paint, const CPenState& pen);
    void PaintAndFrameRect(const CDoubleRect& rect);
    void EraseRectWithPaint(const CDoubleRect& rect, const CPaintState& paint);
    void EraseRect(const CDoubleRect& rect);
    void InvertRect(const CDoubleRect& rect);

    virtual void DrawOval(const CDoubleRect& rect, const CPaintState* fill, const CPenState* pen,
                          const CPaintState* erase);
    void FillOval(const CDoubleRect& rect, const CPaintState& paint);
    void PaintOval(const CDoubleRect& rect);
    void FrameOvalWithPen(const CDoubleRect& rect, const CPenState& pen);
    void FrameOval(const CDoubleRect& rect);
    void FillAndFrameOval(const CDoubleRect& rect, const CPaintState& paint, const CPenState& pen);
    void PaintAndFrameOval(const CDoubleRect& rect);
    void EraseOvalWithPaint(const CDoubleRect& rect, const CPaintState& paint);
    void EraseOval(const CDoubleRect& rect);
    void InvertOval(const CDoubleRect& rect);

    // The corner sizes are those of the corner's ellipse; a negative height stands for the width.
    virtual void DrawRoundRect(const CDoubleRect& rect, const CPaintState* fill, const CPenState* pen,
                               const CPaintState* erase, double cornerWidth, double cornerHeight);
    void FillRoundRect(const CDoubleRect& rect, const CPaintState& paint, double cornerWidth, double cornerHeight);
    void PaintRoundRect(const CDoubleRect& rect, double cornerWidth, double cornerHeight);
    void FrameRoundRectWithPen(const CDoubleRect& rect, const CPenState& pen, double cornerWidth, double cornerHeight);
    void FrameRoundRect(const CDoubleRect& rect, double cornerWidth, double cornerHeight);
    void FillAndFrameRoundRect(const CDoubleRect& rect, const CPaintState& paint, const CPenState& pen,
                               double cornerWidth, double cornerHeight);
    void PaintAndFrameRoundRect(const CDoubleRect& rect, double cornerWidth, double cornerHeight);
    void EraseRoundRectWithPaint(const CDoubleRect& rect, const CPaintState& paint, double cornerWidth,
                                 double cornerHeight);
    void EraseRoundRect(const CDoubleRect& rect, double cornerWidth, double cornerHeight);
    void InvertRoundRect(const CDoubleRect& rect, double cornerWidth, double cornerHeight);

    virtual void DrawRegion(const CRegion& region, const CPaintState* fill, const CPenState* pen,
                            const CPaintState* erase);
    void FillRegion(const CRegion& region, const CPaintState& paint);
    void PaintRegion(const CRegion& region);
    void FrameRegionWithPen(const CRegion& region, const CPenState& pen);
    void FrameRegion(const CRegion& region);
    void FillAndFrameRegion(const CRegion& region, const CPaintState& paint, const CPenState& pen);
    void PaintAndFrameRegion(const CRegion& region);
    void EraseRegionWithPaint(const CRegion& region, const CPaintState& paint);
    void EraseRegion(const CRegion& region);
    void InvertRegion(const CRegion& region);

    // Borders: the ring inside `rect` whose four widths are the fields of `insets`.

    void FillBorderPieces(const CDoubleRect& rect, const CDoubleRect& insets, const BorderPiecePaints& paints);
    void FillBorderSides(const CDoubleRect& rect, const CDoubleRect& insets, const BorderSidePaints& paints,
                         BorderCorners corners);
    // Ignores the paint's transfer mode.
    void FillBorder(const CDoubleRect& rect, const CDoubleRect& insets, const CPaintState& paint, BorderFill fill);

    // Text. The forms without a font use the current one.

    FontMetrics GetFontMetricsFor(const CFontState& font);
    FontMetrics GetFontMetrics();

    // Without kText_Mnemonic the last character counts twice: the controls' widths rely on that slack.
    double MeasureTextWithFont(const CUtf8String& text, const CFontState& font, TextOptions options = kText_Plain);
    double MeasureText(const CUtf8String& text, TextOptions options = kText_Plain);
    // The width (x) and height (y) of the text, wrapped to `width` with kText_Wrap.
    CDoublePoint MeasureTextBox(const CUtf8String& text, const CFontState& font, double width,
                                TextOptions options = kText_Plain);

    // Shortens the text with an ellipsis until it fits; it becomes empty when not one character does.
    void TruncateTextWithFont(CUtf8String& text, const CFontState& font, double width, ETextTrim trim,
                              TextOptions options = kText_Plain);
    void TruncateText(CUtf8String& text, double width, ETextTrim trim, TextOptions options = kText_Plain);

    void DrawTextWithFont(const CUtf8String& text, const CDoublePoint& point, const CFontState& font, ETextAlign alignX,
                          TextReference reference, TextOptions options = kText_Plain);
    void DrawText(const CUtf8String& text, const CDoublePoint& point, ETextAlign alignX, TextReference reference,
                  TextOptions options = kText_Plain);

    // One line, placed by the rectangle but not clipped to it.
    void DrawTextInRectWithFont(const CUtf8String& text, const CDoubleRect& rect, const CFontState& font,
                                ETextAlign alignX, ETextAlign alignY, TextOptions options = kText_Plain);
    void DrawTextInRect(const CUtf8String& text, const CDoubleRect& rect, ETextAlign alignX, ETextAlign alignY,
                        TextOptions options = kText_Plain);

    // Wrapped, from the top of the rectangle.
    void DrawTextBoxWithFontAndPaint(const CUtf8String& text, const CDoubleRect& rect, const CFontState& font,
                                     const CPaintState& backPaint, ETextAlign alignX,
                                     TextOptions options = kText_Plain);
    void DrawTextBoxWithFont(const CUtf8String& text, const CDoubleRect& rect, const CFontState& font,
                             ETextAlign alignX, TextOptions options = kText_Plain);
    void DrawTextBox(const CUtf8String& text, const CDoubleRect& rect, ETextAlign alignX,
                     TextOptions options = kText_Plain);

    // Pictures. An empty picture draws nothing. An At form draws at the natural size, so that the point lies at the
    // given fractions of the width and height.

    void DrawIcon(const IconHandle& icon, const CDoubleRect& rect);
    void DrawIconAt(const IconHandle& icon, const CDoublePoint& point, double fractionX, double fractionY);

    // Takes the 2x image at any scale above 1.
    void DrawPixmapPair(const CPixmapPair& pair, const CDoubleRect& rect);
    void DrawPixmapPairAt(const CPixmapPair& pair, const CDoublePoint& point, double fractionX, double fractionY);

    // Paints through the shape of the 1x image.
    void DrawPixmapPairMask(const CPixmapPair& pair, const CDoubleRect& rect, const CPaintState& paint,
                            MaskSense sense = MaskSense::kNormal);
    void DrawPixmapPairMaskAt(const CPixmapPair& pair, const CDoublePoint& point, const CPaintState& paint,
                              MaskSense sense, double fractionX, double fractionY);

    void DrawBitmap(const BitmapHandle& bitmap, const CDoubleRect& rect);
    void DrawBitmapAt(const BitmapHandle& bitmap, const CDoublePoint& point, double fractionX, double fractionY);

    // Blends 8-bit grey or RGB planes, with or without alpha. Always draws the whole pixmap: `source` is its bounds.
    void DrawPixmap(const CPixmap& pixmap, const CDoubleRect& source, const CDoubleRect& destination);
    // Paints through the pixmap's last plane.
    void DrawPixmapMask(const CPixmap& pixmap, const CDoubleRect& source, const CDoubleRect& destination,
                        const CPaintState& paint, MaskSense sense = MaskSense::kNormal);

    void DrawGraphic(CGraphic& graphic);

    // Pixels.

    // Moves the pixels inside the rectangle and returns the area left uncovered, in drawing coordinates.
    virtual CRegion ScrollRect(const CDoubleRect& rect, double dx, double dy);
    // Each rectangle is in the drawing coordinates of its own port.
    void CopyBits(const CSystemPort& sourcePort, const CDoubleRect& source, const CDoubleRect& destination);
    void CopyBitsBuffered(const CSystemPort& sourcePort, const CDoubleRect& source, const CDoubleRect& destination);

protected:
    // Touches no device context.
    CSystemPort();

    [[nodiscard]] virtual CDoublePoint LocateOnScreen() const { return {}; }
    // Where the surface begins in its device context. Only the desktop begins elsewhere than at (0, 0).
    [[nodiscard]] virtual CDoublePoint GetSurfaceCorner() const { return {}; }
    virtual void PortOriginChanged(const CDoublePoint& /*origin*/) {}

    // The device context's own clip region in drawing coordinates, or the global bounds when it has none.
    [[nodiscard]] CRegion ReadDeviceClip() const;
    // The pixels that a fill of the rectangle covers, as GDI takes them while the scale is suspended.
    [[nodiscard]] RECT ToPixels(const CDoubleRect& rect) const;
    // Scrolls in the units that the device context takes at the moment. Returns the uncovered pixels.
    [[nodiscard]] UniqueRegion ScrollDevice(const RECT& area, int dx, int dy);
    [[nodiscard]] CRegion FromDeviceRegion(HRGN pixels) const;

private:
    [[nodiscard]] CDoublePoint GetDeviceOrigin() const;
    [[nodiscard]] UniqueRegion ToDeviceRegion(CRegion region) const;
    [[nodiscard]] UniqueRegion ToPixels(const CRegion& region) const;
    [[nodiscard]] POINT GetWindowOrigin() const;
    void FillRectWithSelected(const CDoubleRect& rect, const CPaintState& paint);
    bool SelectForCurvedShape(const CPaintState* fill, const CPenState* pen, const CPaintState* erase, float scale);
    void ApplyTextColor(TextOptions options);

    // The defaults, black paint and pen and white back paint, are made when first used: most ports draw only with
    // states that they are given, and a port is made for every widget at every paint.
    [[nodiscard]] const CPaintState& CurrentPaint();
    [[nodiscard]] const CPenState& CurrentPen();
    [[nodiscard]] const CPaintState& CurrentBackPaint();

    CDoublePoint penPosition_{};
    std::optional<CPaintState> paint_;
    std::optional<CPenState> pen_;
    std::optional<CPaintState> backPaint_;
    CFontState font_;
    CDoublePoint origin_{};  // In pixels, so that it outlasts a temporary scale.
    CRegion clip_;
    float clipScale_ = 0.0F;  // The scale at which clip_ was set; 0 until then.
};

}  // namespace Welkin
