// A window the key loop keeps open over the page from one key to the next
// (F9's values): the loop takes it down before it paints the page and puts
// it up again after, since what it shows follows the cursor.
#pragma once

struct Session;

struct KeptWindow {
    // Draws the window and what it shows; nullptr while none is kept.
    void (*show)(const Session& session) = nullptr;
    // Puts back the cells the window covers.
    void (*hide)(const Session& session) = nullptr;
    bool shown = false;
    // The line picked in it, by the window's own count; -1 none.
    int picked = -1;
    // Told on its bottom edge until the next key; nullptr none.
    const char* note = nullptr;
};
