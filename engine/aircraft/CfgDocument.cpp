/*
 * Holds an aircraft configuration file as its lines, byte for byte and each with its own line end,
 * with an index of sections and keys built over them. Parse rejects files that are too large or
 * hold a NUL, settles the encoding, splits the lines, and records where each line's content ends.
 * ReadSections then builds sections_ from those lines. Every edit changes lines_ and contentEnd_
 * together and then calls ReadSections again, so section indexes and line numbers taken before an
 * edit may not hold after it. Text joins the byte-order mark and the lines, so lines that were
 * never edited are written out exactly as read.
 */
#include "engine/aircraft/CfgDocument.h"

#include <windows.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/files/ReadOnlyFile.h"

namespace wingdock {
namespace {

// Windows-1252, named outright: the machine's own ANSI code page may be another.
constexpr UINT kWindows1252 = 1252;
// The UTF-8 byte-order mark, EF BB BF.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

constexpr std::wstring_view kTooLarge = L"is larger than 4 MB, too large for a configuration file";
constexpr std::wstring_view kHoldsNul = L"holds a NUL byte, so it is not a text file";

std::string_view Trimmed(std::string_view text) {
    // The carriage return counts as a blank, so a stray "\r" inside or at the end of a line's
    // content is trimmed away too.
    constexpr std::string_view blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // The result is cut out of the original text, so its data() pointer shows where it lay.
    // FindHeaderName relies on this.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameAsciiIgnoringCase(std::string_view first, std::string_view second) {
    if (first.size() != second.size()) {
        return false;
    }
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (AsciiLower(first[i]) != AsciiLower(second[i])) {
            return false;
        }
    }
    return true;
}

// Only the trimmed start is checked, so a line like "; [fltsim.0]" is a comment and never a
// header.
bool IsComment(std::string_view trimmed) { return trimmed.starts_with("//") || trimmed.starts_with(";"); }

// The text of a line without a trailing " //" comment.
std::string_view WithoutTrailingComment(std::string_view content) {
    // Only " //" preceded by a space counts, so a value such as "a//b" keeps its slashes.
    const std::size_t comment = content.find(" //");
    return comment == std::string_view::npos ? content : content.substr(0, comment);
}

// Where a header line's name lies between its brackets (trimmed); nothing when the line
// is no header.
struct HeaderName {
    std::size_t offset = 0;
    std::size_t length = 0;
};

std::optional<HeaderName> FindHeaderName(std::string_view content) {
    const std::string_view trimmed = Trimmed(content);
    // The trimmed line must start with '['. Text after ']' is ignored, so "[fltsim.0] // x" is
    // still a header.
    if (!trimmed.starts_with('[')) {
        return std::nullopt;
    }
    const std::size_t open = content.find('[');
    const std::size_t close = content.find(']', open + 1);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view inside = content.substr(open + 1, close - open - 1);
    const std::string_view name = Trimmed(inside);
    // For example, "  [ fltsim.0 ]" gives offset 4 and length 8. An empty name such as "[ ]" gives
    // length 0 at the position just after '[', so a rename inserts the new name there.
    const std::size_t offset = name.empty() ? open + 1 : static_cast<std::size_t>(name.data() - content.data());
    return HeaderName{offset, name.size()};
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view bytes, bool& anyNonAscii) {
    anyNonAscii = false;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        anyNonAscii = true;
        std::size_t length = 0;
        unsigned int low = 0x80, high = 0xBF;  // the allowed range of the second byte
        // C0, C1 and F5 to FF, and any continuation byte 80 to BF met as a first byte, fall
        // through to the rejecting branch.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // E0 needs a second byte of A0 or more, which rules out overlong forms. ED needs 9F or
            // less, which rules out surrogates.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // F0 needs 90 or more, which rules out overlong forms. F4 needs 8F or less, which
            // keeps the code point at or below U+10FFFF.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // A sequence cut off by the end of the bytes is invalid.
        if (bytes.size() - i < length) {
            return false;
        }
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if (second < low || second > high) {
            return false;
        }
        for (std::size_t k = 2; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if (next < 0x80 || next > 0xBF) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// The length of a line's line end: 2 for "\r\n", 1 for "\n", 0 for none.
std::size_t LineEndLength(std::string_view line) {
    if (line.ends_with("\r\n")) {
        return 2;
    }
    return line.ends_with('\n') ? 1 : 0;
}

}  // namespace

std::optional<std::string> CfgSection::Get(std::string_view key) const {
    for (const CfgKey& each : keys) {
        if (SameAsciiIgnoringCase(each.name, key)) {
            return each.value;
        }
    }
    return std::nullopt;
}

CfgRead CfgDocument::Parse(std::string bytes) {
    // ReadCfgFile checks the size before reading, but Parse checks it again for bytes that come
    // from elsewhere, such as an archive.
    if (bytes.size() > kLargestCfg) {
        return CfgRead{std::nullopt, std::wstring(kTooLarge)};
    }
    if (std::memchr(bytes.data(), '\0', bytes.size()) != nullptr) {
        return CfgRead{std::nullopt, std::wstring(kHoldsNul)};
    }
    CfgDocument document;
    std::string_view text = bytes;
    bool anyNonAscii = false;
    // With a byte-order mark, the file is taken as UTF-8 without checking its bytes. The mark is
    // kept apart from the lines so that Text can write it back.
    if (text.starts_with(kUtf8Mark)) {
        document.bom_ = kUtf8Mark;
        document.encoding_ = CfgEncoding::Utf8WithBom;
        text.remove_prefix(kUtf8Mark.size());
    } else if (IsUtf8(text, anyNonAscii) && anyNonAscii) {
        document.encoding_ = CfgEncoding::Utf8;
    }
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::size_t length = newline == std::string_view::npos ? text.size() : newline + 1;
        const std::string_view line = text.substr(0, length);
        // Each line keeps its "\n" or "\r\n", and a last line without one is kept without, so
        // joining the lines gives the bytes back.
        document.lines_.emplace_back(line);
        document.contentEnd_.push_back(line.size() - LineEndLength(line));
        text.remove_prefix(length);
    }
    if (!document.lines_.empty()) {
        const std::string& first = document.lines_.front();
        const std::size_t end = LineEndLength(first);
        if (end != 0) {
            // The first line's line end is used for every line added later. With a single line and
            // no line end, lineEnd_ is left as it was.
            document.lineEnd_ = first.substr(first.size() - end);
        }
    }
    document.ReadSections();
    return CfgRead{std::move(document), {}};
}

void CfgDocument::ReadSections() {
    sections_.clear();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // Only the content is read, without the line end.
        const std::string_view content = std::string_view(lines_[i]).substr(0, contentEnd_[i]);
        const std::string_view trimmed = Trimmed(content);
        if (trimmed.empty() || IsComment(trimmed)) {
            continue;
        }
        if (const std::optional<HeaderName> header = FindHeaderName(content)) {
            if (!sections_.empty()) {
                // A section ends at the next header. The last one runs to the end of the lines, as
                // the lines_.size() given below.
                sections_.back().endLine = i;
            }
            sections_.push_back(
                CfgSection{std::string(content.substr(header->offset, header->length)), i, lines_.size(), {}});
            continue;
        }
        const std::string_view keyText = WithoutTrailingComment(content);
        const std::size_t equals = keyText.find('=');
        // Such lines stay in lines_ and are written back unchanged by Text.
        if (equals == std::string_view::npos || sections_.empty()) {
            continue;  // a line that is no key, or a key before any section: kept, not read
        }
        // Only the first '=' splits, so in "a = b=c // x" the key is "a" and the value is "b=c".
        sections_.back().keys.push_back(CfgKey{std::string(Trimmed(keyText.substr(0, equals))),
                                               std::string(Trimmed(keyText.substr(equals + 1))), i});
    }
}

