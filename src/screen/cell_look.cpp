// cell_look: cursor over selection over match over difference over page.
// A new look is a case here, a colour name and a monochrome style.
#include "screen/cell_look.h"

#include "screen/page_geometry.h"

namespace {

bool differs(const ViewState& view, int index) {
    const PageBuffer* other = view.comparison.page;
    return other && (index >= other->count || other->data[index] != view.page.data[index]);
}

}  // namespace

int differing_bytes(const ViewState& view) {
    if (!view.comparison.page) return 0;
    int count = 0;
    for (int index = 0; index < view.page.count; ++index) count += differs(view, index);
    return count;
}

CellLook cell_look(const ViewState& view, int index) {
    if (index == cursor_index(view)) return CellLook::cursor;
    if (index >= view.page.count) return CellLook::page;
    int64_t offset = view.page_start + index;
    if (is_selected(view.selection, view.cursor_offset, offset)) return CellLook::selection;
    if (in_span(view.match, offset)) return CellLook::match;
    if (differs(view, index)) return CellLook::difference;
    return CellLook::page;
}
