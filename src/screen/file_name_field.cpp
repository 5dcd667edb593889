// file_name_field: the one shape of a file-name field.
#include "screen/file_name_field.h"

#include "console/colours.h"

// Turns a place inside the window into screen cells. The width is one over the limit, so the
// cursor's cell after a full name is blanked too.
Field file_name_field(const Window& window, int col, int row, EmptyEnter empty_enter) {
    return Field{
        .col = window.screen_col(col),
        .row = window.screen_row(row),
        .width = file_name_length + 1,
        .limit = file_name_length,
        .accept = accept_text,
        .colour = colour::field,
        .empty_enter = empty_enter,
    };
}
