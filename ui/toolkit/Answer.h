#pragma once
// The answer to a question with a third way out, from a message box or the question box:
// both boxes give it, and the windows ask for it through WarningBox.h.

#include <windows.h>

namespace wingdock {

// Cancel does nothing.
enum class Answer { Yes, No, Cancel };

// The answer a box's button stands for: IDYES, IDNO, and Cancel for any other.
constexpr Answer AnswerOfButton(int id) noexcept {
    switch (id) {
    case IDYES:
        return Answer::Yes;
    case IDNO:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

}  // namespace wingdock
