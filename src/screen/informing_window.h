// The windows that only inform: "ENTER continue" on the bottom edge, and
// Enter alone closes them.
#pragma once

#include "screen/window.h"

// Opens the window with the legend at legend_col; its colours stay current.
void open_informing_window(const Window& window, int legend_col);
// Waits for Enter, then puts back what the window covered.
void close_on_enter(const Window& window);

// For a window that begins to inform only once its work is done.
void put_enter_legend(const Window& window, int legend_col);
// Beeps at every key but Enter, dropping the keys typed ahead each time.
void wait_for_enter();
