// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv.h"

#include "duplicates.h"
#include "formfields.h"
#include "journaledwrite.h"
#include "linescan.h"
#include "personrecord.h"
#include "registerlock.h"
#include "registerops.h"
#include "strman/cp1253.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <memory>
#include <span>

namespace Csv {
namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
const QString kIsoDate = QStringLiteral("yyyy-MM-dd");

QString label(int field)
{
    return PersonRecord::LineCaption(field);
}

QString shown(const QString &path)
{
    return u'«' + QDir::toNativeSeparators(path) + u'»';
}

// What a spreadsheet takes for the start of a formula, or of a cell it
// changes: such a value is written after an apostrophe, which the
// spreadsheet shows as text and our import removes. An apostrophe already
// there before such a start gets one more, so that it comes back too.
bool startsAsFormula(QStringView value)
{
    while (value.startsWith(u'\''))
        value = value.mid(1);
    if (value.isEmpty())
        return false;
    const QChar c = value.front();
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// The same of a field's bytes, whose ASCII is the text's.
bool startsAsFormula(std::string_view value)
{
    while (!value.empty() && value.front() == '\'')
        value.remove_prefix(1);
    if (value.empty())
        return false;
    const char c = value.front();
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

bool needsApostrophe(const QString &value)
{
    // "-" is the blank value of every field: no spreadsheet reads it as a
    // formula, and written plain it stays readable.
    return value != u"-" && startsAsFormula(value);
}

QString quoted(const QString &value, char separator)
{
    const QString escaped = needsApostrophe(value) ? u'\'' + value : value;
    if (!escaped.contains(QLatin1Char(separator)) && !escaped.contains(u'"') && !escaped.contains(u'\r') &&
        !escaped.contains(u'\n'))
        return escaped;
    QString q = escaped;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// ---------------------------------------------------------------- the file's bytes

struct FileBytes
{
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::optional<QString> failure;

    std::string_view view() const { return {data.get(), size}; }
};

// The CSV file, opened without waiting (a FIFO opens at once), read only
// when it is a regular file no larger than the register may grow.
FileBytes readCsvFile(const QString &path)
{
    namespace Os = Register::Os;
    FileBytes result;
    Os::Opened opened = Os::OpenExisting(path, Os::Access::Read);
    if (opened.error != 0) {
        result.failure = QStringLiteral("Δεν ήταν δυνατό να ανοιχτεί το αρχείο %1").arg(path);
        return result;
    }
    Os::Status status;
    if (const int error = Os::StatusOf(opened.file, status)) {
        result.failure =
            QStringLiteral("%1: %2").arg(shown(path), Cp1253::decode(Os::FailureText(error, path)));
        return result;
    }
    if (!status.regular) {
        result.failure =
            QStringLiteral("Το %1 δεν είναι κανονικό αρχείο και δεν διαβάζεται.").arg(shown(path));
        return result;
    }
    const std::uint64_t limit = Register::RegisterSizeLimit();
    const auto tooLarge = [&] {
        result.data.reset();
        result.size = 0;
        result.failure = QStringLiteral("Το αρχείο %1 είναι μεγαλύτερο από όσο επιτρέπεται να γίνει το "
                                        "μητρώο (%2 MiB) και δεν εισάγεται.")
                             .arg(shown(path))
                             .arg(limit / (1024 * 1024));
    };
    if (status.size > limit) {
        tooLarge();
        return result;
    }
    // One byte more than the limit tells a file that grew while it was read.
    const std::size_t capacity = std::size_t(std::min<std::uint64_t>(status.size, limit) + 1);
    result.data = std::make_unique_for_overwrite<char[]>(capacity);
    while (result.size < capacity) {
        const Os::Io n = Os::Read(opened.file, result.data.get() + result.size, capacity - result.size);
        if (n.bytes < 0) {
            result.data.reset();
            result.size = 0;
            result.failure =
                QStringLiteral("%1: %2").arg(shown(path), Cp1253::decode(Os::FailureText(n.error, path)));
            return result;
        }
        if (n.bytes == 0)
            break;
        result.size += std::size_t(n.bytes);
    }
    if (result.size > limit)
        tooLarge();
    return result;
}

// ---------------------------------------------------------------- encodings

enum class Text { Utf8, Windows1253 };

// A whole, well-formed UTF-8 sequence at the start of s: its length, 0 if none.
std::size_t utf8Sequence(std::string_view s)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing past U+10FFFF
    } else
        return 0;
    if (s.size() < length || b(1) < low || b(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (b(i) < 0x80 || b(i) > 0xBF)
            return 0;
    }
    return length;
}

// The bytes Microsoft's table of the code page leaves without a character.
bool undefinedInWindows1253(unsigned char c)
{
    return c == 0x81 || c == 0x88 || c == 0x8A || (c >= 0x8C && c <= 0x90) || c == 0x98 || c == 0x9A ||
        (c >= 0x9C && c <= 0x9F) || c == 0xAA || c == 0xD2 || c == 0xFF;
}

// The first few lines of one kind, and how many there are.
struct LineList
{
    static constexpr std::size_t kNamed = 3;
    std::vector<int> first;
    std::size_t count = 0;

    void add(int line)
    {
        if (first.size() < kNamed)
            first.push_back(line);
        ++count;
    }
    bool empty() const { return count == 0; }
    // "η γραμμή 4" or "οι γραμμές 4, 7, 9 κ.ά.", as the subject of a sentence.
    QString named() const
    {
        QStringList numbers;
        for (int line : first)
            numbers << QString::number(line);
        if (count == 1)
            return QStringLiteral("η γραμμή %1").arg(numbers.constFirst());
        return QStringLiteral("οι γραμμές %1%2")
            .arg(numbers.join(QStringLiteral(", ")),
                 count > first.size() ? QStringLiteral(" κ.ά.") : QString());
    }
};

struct Decoded
{
    std::string converted; // the text as UTF-8, when the file was in another Unicode encoding
    std::string_view text;
    Text kind = Text::Utf8;
    std::optional<QString> failure;
};

// Each line of the file is UTF-8, or not; a file of both is refused rather
// than read by one guess, as is a file whose bytes are not text of either.
Decoded decode(std::string_view bytes, const QString &path)
{
    Decoded d;
    const std::optional<QStringConverter::Encoding> marked =
        QStringConverter::encodingForData(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (marked && *marked != QStringConverter::Utf8) {
        QStringDecoder decoder(*marked); // drops the mark
        const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        if (decoder.hasError()) {
            d.failure =
                QStringLiteral("Το αρχείο %1 αρχίζει με το σημάδι του %2 αλλά δεν είναι γραμμένο σε %2.")
                    .arg(shown(path), QString::fromLatin1(QStringConverter::nameForEncoding(*marked)));
            return d;
        }
        d.converted = text.toStdString();
        d.text = d.converted;
        return d;
    }
    const bool utf8Mark = marked.has_value();
    d.text = bytes.substr(utf8Mark ? 3 : 0);
    LineList utf8, other, undefined;
    int line = 1;
    bool nonAscii = false, notUtf8 = false, badByte = false;
    const auto endLine = [&] {
        if (notUtf8)
            other.add(line);
        else if (nonAscii)
            utf8.add(line);
        if (badByte)
            undefined.add(line);
        nonAscii = notUtf8 = badByte = false;
    };
    // Greek in UTF-8 is two bytes a letter: those are told apart at once.
    static const std::array<bool, 256> undefinedByte = [] {
        std::array<bool, 256> u{};
        for (int b = 0; b < 256; ++b)
            u[std::size_t(b)] = undefinedInWindows1253(static_cast<unsigned char>(b));
        return u;
    }();
    const std::string_view t = d.text;
    for (std::size_t i = 0; i < t.size();) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c < 0x80) {
            if (c == '\n' || c == '\r') {
                endLine();
                ++line;
                i += (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ? 2 : 1;
            } else {
                ++i;
            }
            continue;
        }
        nonAscii = true;
        if (!notUtf8 && c >= 0xC2 && c <= 0xDF && i + 1 < t.size() &&
            (static_cast<unsigned char>(t[i + 1]) & 0xC0) == 0x80) {
            badByte = badByte || undefinedByte[c] || undefinedByte[static_cast<unsigned char>(t[i + 1])];
            i += 2;
            continue;
        }
        if (const std::size_t n = notUtf8 ? 0 : utf8Sequence(t.substr(i))) {
            // Checked as Windows-1253 too, should the line prove not UTF-8.
            for (std::size_t k = 0; k < n; ++k)
                badByte = badByte || undefinedInWindows1253(static_cast<unsigned char>(t[i + k]));
            i += n;
        } else {
            notUtf8 = true;
            badByte = badByte || undefinedInWindows1253(c);
            ++i;
        }
    }
    endLine();
    if (utf8Mark) {
        if (!other.empty())
            d.failure =
                QStringLiteral("Το αρχείο %1 αρχίζει με το σημάδι του UTF-8, αλλά δεν είναι σε UTF-8 %2.")
                    .arg(shown(path), other.named());
        return d;
    }
    if (!other.empty() && !utf8.empty()) {
        d.failure = QStringLiteral("Το αρχείο %1 δεν είναι γραμμένο όλο σε μία κωδικοποίηση: σε UTF-8 είναι "
                                   "%2 και σε Windows-1253 %3. Αποθηκεύστε το ολόκληρο σε μία κωδικοποίηση.")
                        .arg(shown(path), utf8.named(), other.named());
        return d;
    }
    if (!other.empty()) {
        d.kind = Text::Windows1253;
        if (!undefined.empty())
            d.failure =
                QStringLiteral("Το αρχείο %1 δεν είναι ούτε σε UTF-8 ούτε σε Windows-1253: %2 %3 byte "
                               "που δεν αντιστοιχεί σε χαρακτήρα του Windows-1253.")
                    .arg(shown(path), undefined.named(),
                         undefined.count == 1 ? QStringLiteral("έχει") : QStringLiteral("έχουν"));
    }
    return d;
}

// ---------------------------------------------------------------- parsing

struct RawRecord
{
    int line = 0;
    std::span<const std::string> fields;
    bool unclosedQuote = false;
};

// The length of the line end at t[at], 0 when there is none.
std::size_t lineEndAt(std::string_view t, std::size_t at)
{
    if (t[at] == '\n')
        return 1;
    if (t[at] == '\r')
        return at + 1 < t.size() && t[at + 1] == '\n' ? 2 : 1;
    return 0;
}

// The records of a CSV text in UTF-8 or Windows-1253 bytes, handed to visit
// one at a time: the characters that give a CSV file its shape are ASCII,
// never part of a longer character in either. Plain runs of a field are
// taken whole, and the fields' strings are kept from record to record.
template<typename Visit>
void parseBytes(std::string_view t, char separator, Visit &&visit)
{
    std::vector<std::string> fields;
    std::size_t count = 0;
    const auto endField = [&](const std::string &field) {
        if (count == fields.size())
            fields.push_back(field);
        else
            fields[count].assign(field);
        ++count;
    };
    RawRecord record;
    std::string field;
    std::size_t i = 0;
    int line = 1;
    const std::size_t n = t.size();
    // Where a plain run stops, in quotes and outside them.
    std::array<bool, 256> stopsQuoted{}, stopsPlain{};
    for (const char c : {'\r', '\n'})
        stopsQuoted[static_cast<unsigned char>(c)] = stopsPlain[static_cast<unsigned char>(c)] = true;
    stopsQuoted['"'] = true;
    stopsPlain[static_cast<unsigned char>(separator)] = true;
    const auto plainEnd = [&](std::size_t from, bool quoted) {
        const std::array<bool, 256> &stops = quoted ? stopsQuoted : stopsPlain;
        while (from < n && !stops[static_cast<unsigned char>(t[from])])
            ++from;
        return from;
    };
    while (i < n) {
        record.line = line;
        record.unclosedQuote = false;
        count = 0;
        field.clear();
        bool started = false, inQuotes = false;
        int quoteLine = 0;
        std::optional<std::size_t> afterQuoteLine;
        while (i < n) {
            const char c = t[i];
            if (inQuotes) {
                if (c == '"') {
                    if (i + 1 < n && t[i + 1] == '"') {
                        field += '"';
                        i += 2;
                    } else {
                        inQuotes = false;
                        ++i;
                    }
                } else if (const std::size_t end = lineEndAt(t, i)) {
                    field.append(t.substr(i, end));
                    i += end;
                    ++line;
                    if (!afterQuoteLine)
                        afterQuoteLine = i;
                } else {
                    const std::size_t runEnd = plainEnd(i + 1, true);
                    field.append(t.substr(i, runEnd - i));
                    i = runEnd;
                }
                continue;
            }
            if (c == '"' && field.empty()) {
                inQuotes = true;
                started = true;
                quoteLine = line;
                afterQuoteLine.reset();
                ++i;
            } else if (c == separator) {
                endField(field);
                field.clear();
                started = true; // a field follows the separator, empty or not
                ++i;
            } else if (const std::size_t end = lineEndAt(t, i)) {
                i += end;
                ++line;
                break;
            } else {
                // Once a field has begun, a quote in it is a character like any other.
                const std::size_t runEnd = plainEnd(i + 1, false);
                field.append(t.substr(i, runEnd - i));
                i = runEnd;
            }
        }
        if (inQuotes) {
            // The quote ran to the end of the file: the row where it opens is
            // refused, and the rows after that line are read as rows again.
            record.fields = {};
            record.line = quoteLine;
            record.unclosedQuote = true;
            visit(record);
            i = afterQuoteLine.value_or(n);
            line = quoteLine + 1;
            continue;
        }
        // A line with nothing on it is no record.
        if (started || !field.empty() || count > 0) {
            endField(field);
            record.fields = std::span<const std::string>(fields.data(), count);
            visit(record);
        }
    }
}

// A field's UTF-8 bytes as text; a byte-order mark at its start is a
// character of the field, not the mark of a file.
QString fromUtf8(std::string_view bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

QString fieldText(std::string_view bytes, Text kind)
{
    return kind == Text::Utf8 ? fromUtf8(bytes) : Cp1253::decode(bytes);
}

bool isHeader(const std::vector<QString> &fields)
{
    if (fields.size() != std::size_t(PersonRecord::kFieldCount))
        return false;
    for (int n = 1; n <= PersonRecord::kFieldCount; ++n) {
        if (fields[std::size_t(n - 1)].trimmed().compare(label(n), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

bool isControl(QChar c)
{
    // Line breaks are refused by the composition, with their own message.
    return c.category() == QChar::Other_Control && c != u'\r' && c != u'\n';
}

// A row as the person add would take from the form, or the reason it is refused.
struct Checked
{
    DeclarantForm form;
    std::string line; // as the register stores it
    std::optional<QString> reason;
};

// blank is a form as the constructor leaves it, made once for all rows: its
// declaration date is today's, which no row needs, and today costs a look
// at the system's time zone.
Checked check(const std::vector<QString> &fields, const ShortDateFormat &dates, const DeclarantForm &blank)
{
    Checked c{blank, {}, {}};
    if (fields.size() != std::size_t(PersonRecord::kFieldCount)) {
        c.reason = fields.size() == 1
            ? QStringLiteral("Έχει 1 στήλη αντί για %1.").arg(PersonRecord::kFieldCount)
            : QStringLiteral("Έχει %1 στήλες αντί για %2.").arg(fields.size()).arg(PersonRecord::kFieldCount);
        return c;
    }
    for (const FormFields::Field &field : PersonRecord::kLineFields) {
        const QString &value = fields[std::size_t(field.line - 1)];
        // What the register cannot hold does not enter the form.
        if (!Cp1253::canHold(value)) {
            c.reason = QStringLiteral("Το πεδίο «%1» έχει χαρακτήρα που δεν γράφεται στο μητρώο.")
                           .arg(label(field.line));
            return c;
        }
        if (const auto control = std::find_if(value.begin(), value.end(), isControl);
            control != value.end()) {
            c.reason =
                QStringLiteral("Το πεδίο «%1» έχει χαρακτήρα ελέγχου (U+%2), που δεν γράφεται στο μητρώο.")
                    .arg(label(field.line))
                    .arg(QString::number(control->unicode(), 16).toUpper().rightJustified(4, u'0'));
            return c;
        }
        if (const auto member = std::get_if<QString DeclarantForm::*>(&field.member)) {
            c.form.**member = value;
        } else if (const auto date = std::get_if<QDate DeclarantForm::*>(&field.member)) {
            QDate day = QDate::fromString(value.trimmed(), kIsoDate);
            if (!day.isValid()) {
                // A spreadsheet may have saved it in the user's own format.
                day = dates.parseText(value.trimmed()).value_or(QDate());
            }
            if (!day.isValid() || day < ShortDateFormat::kMinDate || day > ShortDateFormat::kMaxDate) {
                c.reason =
                    QStringLiteral("Το πεδίο «%1» δεν είναι ημερομηνία: «%2».").arg(label(field.line), value);
                return c;
            }
            c.form.**date = day;
        } else {
            const QString flag = value.trimmed();
            if (flag != u"1" && flag != u"0") {
                c.reason = QStringLiteral("Το πεδίο «%1» πρέπει να είναι 1 ή 0: «%2».")
                               .arg(label(field.line), value);
                return c;
            }
            c.form.*std::get<bool DeclarantForm::*>(field.member) = flag == u"1";
        }
    }
    if (FormRules::IsBlank(c.form.IdNumber)) {
        c.reason = Register::MessageText(1);
        return c;
    }
    PersonRecord::Composed composed = PersonRecord::Compose(c.form, dates);
    if (composed.refusal) {
        c.reason = composed.refusal->message;
        return c;
    }
    c.line = std::move(composed.line);
    return c;
}

// ---------------------------------------------------------------- export

// What the export gathers before a write.
constexpr std::size_t kExportPiece = std::size_t(1) << 20;

// Register lines into CSV rows as FormatRow writes the fields' texts, from
// the file's bytes to UTF-8 without a text of each field: the bytes that
// decide the quoting and the apostrophe are ASCII, which the code page and
// UTF-8 share.
struct ExportWriter
{
    ExportWriter(char separator, const ShortDateFormat &dates)
        : separator(separator)
        , dates(dates)
    {
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            const std::string bytes = Cp1253::decode(std::string_view(&c, 1)).toStdString();
            Utf8 &u = utf8[b];
            u.size = static_cast<unsigned char>(std::min<std::size_t>(bytes.size(), sizeof u.data));
            std::copy_n(bytes.begin(), u.size, u.data); // the code page's characters take at most three
        }
    }

    void row(std::string_view line)
    {
        // At most three bytes of UTF-8 for a byte, and a field's quotes,
        // apostrophe and separator: room made once, written without checks.
        const std::size_t most = 3 * line.size() + 4 * PersonRecord::kFieldCount + 2;
        if (used + most > out.size())
            out.resize(std::max(2 * out.size(), used + most));
        p = out.data() + used;
        std::string_view fields[PersonRecord::kFieldCount];
        Register::LeadingFields(line, fields, PersonRecord::kFieldCount);
        for (int n = 1; n <= PersonRecord::kFieldCount; ++n) {
            if (n > 1)
                *p++ = separator;
            const std::string_view field = fields[n - 1];
            if (n == 5) {
                if (const auto day = dates.parse(field)) {
                    isoDate(*day);
                    continue;
                }
            }
            value(field);
        }
        *p++ = '\r';
        *p++ = '\n';
        used = std::size_t(p - out.data());
    }

    // What the rows so far make, from the start or the last clear.
    std::string_view text() const { return std::string_view(out.data(), used); }
    void clear() { used = 0; }
    void append(std::string_view bytes)
    {
        if (used + bytes.size() > out.size())
            out.resize(used + bytes.size());
        std::copy(bytes.begin(), bytes.end(), out.data() + used);
        used += bytes.size();
    }

private:
    void isoDate(QDate day)
    {
        const auto number = [&](int v, int width) {
            for (int k = width - 1; k >= 0; --k, v /= 10)
                p[k] = char('0' + v % 10);
            p += width;
        };
        int year = 0, month = 0, dayOfMonth = 0;
        day.getDate(&year, &month, &dayOfMonth);
        number(year, 4); // the accepted dates have years of four digits
        *p++ = '-';
        number(month, 2);
        *p++ = '-';
        number(dayOfMonth, 2);
    }

    void value(std::string_view field)
    {
        const bool formula = field != "-" && startsAsFormula(field); // as needsApostrophe
        bool quote = false;
        for (const char c : field)
            quote = quote || c == separator || c == '"' || c == '\r' || c == '\n';
        if (quote)
            *p++ = '"';
        if (formula)
            *p++ = '\'';
        for (const char c : field) {
            const unsigned char b = static_cast<unsigned char>(c);
            if (b < 0x80) {
                if (c == '"')
                    *p++ = '"';
                *p++ = c;
            } else {
                const Utf8 &u = utf8[b];
                p[0] = u.data[0];
                p[1] = u.data[1];
                p[2] = u.data[2];
                p += u.size;
            }
        }
        if (quote)
            *p++ = '"';
    }

    // A byte's character in UTF-8.
    struct Utf8
    {
        char data[3];
        unsigned char size;
    };

    const char separator;
    const ShortDateFormat &dates;
    Utf8 utf8[256];
    std::string out; // its size is room; what is written ends at used
    std::size_t used = 0;
    char *p = nullptr;
};

// ---------------------------------------------------------------- rows the plain way

// The UTF-16 units that a row's text keeps as one byte of the code page each
// on the way in, as canHold and encode take them; 0 for every other unit
// (a control character among them), which leaves the row to check.
const std::array<unsigned char, 65536> &plainBytes()
{
    static const std::array<unsigned char, 65536> table = [] {
        std::array<unsigned char, 65536> t{};
        for (int b = 0x20; b < 0x100; ++b) {
            const char c = char(b);
            const QString u = Cp1253::decode(std::string_view(&c, 1));
            if (u.size() == 1 && Cp1253::canHold(u) && !isControl(u.front()) &&
                Cp1253::encode(u) == std::string(1, c))
                t[u.front().unicode()] = static_cast<unsigned char>(b);
        }
        t[u';'] = 0; // refused by the composition
        return t;
    }();
    return table;
}

// A Windows-1253 field's bytes, appended to out; false, out left longer,
// for a byte whose character the table leaves to check.
bool plainWindows1253(std::string_view field, std::string &out)
{
    static const std::array<bool, 256> taken = [] {
        std::array<bool, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            t[std::size_t(b)] =
                b != 0 && plainBytes()[Cp1253::decode(std::string_view(&c, 1)).front().unicode()] == b;
        }
        return t;
    }();
    for (const char c : field) {
        if (!taken[static_cast<unsigned char>(c)])
            return false;
    }
    out += field;
    return true;
}

// A UTF-8 field's text as the register's bytes, appended to out; false, out
// left longer, for a character the table leaves to check.
bool plainText(std::string_view field, std::string &out)
{
    const auto &table = plainBytes();
    const std::size_t n = field.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = static_cast<unsigned char>(field[i]);
        char16_t unit;
        if (b < 0x80) {
            unit = b;
            i += 1;
        } else if (b >= 0xC2 && b <= 0xDF && i + 1 < n) {
            unit = char16_t(((b & 0x1F) << 6) | (static_cast<unsigned char>(field[i + 1]) & 0x3F));
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF && i + 2 < n) {
            unit = char16_t(((b & 0x0F) << 12) | ((static_cast<unsigned char>(field[i + 1]) & 0x3F) << 6) |
                            (static_cast<unsigned char>(field[i + 2]) & 0x3F));
            i += 3;
        } else {
            return false; // beyond the code page's reach, or not the UTF-8 the file was checked to be
        }
        const unsigned char byte = table[unit];
        if (byte == 0)
            return false;
        out += char(byte);
    }
    return true;
}

// yyyy-MM-dd exactly, a date of the accepted range.
std::optional<QDate> plainIsoDate(std::string_view field)
{
    if (field.size() != 10 || field[4] != '-' || field[7] != '-')
        return std::nullopt;
    int parts[3] = {};
    const std::size_t begins[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k) {
        for (std::size_t i = begins[k]; i < begins[k] + lengths[k]; ++i) {
            if (field[i] < '0' || field[i] > '9')
                return std::nullopt;
            parts[k] = parts[k] * 10 + (field[i] - '0');
        }
    }
    if (parts[0] < ShortDateFormat::kMinDate.year() || !QDate::isValid(parts[0], parts[1], parts[2]))
        return std::nullopt;
    return QDate(parts[0], parts[1], parts[2]);
}

// A row that add would take as it is, composed straight into lines as
// check and PersonRecord::Compose would compose it: the fifteen fields, no
// character that is refused or needs a look, a flag of "1" or "0", a birth
// date written yyyy-MM-dd and a number that is not blank. For any other row
// false, lines as it was: check then gives the row's reason, or takes it.
// id is where the number lies in lines.
bool plainRow(std::span<const std::string> fields, Text kind, const ShortDateFormat &dates,
              std::string &lines, std::pair<std::size_t, std::size_t> &id)
{
    if (fields.size() != std::size_t(PersonRecord::kFieldCount))
        return false;
    const std::size_t start = lines.size();
    const auto refuse = [&] {
        lines.resize(start);
        return false;
    };
    for (const FormFields::Field &field : PersonRecord::kLineFields) {
        std::string_view value = fields[std::size_t(field.line - 1)];
        if (value.size() > 1 && value.front() == '\'' && startsAsFormula(value.substr(1)))
            value.remove_prefix(1); // as Unescaped
        if (field.line > 1)
            lines += ';';
        if (std::holds_alternative<QString DeclarantForm::*>(field.member)) {
            const std::size_t at = lines.size();
            if (!(kind == Text::Utf8 ? plainText(value, lines) : plainWindows1253(value, lines)))
                return refuse();
            if (field.line == PersonRecord::kIdField) {
                if (std::all_of(lines.begin() + std::ptrdiff_t(at), lines.end(),
                                [](char c) { return c == ' '; }))
                    return refuse(); // blank
                id = {at, lines.size() - at};
            } else if (lines.size() == at) {
                lines += '-';
            }
        } else if (std::holds_alternative<QDate DeclarantForm::*>(field.member)) {
            const std::optional<QDate> day = plainIsoDate(value);
            if (!day)
                return refuse();
            if (!dates.writeInto(*day, lines)) {
                const std::string written = dates.write(*day);
                if (written.empty() || written.find_first_of(";\r\n") != std::string::npos)
                    return refuse();
                lines += written;
            }
        } else {
            if (value != "1" && value != "0")
                return refuse();
            lines += value;
        }
    }
    return true;
}

void sortByLine(std::vector<Refused> &refused)
{
    std::stable_sort(refused.begin(), refused.end(),
                     [](const Refused &a, const Refused &b) { return a.line < b.line; });
}

} // namespace

char ListSeparator(const QLocale &locale)
{
    return locale.decimalPoint() == u"," ? ';' : ',';
}

QString FormatRow(const std::vector<QString> &values, char separator)
{
    QString out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(separator);
        out += quoted(values[i], separator);
    }
    out += QStringLiteral("\r\n");
    return out;
}

QString Unescaped(const QString &field)
{
    if (field.startsWith(u'\'') && startsAsFormula(QStringView(field).mid(1)))
        return field.mid(1);
    return field;
}

char DetectSeparator(std::string_view text)
{
    constexpr char kSeparators[] = {',', ';', '\t'};
    std::size_t counts[3] = {};
    bool inQuotes = false, begun = false;
    for (const char c : text) {
        if (c == '"') {
            inQuotes = !inQuotes; // a doubled quote turns it twice
        } else if (!inQuotes && (c == '\r' || c == '\n')) {
            if (begun)
                break;
            continue; // empty lines before the header
        } else if (!inQuotes) {
            for (std::size_t k = 0; k < 3; ++k)
                counts[k] += c == kSeparators[k];
        }
        begun = true;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        if (counts[k] == std::size_t(PersonRecord::kFieldCount - 1))
            return kSeparators[k];
    }
    const std::size_t most = std::size_t(std::max_element(std::begin(counts), std::end(counts)) - counts);
    return counts[most] > 0 ? kSeparators[most] : ',';
}

std::vector<Record> ParseCsv(const QString &text, char separator)
{
    std::vector<Record> records;
    const std::string bytes = text.toStdString();
    parseBytes(bytes, separator, [&](const RawRecord &raw) {
        Record record{raw.line, {}, raw.unclosedQuote};
        for (const std::string &field : raw.fields)
            record.fields.push_back(fromUtf8(field));
        records.push_back(std::move(record));
    });
    return records;
}

std::u16string_view Rows::number(std::size_t i) const
{
    const std::size_t begin = i == 0 ? 0 : m_numberEnds[i - 1];
    return std::u16string_view(m_numbers).substr(begin, m_numberEnds[i] - begin);
}

namespace {

std::uint32_t numberHash(std::u16string_view key)
{
    const std::size_t h = std::hash<std::u16string_view>()(key);
    return std::uint32_t(h ^ (h >> 32));
}

} // namespace

// A slot holds the row's index + 1 in its low half and its number's hash in
// the high half, so that a look at another number seldom reads the numbers.
std::uint64_t &Rows::slotOf(std::u16string_view key, std::uint32_t hash)
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        std::uint64_t &slot = m_slots[at];
        if (slot == 0 || (std::uint32_t(slot >> 32) == hash && number(std::uint32_t(slot) - 1) == key))
            return slot;
    }
}

std::optional<std::size_t> Rows::rowOfNumber(std::u16string_view key) const
{
    if (m_slots.empty())
        return std::nullopt;
    const std::uint64_t slot = const_cast<Rows *>(this)->slotOf(key, numberHash(key));
    return slot == 0 ? std::nullopt : std::optional<std::size_t>(std::uint32_t(slot) - 1);
}

bool Rows::addNumber(std::u16string_view key)
{
    if (2 * (m_numberEnds.size() + 1) > m_slots.size()) {
        std::vector<std::uint64_t> old(std::max<std::size_t>(1024, 2 * m_slots.size()), 0);
        old.swap(m_slots);
        const std::size_t mask = m_slots.size() - 1;
        for (const std::uint64_t slot : old) {
            if (slot == 0)
                continue;
            std::size_t at = std::uint32_t(slot >> 32) & mask;
            while (m_slots[at] != 0)
                at = (at + 1) & mask;
            m_slots[at] = slot;
        }
    }
    const std::uint32_t hash = numberHash(key);
    std::uint64_t &slot = slotOf(key, hash);
    if (slot != 0)
        return false;
    m_numbers += key;
    m_numberEnds.push_back(m_numbers.size());
    slot = std::uint64_t(hash) << 32 | std::uint64_t(m_numberEnds.size());
    return true;
}

std::string_view Rows::line(std::size_t i) const
{
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : lines.size();
    return std::string_view(lines).substr(starts[i], end - starts[i] - 2);
}

Rows ReadRows(std::string_view bytes, const QString &csvPath, const ShortDateFormat &dates, Checking checking)
{
    const DeclarantForm blank;
    Rows rows;
    const Decoded decoded = decode(bytes, csvPath);
    if (decoded.failure) {
        rows.failure = decoded.failure;
        return rows;
    }
    // The register's bytes of a row are never many more than its CSV bytes:
    // room made once, of which only what is written is ever touched.
    rows.lines.reserve(decoded.text.size() + decoded.text.size() / 8);
    bool first = true;
    std::vector<QString> fields;
    parseBytes(decoded.text, DetectSeparator(decoded.text), [&](const RawRecord &record) {
        const bool header = std::exchange(first, false);
        if (record.unclosedQuote) {
            rows.refused.push_back(Refused{
                record.line, QStringLiteral("Τα εισαγωγικά που ανοίγουν σε αυτή τη γραμμή δεν κλείνουν.")});
            return;
        }
        const std::size_t start = rows.lines.size();
        std::pair<std::size_t, std::size_t> id;
        std::u16string key;
        if (header || checking == Checking::EveryField ||
            !plainRow(record.fields, decoded.kind, dates, rows.lines, id)) {
            fields.clear();
            for (const std::string &field : record.fields)
                fields.push_back(Unescaped(fieldText(field, decoded.kind)));
            if (header && isHeader(fields))
                return;
            Checked c = check(fields, dates, blank);
            if (c.reason) {
                rows.refused.push_back(Refused{record.line, std::move(*c.reason)});
                return;
            }
            rows.lines += c.line;
            key = Register::NumberKey(Cp1253::encode(c.form.IdNumber));
        } else {
            key = Register::NumberKey(std::string_view(rows.lines).substr(id.first, id.second));
        }
        // A number twice in the file: the first row counts.
        if (!rows.addNumber(key)) {
            rows.lines.resize(start);
            rows.refused.push_back(Refused{record.line, Register::MessageText(2)});
            return;
        }
        rows.starts.push_back(start);
        rows.csvLines.push_back(record.line);
        rows.lines += "\r\n";
    });
    return rows;
}

ExportResult ExportRegister(const QString &registerPath, const QString &csvPath, const ShortDateFormat &dates,
                            char separator)
{
    ExportResult result;
    std::vector<QString> labels;
    for (int n = 1; n <= PersonRecord::kFieldCount; ++n)
        labels.push_back(label(n));
    // The rows go out as they are made, through a file that takes the
    // export's name only when it is whole; it is opened once the register
    // reads, so that a register that cannot be read touches nothing.
    QSaveFile target(csvPath);
    bool opened = false, written = true;
    ExportWriter writer(separator, dates);
    writer.append(std::string(kBom) + FormatRow(labels, separator).toStdString());
    const auto flush = [&] {
        if (written && !opened)
            written = opened = target.open(QIODevice::WriteOnly);
        if (written)
            written = target.write(writer.text().data(), qint64(writer.text().size())) ==
                qint64(writer.text().size());
        writer.clear();
    };
    const std::optional<std::string> failure =
        Register::ScanWholeLines(registerPath, [&](std::string_view piece) {
            Register::LineReader reader(piece);
            std::string_view line;
            while (reader.next(line)) {
                if (line.empty())
                    continue;
                ++result.persons;
                if (!written)
                    continue; // the register is still read to its end, for its own failures
                writer.row(line);
                if (writer.text().size() >= kExportPiece)
                    flush();
            }
            return false;
        });
    if (failure) {
        result.persons = 0;
        result.failure = Register::FailureAsText(failure);
        return result;
    }
    flush();
    if (!written || !target.commit())
        result.failure = QStringLiteral("Το αρχείο %1 δεν γράφτηκε").arg(QDir::toNativeSeparators(csvPath));
    return result;
}

ImportResult ImportRegister(const QString &registerPath, const QString &csvPath, const ShortDateFormat &dates,
                            const Register::FileAccess &access)
{
    ImportResult result;
    // The file is read and checked before the lock is taken, so that another
    // program waits only for the write; its bytes go before the register is read.
    Rows rows;
    {
        const FileBytes file = readCsvFile(csvPath);
        if (file.failure) {
            result.failure = file.failure;
            return result;
        }
        rows = ReadRows(file.view(), csvPath, dates);
    }
    if (rows.failure) {
        result.failure = std::move(rows.failure);
        return result;
    }
    result.refused = std::move(rows.refused);

    // The numbers are checked against the register under its lock, so that
    // nothing comes between the check and the write.
    const Register::LockedRegister locked(registerPath, Register::WriteKind::Rewrite, access);
    if (locked.failure) {
        result.failure = Register::FailureAsText(locked.failure);
        return result;
    }
    const Register::FileContent &file = locked.content;
    std::vector<bool> stored(rows.size(), false);
    std::size_t storedCount = 0;
    if (rows.size() > 0) {
        Register::LineReader reader(file.view());
        std::string_view line;
        while (reader.next(line)) {
            const std::optional<std::size_t> found =
                rows.rowOfNumber(Register::NumberKey(Register::FieldView(PersonRecord::kIdField, line)));
            if (found && !stored[*found]) {
                stored[*found] = true;
                ++storedCount;
                result.refused.push_back(Refused{rows.csvLines[*found], Register::MessageText(2)});
            }
        }
    }
    sortByLine(result.refused);
    result.added = int(rows.size() - storedCount);
    if (result.added == 0)
        return result;

    // The new lines as one text, the last without its line end; a copy only
    // when some of them are already in the register.
    std::string kept;
    std::string_view appended = rows.lines;
    if (storedCount > 0) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!stored[i]) {
                kept += rows.line(i);
                kept += "\r\n";
            }
        }
        appended = kept;
    }
    appended.remove_suffix(2);

    const auto failed = [&](const std::string &failure) {
        result.failure = Cp1253::decode(failure);
        result.added = 0;
        return result;
    };
    // The backups and the journal's record (journaledwrite.h), then the rewrite.
    const Register::Written written = Register::JournaledRewrite(
        registerPath, {Journal::Kind::Import, QFileInfo(csvPath).fileName(), result.added}, file.view(),
        file.view(), std::nullopt, appended, access);
    if (written.refusal) {
        result.failure = written.refusal;
        result.added = 0;
        return result;
    }
    if (written.failure)
        return failed(*written.failure);
    return result;
}

