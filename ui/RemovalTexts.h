#pragma once
// What the windows say about removing an installed add-on.

#include <string>

#include "engine/base/SystemError.h"
#include "engine/records/InstallRecord.h"
#include "engine/removal/RemoveAddon.h"

namespace wingdock {

// The dialog's text when the root holds no record.
std::wstring NoneInstalledText(const std::wstring& simulatorRoot);

// The list's line for a record file that can't be used.
std::wstring DamagedRecordLine(const DamagedRecord& damaged);

// Why a damaged record can't be removed, and what to do: shown when Remove is chosen on it.
std::wstring DamagedRecordText(const std::wstring& simulatorRoot, const DamagedRecord& damaged);

// The confirmation Remove asks for.
std::wstring RemoveQuestionText(const InstallRecord& record);

// After a removal that left files changed since the install: which, and where their
// originals are; empty when it left none.
std::wstring LeftInPlaceText(const RemovalResult& result);

}  // namespace wingdock
