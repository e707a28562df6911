#include "ui/StartPaths.h"

#include <utility>

namespace wingdock {
namespace {

StartPaths& Held() {
    static StartPaths paths;
    return paths;
}

}  // namespace

void SetStartPaths(StartPaths paths) { Held() = std::move(paths); }

StartPaths TakeStartPaths() { return std::exchange(Held(), StartPaths{}); }

}  // namespace wingdock