QString ExportReport(const ExportResult &result, const QString &csvPath)
{
    const QString file = QDir::toNativeSeparators(csvPath);
    if (result.persons == 1)
        return QStringLiteral("Εξήχθη 1 άτομο στο «%1».").arg(file);
    return QStringLiteral("Εξήχθησαν %1 άτομα στο «%2».").arg(result.persons).arg(file);
}

QString ImportReport(const ImportResult &result, int listed)
{
    QString report;
    if (result.failure)
        report = QStringLiteral("Η εισαγωγή δεν έγινε: %1").arg(*result.failure);
    else if (result.added == 0)
        report = QStringLiteral("Δεν προστέθηκε κανένα άτομο.");
    else if (result.added == 1)
        report = QStringLiteral("Προστέθηκε 1 άτομο.");
    else
        report = QStringLiteral("Προστέθηκαν %1 άτομα.").arg(result.added);
    if (!result.refused.empty()) {
        report += result.refused.size() == 1
            ? QStringLiteral("\n\nΔεν καταχωρήθηκε 1 γραμμή:")
            : QStringLiteral("\n\nΔεν καταχωρήθηκαν %1 γραμμές:").arg(result.refused.size());
        int shown = 0;
        for (const Refused &r : result.refused) {
            if (shown++ == listed) {
                report +=
                    QStringLiteral("\n… και %1 ακόμη.").arg(result.refused.size() - std::size_t(listed));
                break;
            }
            report += QStringLiteral("\nΓραμμή %1: %2").arg(r.line).arg(r.reason);
        }
    }
    return report;
}

} // namespace Csv
