// Console attributes as terminal styles: colours where it has them, else
// reverse, bold and underline.
#include "terminal/terminal_colours.h"

#include "console/colours.h"

namespace {

constexpr int pc_to_terminal[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// On 8 colours a bright foreground is its dark colour in bold, and bold
// brightens only on some terminals: on its own dark ground (the shadows'
// dark grey on black, the inactive pane title's light blue on blue) it
// would show nothing on the others. Such text takes another dark colour,
// not bold: light grey, cyan for light blue, black for white on light grey.
// Indexed by the dark colour.
constexpr int stand_in[8] = {colour::light_grey, colour::cyan,       colour::light_grey, colour::light_grey,
                             colour::light_grey, colour::light_grey, colour::light_grey, colour::black};

// Without colours, every difference the screen makes by colour stays seen.
// Black and blue backgrounds, the ground of the backdrop and the panes, are
// plain; every other one (the cursor cell, windows, fields, bars) is
// reversed. Dark grey on those, the colour of fields and the labels beside
// them, is also underlined, so that a field stands out from its window.
// Light bright foregrounds are bold; dark grey and light blue are not, so
// the inactive pane's title differs from the active one's. A cyan ground,
// the selection's, is underlined and not reversed: it differs from the
// page and from the cursor inside it. A brown ground, the search match's,
// is reversed and underlined: it differs from the cursor that stands on
// it. Light red on blue, a byte that differs from the file compared, is
// underlined and not bold: it differs from the page around it and from
// the selection over it.
TerminalStyle monochrome_style(int foreground, int background) {
    if (background == colour::cyan) return {-1, -1, foreground > colour::light_blue, false, true};
    if (background == colour::brown) return {-1, -1, false, true, true};
    if (background == colour::blue && foreground == colour::light_red) return {-1, -1, false, false, true};
    bool reverse = background != colour::black && background != colour::blue;
    bool bold = foreground > colour::light_blue;
    bool underline = reverse && foreground == colour::dark_grey;
    return {-1, -1, bold, reverse, underline};
}

}  // namespace

int terminal_colour(int pc_colour) {
    return pc_to_terminal[pc_colour & 15];
}

TerminalStyle style_for_attribute(uint8_t attribute, int colours) {
    int foreground = colour::foreground_of(attribute);
    int background = colour::background_of(attribute);
    if (colours >= 16) return {terminal_colour(foreground), terminal_colour(background), false, false};
    bool bright = foreground >= 8;
    int dark = foreground & 7, ground = background & 7;
    if (colours >= 8 && bright && dark == ground)
        return {terminal_colour(stand_in[dark]), terminal_colour(ground), false, false};
    if (colours >= 8) return {terminal_colour(dark), terminal_colour(ground), bright, false};
    return monochrome_style(foreground, background & 7);
}
