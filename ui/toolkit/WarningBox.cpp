/*
 * Routes warnings and yes/no or yes/no/cancel questions either to a replaceable presenter or to a
 * default dialog. Each kind of message keeps its presenter in a function-local static, and its Set
 * function swaps that static with std::exchange and returns the old presenter so that a caller can
 * put it back. With no presenter set, a question first goes to AskInQuestionBox and falls back to
 * a message box captioned Wingdock when that gives no answer.
 */
#include "ui/toolkit/WarningBox.h"

#include "ui/toolkit/QuestionBox.h"

#include <utility>

namespace wingdock {
namespace {

WarningPresenter& CurrentPresenter() {
    static WarningPresenter presenter;
    return presenter;
}

QuestionPresenter& CurrentQuestionPresenter() {
    static QuestionPresenter presenter;
    return presenter;
}

ChoicePresenter& CurrentChoicePresenter() {
    static ChoicePresenter presenter;
    return presenter;
}

}  // namespace

void ShowWarning(HWND owner, const std::wstring& text) {
    if (CurrentPresenter()) {
        // The call runs on a copy, so the callable stays alive even if it replaces the presenter
        // while it runs.
        const auto presenter = CurrentPresenter();
        presenter(owner, text);
        return;
    }
    MessageBoxW(owner, text.c_str(), L"Wingdock", MB_OK | MB_ICONWARNING);
}

WarningPresenter SetWarningPresenter(WarningPresenter presenter) {
    // An empty function makes the test in ShowWarning false, which brings the message box back.
    return std::exchange(CurrentPresenter(), std::move(presenter));
}

bool AskYesNo(HWND owner, const std::wstring& text) {
    if (CurrentQuestionPresenter()) {
        const auto presenter = CurrentQuestionPresenter();
        return presenter(owner, text);
    }
    // An empty optional means the question box gave no answer, so the message box asks instead.
    if (const std::optional<Answer> answer = AskInQuestionBox(owner, text, QuestionButtons::YesNo)) {
        return *answer == Answer::Yes;
    }
    // MB_DEFBUTTON2 preselects No; any result other than IDYES, including a failed box, counts as
    // No.
    return MessageBoxW(owner, text.c_str(), L"Wingdock", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

QuestionPresenter SetQuestionPresenter(QuestionPresenter presenter) {
    return std::exchange(CurrentQuestionPresenter(), std::move(presenter));
}

Answer AskYesNoCancel(HWND owner, const std::wstring& text) {
    if (CurrentChoicePresenter()) {
        const auto presenter = CurrentChoicePresenter();
        return presenter(owner, text);
    }
    if (const std::optional<Answer> answer = AskInQuestionBox(owner, text, QuestionButtons::YesNoCancel)) {
        return *answer;
    }
    return AnswerOfButton(MessageBoxW(owner, text.c_str(), L"Wingdock", MB_YESNOCANCEL | MB_ICONQUESTION));
}

ChoicePresenter SetChoicePresenter(ChoicePresenter presenter) {
    return std::exchange(CurrentChoicePresenter(), std::move(presenter));
}

}  // namespace wingdock
