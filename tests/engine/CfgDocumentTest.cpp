// The configuration document on real aircraft.cfg texts: what it reads from each, and that
// every edit changes only the lines it names, byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/aircraft/AircraftVariations.h"
#include "engine/aircraft/CfgDocument.h"
#include "engine/base/SystemError.h"
#include "engine/base/Utf8.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace wingdock {
namespace {

using fixtures::TempFolder;

// Reads `text` and returns its document. On refusal it records a test failure naming the problem,
// then returns the document read from empty text, so the test goes on to fail its later checks
// instead of dereferencing an empty optional.
CfgDocument Parsed(const std::string& text) {
    CfgRead read = CfgDocument::Parse(text);
    if (!read.document) {
        ADD_FAILURE() << "not read: " << ToUtf8(read.problem);
        return *CfgDocument::Parse("").document;
    }
    return std::move(*read.document);
}

// One key expected in a section. Its value is given as wide text and compared after the document's
// own Decode, so ANSI and UTF-8 bytes can be written the same way.
struct ExpectedKey {
    const char* section;
    const char* key;
    std::optional<std::wstring> value;  // decoded; nothing when the key must not be read
};

// One text and what the document must find in it. `sections` lists the names in file order,
// spelled as the file writes them but trimmed.
struct ReadCase {
    const char* what;
    std::string text;
    CfgEncoding encoding;
    const char* lineEnd;
    std::vector<std::string> sections;
    std::vector<ExpectedKey> keys;
};

// Every text must come back from Text() byte for byte. Its encoding and line end must be found,
// its sections listed in order, and each expected key read or not read. A text with no line end at
// all, like "one line" and "nothing", reports CRLF, and plain ASCII reports ANSI.
TEST(CfgDocument, ReadsRealTextsAndGivesThemBackByteForByte) {
    // The comment case shows the rules. A line starting with // or ; is a comment even when
    // indented. A // after a space ends a value ("Comet // BOAC colours" reads "Comet", "sound= //
    // none" reads empty), but "boac//new" keeps its slashes. The mixed-case case keeps names as
    // written, yet Find and Get ignore case and spaces around values. In the next case "[broken"
    // is no header, so "model=x" still belongs to fltsim.0, and a key above the first header is in
    // no section.
    const std::vector<ReadCase> cases = {
        {"a byte-order mark and CRLF line ends",
         "\xEF\xBB\xBF[fltsim.0]\r\ntitle=Comet 4 \xE2\x80\x93 BOAC\r\nsim=Comet4\r\n",
         CfgEncoding::Utf8WithBom,
         "\r\n",
         {"fltsim.0"},
         {{"fltsim.0", "title", L"Comet 4 \u2013 BOAC"}, {"fltsim.0", "sim", L"Comet4"}}},
        {"LF line ends",
         "[General]\natc_type=DE HAVILLAND\n\n[fltsim.0]\ntitle=Comet\n",
         CfgEncoding::Ansi,
         "\n",
         {"General", "fltsim.0"},
         {{"General", "atc_type", L"DE HAVILLAND"}, {"fltsim.0", "title", L"Comet"}}},
        {"comments of every kind",
         "// Comet 4 by a pilot\r\n; all rights\r\n[fltsim.0] // the first\r\n//title=Wrong\r\n"
         "   ;model=wrong\r\n  // panel=wrong\r\ntitle=Comet // BOAC colours\r\ntexture=boac//new\r\n"
         "sound= // none\r\n",
         CfgEncoding::Ansi,
         "\r\n",
         {"fltsim.0"},
         {{"fltsim.0", "title", L"Comet"},
          {"fltsim.0", "model", std::nullopt},
          {"fltsim.0", "panel", std::nullopt},
          {"fltsim.0", "texture", L"boac//new"},
          {"fltsim.0", "sound", L""}}},
        {"section and key names in mixed case, spaces around",
         "[FLTSIM.0]\r\n  Title =  Comet  \r\n[ General ]\r\nAtc_Model=DH106\r\n",
         CfgEncoding::Ansi,
         "\r\n",
         {"FLTSIM.0", "General"},
         {{"fltsim.0", "TITLE", L"Comet"}, {"general", "atc_model", L"DH106"}}},
        {"keys before the first section, and lines that are no keys",
         "title=Nobody\r\n[fltsim.0]\r\nthis line has no equals sign\r\ntitle=Comet\r\n[broken\r\nmodel=x\r\n",
         CfgEncoding::Ansi,
         "\r\n",
         {"fltsim.0"},
         {{"fltsim.0", "title", L"Comet"}, {"fltsim.0", "model", L"x"}}},
        {"a Windows-1252 title",
         "[fltsim.0]\r\ntitle=Caravelle Air Fran\xE7"
         "aise \x80 \xE9t\xE9\r\n",
         CfgEncoding::Ansi,
         "\r\n",
         {"fltsim.0"},
         {{"fltsim.0", "title", L"Caravelle Air Fran\u00E7aise \u20AC \u00E9t\u00E9"}}},
        // Bytes that only look like UTF-8 are no UTF-8: E0 80 80 would be an overlong form of
        // U+0000, and the simulator reads the file as ANSI, so the title must read "à€€".
        {"a Windows-1252 title whose bytes form an overlong UTF-8 sequence",
         "[fltsim.0]\r\ntitle=Voil\xE0\x80\x80\r\n",
         CfgEncoding::Ansi,
         "\r\n",
         {"fltsim.0"},
         {{"fltsim.0", "title", L"Voil\u00E0\u20AC\u20AC"}}},
        {"UTF-8 without a mark",
         "[fltsim.0]\nt\xC3\xADtle=x\ntitle=Caf\xC3\xA9\n",
         CfgEncoding::Utf8,
         "\n",
         {"fltsim.0"},
         {{"fltsim.0", "title", L"Caf\u00E9"}}},
        {"a last line without a line end",
         "[fltsim.0]\r\ntitle=Comet",
         CfgEncoding::Ansi,
         "\r\n",
         {"fltsim.0"},
         {{"fltsim.0", "title", L"Comet"}}},
        {"one line", "[fltsim.0]", CfgEncoding::Ansi, "\r\n", {"fltsim.0"}, {{"fltsim.0", "title", std::nullopt}}},
        {"nothing", "", CfgEncoding::Ansi, "\r\n", {}, {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CfgDocument document = Parsed(c.text);
        // The byte-order mark is part of Text(), not stripped.
        EXPECT_EQ(document.Text(), c.text);
        EXPECT_EQ(document.Encoding(), c.encoding);
        EXPECT_EQ(document.LineEnd(), c.lineEnd);
        std::vector<std::string> names;
        for (const CfgSection& section : document.Sections()) {
            names.push_back(section.name);
        }
        EXPECT_EQ(names, c.sections);
        for (const ExpectedKey& key : c.keys) {
            SCOPED_TRACE(std::string(key.section) + "/" + key.key);
            // The section name comes from the expected key, in its own case, which may differ from
            // the file's spelling.
            const CfgSection* section = document.Find(key.section);
            // An ASSERT inside this loop returns from the whole test, so a missing section also
            // skips the cases after it.
            ASSERT_NE(section, nullptr);
            const std::optional<std::string> value = section->Get(key.key);
            // A key marked nullopt must not be read at all; an empty value would be a mismatch
            // here.
            ASSERT_EQ(value.has_value(), key.value.has_value());
            if (value) {
                // Get returns the raw bytes, and Decode turns them into wide text using the
                // encoding found for the whole document.
                EXPECT_EQ(document.Decode(*value), *key.value);
            }
        }
    }
}

// Lines count from 0: "; top" is 0, "[a]" is 1, the blank line is 3, "[b]" is 4 and "y=2" is 5.
// endLine is the first line after a section, so [a] ends at 4 and keeps its blank line. [b] ends
// at 6, so a last line with no line end still counts.
TEST(CfgDocument, SectionsEndAtTheNextHeader) {
    const CfgDocument document = Parsed("; top\r\n[a]\r\nx=1\r\n\r\n[b]\r\ny=2");
    ASSERT_EQ(document.Sections().size(), 2u);
    EXPECT_EQ(document.Sections()[0].headerLine, 1u);
    EXPECT_EQ(document.Sections()[0].endLine, 4u);
    EXPECT_EQ(document.Sections()[1].headerLine, 4u);
    EXPECT_EQ(document.Sections()[1].endLine, 6u);
    EXPECT_EQ(document.Sections()[1].keys.at(0).line, 5u);
}

TEST(CfgDocument, RefusesWhatIsNoText) {
    // The NUL case is built with an explicit length of 21, so the string keeps the NUL; this also
    // cuts off the trailing CRLF.
    const struct {
        const char* what;
        std::string text;
        const wchar_t* problem;
    } cases[] = {
        {"a NUL byte", std::string("[fltsim.0]\r\ntitle=A\0B\r\n", 21), L"holds a NUL byte, so it is not a text file"},
        {"too large", std::string(kLargestCfg + 1, 'a'), L"is larger than 4 MB, too large for a configuration file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CfgRead read = CfgDocument::Parse(c.text);
        EXPECT_FALSE(read.document.has_value());
        EXPECT_EQ(read.problem, c.problem);
    }
    // Exactly kLargestCfg bytes is accepted, so only what exceeds it is refused.
    EXPECT_TRUE(CfgDocument::Parse(std::string(kLargestCfg, 'a')).document.has_value());
}

TEST(CfgDocument, ReadsFilesWhole) {
    const TempFolder temp;
    // A byte-order mark, then a 70000-byte comment line: the whole file must come back, its end
    // included.
    const std::string text = "\xEF\xBB\xBF[fltsim.0]\r\ntitle=Comet\r\n" + std::string(70000, ';') + "\r\n";
    fixtures::WriteTextFile(temp / L"aircraft.cfg", text);
    fixtures::WriteTextFile(temp / L"large.cfg", std::string(kLargestCfg + 1, ' '));
    // Starts with "MZ" but is refused for its NUL bytes, with the same problem text as parsed
    // text.
    fixtures::WriteTextFile(temp / L"binary.cfg", std::string("MZ\0\0", 4));

    const CfgRead read = ReadCfgFile(temp / L"aircraft.cfg");
    ASSERT_TRUE(read.document.has_value());
    EXPECT_EQ(read.document->Text(), text);
    EXPECT_FALSE(ReadCfgFile(temp / L"large.cfg").document.has_value());
    EXPECT_EQ(ReadCfgFile(temp / L"binary.cfg").problem, L"holds a NUL byte, so it is not a text file");
    // Content problems come back in CfgRead.problem, but a file that can't be opened throws
    // SystemError.
    EXPECT_THROW(ReadCfgFile(temp / L"missing.cfg"), SystemError);
}

TEST(CfgDocument, DecodesAndEncodesInTheTextsOwnEncoding) {
    // Every byte from 0x20 to 0xFF, control characters left out.
    std::string every1252;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        every1252 += static_cast<char>(byte);
    }
    // The encoding comes from the text: plain ASCII reads as ANSI, a valid UTF-8 pair without a
    // mark as UTF-8, and a mark as UTF-8 with a mark.
    const CfgDocument ansi = Parsed("[a]\r\n");
    const CfgDocument utf8 = Parsed("[a]\r\nx=\xC3\xA9\r\n");
    const CfgDocument marked = Parsed("\xEF\xBB\xBF[a]\r\n");

    // Every byte of an ANSI text comes back as it was.
    EXPECT_EQ(ansi.Encode(ansi.Decode(every1252)), every1252);
    // 0x80, 0xE9 and 0x9F decode through Windows-1252, not Latin-1, so 0x80 becomes the euro sign.
    EXPECT_EQ(ansi.Decode("\x80\xE9\x9F"), L"\u20AC\u00E9\u0178");
    EXPECT_EQ(ansi.Encode(L"\u20AC\u00E9\u0178"), "\x80\xE9\x9F");
    EXPECT_EQ(utf8.Encode(L"\u0394\u00E9"), "\xCE\x94\xC3\xA9");
    // A marked document decodes its values as UTF-8 like an unmarked one.
    EXPECT_EQ(marked.Decode("\xCE\x94\xC3\xA9"), L"\u0394\u00E9");

    // Text the document's encoding can't hold exactly: Encode returns nullopt rather than writing
    // a near letter or a replacement byte.
    const struct {
        const char* what;
        const CfgDocument& document;
        std::wstring text;
    } unencodable[] = {
        {"a Greek letter in ANSI", ansi, L"Delta \u0394"},
        {"a letter ANSI would only approximate", ansi, L"\u0141\u00F3d\u017A"},
        {"half a surrogate pair in UTF-8", utf8, std::wstring(L"a") + wchar_t(0xD800)},
    };
    for (const auto& c : unencodable) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.document.Encode(c.text), std::nullopt);
    }
}

TEST(AircraftVariations, ReadsEachFltsimSection) {
    // The header "[fltsim.0]" sits at index 1 of Sections(), after [General]. Its model, panel,
    // sound and texture keys are empty, [FltSim.1] is mixed case, and [fltsim.01] is refused for
    // its leading zero.
    const CfgDocument document = Parsed(
        "[General]\r\natc_type=DH\r\n[fltsim.0]\r\ntitle=Comet 4 BOAC\r\nsim=Comet4\r\nmodel=\r\npanel=\r\n"
        "sound=\r\ntexture=\r\n[FltSim.1]\r\ntitle=Comet 4 Dan-Air\r\ntexture=Dan\xE9\r\n[fltsim.01]\r\n"
        "title=Not read\r\n");
    const std::vector<Variation> variations = Variations(document);
    ASSERT_EQ(variations.size(), 2u);
    EXPECT_EQ(variations[0].number, 0);
    EXPECT_EQ(variations[0].section, 1u);
    EXPECT_EQ(variations[0].title, L"Comet 4 BOAC");
    EXPECT_EQ(variations[0].sim, L"Comet4");
    // The has flags tell whether a key is present, so empty values still count.
    EXPECT_TRUE(variations[0].hasTexture && variations[0].hasModel && variations[0].hasPanel &&
                variations[0].hasSound && variations[0].hasSim);
    // An empty texture names the plain "texture" folder; a texture "Dan\xE9" is joined with a dot
    // and decoded as ANSI, giving "texture.Danu00E9" in the wide text.
    EXPECT_EQ(VariationFolder(L"texture", variations[0].texture), L"texture");
    EXPECT_EQ(variations[1].number, 1);
    EXPECT_EQ(variations[1].title, L"Comet 4 Dan-Air");
    EXPECT_EQ(VariationFolder(L"texture", variations[1].texture), L"texture.Dan\u00E9");
    // [FltSim.1] has no model or sim key, so both flags are false.
    EXPECT_FALSE(variations[1].hasModel || variations[1].hasSim);
}

// Accepted: the prefix "fltsim." in any case, then only digits, no leading zero unless the number
// is 0 itself, and at most six digits. "FltSim.999999" passes and "fltsim.1234567" is refused.
TEST(AircraftVariations, FltsimNumbers) {
    const struct {
        const char* name;
        std::optional<int> number;
    } cases[] = {
        {"fltsim.0", 0},
        {"FLTSIM.12", 12},
        {"FltSim.999999", 999999},
        {"fltsim.01", std::nullopt},
        {"fltsim.", std::nullopt},
        {"fltsim.-1", std::nullopt},
        {"fltsim.1a", std::nullopt},
        {"fltsim1", std::nullopt},
        {"fltsim.1234567", std::nullopt},
        {"general", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FltsimNumber(c.name), c.number);
    }
}

// The next number is the lowest unused one: 0, 2, 3 gives 1, and 3, 0, 3 also gives 1. The problem
// check finds the two [fltsim.3] headers despite their different case.
TEST(AircraftVariations, NumberingAndItsProblems) {
    const struct {
        const char* what;
        std::string text;
        int next;
        std::optional<std::wstring> problem;
    } cases[] = {
        {"none", "[General]\r\n", 0, std::nullopt},
        {"in order", "[fltsim.0]\r\n[fltsim.1]\r\n", 2, std::nullopt},
        {"a gap", "[fltsim.0]\r\n[fltsim.2]\r\n[fltsim.3]\r\n", 1, std::nullopt},
        {"two of one number", "[fltsim.3]\r\n[fltsim.0]\r\n[FLTSIM.3]\r\n", 1, L"it has two [fltsim.3] sections"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CfgDocument document = Parsed(c.text);
        EXPECT_EQ(NextVariationNumber(document), c.next);
        EXPECT_EQ(VariationsEditProblem(document), c.problem);
    }
}

struct EditCase {
    const char* what;
    std::string before;
    std::function<void(CfgDocument&)> edit;
    std::string after;
};

// Lines without line ends; the document ends each with its own line end.
const std::vector<std::string> kNewVariation = {"title=Comet 4 Aerolineas", "sim=Comet4", "texture=aa"};

// AppendVariation returns the number it used and writes a blank line before the new section. A
// last line without a line end is first ended with the text's own LF. RemoveVariationTitled
// matches titles ignoring case ("b" removes "title=B") and renumbers by rewriting only the number.
// That keeps "[FLTSIM.2]   // the third" as "[FLTSIM.1]   // the third" and "[ FltSim.3 ]" as "[
// FltSim.2 ]". In the last-variation case, the section's own trailing blank line goes with it, and
// so does one of the two blank lines above it. A title under [General] is no variation, so nothing
// changes.
TEST(CfgDocument, EditsChangeOnlyTheLinesTheyName) {
    const auto append = [](CfgDocument& document) { EXPECT_EQ(AppendVariation(document, kNewVariation), 1); };
    const auto removeTitled = [](const wchar_t* title, bool found) {
        return [title, found](CfgDocument& document) { EXPECT_EQ(RemoveVariationTitled(document, title), found); };
    };
    const std::vector<EditCase> cases = {
        {"an appended variation after a line end", "[fltsim.0]\r\ntitle=Comet 4 BOAC\r\n", append,
         "[fltsim.0]\r\ntitle=Comet 4 BOAC\r\n\r\n[fltsim.1]\r\ntitle=Comet 4 "
         "Aerolineas\r\nsim=Comet4\r\ntexture=aa\r\n"},
        {"an appended variation after a last line without a line end", "[fltsim.0]\ntitle=Comet 4 BOAC", append,
         "[fltsim.0]\ntitle=Comet 4 BOAC\n\n[fltsim.1]\ntitle=Comet 4 Aerolineas\nsim=Comet4\ntexture=aa\n"},
        {"an appended variation takes the gap", "[fltsim.0]\r\n[fltsim.2]\r\n[General]\r\n", append,
         "[fltsim.0]\r\n[fltsim.2]\r\n[General]\r\n\r\n[fltsim.1]\r\ntitle=Comet 4 Aerolineas\r\nsim=Comet4\r\n"
         "texture=aa\r\n"},
        {"a middle variation removed, those after it renumbered",
         "[fltsim.0]\r\ntitle=A\r\n\r\n[fltsim.1]\r\ntitle=B\r\n\r\n[FLTSIM.2]   // the third\r\ntitle=C\r\n"
         "[General]\r\natc_type=DH\r\n[ FltSim.3 ]\r\ntitle=D\r\n",
         removeTitled(L"b", true),
         "[fltsim.0]\r\ntitle=A\r\n\r\n[FLTSIM.1]   // the third\r\ntitle=C\r\n[General]\r\natc_type=DH\r\n"
         "[ FltSim.2 ]\r\ntitle=D\r\n"},
        {"the last variation removed, and the blank line before it",
         "[fltsim.0]\r\ntitle=A\r\n\r\n\r\n[fltsim.1]\r\ntitle=B // old\r\n\r\n", removeTitled(L"B", true),
         "[fltsim.0]\r\ntitle=A\r\n\r\n"},
        {"a variation below a gap removed: only those above it renumbered",
         "[fltsim.0]\r\ntitle=A\r\n[fltsim.2]\r\ntitle=C\r\n[fltsim.3]\r\ntitle=D\r\n", removeTitled(L"A", true),
         "[fltsim.1]\r\ntitle=C\r\n[fltsim.2]\r\ntitle=D\r\n"},
        // Sections a user moved around: those numbered after the removed one move up by their
        // number, wherever they stand, so no two end with one number.
        {"variations out of order in the file: renumbered by number, not by place",
         "[fltsim.1]\r\ntitle=B\r\n[fltsim.0]\r\ntitle=A\r\n[fltsim.2]\r\ntitle=C\r\n", removeTitled(L"A", true),
         "[fltsim.0]\r\ntitle=B\r\n[fltsim.1]\r\ntitle=C\r\n"},
        {"no variation of that title", "[fltsim.0]\r\ntitle=A\r\n[General]\r\ntitle=B\r\n", removeTitled(L"B", false),
         "[fltsim.0]\r\ntitle=A\r\n[General]\r\ntitle=B\r\n"},
        {"a section renamed, its comment kept", "[fltsim.0] // main\r\ntitle=A\r\n",
         [](CfgDocument& document) { document.RenameSection(0, "fltsim.7"); }, "[fltsim.7] // main\r\ntitle=A\r\n"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        CfgDocument document = Parsed(c.before);
        c.edit(document);
        EXPECT_EQ(document.Text(), c.after);
        // The sections are read again from the edited text.
        EXPECT_EQ(Variations(document).size(), Variations(Parsed(c.after)).size());
    }
}

// Appending a variation and then removing it by title must restore the original bytes, whatever
// the encoding, line ends, comments or blank lines at the end.
TEST(CfgDocument, AnAppendedVariationRemovedLeavesTheSameBytes) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"CRLF", "[fltsim.0]\r\ntitle=Comet 4 BOAC\r\n[General]\r\natc_type=DH\r\n"},
        {"a byte-order mark and LF", "\xEF\xBB\xBF[fltsim.0]\ntitle=Comet 4 \xE2\x80\x93 BOAC\n"},
        {"Windows-1252 and comments", "// mine\r\n[fltsim.0] // first\r\ntitle=Caf\xE9 // old\r\n; end\r\n"},
        {"blank lines at the end", "[fltsim.0]\r\ntitle=Comet\r\n\r\n\r\n"},
        {"no sections", "; nothing yet\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CfgDocument document = Parsed(c.text);
        AppendVariation(document, kNewVariation);
        ASSERT_NE(document.Text(), c.text);
        // The title is given in capitals, so the round trip also relies on matching ignoring case.
        EXPECT_TRUE(RemoveVariationTitled(document, L"COMET 4 AEROLINEAS"));
        EXPECT_EQ(document.Text(), c.text);
    }
}

}  // namespace
}  // namespace wingdock
