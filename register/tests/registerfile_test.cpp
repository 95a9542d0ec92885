#include "registerfile.h"
#include "registertesting.h"

#include "strman.h"

#include <cerrno>
#include <random>

namespace {

using namespace Register;
using namespace RegisterTesting;

struct SplitCase {
    const char *name;
    std::string text;
    std::vector<std::string> lines;
    std::vector<bool> crLf; // whether each line already ends with CR LF
};

void PrintTo(const SplitCase &c, std::ostream *os) { *os << c.name; }

class LineSplitterTest : public testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitterTest, Splits)
{
    const SplitCase &c = GetParam();
    LineReader reader(c.text);
    std::string_view line;
    std::vector<std::string> lines;
    std::vector<bool> crLf;
    while (reader.next(line)) {
        lines.emplace_back(line);
        crLf.push_back(reader.endsWithCrLf());
        EXPECT_EQ(reader.number(), int(lines.size()));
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

INSTANTIATE_TEST_SUITE_P(
    Register, LineSplitterTest,
    testing::Values(
        SplitCase{"EmptyText", "", {}, {}},
        SplitCase{"CrLfLines", "a\r\nb\r\n", {"a", "b"}, {true, true}},
        SplitCase{"LfLines", "a\nb\n", {"a", "b"}, {false, false}},
        SplitCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}, {true, false}},
        SplitCase{"EmptyLinesCount", "\r\n\na\r\n", {"", "", "a"}, {true, false, true}},
        SplitCase{"LoneCrStaysInsideTheLine", "a\rb\r\nc", {"a\rb", "c"}, {true, false}},
        SplitCase{"CrAtTheEndStays", "a\r", {"a\r"}, {false}},
        SplitCase{"OnlyTheCrBeforeLfIsDropped", "a\r\r\n", {"a\r"}, {true}},
        SplitCase{"NothingAfterFinalLf", "a\n", {"a"}, {false}}),
    [](const testing::TestParamInfo<SplitCase> &info) { return std::string(info.param.name); });

TEST(RegisterLineAround, AgreesWithTheSplitterAtEveryByte)
{
    // The search jumps to a hit and takes the line around it; the rewrite
    // removes lines by the splitter's spans. Both must see the same lines.
    std::mt19937 random(7);
    const char alphabet[] = {'\n', '\r', 'a', ';'};
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 14, ' ');
        for (char &c : text)
            c = alphabet[random() % sizeof alphabet];
        LineReader reader(text);
        std::string_view line;
        while (reader.next(line)) {
            const LineSpan want = reader.span();
            for (std::size_t pos = want.begin; pos < std::max(want.next, want.begin + 1) && pos < text.size(); ++pos) {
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
    std::mt19937 random(1253);
    const char alphabet[] = {';', ';', 'a', 'b', '\xC1', ' ', '\r'};
    for (int round = 0; round < 20000; ++round) {
        std::string text(random() % 12, ' ');
        for (char &c : text)
            c = alphabet[random() % sizeof alphabet];
        for (int n = -1; n <= 8; ++n)
            ASSERT_EQ(std::string(FieldView(n, text)), TStringManager::Shared().WordAt(n, text, set))
                << "n " << n << " text '" << text << "'";
        std::string_view leading[6];
        LeadingFields(text, leading, 6);
        for (int n = 1; n <= 6; ++n)
            ASSERT_EQ(std::string(leading[n - 1]), TStringManager::Shared().WordAt(n, text, set))
                << "n " << n << " text '" << text << "'";
    }
}

struct ErrnoCase {
    const char *name;
    int error;
    bool folderExists;
    const char *text;
};

void PrintTo(const ErrnoCase &c, std::ostream *os) { *os << c.name; }

class FailureTextTest : public testing::TestWithParam<ErrnoCase> {};

TEST_P(FailureTextTest, NamesTheFailure)
{
    const ErrnoCase &c = GetParam();
    TempRegister reg;
    const QString path = c.folderExists ? reg.path : reg.dir.filePath(QStringLiteral("missing/people.txt"));
    EXPECT_EQ(FailureText(c.error, path), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Register, FailureTextTest,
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
    [](const testing::TestParamInfo<ErrnoCase> &info) { return std::string(info.param.name); });

TEST(RegisterReadWholeFile, ReadsEveryByte)
{
    TempRegister reg;
    std::string bytes(300000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 % 251);
    reg.write(bytes);
    const FileContent content = ReadWholeFile(reg.path);
    ASSERT_FALSE(content.failure.has_value());
    EXPECT_EQ(content.view(), bytes);
}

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
