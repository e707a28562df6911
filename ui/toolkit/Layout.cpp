#include "ui/toolkit/Layout.h"

#include <algorithm>

namespace wingdock {

std::vector<ControlLayout> InTabOrder(std::span<const ControlLayout> layout) {
    std::vector<ControlLayout> ordered(layout.begin(), layout.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ControlLayout& a, const ControlLayout& b) { return a.tabIndex < b.tabIndex; });
    return ordered;
}

int ClickRegionAt(std::span<const ControlLayout> layout, const DpiScale& scale, POINT point) noexcept {
    for (size_t i = 0; i < layout.size(); ++i) {
        if (layout[i].kind == ControlKind::ClickRegion && Contains(scale(layout[i].bounds), point)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace wingdock
