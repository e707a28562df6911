#include "ui/toolkit/Layout.h"

#include <algorithm>

namespace wingdock {

std::vector<ControlLayout> InTabOrder(std::span<const ControlLayout> layout) {
    std::vector<ControlLayout> ordered(layout.begin(), layout.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ControlLayout& a, const ControlLayout& b) { return a.tabIndex < b.tabIndex; });
    return ordered;
}

}  // namespace wingdock
