#pragma once
// Reading zip archives: the list of entries, and each entry's data unpacked.
// Handles stored and deflated entries, ZIP64 and data descriptors.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/files/ReadOnlyFile.h"
#include "engine/zip/ArchiveError.h"
#include "engine/zip/ZipEntry.h"

namespace wingdock {

// The reader's own error for `error`: the file layer's failures become Unreadable, or
// Damaged when the file ended before its records did.
ArchiveError AsArchiveError(const SystemError& error);

class ZipArchive {
public:
    // Opens the archive and reads its central directory. Throws ArchiveError for a
    // file that is not a zip archive, one cut short or with a damaged directory,
    // and for entry names that are unsafe or that Windows can't hold (absolute,
    // a drive, "..", a character Windows forbids, two names differing only in
    // letter case, a path longer than Windows allows), and for entries that share
    // their data (a zip bomb), before anything is unpacked.
    static ZipArchive Open(const std::wstring& path);

    // The archive at `path` with `entries`, read from it by Open before, without reading its
    // directory again: the file is only opened. Throws ArchiveError (NoSuchFolder) when the
    // file is not as it was when they were read: another size or last-write time.
    static ZipArchive OpenListed(const std::wstring& path, std::vector<ZipEntry> entries, std::uint64_t size,
                                 FILETIME lastWrite);

    // How many directories Open has read in this process, so a test can hold INSTALL to one
    // read of an archive.
    static std::size_t DirectoriesRead() noexcept;

    // When the file was last written, and its size, as it was opened.
    FILETIME LastWrite() const noexcept { return file_.LastWrite(); }
    std::uint64_t Size() const noexcept { return file_.Size(); }
    // The archive's full path.
    const std::wstring& Path() const noexcept { return file_.Path(); }
    // Every entry, in the directory's order.
    const std::vector<ZipEntry>& Entries() const noexcept { return entries_; }
    // The entries, taken from an archive that is done with (a directory kept after its file closes).
    std::vector<ZipEntry> TakeEntries() && noexcept { return std::move(entries_); }

    // Throws ArchiveError unless `entry` can be unpacked: encrypted entries and
    // compression methods other than stored and deflated are refused.
    void CheckExtractable(const ZipEntry& entry) const;

    // Unpacks `entry` (one of Entries()) and hands its data to `write` chunk by
    // chunk. Checks its local header against the directory first, its size and CRC-32
    // against the directory before returning, and stops at the first byte beyond the
    // declared size. Throws ArchiveError (a failure
    // of `write` itself goes on as it is).
    // Safe to call from several threads at once.
    void Extract(const ZipEntry& entry, const std::function<void(std::span<const char>)>& write) const;

    // The same, working in the caller's `buffer`: the chunks handed to `write` lie in
    // it, as large as it allows (stored data is read straight into it; for deflated
    // data a quarter takes what is read, the rest what is unpacked). Fewer, larger
    // reads and writes: under Wine each call costs far more than its bytes. A buffer
    // below 64 KiB is replaced by one of the reader's own.
    void Extract(const ZipEntry& entry, std::span<char> buffer,
                 const std::function<void(std::span<const char>)>& write) const;

private:
    ZipArchive(ReadOnlyFile file, std::vector<ZipEntry> entries)
        : file_(std::move(file)), entries_(std::move(entries)) {}

    // Reads from the archive file; its failures come as ArchiveErrors.
    void Read(std::uint64_t offset, std::span<char> into, const std::wstring& operation) const;
    // Where the entry's data starts, read from its local header, which must repeat the
    // directory's name and encryption flag.
    std::uint64_t DataOffset(const ZipEntry& entry, const std::wstring& operation) const;

    ReadOnlyFile file_;
    std::vector<ZipEntry> entries_;
};

}  // namespace wingdock
