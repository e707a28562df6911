#pragma once
// A configuration text of the simulators (aircraft.cfg, panel.cfg, model.cfg, sound.cfg,
// texture.cfg): sections "[name]" holding "key=value" lines. It is read and edited by
// lines, so every byte not asked to change is kept: a byte-order mark, the line ends,
// comments, blank lines, unknown sections and the order of keys.
//
// The encoding is not declared: a UTF-8 byte-order mark means UTF-8; otherwise text that
// is valid UTF-8 is taken as UTF-8, and anything else as Windows-1252 (ANSI).

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wingdock {

// The largest configuration text that is read; a larger file is no configuration.
inline constexpr std::size_t kLargestCfg = 4 * 1024 * 1024;

enum class CfgEncoding { Ansi, Utf8, Utf8WithBom };

struct CfgKey {
    std::string name;   // before the '=', trimmed, as spelled
    std::string value;  // after it, trimmed, without a trailing " //" comment
    std::size_t line;   // index in the document's lines
};

struct CfgSection {
    std::string name;        // between the brackets, trimmed, as spelled
    std::size_t headerLine;  // index of its "[name]" line
    std::size_t endLine;     // one past its last line: the next section's header, or the end
    std::vector<CfgKey> keys;

    // The value of the first key named `key` (letter case ignored); nothing when absent.
    std::optional<std::string> Get(std::string_view key) const;
};

class CfgDocument;

// What reading a text gave: the document, or why it can't be read cleanly.
struct CfgRead;

class CfgDocument {
public:
    // Reads `bytes`. A text that holds a NUL byte or is larger than kLargestCfg is not
    // read (CfgRead::problem says why, in words that complete "it ...").
    static CfgRead Parse(std::string bytes);

    const std::vector<CfgSection>& Sections() const noexcept { return sections_; }
    // The first section named `name` (letter case ignored); nullptr when there is none.
    const CfgSection* Find(std::string_view name) const;

    // The whole text as it stands, byte for byte.
    std::string Text() const;
    CfgEncoding Encoding() const noexcept { return encoding_; }
    // The line end new lines get: the first line's ("\r\n" or "\n"); "\r\n" for a text of one line.
    std::string_view LineEnd() const noexcept { return lineEnd_; }

    // Bytes of this text as characters, and back. Encode gives nothing for a character
    // the text's encoding can't hold (a Greek letter in a Windows-1252 file).
    std::wstring Decode(std::string_view bytes) const;
    std::optional<std::string> Encode(std::wstring_view text) const;

    // Edits, each changing only the lines it names; the sections are read again after each.
    // Removes section `index` with all its lines (up to the next header). When it is the last
    // section, also one blank line directly before it, the one AppendSection puts there, so
    // appending a section and removing it again gives back the same bytes.
    void RemoveSection(std::size_t index);
    // Appends a section "[name]" with `lines` (without line ends) at the end, after a blank
    // line; a last line without a line end gets one first.
    void AppendSection(std::string_view name, std::span<const std::string> lines);
    // Gives section `index` a new name; only its header line changes (a comment after it stays).
    void RenameSection(std::size_t index, std::string_view name);

private:
    CfgDocument() = default;
    void ReadSections();

    std::string bom_;                      // the byte-order mark, if any
    std::vector<std::string> lines_;       // each with its own line end ("" for a last line without one)
    std::vector<std::size_t> contentEnd_;  // by line: where its text ends before the line end
    std::vector<CfgSection> sections_;
    CfgEncoding encoding_ = CfgEncoding::Ansi;
    std::string lineEnd_ = "\r\n";
};

struct CfgRead {
    std::optional<CfgDocument> document;
    std::wstring problem;  // when there is no document
};

// The text of a configuration file on disk (extended-length path), read whole. Throws
// SystemError when it can't be read; a file larger than kLargestCfg is read as a problem.
CfgRead ReadCfgFile(const std::wstring& path);

}  // namespace wingdock
