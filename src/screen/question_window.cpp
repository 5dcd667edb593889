// ask_yes_no: the window and the answer field the save and quit prompts share.
#include "screen/question_window.h"

#include <cstring>

#include "console/colours.h"
#include "console/console.h"
#include "console/keys.h"
#include "screen/field.h"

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

uint8_t accept_yes_no(uint8_t character) {
    return character == 'y' || character == 'Y' || character == 'n' || character == 'N' ? character : 0;
}

// Enter takes the y already shown; a paste is one refused key.
constexpr Field answer_field{
    .col = answer_col + 1,
    .row = answer_row,
    .width = 1,
    .limit = 1,
    .accept = accept_yes_no,
    .colour = colour::alert_text,
    .echo = Echo::none,
    .backspace_erases = false,
    .empty_enter = EmptyEnter::answers,
    .ends_when_full = true,
    .takes_pastes = false,
};

}  // namespace

uint8_t ask_yes_no(const Question& question) {
    draw_question(question);
    FieldText answer;
    if (read_field(answer_field, answer) == FieldEnd::left) return control_char::escape;
    return answer.length > 0 ? static_cast<uint8_t>(answer.text[0]) : control_char::enter;
}
