#include "ui/WarningBox.h"

#include <utility>

namespace wingdock {
namespace {

WarningPresenter& CurrentPresenter() {
    static WarningPresenter presenter;
    return presenter;
}

}  // namespace

void ShowWarning(HWND owner, const std::wstring& text) {
    if (CurrentPresenter()) {
        const auto presenter = CurrentPresenter();
        presenter(owner, text);
        return;
    }
    MessageBoxW(owner, text.c_str(), L"Wingdock", MB_OK | MB_ICONWARNING);
}

WarningPresenter SetWarningPresenter(WarningPresenter presenter) {
    return std::exchange(CurrentPresenter(), std::move(presenter));
}

}  // namespace wingdock
