#include "ui/toolkit/SentMessages.h"

#include <windows.h>

namespace wingdock {

void AnswerSentMessages() {
    MSG message{};
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}  // namespace wingdock
