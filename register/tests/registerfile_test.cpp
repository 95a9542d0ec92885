// SPDX-License-Identifier: GPL-3.0-or-later
#include "register/registerfile.h"
#include "registertesting.h"

#include "strman/strman.h"

#include <cerrno>
#include <random>

namespace {

using namespace Register;
using namespace RegisterTesting;

// A text with the lines expected from it; lines and crLf run in parallel, one entry for each line.
struct SplitCase
{
    const char *name;
    std::string text;
    std::vector<std::string> lines;
    std::vector<bool> crLf; // whether each line already ends with CR LF
};

void PrintTo(const SplitCase &c, std::ostream *os)
{
    *os << c.name;
}

class LineSplitterTest : public testing::TestWithParam<SplitCase>
{ };

// Runs the text through LineReader step by step and then through SplitLines, so both ways of
// splitting are held to the same expected lines.
TEST_P(LineSplitterTest, Splits)
{
    const SplitCase &c = GetParam();
    LineReader reader(c.text);
    std::string_view line;
    std::vector<std::string> lines;
    std::vector<bool> crLf;
    while (reader.next(line)) {
        lines.emplace_back(line);
        // Asked right after next, since the answer belongs to the line just returned.
        crLf.push_back(reader.endsWithCrLf());
        // The span covers the line and its end, and the next line starts after it.
        EXPECT_EQ(c.text.substr(reader.span().begin, reader.span().end - reader.span().begin), lines.back());
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(crLf, c.crLf);
    std::vector<std::string> split;
    for (std::string_view l : SplitLines(c.text))
        split.emplace_back(l);
    EXPECT_EQ(split, c.lines);
}

// CR LF counts as one end, while a lone CR or a lone LF is an end of its own. In "a\r\r\n" the
// first CR ends "a" and the CR LF ends an empty line, which gives two lines. An end at the very
// end of the text starts no further line.
INSTANTIATE_TEST_SUITE_P(
    Register, LineSplitterTest,
    testing::Values(SplitCase{"EmptyText", "", {}, {}},
                    SplitCase{"CrLfLines", "a\r\nb\r\n", {"a", "b"}, {true, true}},
                    SplitCase{"LfLines", "a\nb\n", {"a", "b"}, {false, false}},
                    SplitCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}, {true, false}},
                    SplitCase{"EmptyLinesCount", "\r\n\na\r\n", {"", "", "a"}, {true, false, true}},
                    SplitCase{"LoneCrEndsALine", "a\rb\r\nc", {"a", "b", "c"}, {false, true, false}},
                    SplitCase{"CrOnlyLines", "a\rb\r", {"a", "b"}, {false, false}},
                    SplitCase{"CrBeforeCrLfIsAnEmptyLine", "a\r\r\n", {"a", ""}, {false, true}},
                    SplitCase{"LfThenCrAreTwoEnds", "a\n\rb", {"a", "", "b"}, {false, false, false}},
                    SplitCase{"NothingAfterFinalLf", "a\n", {"a"}, {false}}),
    [](const testing::TestParamInfo<SplitCase> &info) { return std::string(info.param.name); });

TEST(RegisterLineAround, AgreesWithTheSplitterAtEveryByte)
{
    // The search jumps to a hit and takes the line around it; the rewrite
    // removes lines by the splitter's spans. Both must see the same lines.
    std::mt19937 random(7);
    // Half of the alphabet is line ends, so short texts are full of empty lines and of CR and LF
    // in either order.
    const char alphabet[] = {'\n', '\r', 'a', ';'};
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 14, ' ');
        for (char &c : text)
            c = alphabet[random() % sizeof alphabet];
        LineReader reader(text);
        std::string_view line;
        while (reader.next(line)) {
            const LineSpan want = reader.span();
            // Tries the bytes of the line and of its line end. For "a\r\n" at the start of a text
            // the positions 0, 1 and 2 must all give begin 0, end 1 and next 3. The lower bound of
            // begin plus 1 gives each line at least one try, and the size check keeps pos inside
            // the text.
            for (std::size_t pos = want.begin; pos < std::max(want.next, want.begin + 1) && pos < text.size();
                 ++pos) {
                const LineSpan got = LineAround(text, pos);
                ASSERT_EQ(got.begin, want.begin) << round << " " << pos;
                ASSERT_EQ(got.end, want.end) << round << " " << pos;
                ASSERT_EQ(got.next, want.next) << round << " " << pos;
            }
        }
    }
}

