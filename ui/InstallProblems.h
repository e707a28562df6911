#pragma once
// What an install window tells the user when it cannot do what was asked.

#include "engine/FileError.h"

#include <string>

namespace wingdock {

// An install stopped by `error`: whether anything it changed is left changed, and the error's own text.
std::wstring InstallFailedText(const FileError& error);

// A drive chosen in the add-on drive list (`driveText`, e.g. "x:") that could not be opened.
std::wstring DriveNotReadyText(const std::wstring& driveText, const FileError& error);

}  // namespace wingdock
