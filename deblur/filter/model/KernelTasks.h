// The undoable changes of the model, and the stack that keeps them. Handing a task to the stack performs it.
#pragma once

#include <cstdint>
#include <memory>

#include "deblur/filter/model/PManualKernel.h"
#include "welkin/runtime/process/CTask.h"
#include "welkin/runtime/process/CTaskStack.h"

namespace Project {

// Changes that come from this tool are nudges.
inline const CObjID kManualKernelTool{"Project/Tool/ManualKernel"};

class PTaskStack final : public CTaskStack {
public:
    // Differs for every state that undo and redo can reach; 0 when there is nothing to undo.
    [[nodiscard]] uint64_t GetUndoPosition() const;

    // CTaskStack:
    [[nodiscard]] std::optional<uint32_t> GetUndoLimit() const override { return 100; }
};

class PTask : public CTask {
public:
    // From 1; unlike an address, it is never used again.
    [[nodiscard]] uint64_t GetSerialNumber() const { return serialNumber_; }

protected:
    enum class Created { kNotDone, kDone };

    explicit PTask(Created created);

private:
    uint64_t serialNumber_;
};

// Switches Artifact Suppression on or off.
class PFineResultTask final : public PTask {
public:
    explicit PFineResultTask(bool enable) : PTask(Created::kNotDone), enable_(enable) {}

    bool GetName(CUtf8String& name) const override;

private:
    void UndoIt() override;
    void DoIt() override;

    bool enable_;
};

// The index can be trusted, because the list and the undo stack change only together.
class PKernelTask : public PTask {
public:
    [[nodiscard]] int GetKernelIndex() const { return index_; }
    void SetKernelIndex(int index) { index_ = index; }

protected:
    PKernelTask(int index, Created created) : PTask(created), index_(index) {}

private:
    int index_;
};

// Made by PKernel::ChangeSettings. It holds the state that the kernel does not have: undo and redo exchange the two.
class PKernelSettingsTask final : public PKernelTask {
public:
    // Whether the kernel's image, region and stroke are part of the step. They are not when the kernel's estimate was
    // still to come, from an estimation that the change did not start: that result is not the step's to take back,
    // and nor are the settings that it is made from.
    enum class Estimate { kExchanged, kKept };

    // Takes the kernel's last committed state: the settings that the mask names, the image, the estimated region and
    // the stroke. PKernel::ChangeSettings names every field.
    PKernelSettingsTask(int index, ChangeMask mask, CObjID control, Estimate estimate);

    void SetControlId(CObjID control) { control_ = control; }
    [[nodiscard]] bool Differs(ChangeMask mask, CObjID control) const { return mask != mask_ || control != control_; }

    bool GetName(CUtf8String& name) const override;

private:
    struct State {
        KernelSettings settings;
        ZanthDeblur::matrix image;
        CFloatRect region;
        KernelStroke stroke;
    };

    [[nodiscard]] static State TakeCommittedState(const PKernel& kernel, ChangeMask mask);

    void UndoIt() override { Exchange(); }
    void DoIt() override { Exchange(); }
    void Exchange();
    void ApplyTo(PKernel& kernel) const;

    ChangeMask mask_;
    CObjID control_;
    Estimate estimate_;
    State state_;
};

// Owns a kernel while that is out of the list.
class PKernelListTask : public PKernelTask {
protected:
    explicit PKernelListTask(int index) : PKernelTask(index, Created::kNotDone) {}

    [[nodiscard]] bool HoldsKernel() const { return held_ != nullptr; }
    void TakeKernelOut();
    void PutKernelBack();

private:
    std::unique_ptr<PKernel> held_;
    bool wasApplied_ = false;
};

class PAddKernelTask : public PKernelListTask {
public:
    // Inserts and applies a copy of `source`, which must live until the task has been handed to the stack. The index
    // kNoKernel appends. Without a source it appends KernelCollection::AddSuggestedKernel's.
    PAddKernelTask(const PKernel* source, int index);

    bool GetName(CUtf8String& name) const override;

private:
    void UndoIt() override { TakeKernelOut(); }
    void DoIt() override;

    const PKernel* source_;
};

class PDuplicateKernelTask final : public PAddKernelTask {
public:
    using PAddKernelTask::PAddKernelTask;

    bool GetName(CUtf8String& name) const override;
};

class PRemoveKernelTask final : public PKernelListTask {
public:
    explicit PRemoveKernelTask(int index) : PKernelListTask(index) {}

    bool GetName(CUtf8String& name) const override;

private:
    void UndoIt() override { PutKernelBack(); }
    void DoIt() override { TakeKernelOut(); }
};

// The moved kernel becomes the active one, both ways.
class PMoveKernelTask final : public PKernelTask {
public:
    PMoveKernelTask(int from, int to) : PKernelTask(from, Created::kNotDone), destination_(to) {}

    bool GetName(CUtf8String& name) const override;

private:
    void UndoIt() override { Move(); }
    void DoIt() override { Move(); }
    void Move();

    int destination_;
};

}  // namespace Project
