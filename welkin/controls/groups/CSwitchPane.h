// A container that shows one of its cases at a time, like the cards of a stack.
//
// The cases are the children that are CCasePanes; other children are left alone. Positions and indexes count the cases
// from 1, and 0 is none. What names no case gives null, the null ID or 0.
#pragma once

#include <vector>

#include "welkin/views/core/CPane.h"

namespace Welkin {

class CCasePane;

class CSwitchPane : public CPane {
public:
    CSwitchPane(CView* parent, UlxGeneratorContext& context);
    ~CSwitchPane() override { CSwitchPane::Dispose(); }

    [[nodiscard]] virtual std::uint32_t CountCases() const;
    [[nodiscard]] virtual CCasePane* GetCaseAtPosition(std::uint32_t position) const;
    [[nodiscard]] virtual CCasePane* GetCaseAt(std::uint32_t index) const;
    [[nodiscard]] virtual CObjID GetCaseIdAt(std::uint32_t index) const;
    [[nodiscard]] virtual CCasePane* FindCase(CObjID id) const { return GetCaseAtPosition(PositionOfCaseId(id)); }
    [[nodiscard]] virtual std::uint32_t IndexOfCaseId(CObjID id) const;

    [[nodiscard]] virtual CObjID GetCurrentCaseId() const { return currentCaseId_; }
    [[nodiscard]] virtual CCasePane* GetCurrentCase() const { return FindCase(currentCaseId_); }
    [[nodiscard]] virtual std::uint32_t GetCurrentIndex() const { return IndexOfCaseId(currentCaseId_); }

    // Both hide every other case, and send no message. Cases that share the ID are all shown.
    virtual void SelectCase(CObjID id);
    virtual void SelectCaseAt(std::uint32_t index);

    // For a subclass that presents its cases in another order than that of the children.
    [[nodiscard]] virtual std::uint32_t PositionToIndex(std::uint32_t position) const { return position; }
    [[nodiscard]] virtual std::uint32_t IndexToPosition(std::uint32_t index) const { return index; }

protected:
    [[nodiscard]] std::vector<CCasePane*> GetCases() const;

    // CView
    void FinishCreate() override;

private:
    [[nodiscard]] std::uint32_t PositionOfCaseId(CObjID id) const;
    template <class Predicate>
    void ShowOnly(Predicate isWanted);

    CObjID currentCaseId_;
};

}  // namespace Welkin
