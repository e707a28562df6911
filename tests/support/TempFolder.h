#pragma once
// A real folder for one test, with a unique name, removed with all it holds.

#include <string>
#include <string_view>

namespace wingdock::fixtures {

class TempFolder {
public:
    // Creates an empty folder inside `parent` (default: the user's temporary folder; tests
    // that work on the test drive pass L"Y:\\"), creating `parent` if it is missing.
    explicit TempFolder(const std::wstring& parent = L"");
    // Removes the folder and everything in it, read-only files and links too
    // (links are removed, never followed).
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Full path, without a trailing backslash.
    const std::wstring& Path() const noexcept { return path_; }
    // Path() + "\" + relative.
    std::wstring operator/(std::wstring_view relative) const;
    // Creates the folders of `relative` (e.g. L"a\\b") inside, also beyond 260 characters,
    // and returns the full path.
    std::wstring Make(std::wstring_view relative) const;

private:
    std::wstring path_;
};

// Removes `path` (a file, a folder with everything in it, or a link) if it exists.
void RemoveTree(const std::wstring& path);

}  // namespace wingdock::fixtures
