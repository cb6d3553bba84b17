// The filter record of one run, and the callbacks through which the filter's output arrives.
#pragma once

#include <optional>
#include <vector>

#include "standin/Channels.h"
#include "standin/Document.h"
#include "standin/Services.h"

namespace StandIn {

// The document stays as it is, because a filter reads the original pixels also after it has written their output.
// One at a time, within the life of its services.
class FilterRun {
public:
    FilterRun(Services& services, const Document& document, Kolvarium::PlayInfo playInfo,
              const std::optional<Descriptor>& descriptor);
    ~FilterRun();
    FilterRun(const FilterRun&) = delete;
    FilterRun& operator=(const FilterRun&) = delete;

    [[nodiscard]] Kolvarium::FilterRecord& Record() { return record_; }
    [[nodiscard]] bool AskedToStop() const { return askedToStop_; }

    // The document's pixels with the filter's output in place; empty when it wrote none.
    [[nodiscard]] Pixels TakeOutput() { return std::move(output_); }
    // What the filter recorded, if it did.
    [[nodiscard]] std::optional<Descriptor> Recorded() const;

private:
    // A rectangle and a run of planes, in document coordinates.
    struct Request {
        Kolvarium::Rect32 area{};
        int firstPlane = 0;
        int planes = 0;
    };

    void DescribeGeometry();
    void DescribeDocument();
    void OfferCallbacks();

    Kolvarium::Result AdvanceState();
    [[nodiscard]] Request ReadRequest() const;
    // Calls copy(document offset, buffer offset, byte count) for each contiguous piece of the pending request.
    template <typename Copy>
    void ForEachPiece(Copy copy) const;
    void CommitPending();

    Services& services_;
    const Document& document_;
    Channels channels_;
    Kolvarium::FilterRecord record_{};
    Kolvarium::BigDocument bigDocument_{};
    Kolvarium::PlatformData platformData_{};
    Kolvarium::DescriptorParameters descriptorParameters_{};
    Kolvarium::Handle playedDescriptor_ = nullptr;

    std::optional<Request> pending_;
    std::vector<uint8_t> buffer_;
    Pixels output_;
    bool askedToStop_ = false;
};

}  // namespace StandIn
