/*
 * Loads a control's icon for its six states and picks the pair for a given state. LoadStates reads
 * the artwork state by state, then fills the gaps from states already settled, so lookups need no
 * fallback of their own. Each load puts a new record in place, and copies made earlier keep the
 * old one.
 */
#include "welkin/graphics/theme/CStateIconSet.h"

#include "welkin/graphics/theme/HostLook.h"

namespace Welkin {

struct IconSetRecord {
    CPixmapPair normal;
    CPixmapPair pressed;
    CPixmapPair rollover;
    CPixmapPair inactive;
    CPixmapPair disabled;
    CPixmapPair extra;
};

namespace {

constexpr double kInactiveOpacity = 0.4;

// True when the pair had no image of its own.
bool FallBack(CPixmapPair& pair, const CPixmapPair& substitute) {
    // Noted before the assignment, after which the pair may no longer be empty.
    const bool missing = pair.IsEmpty();
    if (missing) {
        pair = substitute;
    }
    return missing;
}

// `load` fills a pair from a resource type, and answers whether it found the image.
template <typename Load>
std::shared_ptr<IconSetRecord> LoadStates(const CPixmapPair& rollover, Load load) {
    auto states = std::make_shared<IconSetRecord>();
    // In a light interface "PIND" is not tried. In a dark one "PICn" steps in when "PIND" has no
    // normal image.
    if (!IsDarkInterface() || !load(states->normal, "PIND")) {
        load(states->normal, "PICn");
    }
    load(states->pressed, "PICp");
    states->rollover = rollover;
    load(states->inactive, "PICi");
    load(states->disabled, "PICd");
    load(states->extra, "PICx");

    FallBack(states->pressed, states->normal);
    FallBack(states->rollover, states->normal);
    // Only a borrowed image is faded; artwork made for the state stays as drawn. Fade copies
    // shared pixels first, so the normal pair keeps its opacity.
    if (FallBack(states->inactive, states->normal)) {
        states->inactive.Fade(kInactiveOpacity);
    }
    // This order matters: disabled borrows the already faded inactive pair, and extra borrows from
    // disabled. With "PICn" alone, all three share one image faded once to 0.4.
    FallBack(states->disabled, states->inactive);
    FallBack(states->extra, states->disabled);
    return states;
}

}  // namespace

CStateIconSet::CStateIconSet() : SharedState(std::make_shared<IconSetRecord>()) {}

CStateIconSet CStateIconSet::CStateIconSetNamed(const char* name) {
    CStateIconSet icons;
    icons.LoadByName(name);
    return icons;
}

void CStateIconSet::LoadById(std::uint16_t id) {
    // The icon pack would answer "PICr" with the light theme's normal image, also in a dark theme.
    record_ = LoadStates(CPixmapPair::LoadOutsideIconPack("PICr", id),
                         [id](CPixmapPair& pair, const char* type) { return pair.ReloadById(type, id); });
}

void CStateIconSet::LoadByName(const char* name) {
    // The empty rollover pair makes a set loaded by name show its normal image on rollover.
    record_ = LoadStates({}, [name](CPixmapPair& pair, const char* type) { return pair.ReloadByName(type, name); });
}

void CStateIconSet::ReloadById(std::uint16_t id) {
    // If loading throws, the set stays empty, whereas LoadById alone would keep the old record.
    MakeEmpty();
    LoadById(id);
}

void CStateIconSet::ReloadByName(const char* name) {
    MakeEmpty();
    LoadByName(name);
}

void CStateIconSet::MakeEmpty() {
    *this = CStateIconSet();
}

CPixmapPair CStateIconSet::GetPixmapForState(IconState state) const {
    switch (state) {
        case IconState::kPressed: return record_->pressed;
        case IconState::kRollover: return record_->rollover;
        case IconState::kInactive: return record_->inactive;
        case IconState::kDisabled: return record_->disabled;
        case IconState::kExtra: return record_->extra;
        default: return record_->normal;
    }
}

CPixmapPair CStateIconSet::GetStatePixmap(const IconStateFlags& flags) const {
    // Pressed and rollover count only for an enabled control in an active window, and pressed wins
    // over rollover.
    if (!flags.enabled) {
        return flags.active ? record_->disabled : record_->extra;
    }
    if (!flags.active) {
        return record_->inactive;
    }
    if (flags.pressed) {
        return record_->pressed;
    }
    return flags.rollover ? record_->rollover : record_->normal;
}

}  // namespace Welkin
