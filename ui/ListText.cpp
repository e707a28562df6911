#include "ui/ListText.h"

namespace wingdock {

std::wstring Commas(const std::vector<std::wstring>& items) {
    std::wstring text;
    for (const std::wstring& item : items) {
        text += (text.empty() ? L"" : L", ") + item;
    }
    return text;
}

std::wstring Listing(const std::vector<std::wstring>& items) {
    std::wstring text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += i == 0 ? L"" : i + 1 == items.size() ? L" and " : L", ";
        text += items[i];
    }
    return text;
}

}  // namespace wingdock