TEST(RegisterFieldView, ReadsAsWordAt)
{
    // The search reads field 4 without a copy; it must read what WordAt reads.
    const auto set = TStringManager::CharSet({';'});
    // The fixed seed makes each run use the same texts, so a failure can be repeated from the
    // printed values.
    std::mt19937 random(1253);
    // The separator stands twice to make runs of it frequent, and \xC1 is a byte that is negative
    // where char is signed.
    const char alphabet[] = {';', ';', 'a', 'b', '\xC1', ' ', '\r'};
    for (int round = 0; round < 20000; ++round) {
        std::string text(random() % 12, ' ');
        for (char &c : text)
            c = alphabet[random() % sizeof alphabet];
        // Goes past both ends on purpose: -1 and 0 are no field numbers, and 8 is often beyond the
        // last field. FieldView must then give what WordAt gives.
        for (int n = -1; n <= 8; ++n)
            ASSERT_EQ(std::string(FieldView(n, text)), TStringManager::Shared().WordAt(n, text, set))
                << "n " << n << " text '" << text << "'";
        std::string_view leading[6];
        // Fields count from 1 and the array from 0, so field n lands in leading[n - 1]. Entries
        // for fields the text lacks must also match WordAt.
        LeadingFields(text, leading, 6);
        for (int n = 1; n <= 6; ++n)
            ASSERT_EQ(std::string(leading[n - 1]), TStringManager::Shared().WordAt(n, text, set))
                << "n " << n << " text '" << text << "'";
    }
}

TEST(RegisterFindBytes, AgreesWithFind)
{
    // The anchor scan works in blocks of sixty-four starts and finishes the
    // rest byte by byte: hits on either side of every block edge, near the
    // end of the text and overlapping ones must all be found first.
    std::mt19937 random(29);
    const char alphabet[] = {'a', 'b', ' ', '1', '\n'};
    for (int round = 0; round < 20000; ++round) {
        // Up to 199 bytes, so a text can cross the block edges at 64, 128 and 192.
        std::string text(random() % 200, ' ');
        // About eleven characters in fifteen become 'a', which gives many partial and overlapping
        // matches before the right one.
        for (char &c : text)
            c = alphabet[random() % 3 == 0 ? random() % sizeof alphabet : 0];
        std::string needle;
        // Three rounds in four, unless the text is empty, cut the needle from the text so that it
        // does occur. The first hit may still lie before the place it was cut from.
        if (!text.empty() && random() % 4 != 0) {
            const std::size_t at = random() % text.size();
            // Near the end of the text substr gives fewer than the 1 to 9 bytes asked for, so
            // needles touching the last byte occur too.
            needle = text.substr(at, 1 + random() % 9);
        } else {
            // A needle made up freely is often absent, and may be empty. FindBytes must then
            // return what find does: npos for an absent one, 0 for an empty one.
            needle.resize(random() % 6);
            for (char &c : needle)
                c = alphabet[random() % sizeof alphabet];
        }
        ASSERT_EQ(FindBytes(text, needle), std::string_view(text).find(needle))
            << "round " << round << " needle '" << needle << "' text '" << text << "'";
    }
}

