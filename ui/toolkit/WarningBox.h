#pragma once
// Tells the user about a problem (or asks a question) the program recovers from (an install that failed, a
// drive that is not ready): a message box owned by the window, captioned "Wingdock".
// The window stays open; unlike the error net, nothing ends.

#include "ui/toolkit/Answer.h"

#include <windows.h>

#include <functional>
#include <string>

namespace wingdock {

// Shows `text` to the user on behalf of `owner`; returns when the user has read it.
using WarningPresenter = std::function<void(HWND owner, const std::wstring& text)>;

// Shows the warning through the current presenter (by default a modal message box).
void ShowWarning(HWND owner, const std::wstring& text);

// Replaces the presenter (an empty one restores the message box) and returns the
// previous one; lets a test read warnings instead of waiting on a modal box.
WarningPresenter SetWarningPresenter(WarningPresenter presenter);

// Asks the user a yes-or-no question on behalf of `owner`; true for Yes.
using QuestionPresenter = std::function<bool(HWND owner, const std::wstring& text)>;

// Asks through the current presenter (by default the owner's question box if it has one,
// see QuestionBox.h, else a modal Yes/No message box; No preselected).
bool AskYesNo(HWND owner, const std::wstring& text);

// Replaces the question presenter (an empty one restores the message box) and returns
// the previous one.
QuestionPresenter SetQuestionPresenter(QuestionPresenter presenter);

// A question with a third way out (see Answer.h).
using ChoicePresenter = std::function<Answer(HWND owner, const std::wstring& text)>;

// Asks through the current presenter (by default the owner's question box if it has one,
// else a modal Yes/No/Cancel message box; Yes preselected); Escape or the close box cancel.
Answer AskYesNoCancel(HWND owner, const std::wstring& text);

// Replaces the Yes/No/Cancel presenter (an empty one restores the message box) and
// returns the previous one.
ChoicePresenter SetChoicePresenter(ChoicePresenter presenter);

}  // namespace wingdock
