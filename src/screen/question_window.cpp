// ask_yes_no: the window and the answer field the save and quit prompts share.
#include "screen/question_window.h"

#include <cstring>

#include "console/console.h"
#include "console/type_ahead.h"

namespace {

constexpr int answer_col = 39, answer_row = 14;

void draw_question(const Question& question) {
    question.window.open();
    put_legend(question.window, question.escape_col, "ESC quit");
    set_attr(0x4F);
    move_to(question.text_col, question.text_row);
    con_write(question.text, static_cast<int>(strlen(question.text)));
    move_to(answer_col, answer_row);
    con_print("( )");
    move_to(answer_col + 1, answer_row);
    con_print("y\b");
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
