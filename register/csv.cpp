// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv.h"

#include "backups.h"
#include "duplicates.h"
#include "formfields.h"
#include "linescan.h"
#include "personrecord.h"
#include "registerlock.h"
#include "registerops.h"
#include "strman/cp1253.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <set>

namespace Csv {
namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
const QString kIsoDate = QStringLiteral("yyyy-MM-dd");

QString label(int field)
{
    return PersonRecord::LineCaption(field);
}

QString quoted(const QString &value)
{
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    QString q = value;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

void appendRow(QString &out, const std::vector<QString> &values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += u',';
        out += quoted(values[i]);
    }
    out += QStringLiteral("\r\n");
}

// A CSV file's text: UTF-8 after a byte-order mark or when it reads as
// UTF-8, Windows-1253 otherwise.
QString decodeFile(const QByteArray &bytes)
{
    if (bytes.startsWith(kBom))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(bytes);
    if (!utf8.hasError())
        return decoded;
    return Cp1253::decode(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

bool isHeader(const Record &record)
{
    if (record.fields.size() != std::size_t(PersonRecord::kFieldCount))
        return false;
    for (int n = 1; n <= PersonRecord::kFieldCount; ++n) {
        if (record.fields[std::size_t(n - 1)].trimmed().compare(label(n), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// A row as the person add would take from the form, or the reason it is refused.
struct Checked
{
    DeclarantForm form;
    std::string line; // as the register stores it
    std::optional<QString> reason;
};

Checked check(const Record &record, const ShortDateFormat &dates)
{
    Checked c;
    if (record.fields.size() != std::size_t(PersonRecord::kFieldCount)) {
        c.reason = (record.fields.size() == 1 ? QStringLiteral("Έχει %1 στήλη αντί για %2.")
                                              : QStringLiteral("Έχει %1 στήλες αντί για %2."))
                       .arg(record.fields.size())
                       .arg(PersonRecord::kFieldCount);
        return c;
    }
    for (const FormFields::Field &field : PersonRecord::kLineFields) {
        const QString &value = record.fields[std::size_t(field.line - 1)];
        // What the register cannot hold does not enter the form.
        if (!Cp1253::canHold(value)) {
            c.reason = QStringLiteral("Το πεδίο «%1» έχει χαρακτήρα που δεν γράφεται στο μητρώο.")
                           .arg(label(field.line));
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

} // namespace

std::vector<Record> ParseCsv(const QString &csv)
{
    std::vector<Record> records;
    Record current;
    QString field;
    bool inQuotes = false, fieldStarted = false;
    int line = 1;
    current.line = 1;
    const auto endField = [&] {
        current.fields.push_back(field);
        field.clear();
        fieldStarted = false;
    };
    const auto endRecord = [&] {
        // A line with nothing on it is no record.
        if (!(current.fields.empty() && field.isEmpty() && !fieldStarted))
            endField();
        if (!current.fields.empty())
            records.push_back(std::move(current));
        current = Record{};
        current.line = line;
    };
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv[i];
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < csv.size() && csv[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == u'"' && field.isEmpty()) {
            inQuotes = true;
            fieldStarted = true;
        } else if (c == u',') {
            endField();
            fieldStarted = true; // a field follows the comma, empty or not
        } else if (c == u'\n' || (c == u'\r' && i + 1 < csv.size() && csv[i + 1] == u'\n')) {
            if (c == u'\r')
                ++i;
            ++line;
            endRecord();
        } else {
            field += c;
        }
    }
    endRecord();
    return records;
}

ExportResult ExportRegister(const QString &registerPath, const QString &csvPath, const ShortDateFormat &dates)
{
    ExportResult result;
    const Register::FileContent file = Register::ReadWholeFile(registerPath);
    if (file.failure) {
        result.failure = Register::FailureAsText(file.failure);
        return result;
    }
    QString out;
    std::vector<QString> values;
    for (int n = 1; n <= PersonRecord::kFieldCount; ++n)
        values.push_back(label(n));
    appendRow(out, values);

    Register::LineReader reader(file.view());
    std::string_view line;
    while (reader.next(line)) {
        if (line.empty())
            continue;
        values.clear();
        for (int n = 1; n <= PersonRecord::kFieldCount; ++n) {
            const std::string_view field = Register::FieldView(n, line);
            QString value = Cp1253::decode(field);
            if (n == 5) {
                if (const auto day = dates.parse(field))
                    value = day->toString(kIsoDate);
            }
            values.push_back(value);
        }
        appendRow(out, values);
        ++result.persons;
    }

    QSaveFile target(csvPath);
    const QByteArray bytes = QByteArray(kBom) + out.toUtf8();
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() || !target.commit())
        result.failure = QStringLiteral("Το αρχείο %1 δεν γράφτηκε").arg(QDir::toNativeSeparators(csvPath));
    return result;
}

ImportResult ImportRegister(const QString &registerPath, const QString &csvPath, const ShortDateFormat &dates,
                            const Register::FileAccess &access)
{
    ImportResult result;
    QFile source(csvPath);
    if (!source.open(QIODevice::ReadOnly)) {
        result.failure = QStringLiteral("Δεν ήταν δυνατό να ανοιχτεί το αρχείο %1").arg(csvPath);
        return result;
    }
    const std::vector<Record> records = ParseCsv(decodeFile(source.readAll()));
    source.close();

    std::vector<Checked> rows;
    std::vector<int> rowLines;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i == 0 && isHeader(records[i]))
            continue;
        Checked c = check(records[i], dates);
        if (c.reason)
            result.refused.push_back(Refused{records[i].line, std::move(*c.reason)});
        else {
            rows.push_back(std::move(c));
            rowLines.push_back(records[i].line);
        }
    }

    // The numbers are checked against the register under its lock, so that
    // nothing comes between the check and the write.
    const Register::LockedRegister locked(registerPath, Register::WriteKind::Rewrite, access);
    if (locked.failure) {
        result.failure = Register::FailureAsText(locked.failure);
        return result;
    }
    const Register::FileContent &file = locked.content;
    std::set<std::u16string> numbers;
    {
        Register::LineReader reader(file.view());
        std::string_view line;
        while (reader.next(line))
            numbers.insert(Register::NumberKey(Register::FieldView(PersonRecord::kIdField, line)));
    }
    std::string content(file.view());
    if (!content.empty() && content.back() != '\n')
        content += "\r\n";
    std::vector<Refused> duplicates;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!numbers.insert(Register::NumberKey(Cp1253::encode(rows[i].form.IdNumber))).second) {
            duplicates.push_back(Refused{rowLines[i], Register::MessageText(2)});
            continue;
        }
        content += rows[i].line;
        content += "\r\n";
        ++result.added;
    }
    result.refused.insert(result.refused.end(), duplicates.begin(), duplicates.end());
    std::stable_sort(result.refused.begin(), result.refused.end(),
                     [](const Refused &a, const Refused &b) { return a.line < b.line; });
    if (result.added == 0)
        return result;

    const auto failed = [&](const std::string &failure) {
        result.failure = Cp1253::decode(failure);
        result.added = 0;
        return result;
    };
    if (auto backup = Backups::BeforeChange(registerPath))
        return failed(*backup);
    const Register::LineSpan nothing{content.size(), content.size(), content.size()};
    if (auto failure = Register::RewriteWithout(registerPath, content, nothing, std::nullopt, access))
        return failed(*failure);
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
