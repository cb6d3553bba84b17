// Builders, which make the views that a layout text names by class, and the table in which they are found.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "welkin/layout/generator/LayoutView.h"
#include "welkin/layout/generator/UlxGeneratorContext.h"
#include "welkin/runtime/base/Win32.h"  // so that CreateWindow is never the macro

namespace Welkin {

// A builder that is neither a pane's nor a window's makes its class known and creates nothing.
class CViewBuilderBase {
public:
    // Enters the builder into the table, in place of any other of that name. It is never taken out again, so
    // builders are static objects.
    explicit CViewBuilderBase(std::string_view className);
    virtual ~CViewBuilderBase() = default;
    CViewBuilderBase(const CViewBuilderBase&) = delete;
    CViewBuilderBase& operator=(const CViewBuilderBase&) = delete;

    // Defines the class's own constants, at the start of every generation.
    virtual void RegisterConstants(UlxGeneratorContext&) {}
    // Runs before a window is created or adopted, and after a pane is measured.
    virtual void PrepareView(UlxGeneratorContext&) {}
};

class CPaneBuilderBase : public CViewBuilderBase {
public:
    using CViewBuilderBase::CViewBuilderBase;

    // Runs while the text is parsed, when only the window (`container`) exists. This one grows a set width or
    // height of the context's record by the cushions; an override first fills in the pane's natural size.
    virtual void MeasurePane(LayoutView& container, UlxGeneratorContext& context);
    // The new pane, owned by `parent`; null for a class that cannot be built.
    virtual LayoutView* CreatePane(LayoutView& parent, UlxGeneratorContext& context) = 0;
};

class CWindowBuilderBase : public CViewBuilderBase {
public:
    using CViewBuilderBase::CViewBuilderBase;

    // Asked only when there is no target to adopt. Null for a class that is only ever a target.
    virtual std::unique_ptr<LayoutWindow> CreateWindow(CExecutable* owner, UlxGeneratorContext& context) = 0;
    // Applies the solved layout to the created or adopted window.
    virtual void FinishWindow(LayoutWindow& window, UlxGeneratorContext& context);
};

enum class EIfRegistered { kKeep, kReplace };

// Filled at start-up, then read on the user-interface thread; not locked. Names are case-sensitive.
class ViewBuilderTable {
public:
    using Builders = std::map<std::string, CViewBuilderBase*, std::less<>>;

    // Whether `builder` now stands under the name.
    bool Insert(std::string_view className, CViewBuilderBase& builder, EIfRegistered ifRegistered);
    [[nodiscard]] const Builders& GetBuilders() const { return builders_; }

private:
    Builders builders_;
};

ViewBuilderTable& GetViewBuilderTable();

// Null when the class has no builder.
CViewBuilderBase* FindViewBuilder(std::string_view className);

void RegisterAllBuilderConstants(UlxGeneratorContext& context);

}  // namespace Welkin
