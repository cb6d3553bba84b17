// The statements of the layout language, and the whole way from a text to its views.
//
//     gSpace = 6;
//     CDialog(margin: 10, child_horizontal: align_fill) {
//         text_font = kFont_UIMedium;
//         CStaticText(text: 'Radius');
//         CPushButton(button_label: 'OK', horizontal: align_right);
//     }
//
// A view's arguments are seen by that view alone; the assignments of a block by the views inside it. The statement
// parsers answer whether their statement stood at the cursor, and move the cursor only if it did.
#pragma once

#include "welkin/layout/language/CGenerator.h"
#include "welkin/layout/language/UlxCursor.h"
#include "welkin/layout/language/UlxViewProxy.h"

namespace Welkin {

// Parses, solves and creates the text's one top view, and answers what the root's generator made for it.
// A faulty text throws std::logic_error before any view is created.
UlxObject ParseUlxDefinition(CExpressViewScope& root, std::string_view text);

// Statements up to the first thing that is none. Answers the views among them; `parent` is the view whose block
// this is.
UlxViewProxyList ParseUlxStatementList(CExpressViewScope& scope, UlxCursor& cursor, const UlxViewProxy* parent);

// step(first, distance, &a, &b, ...); defines the names as evenly spaced positions.
// align_centers(base, size, size, ..., &a, &b, ...); defines the offsets that centre the sizes on one line.
bool ParseUlxStatement(CExpressionScope& scope, UlxCursor& cursor);

// name = value;
bool ParseUlxAssignment(CExpressionScope& scope, UlxCursor& cursor);

// A view's header, then ";" or a block. Null where there is none.
std::unique_ptr<UlxViewProxy> ParseUlxView(CExpressViewScope& scope, UlxCursor& cursor, const UlxViewProxy* parent);

// Class(name: value, ...), which the generator measures at once.
std::unique_ptr<UlxViewProxy> ParseUlxViewHeader(CExpressViewScope& scope, UlxCursor& cursor,
                                                 const UlxViewProxy* parent);

}  // namespace Welkin
