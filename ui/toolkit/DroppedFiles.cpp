#include "ui/toolkit/DroppedFiles.h"

#include <initializer_list>
#include <utility>

namespace wingdock {
namespace {

// The message that carries a drop's data to a window across integrity levels; it has no name in the SDK.
constexpr UINT kCopyGlobalData = 0x0049;

class DropScope {
public:
    explicit DropScope(HDROP drop) noexcept : drop_(drop) {}
    DropScope(const DropScope&) = delete;
    DropScope& operator=(const DropScope&) = delete;
    ~DropScope() { DragFinish(drop_); }

private:
    HDROP drop_;
};

}  // namespace

std::vector<std::wstring> TakeDroppedPaths(HDROP drop) {
    const DropScope scope(drop);
    std::vector<std::wstring> paths;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(static_cast<size_t>(length) + 1, L'\0');
        const UINT copied = DragQueryFileW(drop, i, path.data(), length + 1);
        path.resize(copied);
        if (!path.empty()) {
            paths.push_back(std::move(path));
        }
    }
    return paths;
}

void AcceptDroppedFiles(HWND window) {
    DragAcceptFiles(window, TRUE);
    for (const UINT message : {static_cast<UINT>(WM_DROPFILES), static_cast<UINT>(WM_COPYDATA), kCopyGlobalData}) {
        ChangeWindowMessageFilterEx(window, message, MSGFLT_ALLOW, nullptr);
    }
}

}  // namespace wingdock
