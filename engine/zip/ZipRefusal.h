#pragma once
// The reasons the reader gives for an archive's directory, shared by the parts that read it.

#include <string>
#include <string_view>

#include "engine/files/ReadOnlyFile.h"
#include "engine/zip/ArchiveError.h"

namespace wingdock::zip {

inline ArchiveProblem NotZip() {
    return {ArchiveFault::NotZip, L"it is not a zip archive, or it was cut short (its end holds no zip directory)"};
}

inline ArchiveProblem Split() {
    return {ArchiveFault::Split, L"it is one piece of an archive split over several files, which can't be read"};
}

inline ArchiveProblem DamagedDirectory(std::wstring_view detail) {
    return {ArchiveFault::Damaged, L"its directory is damaged (" + std::wstring(detail) + L")"};
}

// Throws the ArchiveError for `problem` with the archive `file` read for `operation`.
[[noreturn]] inline void Refuse(const ReadOnlyFile& file, const std::wstring& operation, ArchiveProblem problem) {
    throw ArchiveError(problem.fault, operation, {file.Path()}, std::move(problem.reason));
}

}  // namespace wingdock::zip
