// A control's icon in each of its six states.
#pragma once

#include <cstdint>

#include "welkin/graphics/theme/CPixmapPair.h"
#include "welkin/graphics/theme/SharedState.h"

namespace Welkin {

// kExtra is disabled in an inactive window.
enum class IconState { kNormal, kPressed, kRollover, kInactive, kDisabled, kExtra };

struct IconStateFlags {
    bool enabled = true;
    bool active = true;
    bool pressed = false;
    bool rollover = false;
};

struct IconSetRecord;

// States without artwork of their own show the normal image, faded when inactive or disabled. Loading takes the dark
// theme's artwork when the interface is dark; it is for the owner to load again when that changes.
class CStateIconSet : public SharedState<IconSetRecord> {
public:
    CStateIconSet();
    static CStateIconSet CStateIconSetNamed(const char* name);

    void LoadById(std::uint16_t id);
    void LoadByName(const char* name);
    void ReloadById(std::uint16_t id);
    void ReloadByName(const char* name);
    void MakeEmpty();

    // An unknown state gives the normal pair.
    [[nodiscard]] CPixmapPair GetPixmapForState(IconState state) const;
    [[nodiscard]] CPixmapPair GetStatePixmap(const IconStateFlags& flags) const;
    [[nodiscard]] CPixmapPair GetNormalPixmap() const { return GetPixmapForState(IconState::kNormal); }
    [[nodiscard]] CPixmapPair GetRolloverPixmap() const { return GetPixmapForState(IconState::kRollover); }
    [[nodiscard]] CPixmapPair GetDisabledPixmap() const { return GetPixmapForState(IconState::kDisabled); }

    // Of the normal pair.
    [[nodiscard]] int GetWidth() const { return GetSize().x; }
    [[nodiscard]] int GetHeight() const { return GetSize().y; }
    [[nodiscard]] CIntPoint GetSize() const { return GetNormalPixmap().GetSize(); }
};

}  // namespace Welkin
