#pragma once
// Answering, between the steps of a long piece of work on a window's thread, what other
// threads and programs have sent and are waiting on.

namespace wingdock {

// Handles the messages other threads and programs have sent and are waiting on (a screen
// reader's questions, say); leaves the queue's posted messages and input where they are.
// For the steps of a long piece of work on a window's thread, so none of it leaves them
// unanswered for long.
void AnswerSentMessages();

}  // namespace wingdock
