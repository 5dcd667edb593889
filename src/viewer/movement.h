// Cursor movement and paging over the target file.
#pragma once

#include <cstdint>

#include "viewer/command.h"

// Reads a page of bytes at offset into the page buffer; count is what came.
void load_page(Session& session, int64_t offset);
// Reads the compared file's bytes at the page's offset into the
// comparison's page, if one is open; true when they are not those it held,
// as after a change from outside.
bool load_other_page(Session& session, int64_t offset);
// Advances one byte, turning the page from its last cell; held at the end
// of the file. Never beeps.
Next move_right(Session& session);
// Puts the cursor on offset with the page that holds it on screen.
Next view_at(Session& session, int64_t offset);

Next move_right_key(Session& session);
Next move_left_key(Session& session);
Next move_up_key(Session& session);
Next move_down_key(Session& session);
Next page_up_key(Session& session);
Next page_down_key(Session& session);
Next home_key(Session& session);
Next end_key(Session& session);
