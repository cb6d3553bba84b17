// A radio popup that lists the titles of a switch pane's cases, and switches the pane to the one that the user picks.
#pragma once

#include "welkin/controls/popups/CRadioPopup.h"

namespace Welkin {

class CSwitchPane;

class CSwitchPopup : public CRadioPopup {
public:
    CSwitchPopup(CView* parent, UlxGeneratorContext& context);
    ~CSwitchPopup() override { CSwitchPopup::Dispose(); }

    // The view of this window that "switch_id" names; null unless that is a switch pane.
    [[nodiscard]] virtual CSwitchPane* GetSwitchPane() const;
    [[nodiscard]] virtual CObjID GetCurrentCaseId() const;
    [[nodiscard]] virtual std::uint32_t GetCurrentIndex() const;

    // Both switch the pane and the popup, and send no message.
    virtual void SelectCase(CObjID id);
    virtual void SelectCaseAt(std::uint32_t index);

    // The popup does not watch the pane: call these after changing its cases, or switching it directly.
    virtual void LoadCases();
    virtual void SyncWithSwitchPane() { SelectItem(GetCurrentIndex()); }

    // CRadioPopup. Interim changes are neither followed nor reported.
    void NotifyValueChanged(const ChoiceChange& change) override;

protected:
    // CView
    void FinishCreate() override;

private:
    CObjID switchId_;
};

}  // namespace Welkin