const CfgSection* CfgDocument::Find(std::string_view name) const {
    for (const CfgSection& section : sections_) {
        // When two sections share a name ignoring case, the first one is found.
        if (SameAsciiIgnoringCase(section.name, name)) {
            return &section;
        }
    }
    return nullptr;
}

std::string CfgDocument::Text() const {
    std::size_t size = bom_.size();
    for (const std::string& line : lines_) {
        size += line.size();
    }
    std::string text;
    // The total size is worked out first, so the text is allocated only once.
    text.reserve(size);
    text += bom_;
    for (const std::string& line : lines_) {
        text += line;
    }
    return text;
}

std::wstring CfgDocument::Decode(std::string_view bytes) const {
    if (bytes.empty()) {
        return {};
    }
    // Only Ansi decodes as Windows-1252; both UTF-8 encodings use CP_UTF8.
    const UINT codePage = encoding_ == CfgEncoding::Ansi ? kWindows1252 : CP_UTF8;
    const int length = static_cast<int>(bytes.size());
    // The first call measures the length and the second one converts.
    const int size = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), length, text.data(), size);
    return text;
}

std::optional<std::string> CfgDocument::Encode(std::wstring_view text) const {
    if (text.empty()) {
        return std::string();
    }
    const int length = static_cast<int>(text.size());
    if (encoding_ != CfgEncoding::Ansi) {
        // An unpaired surrogate has no UTF-8 form.
        const int size =
            WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, nullptr, 0, nullptr, nullptr);
        if (size <= 0) {
            return std::nullopt;
        }
        std::string bytes(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, bytes.data(), size, nullptr, nullptr);
        return bytes;
    }
    // No best fit: a character 1252 lacks must be reported, not turned into a look-alike.
    BOOL usedDefault = FALSE;
    const int size =
        WideCharToMultiByte(kWindows1252, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0, nullptr, &usedDefault);
    // If any character had to be replaced by the default, the text cannot be written in 1252, so
    // nothing is returned.
    if (size <= 0 || usedDefault) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(kWindows1252, WC_NO_BEST_FIT_CHARS, text.data(), length, bytes.data(), size, nullptr,
                        &usedDefault);
    if (usedDefault) {
        return std::nullopt;
    }
    return bytes;
}