TEST(RegisterScanWholeLines, PiecesAreTheFilesLines)
{
    // The search over pieces must see exactly the lines of the whole file,
    // also with lines longer than a piece and a last line without its end.
    TempRegister reg;
    std::mt19937 random(1253);
    const char alphabet[] = {'\n', '\r', 'a', 'b', ';'};
    for (int round = 0; round < 400; ++round) {
        std::string text(random() % 300, ' ');
        // One character in six is a line end, LF or CR; the rest are drawn from 'a', 'b' and ';'.
        for (char &c : text)
            c = alphabet[random() % 6 == 0 ? random() % 2 : 2 + random() % 3];
        reg.write(text);
        // With size 1 even a line of one character and its end is longer than the piece, so a
        // piece has to grow to hold it.
        for (std::size_t pieceSize :
             {std::size_t(1), std::size_t(3), std::size_t(16), std::size_t(100), kPieceSize}) {
            std::string joined;
            std::vector<std::string_view> lines;
            std::vector<std::string> kept;
            // Set by one piece and checked by the next, so the last piece is free to end without a
            // line end.
            bool lastEnded = true;
            const auto failure = ScanWholeLines(
                reg.path,
                [&](std::string_view piece) {
                    EXPECT_TRUE(lastEnded) << "a piece before the last one did not end with a line end";
                    // Uses the length of joined as the piece's offset in the text, so it must run
                    // before the append below. If "a\r\nb" came as "a\r" and "\nb", the byte after
                    // the CR would be LF, lastEnded would turn false and the second piece would
                    // fail.
                    EXPECT_FALSE(piece.empty());
                    // A CR at a piece's end would cut a CR LF in two.
                    lastEnded = piece.back() == '\n' ||
                        (piece.back() == '\r' && joined.size() + piece.size() < text.size() &&
                         text[joined.size() + piece.size()] != '\n');
                    joined.append(piece);
                    // Kept as strings because the views point into the piece, which is lent for
                    // the length of this call.
                    for (std::string_view l : SplitLines(piece))
                        kept.emplace_back(l);
                    // False asks for the next piece; true would stop the scan.
                    return false;
                },
                pieceSize);
            ASSERT_FALSE(failure.has_value());
            ASSERT_EQ(joined, text) << "round " << round << " piece " << pieceSize;
            std::vector<std::string> want;
            for (std::string_view l : SplitLines(text))
                want.emplace_back(l);
            // Equal bytes alone would not show a line cut in two; splitting piece by piece must
            // also give the lines of the whole text.
            ASSERT_EQ(kept, want) << "round " << round << " piece " << pieceSize;
        }
    }
}

TEST(RegisterScanWholeLines, StopsWhenAskedAndFailsAsTheRead)
{
    TempRegister reg;
    reg.write("a\r\nb\r\nc\r\n");
    int pieces = 0;
    // The size of 2 is shorter than one line with its end, so the text cannot come as a single
    // piece. Stopping on request is no failure, so no text is returned.
    EXPECT_FALSE(ScanWholeLines(
                     reg.path, [&](std::string_view) { return ++pieces == 2; }, 2)
                     .has_value());
    EXPECT_EQ(pieces, 2);

    // Fails the test if it is called at all: an error of the open must be reported before any
    // piece is handed out.
    const auto never = [](std::string_view) {
        ADD_FAILURE() << "a piece of a file that cannot be read";
        return true;
    };
    const TempRegister empty;
    EXPECT_EQ(ScanWholeLines(empty.path, never), "File not found");
    EXPECT_EQ(ScanWholeLines(empty.dir.filePath(QStringLiteral("no/people.txt")), never), "Invalid filename");
    // A folder with the register's name exists but cannot be read as a file, and counts as access
    // denied, not as missing.
    ASSERT_TRUE(QDir(empty.dir.path()).mkdir(QStringLiteral("people.txt")));
    EXPECT_EQ(ScanWholeLines(empty.path, never), "File access denied");
    EXPECT_EQ(empty.entries(), QStringList{QStringLiteral("people.txt")});
}

