// SPDX-License-Identifier: GPL-3.0-or-later
// A CSV import of 1,000,000 new persons, as a spreadsheet of Greek regional
// settings saves them (UTF-8, ";"), into an empty register and into one of
// 1,000,000 persons: how long the file takes to read and check before the
// register's lock is taken, how long the rest takes (the lock held: the
// register read, the numbers compared, the backup, the rewrite), and the
// process's peak memory against the file's size. The file is written piece
// by piece, so that the peak is the import's own.
#include "bench/register/benchregister.h"
#include "register/csv.h"
#include "register/personrecord.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

int kPersons = 1000000;

QString label(int field)
{
    return PersonRecord::LineCaption(field);
}

void writeCsv(const QString &path, int from, const std::vector<QString> &surnames)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::exit(2);
    std::vector<QString> values;
    for (int n = 1; n <= PersonRecord::kFieldCount; ++n)
        values.push_back(label(n));
    file.write("\xEF\xBB\xBF");
    file.write(Csv::FormatRow(values, ';').toUtf8());
    QString chunk;
    for (int i = from; i < from + kPersons; ++i) {
        DeclarantForm f;
        f.Male = i % 2;
        f.Surname = surnames[std::size_t(i) * 7919 % surnames.size()];
        f.Name = QStringLiteral("Γεώργιος");
        f.IdNumber = QStringLiteral("ΑΚ %1").arg(1000000 + i);
        f.FatherName = QStringLiteral("Νικόλαος");
        BenchRegister::fillAddress(f, i);
        chunk += Csv::FormatRow({f.Male ? u"1"_qs : u"0"_qs, f.Surname, f.Name, f.IdNumber,
                                 QDate(1940 + i % 60, 1 + i % 12, 1 + i % 28).toString(u"yyyy-MM-dd"_qs),
                                 f.FatherName, f.MotherName, f.BirthPlace, f.Phone, f.Residence, f.Street,
                                 f.StreetNumber, f.PostCode, u"-"_qs, f.Email},
                                ';');
        if (chunk.size() > 1 << 20) {
            file.write(chunk.toUtf8());
            chunk.clear();
        }
    }
    file.write(chunk.toUtf8());
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1)
        kPersons = std::atoi(argv[1]); // fewer, to try it
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    const std::vector<QString> surnames = BenchRegister::makeSurnames();
    const QString registerPath = dir.filePath(QStringLiteral("people.txt"));
    const QString existing = dir.filePath(QStringLiteral("existing.csv"));
    const QString fresh = dir.filePath(QStringLiteral("new.csv"));
    writeCsv(existing, 0, surnames);
    writeCsv(fresh, kPersons, surnames);
    const double fileMiB = double(QFileInfo(fresh).size()) / (1024.0 * 1024.0);
    std::printf("CSV of %d persons: %.0f MiB\n", kPersons, fileMiB);

    for (const QString &into :
         {QStringLiteral("an empty register"), QStringLiteral("a register of 1,000,000")}) {
        {
            QFile reg(registerPath);
            if (!reg.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return 2;
        }
        QDir(dir.filePath(QStringLiteral("backups"))).removeRecursively();
        if (into != u"an empty register" &&
            Csv::ImportRegister(registerPath, existing, BenchRegister::dates()).added != kPersons)
            return 2;
        QElapsedTimer timer;
        timer.start();
        std::size_t rows = 0;
        {
            QFile csv(fresh);
            if (!csv.open(QIODevice::ReadOnly))
                return 2;
            const QByteArray bytes = csv.readAll();
            rows = Csv::ReadRows(std::string_view(bytes.constData(), std::size_t(bytes.size())), fresh,
                                 BenchRegister::dates())
                       .size();
        }
        const double checked = double(timer.nsecsElapsed()) / 1e9;
        timer.restart();
        const Csv::ImportResult result = Csv::ImportRegister(registerPath, fresh, BenchRegister::dates());
        const double whole = double(timer.nsecsElapsed()) / 1e9;
        if (result.added != kPersons || rows != std::size_t(kPersons))
            return 2;
        std::printf("into %s: read and checked before the lock %.2f s, with the lock held about %.2f s "
                    "(whole import %.2f s)\n",
                    qPrintable(into), checked, whole - checked, whole);
    }
    std::printf("peak memory %.0f MiB, %.2f times the CSV file\n", peakMiB(), peakMiB() / fileMiB);
    return 0;
}