void CfgDocument::RemoveSection(std::size_t index) {
    const CfgSection& section = sections_.at(index);
    std::size_t from = section.headerLine;
    // The blank line AppendSection put before the last section goes with it.
    if (index + 1 == sections_.size() && from > 0 && contentEnd_[from - 1] == 0) {
        --from;
    }
    const auto first = static_cast<std::ptrdiff_t>(from);
    const auto last = static_cast<std::ptrdiff_t>(section.endLine);
    // The lines from the header, or the blank line before it, up to endLine (not included) are
    // removed. Every later section moves down by one index.
    lines_.erase(lines_.begin() + first, lines_.begin() + last);
    contentEnd_.erase(contentEnd_.begin() + first, contentEnd_.begin() + last);
    ReadSections();
}

void CfgDocument::AppendSection(std::string_view name, std::span<const std::string> lines) {
    // A last line with no line end gets one first, so the new blank line doesn't join onto it.
    if (!lines_.empty() && LineEndLength(lines_.back()) == 0) {
        lines_.back() += lineEnd_;
    }
    const auto add = [this](std::initializer_list<std::string_view> parts) {
        std::string& line = lines_.emplace_back();
        for (const std::string_view part : parts) {
            line += part;
        }
        // The content end is recorded before the line end is added, so it covers only the text.
        contentEnd_.push_back(line.size());
        line += lineEnd_;
    };
    // A blank line, then the header, then each given line, each ending with the document's line
    // end.
    add({});
    add({"[", name, "]"});
    for (const std::string& line : lines) {
        add({line});
    }
    ReadSections();
}

void CfgDocument::RenameSection(std::size_t index, std::string_view name) {
    const std::size_t line = sections_.at(index).headerLine;
    std::string& text = lines_[line];
    // The header is found again in the current line text, so only the bracketed name is replaced.
    // Spacing and any text after ']' stay as they were.
    const std::optional<HeaderName> header = FindHeaderName(std::string_view(text).substr(0, contentEnd_[line]));
    text.replace(header->offset, header->length, name);
    // The content end shifts by the change in length: "fltsim.12" renamed to "fltsim.11" keeps it,
    // and "fltsim.10" renamed to "fltsim.9" lowers it by one.
    contentEnd_[line] = contentEnd_[line] - header->length + name.size();
    ReadSections();
}

CfgRead ReadCfgFile(const std::wstring& path) {
    const std::wstring operation = L"read the configuration file";
    const ReadOnlyFile file = ReadOnlyFile::Open(path, operation);
    // The size is checked before reading, so a file too large is never loaded into memory.
    if (file.Size() > kLargestCfg) {
        return CfgRead{std::nullopt, std::wstring(kTooLarge)};
    }
    std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
    file.ReadAt(0, bytes, operation);
    return CfgDocument::Parse(std::move(bytes));
}

}  // namespace wingdock
