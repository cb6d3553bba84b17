// One entry of a radio popup, which draws itself in the list and in the closed control.
#pragma once

#include <cstdint>
#include <optional>

#include "welkin/graphics/theme/CColor.h"
#include "welkin/graphics/theme/CStateIconSet.h"
#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/Geometry.h"
#include "welkin/runtime/base/Win32.h"

namespace Welkin {

class CRadioPopup;
class CSystemPort;

struct RadioItemOptions {
    bool disabled = false;
    bool separator = false;   // Starts disabled too.
    int indent = 0;           // In the list only.
    std::uintptr_t data = 0;  // The application's.
};

class CRadioPopupItem {
public:
    // Localizes the text. The item still has to be inserted into its owner.
    CRadioPopupItem(CRadioPopup& owner, const CUtf8String& text, const RadioItemOptions& options = {});
    virtual ~CRadioPopupItem() = default;
    CRadioPopupItem(const CRadioPopupItem&) = delete;
    CRadioPopupItem& operator=(const CRadioPopupItem&) = delete;

    [[nodiscard]] const CUtf8String& GetText() const { return text_; }
    [[nodiscard]] std::uintptr_t GetData() const { return data_; }
    [[nodiscard]] bool IsEnabled() const { return enabled_; }
    [[nodiscard]] bool IsSeparator() const { return separator_; }
    [[nodiscard]] bool IsSelectable() const { return enabled_ && !separator_; }

    virtual void SetText(const CUtf8String& text, bool redraw = false);
    virtual void SetEnabled(bool enabled, bool redraw = false);
    virtual void SetIcon(const CStateIconSet& icon, bool redraw = false);
    // The room that the icon takes before the text.
    virtual void SetIconWidth(double width, bool redraw = false);
    virtual void SetIndent(double indent, bool redraw = false);
    virtual void SetData(std::uintptr_t data) { data_ = data; }

    // The port and the rectangle are in device pixels.
    virtual void Draw(CSystemPort& port, const CDoubleRect& rect, const DRAWITEMSTRUCT& request);

private:
    struct Look;

    void Changed(bool redraw);
    [[nodiscard]] CColor GetBackgroundColor(const Look& look) const;
    void DrawIconAndText(CSystemPort& port, const CDoubleRect& rect, const Look& look) const;

    CRadioPopup& owner_;
    CUtf8String text_;
    std::optional<CStateIconSet> icon_;
    double indent_;
    double iconWidth_ = 0.0;
    std::uintptr_t data_;
    bool enabled_;
    bool separator_;
};

}  // namespace Welkin
