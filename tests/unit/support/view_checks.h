// Checks of what the main screen shows against the file and the view state,
// each returning a description of the first cell that is wrong ("" if none),
// so a long scripted session stops at the first fault with a readable note.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "session/view_state.h"

// Bytes that differ from page to page, so a wrong page read shows.
std::vector<uint8_t> random_bytes(size_t size, uint32_t seed);

// The page region (labels, hexadecimal and character cells and the blanks
// between them) against the file at the window start, the cursor cell in
// the cursor colour and every other cell in the page colour; also the page
// buffer against the file.
// A cursor row of 16 marks no cell as the cursor.
std::string page_mismatch(const std::vector<uint8_t>& file, const ViewState& view);

// The header's two offset fields and the scroll track: exactly one marker, on
// the row of the offset (none at all in a file of one byte).
std::string position_mismatch(int32_t offset, int32_t size);

// Every cell of two screens that differs, as "(col,row)" notes; "" when equal.
std::string screen_differences(const Screen& before, const Screen& after);

// Every field of two view states that differs, as "name old->new" notes,
// and "page data" when the page bytes differ; "" when equal.
std::string view_differences(const ViewState& a, const ViewState& b);
