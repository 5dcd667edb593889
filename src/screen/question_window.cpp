// ask_yes_no: the window and the answer field the save and quit prompts share.
#include "screen/question_window.h"

#include <cstring>

#include "console/colours.h"
#include "console/console.h"
#include "console/keys.h"
#include "screen/field.h"

namespace {

constexpr int text_row = 2, text_col = 2, answer_row = 4;

// The column of "( )", the answer's brackets, centred in the window.
int answer_col(const Window& window) {
    return (window.width() - static_cast<int>(strlen("( )"))) / 2;
}

void draw_question(const Question& question) {
    const Window& window = question.window;
    window.open();
    window.put_legend("ESC quit");
    set_attr(colour::alert_text);
    window.put(text_col, text_row, question.text);
    window.put(answer_col(window), answer_row, "( )");
    window.put(answer_col(window) + 1, answer_row, "y\b");
}

uint8_t accept_yes_no(uint8_t character) {
    return character == 'y' || character == 'Y' || character == 'n' || character == 'N' ? character : 0;
}

// Enter takes the y already shown; a paste is one refused key.
Field answer_field(const Window& window) {
    return Field{
        .col = window.screen_col(answer_col(window) + 1),
        .row = window.screen_row(answer_row),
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
}

}  // namespace

uint8_t ask_yes_no(const Question& question) {
    draw_question(question);
    FieldText answer;
    if (read_field(answer_field(question.window), answer) == FieldEnd::left) return control_char::escape;
    return answer.length > 0 ? static_cast<uint8_t>(answer.text[0]) : control_char::enter;
}

bool agreed(const Question& question) {
    uint8_t answer = ask_yes_no(question);
    question.window.close();
    return answer == 'y' || answer == 'Y' || answer == control_char::enter;
}
