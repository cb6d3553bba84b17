// Background work done in slices on the user-interface thread, between messages.
#pragma once

#include <cstdint>

namespace Welkin {

// Where an idler joins those of its own priority.
enum class EIdlerPlace { kBehindEquals, kBeforeEquals };

// Active idlers of the highest priority take turns; the others wait until those are done.
class CIdler {
public:
    explicit CIdler(int16_t priority) : idlePriority_(priority) {}
    // Leaves the idle list without OnStop.
    virtual ~CIdler();
    CIdler(const CIdler&) = delete;
    CIdler& operator=(const CIdler&) = delete;

    [[nodiscard]] bool IsActive() const { return idling_; }
    // Answers OnStart's result when that ran, else true.
    bool SetActive(bool on, EIdlerPlace place = EIdlerPlace::kBehindEquals);
    void Deactivate();
    // Runs one slice now, if active. An exception from it is reported, and the idler stays active.
    void RunSlice();

protected:
    virtual bool OnStart() { return true; }
    virtual void OnStop() {}
    // One slice of work; false deactivates the idler.
    virtual bool Idle() { return true; }

private:
    void JoinIdleList(EIdlerPlace place);

    const int16_t idlePriority_;
    bool idling_ = false;
};

[[nodiscard]] bool HasIdlers();
// Runs a slice of the idler whose turn it is. Answers whether any idler is still active.
bool RunNextIdler();

}  // namespace Welkin
