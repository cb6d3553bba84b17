// The base of the cheap values of drawing (paints, pens, fonts, icon sets): copies share one record.
#pragma once

#include <memory>
#include <utility>

namespace Welkin {

// An operation that changes a value first gives it a record of its own. User-interface thread only.
template <typename Record>
class SharedState {
public:
    // There are no moves: only Release leaves a value without a record.
    SharedState(const SharedState&) = default;
    SharedState& operator=(const SharedState&) = default;

    void Assign(const SharedState& other) { record_ = other.record_; }
    // Lets go of the record early. The value must be assigned to before it is used again.
    void Release() { record_.reset(); }
    [[nodiscard]] bool SharesRecordWith(const SharedState& other) const { return record_ == other.record_; }

protected:
    explicit SharedState(std::shared_ptr<Record> record) : record_(std::move(record)) {}
    ~SharedState() = default;

    std::shared_ptr<Record> record_;
};

}  // namespace Welkin
