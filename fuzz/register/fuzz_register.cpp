// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a register's text. The line reader, LineAround, the field
// views, the searches, the reading in pieces and the rewrite are each held
// to a plain reference written here from the file's rules: CR LF, LF and a
// lone CR each end a line; field n is WordAt(n, line, {";"}); a rewrite
// writes every line but the removed one, then the appended one, each with
// CR LF.
#include "register/idsearch.h"
#include "register/linescan.h"
#include "register/registerfile.h"
#include "strman/strman.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using namespace Register;

// Aborts instead of returning, so that the fuzzer stops at this input and reports it. The size
// printed is the text's, two bytes less than the whole input.
[[noreturn]] void fail(const char *what, std::string_view text)
{
    std::fprintf(stderr, "%s (text of %zu bytes)\n", what, text.size());
    std::abort();
}

// The plain reference for line splitting: begin to end is the line without its line end, and next
// is where the following line starts. "a\r\nb" gives 0, 1, 3 and then 3, 4, 4. An empty text has
// no lines, and a line end at the very end opens no further empty line.
std::vector<LineSpan> referenceLines(std::string_view t)
{
    std::vector<LineSpan> lines;
    std::size_t i = 0;
    while (i < t.size()) {
        LineSpan span;
        span.begin = i;
        while (i < t.size() && t[i] != '\r' && t[i] != '\n')
            ++i;
        span.end = i;
        // A last line without a line end skips this step, so its next equals its end.
        if (i < t.size())
            i += (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ? 2 : 1;
        span.next = i;
        lines.push_back(span);
    }
    return lines;
}

bool same(const LineSpan &a, const LineSpan &b)
{
    return a.begin == b.begin && a.end == b.end && a.next == b.next;
}

std::string_view lineOf(std::string_view t, const LineSpan &s)
{
    return t.substr(s.begin, s.end - s.begin);
}

// The slow reference for field views: it asks WordAt for a copy of the field, with ';' as the only
// separator.
std::string field(int n, std::string_view line)
{
    static const TStringManager::TCharSet separator = TStringManager::CharSet({';'});
    return TStringManager::Shared().WordAt(n, line, separator);
}

// The folder is made once per process, in memory where /dev/shm can be written, and every input
// reuses the path. It holds nothing but people.txt, which the count of files after the rewrite
// relies on.
QString scratchFile()
{
    static const QString path = [] {
        const char *shm = "/dev/shm";
        std::string pattern = std::string(::access(shm, W_OK) == 0 ? shm : "/tmp") + "/fuzz_register-XXXXXX";
        // mkdtemp writes the name it chose over the X's in pattern itself.
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return QString::fromLocal8Bit(pattern.c_str()) + QStringLiteral("/people.txt");
    }();
    return path;
}

// Truncate matters because the path is reused: a shorter text must not keep the tail of the one
// before.
void writeFile(const QString &path, std::string_view bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        std::abort();
}

std::string readFile(const QString &path)
{
    QFile f(path);
    // This can never pass for a good rewrite: the expected text is either empty or ends with CR
    // LF.
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    const QByteArray all = f.readAll();
    return std::string(all.constData(), std::size_t(all.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes only steer the choices below; the text under test starts at the third.
    const unsigned choice = data[0] | unsigned(data[1]) << 8; // which line, which piece size
    const std::string_view t(reinterpret_cast<const char *>(data) + 2, size - 2);
    const std::vector<LineSpan> want = referenceLines(t);

    // The line reader, and LineAround at every byte.
    LineReader reader(t);
    std::string_view line;
    std::size_t count = 0;
    while (reader.next(line)) {
        // The count is compared first, so that a reader giving too many lines fails here and want
        // is not read past its end.
        if (count >= want.size() || !same(reader.span(), want[count]) || line != lineOf(t, want[count]))
            fail("LineReader differs", t);
        // Only CR LF puts next two bytes after end; a lone CR or LF gives one, and a missing line
        // end none.
        if (reader.endsWithCrLf() != (want[count].next == want[count].end + 2))
            fail("endsWithCrLf differs", t);
        ++count;
    }
    if (count != want.size())
        fail("LineReader ends early", t);
    // The spans follow one another without gaps, so this asks about every byte, those of the line
    // ends included.
    for (const LineSpan &s : want) {
        for (std::size_t pos = s.begin; pos < s.next; ++pos) {
            if (!same(LineAround(t, pos), s))
                fail("LineAround differs", t);
        }
    }

    // Fields of the first lines, and the searches by identity number.
    for (std::size_t k = 0; k < want.size() && k < 64; ++k) {
        const std::string_view l = lineOf(t, want[k]);
        std::string_view leading[6];
        LeadingFields(l, leading, 6);
        // The range runs past both ends of a register line's fifteen fields, so numbers with no
        // field must agree with WordAt too.
        for (int n = -1; n <= 17; ++n) {
            if (FieldView(n, l) != field(n, l))
                fail("FieldView differs", t);
            if (n >= 1 && n <= 6 && leading[n - 1] != field(n, l))
                fail("LeadingFields differs", t);
        }
    }
    // The number comes from a line of the text itself, so the searches have something to find. An
    // earlier line may carry the same number, and then that one is the right answer.
    const std::string id = want.empty() ? std::string() : field(4, lineOf(t, want[choice % want.size()]));
    std::optional<LineSpan> exact, folded;
    for (const LineSpan &s : want) {
        const std::string f = field(4, lineOf(t, s));
        if (!exact && f == id)
            exact = s;
        if (!folded && SameNumberIgnoringCase(id, f))
            folded = s;
    }
    const auto found = FindExactId(t, id);
    if (found.has_value() != exact.has_value() || (found && !same(*found, *exact)))
        fail("FindExactId differs", t);
    const auto foundFolded = CaseInsensitiveKey(id).find(t);
    if (foundFolded.has_value() != folded.has_value() || (foundFolded && !same(*foundFolded, *folded)))
        fail("CaseInsensitiveKey::find differs", t);
    // An empty number is left out here, though the two searches above are still compared on it.
    if (!id.empty() && FindBytes(t, id) != t.find(id))
        fail("FindBytes differs", t);

    // Reading the file in pieces: the same lines, each piece ending a line.
    const QString path = scratchFile();
    // Written even when the pieces are skipped for a byte-order mark, since the rewrite below
    // needs the file as well.
    writeFile(path, t);
    if (!FindByteOrderMark(t)) {
        static const std::size_t pieceSizes[] = {1, 2, 3, 7, 64, kPieceSize};
        // The second input byte picks the size: 4 gives pieces of 64, and 6 wraps round to 1.
        const std::size_t pieceSize = pieceSizes[(choice >> 8) % std::size(pieceSizes)];
        std::string joined;
        std::vector<std::string> lines;
        const auto failure = ScanWholeLines(
            path,
            [&](std::string_view piece) {
                joined.append(piece);
                // Each piece gets a reader of its own, so a cut inside a line or between CR and LF
                // shows as an extra line, which the joined bytes alone would not tell.
                for (LineReader r(piece); r.next(line);)
                    lines.emplace_back(line);
                return false;
            },
            pieceSize);
        if (failure || joined != t)
            fail("ScanWholeLines lost bytes", t);
        if (lines.size() != want.size())
            fail("ScanWholeLines cut a line", t);
        for (std::size_t k = 0; k < want.size(); ++k) {
            if (lines[k] != lineOf(t, want[k]))
                fail("ScanWholeLines cut a line", t);
        }
    }

    // The rewrite without one line, with a new last line now and then.
    std::optional<LineSpan> removed;
    // With choice 10 a line goes and none is added, with 9 one is only added, and with 15 neither
    // happens and just the line ends may change.
    if (!want.empty() && choice % 3 != 0)
        removed = want[choice % want.size()];
    const std::optional<std::string_view> appended =
        choice % 5 == 0 ? std::nullopt : std::optional<std::string_view>("1;New;N;KNEW;1/1/1970");
    std::string expected;
    for (const LineSpan &s : want) {
        // Compared by position, not by text, so a second line with the same content stays.
        if (removed && same(s, *removed))
            continue;
        expected.append(lineOf(t, s));
        expected += "\r\n";
    }
    if (appended) {
        expected.append(*appended);
        expected += "\r\n";
    }
    // The spans are offsets into t, which must therefore be exactly what the file holds.
    if (const auto failure = RewriteWithout(path, t, removed, appended, FileAccess{}))
        fail(failure->c_str(), t);
    if (readFile(path) != expected)
        fail("the rewrite differs", t);
    // Hidden files count too, so a temporary file left under a dotted name is also caught.
    if (QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size() != 1)
        fail("the rewrite left a file behind", t);
    return 0;
}
