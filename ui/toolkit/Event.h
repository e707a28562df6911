#pragma once
// A control's event: one handler, connected by the window that owns the control.

#include <functional>
#include <utility>

namespace wingdock {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Makes `handler` the one run when the event is raised; an empty one disconnects.
    void Connect(Handler handler) { handler_ = std::move(handler); }

    // Runs the handler, if one is connected. It runs from a copy, so it may replace
    // itself, or unload the window that owns the control, while it runs.
    void Raise(Args... args) const {
        if (handler_) {
            const Handler handler = handler_;
            handler(args...);
        }
    }

private:
    Handler handler_;
};

}  // namespace wingdock
