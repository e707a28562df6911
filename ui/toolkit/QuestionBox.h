#pragma once
// A window's question box, made before it is needed: created hidden with its owner, shown
// when a question is asked, and made anew for the next once it is answered. A message box
// makes its window and controls anew each time, which under load takes tens of milliseconds
// in which the owner answers nothing; this one only takes the question's words, sizes itself
// to them and shows. It looks and
// works as a question message box does: the question icon, the words, Yes and No (and
// Cancel), Enter for the preselected button, Y and N for theirs, Tab between them, and
// Escape and the close box for Cancel when there is one. AskYesNo and AskYesNoCancel ask
// in it when their owner has one.

#include "ui/toolkit/Answer.h"

#include <windows.h>

#include <optional>
#include <string>

namespace wingdock {

enum class QuestionButtons {
    YesNo,        // No preselected; no Cancel, so Escape and the close box do nothing
    YesNoCancel,  // Yes preselected; Escape and the close box cancel
};

// Makes `owner`'s question box, hidden, at `owner`'s DPI. Nothing changes when it can't
// be made: the questions then come in message boxes.
void PrepareQuestionBox(HWND owner) noexcept;

// Asks `text` in `owner`'s question box and returns the answer once the user gives it,
// with `owner` disabled meanwhile; nothing, at once, when `owner` has no question box.
std::optional<Answer> AskInQuestionBox(HWND owner, const std::wstring& text, QuestionButtons buttons);

}  // namespace wingdock
