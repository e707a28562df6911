#pragma once
// Copying many files at once: each file costs far more in system calls than
// in data, so a few threads copying side by side finish sooner. Under Wine the
// gain is modest (about an eighth with two threads): its one server process
// handles every open and close, and a process's threads take turns fetching
// file descriptors and closing handles.

#include <cstddef>
#include <functional>
#include <span>

namespace wingdock {

// How many threads copy `jobCount` files.
unsigned CopyThreadCount(std::size_t jobCount);

// Copies file number `index` of a list, with a buffer of the calling thread's own.
using CopyFileAt = std::function<void(std::size_t index, std::span<char> buffer)>;

// Runs `copy` for every index below `jobCount` on CopyThreadCount threads, in
// order of index. The first exception stops the handing out of jobs; jobs already
// running finish, then that exception is thrown.
void CopyAll(std::size_t jobCount, const CopyFileAt& copy);

}  // namespace wingdock
