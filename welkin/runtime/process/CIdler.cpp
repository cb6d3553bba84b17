#include "welkin/runtime/process/CIdler.h"

#include <algorithm>
#include <vector>

#include "welkin/runtime/process/CReporter.h"

namespace Welkin {

namespace {

// The active idlers in the order of their turns.
constinit std::vector<CIdler*> idleList;

}  // namespace

CIdler::~CIdler() {
    if (idling_) {
        std::erase(idleList, this);
    }
}

bool CIdler::SetActive(bool on, EIdlerPlace place) {
    if (!on) {
        Deactivate();
    } else if (!idling_) {
        JoinIdleList(place);
        idling_ = true;
        return OnStart();
    }
    return true;
}

void CIdler::Deactivate() {
    if (idling_) {
        std::erase(idleList, this);
        idling_ = false;
        OnStop();
    }
}

void CIdler::RunSlice() {
    if (!idling_) {
        return;
    }
    std::erase(idleList, this);
    JoinIdleList(EIdlerPlace::kBehindEquals);
    CatchAndReport([this] {
        if (!Idle()) {
            Deactivate();
        }
    });
}

void CIdler::JoinIdleList(EIdlerPlace place) {
    const auto goesFirst = [&](const CIdler* other) {
        return other->idlePriority_ == idlePriority_ ? place == EIdlerPlace::kBehindEquals
                                                     : other->idlePriority_ > idlePriority_;
    };
    idleList.insert(std::ranges::partition_point(idleList, goesFirst), this);
}

bool HasIdlers() {
    return !idleList.empty();
}

bool RunNextIdler() {
    if (HasIdlers()) {
        idleList.front()->RunSlice();
    }
    return HasIdlers();
}

}  // namespace Welkin
