#pragma once
// Copying many files at once: each file costs far more in system calls than
// in data, so a few threads copying side by side finish sooner. Under Wine the
// gain is modest (about an eighth with two threads): its one server process
// handles every open and close, and a process's threads take turns fetching
// file descriptors and closing handles.

#include <cstddef>
#include <vector>

#include "engine/FileCopy.h"

namespace wingdock {

// How many threads copy `jobCount` files.
unsigned CopyThreadCount(std::size_t jobCount);

// Copies every job (each with CopyOneFile). The first failure stops the
// handing out of jobs; copies already running finish, then that failure is
// thrown, with CopiesMadeBefore set when any file had been copied.
// Returns the number of files copied.
std::size_t CopyAll(const std::vector<FileCopyJob>& jobs);

}  // namespace wingdock
