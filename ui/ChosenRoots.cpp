#include "ui/ChosenRoots.h"

namespace wingdock {

const std::wstring& ChosenRoots::For(Simulator simulator) const noexcept {
    return simulator == Simulator::FSX ? fsx_ : fs2004_;
}

void ChosenRoots::Remember(Simulator simulator, std::wstring root) {
    (simulator == Simulator::FSX ? fsx_ : fs2004_) = std::move(root);
}

ChosenRoots& TheChosenRoots() {
    static ChosenRoots roots;
    return roots;
}

}  // namespace wingdock
