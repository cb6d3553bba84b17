// The rows of a list sheet that hold rows. A node loads its children when they are first needed, and shows them
// below its own row while it is expanded.
#pragma once

#include <memory>
#include <vector>

#include "welkin/views/sheets/CListSheetSlot.h"

namespace Welkin {

// In display order.
using SlotList = std::vector<std::unique_ptr<CListSheetSlot>>;

// What follows a change to a node's children.
struct TreeUpdate {
    bool relayout = true;
    bool redraw = false;  // At once.
};

class CListSheetNode : public CListSheetSlot {
public:
    using CListSheetSlot::CListSheetSlot;
    ~CListSheetNode() override;

    // Whether selecting the node marks its children too.
    [[nodiscard]] virtual bool SelectsChildren() const { return false; }

    [[nodiscard]] virtual bool IsExpanded() const { return expanded_; }
    // Answers whether the state changed. Lays nothing out: for that, go through the sheet.
    virtual bool SetExpanded(bool expanded);

    // --- Loading: each answers whether it loaded anything. A failure leaves the node unloaded, and passes ---------

    [[nodiscard]] virtual bool IsLoaded() const { return loaded_; }
    virtual bool EnsureLoaded();
    virtual bool Reload();
    virtual bool LoadAll();
    virtual bool LoadExpanded();
    // Unload keeps the children until the next loading replaces them; Clear deletes them now.
    virtual void Unload();
    virtual void Clear();

    // --- Children: all of these but the first two load them --------------------------------------------------------

    // The count for null or a row that is no child.
    [[nodiscard]] virtual std::size_t IndexOfChild(const CListSheetSlot* child) const;
    // Null past the end, as is GetChild.
    [[nodiscard]] CListSheetSlot* GetPresentChild(std::size_t index) const;
    [[nodiscard]] virtual bool HasChildren() { return CountChildren() > 0; }
    [[nodiscard]] virtual std::size_t CountChildren();
    [[nodiscard]] virtual CListSheetSlot* GetChild(std::size_t index);

    // An index past the end appends; null is ignored.
    virtual void InsertChild(std::unique_ptr<CListSheetSlot> child, std::size_t index, TreeUpdate update = {});
    void AppendChild(std::unique_ptr<CListSheetSlot> child, TreeUpdate update = {});
    void PrependChild(std::unique_ptr<CListSheetSlot> child, TreeUpdate update = {});
    // These three ignore an index past the end and a row that is no child. Removing deletes the row's whole subtree.
    virtual void MoveChild(const CListSheetSlot* child, std::size_t index, TreeUpdate update = {});
    void RemoveChild(const CListSheetSlot* child, TreeUpdate update = {});
    virtual void RemoveChildAt(std::size_t index, TreeUpdate update = {});
    // The node then counts as loaded.
    virtual void RemoveAllChildren(TreeUpdate update = {});

    // --- Geometry and drawing --------------------------------------------------------------------------------------

    [[nodiscard]] virtual std::optional<double> GetChildrenTop();
    // None while the node is collapsed. For null, the top of the children.
    [[nodiscard]] virtual std::optional<double> GetChildTop(const CListSheetSlot* child);
    [[nodiscard]] virtual std::optional<CDoubleRect> GetChildrenRect(const CListSheet& sheet);
    // The children need measuring again. The news stops at a collapsed node.
    virtual void SizeChanged();
    // Answers whether the size changed.
    virtual bool CalcChildrenSize();

    virtual void InvalidateSubtree(bool now);
    // `y` is the top of the first child.
    virtual void DrawChildren(ListDrawing& drawing, double y, int depth);
    [[nodiscard]] virtual std::optional<SlotHit> HitTestChildren(CDoublePoint point, double y);

    // CListSheetSlot
    [[nodiscard]] const CListSheetNode* AsNodeConst() const override { return this; }
    [[nodiscard]] CListSheetNode* AsNode() override { return this; }
    void SetSelected(bool selected) override;
    // The widest of the children, and the sum of their heights.
    [[nodiscard]] CDoublePoint GetChildrenSize() override;
    [[nodiscard]] CDoublePoint GetTotalSize() override;
    void Draw(ListDrawing& drawing, double y, int depth) override;
    [[nodiscard]] std::optional<SlotHit> HitTest(CDoublePoint point, double y) override;

protected:
    // Fills the empty list with rows whose parent is this node.
    virtual void LoadChildren(SlotList& /*children*/) {}
    virtual void DeleteChildren();
    [[nodiscard]] virtual CDoublePoint MeasureChildren();
    virtual void PropagateSizeChange();

    [[nodiscard]] virtual bool CanExpand() { return HasChildren(); }
    [[nodiscard]] virtual bool CanCollapse() { return true; }
    virtual void DidExpand() {}
    virtual void DidCollapse() {}

private:
    bool LoadChildNodes(bool (CListSheetNode::*load)());
    void ChildrenChanged(TreeUpdate update);
    void DeleteFromLast();

    SlotList children_;
    CDoublePoint childrenSize_;
    bool childrenSizeValid_ = false;
    bool loaded_ = false;
    bool expanded_ = false;
};

// The invisible parent of a sheet's top rows, which the sheet loads.
class CListSheetRoot : public CListSheetNode {
public:
    explicit CListSheetRoot(CListSheet& sheet) : CListSheetNode(nullptr), sheet_(sheet) {}

    // CListSheetNode
    [[nodiscard]] std::optional<double> GetChildrenTop() override { return GetTop(); }

    // CListSheetSlot
    [[nodiscard]] const CListSheetRoot* AsRootConst() const override { return this; }
    [[nodiscard]] CListSheetRoot* AsRoot() override { return this; }
    [[nodiscard]] CListSheet* GetSheet() const override { return &sheet_; }
    [[nodiscard]] bool IsShown() const override { return true; }
    [[nodiscard]] std::optional<double> GetTop() override;

protected:
    // CListSheetNode
    void LoadChildren(SlotList& children) override;
    void PropagateSizeChange() override;

    // CListSheetSlot
    [[nodiscard]] CDoublePoint MeasureRow() override { return {}; }

private:
    CListSheet& sheet_;
};

}  // namespace Welkin
