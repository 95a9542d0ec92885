// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's mail merge: a thousand declarants from a register of a
// thousand persons, one declaration text, into one PDF, timed from starting
// the program to its exit, against the same run for one declarant. The
// per-page figure is the thousand-page run less the one-page run, over the
// 999 pages it adds. Targets: under 3 s in all, under 3 ms a page, and a PDF
// of at most 3.2 KB a page, what an office suite writes for the same pages
// (what every page shares is drawn once in the file). Then the
// same thousand numbers spread over a register of 100,000 persons, one in
// every hundred lines: the register is read once for all of them, so the
// run takes at most 1.5 times the run on the register of a thousand.
#include "register/personrecord.h"
#include "register/shortdate.h"
#include "strman/cp1253.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPersons = 1000;
constexpr int kLargeRegister = 100000;
constexpr int kSpread = kLargeRegister / kPersons;
constexpr int kRuns = 3;

QString idOf(int i)
{
    return QStringLiteral("ΑΚ%1").arg(100000 + i);
}

bool writeRegister(const QString &path, int persons)
{
    std::string text;
    for (int i = 0; i < persons; ++i) {
        DeclarantForm p;
        p.IdNumber = idOf(i);
        p.Surname = QStringLiteral("Παπαδοπούλου-%1").arg(i);
        p.Name = u"Αικατερίνη"_qs;
        p.FatherName = u"Γεώργιος"_qs;
        p.MotherName = u"Ελένη"_qs;
        p.BirthDate = QDate(1930 + i % 90, 1 + i % 12, 1 + i % 28);
        p.BirthPlace = u"Θεσσαλονίκη"_qs;
        p.Residence = u"Νέα Σμύρνη"_qs;
        p.Street = u"Λεωφόρος Ελευθερίου Βενιζέλου"_qs;
        p.Male = i % 2;
        text += PersonRecord::Compose(p, ShortDateFormat::system()).line + "\r\n";
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
        file.write(text.data(), qint64(text.size())) == qint64(text.size());
}

bool writeText(const QString &path)
{
    const std::string text = Cp1253::encode(
        QStringLiteral("Δηλώνω υπεύθυνα ότι τα στοιχεία που αναφέρω είναι αληθή και πλήρη. ").repeated(18));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
        file.write(text.data(), qint64(text.size())) == qint64(text.size());
}

// Milliseconds from start to exit, or a negative number when the run failed.
double timedRun(const QString &folder, int pages, int spread = 1)
{
    QStringList arguments{QStringLiteral("--pdf"),  QStringLiteral("out.pdf"),
                          QStringLiteral("--text"), QStringLiteral("text.txt"),
                          QStringLiteral("--to"),   QStringLiteral("ΔΗΜΟ ΑΘΗΝΑΙΩΝ")};
    for (int i = 0; i < pages; ++i)
        arguments << QStringLiteral("--id") << idOf(i * spread);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    program.start(QStringLiteral(ARKOPEL_PROGRAM), arguments);
    if (!program.waitForFinished(300000) || program.exitStatus() != QProcess::NormalExit ||
        program.exitCode() != 0)
        return -1;
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir, largeDir;
    if (!dir.isValid() || !writeRegister(dir.filePath(QStringLiteral("people.txt")), kPersons) ||
        !writeText(dir.filePath(QStringLiteral("text.txt"))) || !largeDir.isValid() ||
        !writeRegister(largeDir.filePath(QStringLiteral("people.txt")), kLargeRegister) ||
        !writeText(largeDir.filePath(QStringLiteral("text.txt")))) {
        std::fprintf(stderr, "cannot prepare the register\n");
        return 1;
    }
    std::vector<double> one, all, spread;
    qint64 size = 0;
    for (int run = 0; run < kRuns; ++run) {
        one.push_back(timedRun(dir.path(), 1));
        all.push_back(timedRun(dir.path(), kPersons));
        size = QFileInfo(dir.filePath(QStringLiteral("out.pdf"))).size();
        spread.push_back(timedRun(largeDir.path(), kPersons, kSpread));
        if (one.back() < 0 || all.back() < 0 || spread.back() < 0) {
            std::fprintf(stderr, "arkopel --pdf failed\n");
            return 1;
        }
    }
    const double single = median(one);
    const double total = median(all);
    const double perPage = (total - single) / (kPersons - 1);
    const double large = median(spread);
    const double ratio = large / total;
    const double kbPerPage = double(size) / 1e3 / kPersons;
    std::printf("arkopel --pdf, %d declarants of a register of %d, one text, median of %d runs\n"
                "  one declarant, the whole run       %8.1f ms\n"
                "  %d declarants, the whole run     %8.1f ms   (target under 3000 ms)   %s\n"
                "  the whole run over its pages      %8.2f ms a page\n"
                "  each further page                 %8.2f ms   (target under 3 ms)      %s\n"
                "  a page against the one-page run    %7.1f %%\n"
                "  PDF of %d pages                  %8.1f MB\n"
                "  a page of the PDF                 %8.2f KB   (target at most 3.2 KB)  %s\n"
                "  %d numbers spread over %d persons %8.1f ms\n"
                "  against %d persons                  %6.2f x   (target at most 1.5 x)    %s\n",
                kPersons, kPersons, kRuns, single, kPersons, total, total < 3000 ? "met" : "MISSED",
                total / kPersons, perPage, perPage < 3 ? "met" : "MISSED", 100 * perPage / single, kPersons,
                double(size) / 1e6, kbPerPage, kbPerPage <= 3.2 ? "met" : "MISSED", kPersons, kLargeRegister,
                large, kPersons, ratio, ratio <= 1.5 ? "met" : "MISSED");
    return 0;
}
