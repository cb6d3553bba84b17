#include "welkin/views/interaction/StandardCursors.h"

#include "welkin/runtime/base/Win32.h"

namespace Welkin {

namespace {

class SystemCursor : public CCursor {
public:
    explicit SystemCursor(HCURSOR cursor) : cursor_(cursor) {}

    void Set() override {
        if (cursor_ != nullptr) {
            ::SetCursor(cursor_);
        }
    }

private:
    HCURSOR cursor_;
};

}  // namespace

CCursor& GetArrowCursor() {
    static SystemCursor cursor(::LoadCursorW(nullptr, IDC_ARROW));
    return cursor;
}

CCursor& GetCellDragCursor() {
    static SystemCursor cursor(nullptr);
    return cursor;
}

}  // namespace Welkin
