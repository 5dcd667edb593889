// ask_yes_no: the window and the answer field the save and quit prompts share.
#include "screen/question_window.h"

#include <cstring>

#include "console/console.h"
#include "console/type_ahead.h"

namespace {

constexpr int text_row = 2, text_col = 2, answer_row = 4;

void draw_question(const Question& question) {
    const Window& window = question.window;
    window.open();
    window.put_legend("ESC quit");
    set_attr(colour::alert_text);
    window.put(text_row, text_col, question.text);
    int answer_col = (window.width() - static_cast<int>(strlen("( )"))) / 2;
    window.put(answer_row, answer_col, "( )");
    window.put(answer_row, answer_col + 1, "y\b");
}

uint8_t read_yes_no() {
    for (;;) {
        drop_waiting_keys();
        uint8_t character = read_char();
        switch (character) {
            case 0x0D:
            case 0x1B:
            case 'y':
            case 'Y':
            case 'n':
            case 'N': return character;
        }
        beep(20);
    }
}

}  // namespace

uint8_t ask_yes_no(const Question& question) {
    draw_question(question);
    return read_yes_no();
}