TEST(RegisterLeadingFields, LongLinesReadAsWordAt)
{
    // The listing finds the first fields within a line's first 64 bytes and
    // reads on the plain way when a field reaches past them: fields ending,
    // starting and running across byte 64, long separator runs included.
    const auto set = TStringManager::CharSet({';'});
    std::mt19937 random(64);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // From 40 to 159 bytes, so both lines shorter and lines longer than the 64-byte window
        // come up.
        const std::size_t length = 40 + random() % 120;
        // Drawn once a round: some lines consist of very short fields, others of fields up to 40
        // bytes that can run across byte 64.
        const unsigned fieldLength = 1 + random() % 40;
        while (text.size() < length) {
            text.append(1 + random() % fieldLength, char('a' + random() % 3));
            // One gap in five is a run of 1 to 20 separators; the others are a single one.
            text.append(random() % 5 == 0 ? 1 + random() % 20 : 1, ';');
        }
        // Cuts the line to its exact length, which may fall inside a field or inside a run of
        // separators.
        text.resize(length);
        std::string_view leading[6];
        LeadingFields(text, leading, 6);
        for (int n = 1; n <= 6; ++n)
            ASSERT_EQ(std::string(leading[n - 1]), TStringManager::Shared().WordAt(n, text, set))
                << "n " << n << " text '" << text << "'";
    }
}

struct ErrnoCase
{
    const char *name;
    int error;
    // Decides which path is used. ENOENT alone does not tell a missing file from a missing folder,
    // so FailureText needs the path as well.
    bool folderExists;
    const char *text;
};

void PrintTo(const ErrnoCase &c, std::ostream *os)
{
    *os << c.name;
}

class FailureTextTest : public testing::TestWithParam<ErrnoCase>
{ };

TEST_P(FailureTextTest, NamesTheFailure)
{
    const ErrnoCase &c = GetParam();
    TempRegister reg;
    // The register itself exists in neither case; what differs is whether the folder it would be
    // in does.
    const QString path = c.folderExists ? reg.path : reg.dir.filePath(QStringLiteral("missing/people.txt"));
    EXPECT_EQ(FailureText(c.error, path), c.text);
}

INSTANTIATE_TEST_SUITE_P(Register, FailureTextTest,
                         testing::Values(ErrnoCase{"MissingFile", ENOENT, true, "File not found"},
                                         ErrnoCase{"MissingFolder", ENOENT, false, "Invalid filename"},
                                         ErrnoCase{"NotAFolderOnThePath", ENOTDIR, true, "Invalid filename"},
                                         ErrnoCase{"TooManyOpenFiles", EMFILE, true, "Too many open files"},
                                         ErrnoCase{"SystemTableFull", ENFILE, true, "Too many open files"},
                                         ErrnoCase{"AccessDenied", EACCES, true, "File access denied"},
                                         ErrnoCase{"NotPermitted", EPERM, true, "File access denied"},
                                         ErrnoCase{"ReadOnlyDisk", EROFS, true, "File access denied"},
                                         ErrnoCase{"DiskFull", ENOSPC, true, "Disk full"},
                                         ErrnoCase{"QuotaFull", EDQUOT, true, "Disk full"},
                                         ErrnoCase{"OtherCarriesTheNumber", EIO, true, "I/O error 5"},
                                         ErrnoCase{"BusyCarriesTheNumber", EBUSY, true, "I/O error 16"}),
                         [](const testing::TestParamInfo<ErrnoCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(RegisterReadWholeFile, ReadsEveryByte)
{
    TempRegister reg;
    std::string bytes(300000, '\0');
    // The values repeat after 251 bytes, a length that does not divide the usual block sizes, so a
    // block read twice or put in the wrong place shows up. They include zero, CR and LF, which
    // must come through unchanged.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 % 251);
    reg.write(bytes);
    const FileContent content = ReadWholeFile(reg.path);
    ASSERT_FALSE(content.failure.has_value());
    EXPECT_EQ(content.view(), bytes);
}

// Opening for a whole read must name its failures as the scan by pieces does, and must not create
// the missing file.
TEST(RegisterReadWholeFile, FailuresOfTheOpen)
{
    TempRegister reg;
    EXPECT_EQ(ReadWholeFile(reg.path).failure, "File not found");
    EXPECT_EQ(ReadWholeFile(reg.dir.filePath(QStringLiteral("no/people.txt"))).failure, "Invalid filename");
    ASSERT_TRUE(QDir(reg.dir.path()).mkdir(QStringLiteral("people.txt")));
    EXPECT_EQ(ReadWholeFile(reg.path).failure, "File access denied");
    EXPECT_EQ(reg.entries(), QStringList{QStringLiteral("people.txt")});
}

} // namespace
