#include "ui/toolkit/Layout.h"

#include <algorithm>
#include <numeric>

namespace wingdock {

std::vector<size_t> TabOrder(std::span<const ControlLayout> layout) {
    std::vector<size_t> order(layout.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return layout[a].tabIndex < layout[b].tabIndex; });
    return order;
}

std::vector<ControlLayout> InTabOrder(std::span<const ControlLayout> layout) {
    std::vector<ControlLayout> ordered;
    ordered.reserve(layout.size());
    for (const size_t index : TabOrder(layout)) {
        ordered.push_back(layout[index]);
    }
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
