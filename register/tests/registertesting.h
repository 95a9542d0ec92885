// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the register's tests and their helper program: a register in a
// temporary folder, persons to put into it, and the plain readings of its
// text that the tests hold the register's own readers to.

#include "register/declarantform.h"
#include "register/journal.h"
#include "register/linescan.h"
#include "register/personrecord.h"
#include "register/registerlock.h"
#include "register/registerops.h"
#include "register/shortdate.h"
#include "strman/cp1253.h"
#include "strman/strman.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Texts as gtest shows them when a check fails.
inline std::ostream &operator<<(std::ostream &os, const QString &text)
{
    return os << text.toStdString();
}

namespace RegisterTesting {

// A file's bytes as a test compares them; "<missing>" when it cannot be read.
inline std::string readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll().toStdString();
}

inline const ShortDateFormat &dates()
{
    static const ShortDateFormat format(QLocale(QLocale::Greek, QLocale::Greece), QStringLiteral("d/M/yyyy"));
    return format;
}

inline std::string cp(const char16_t *text)
{
    return Cp1253::encode(QStringView(text));
}

// Windows-1253 bytes as the form's text.
inline QString text(std::string_view bytes)
{
    return Cp1253::decode(bytes);
}

inline std::optional<QString> maybeText(const std::optional<std::string> &bytes)
{
    if (!bytes)
        return std::nullopt;
    return text(*bytes);
}

// A person whose every field is filled and tells whose it is; id and
// surname are given as the register stores them.
inline DeclarantForm person(const std::string &id, const std::string &surname = "S", bool male = true)
{
    DeclarantForm f;
    f.Male = male;
    f.Surname = text(surname);
    f.Name = text("N" + id);
    f.IdNumber = text(id);
    f.BirthDate = QDate(1970, 5, 17);
    f.FatherName = text("F" + id);
    f.MotherName = text("M" + id);
    f.BirthPlace = text("P" + id);
    f.Phone = u"210"_qs;
    f.Residence = u"R"_qs;
    f.Street = u"St"_qs;
    f.StreetNumber = u"1"_qs;
    f.PostCode = u"11111"_qs;
    f.Fax = u"-"_qs;
    f.Email = u"e@x"_qs;
    return f;
}

// Field n (from 1) of a stored line as WordAt reads it; empty when missing.
inline std::string Field(int n, std::string_view line)
{
    static const TStringManager::TCharSet separator = TStringManager::CharSet({';'});
    return TStringManager::Shared().WordAt(n, line, separator);
}

// The lines of text as LineReader reads them.
inline std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    Register::LineReader reader(text);
    std::string_view line;
    while (reader.next(line))
        lines.push_back(line);
    return lines;
}

inline std::string line(const DeclarantForm &form)
{
    return PersonRecord::Compose(form, dates()).line;
}

inline std::string line(const std::string &id, const std::string &surname = "S")
{
    return line(person(id, surname));
}

class TempRegister
{
public:
    TempRegister()
        : path(dir.filePath(QStringLiteral("people.txt")))
    {
    }
    // In a folder made from templatePath (as QTemporaryDir takes it), say on
    // a file system of the test's choosing.
    explicit TempRegister(const QString &templatePath)
        : dir(templatePath)
        , path(dir.filePath(QStringLiteral("people.txt")))
    {
    }

    void write(const std::string &bytes) const
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
    }

    std::string read() const
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return "<missing>";
        const QByteArray all = f.readAll();
        return std::string(all.constData(), std::size_t(all.size()));
    }

    bool exists() const { return QFile::exists(path); }

    // Every name in the folder, hidden ones included, but for the folder of
    // the day's backups and the journal that every change makes (their own
    // tests look at them).
    QStringList entries() const
    {
        QStringList names =
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        names.removeOne(QStringLiteral("backups"));
        names.removeOne(QFileInfo(Journal::Path(path)).fileName());
        return names;
    }

    QTemporaryDir dir;
    QString path;
};

// The changes that replace the register with a new file: a delete, an
// update, and an add whose line would end past the first page.
enum class Rewrite { Delete, Update, AddPastAPage };

inline const char *nameOf(Rewrite change)
{
    static const char *const names[] = {"Delete", "Update", "AddPastAPage"};
    return names[int(change)];
}

// Two persons, K1 and K2; before the add, a line that fills the first page.
inline std::string registerBefore(Rewrite change)
{
    std::string content = line(person("K1"));
    content += "\r\n";
    content += line(person("K2"));
    content += "\r\n";
    if (change == Rewrite::AddPastAPage) {
        content.append(4096 - 10 - content.size(), 'x');
        content += "\r\n";
    }
    return content;
}

// The change made on the register that registerBefore(change) holds.
inline Register::Outcome rewrite(Rewrite change, const QString &path)
{
    switch (change) {
    case Rewrite::Delete:
        return Register::DeletePerson(path, person("K1"), [](const Register::Message &) { return true; });
    case Rewrite::Update:
        return Register::UpdatePerson(path, person("K1", "New"), QStringLiteral("K1"), dates());
    case Rewrite::AddPastAPage:
        break;
    }
    return Register::AddPerson(path, person("K3"), dates());
}

} // namespace RegisterTesting
