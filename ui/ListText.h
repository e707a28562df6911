#pragma once
// Lists of names in the windows' sentences.

#include <string>
#include <vector>

namespace wingdock {

// "a, b, c".
std::wstring Commas(const std::vector<std::wstring>& items);

// "a", "a and b", "a, b and c".
std::wstring Listing(const std::vector<std::wstring>& items);

}  // namespace wingdock
