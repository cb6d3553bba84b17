// The layout solver: sizes a tree of views from the leaves up, then places it from the top down.
//
// A view stacks its children in a column or a row, or lays them over each other. Room to spare along the stack is
// shared equally, remainder dropped, by the children that fill, centre or sit proportionally. A child without
// alignment is centred vertically and stands at the left.
#pragma once

namespace Welkin {

struct UlxViewProxy;

// Grows each view of the subtree to hold its children, and puts reversed children into their final order.
void LayoutUlxView(UlxViewProxy& view);

// Positions and stretches the descendants of a measured view within the size that it has.
void PlaceUlxChildren(UlxViewProxy& view);

}  // namespace Welkin
