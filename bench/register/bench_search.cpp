// SPDX-License-Identifier: GPL-3.0-or-later
// The picker's search on a generated register of 100,000 and of 1,000,000
// persons, against the listing's own load in the same run: the time the
// picker takes to read and sort the register, then the index the picker
// makes with the listing, then each keystroke of a few searches typed letter by
// letter (each filter runs over the whole listing, as the picker runs it).
// Prints each search's slowest keystroke against the targets (16 ms, one
// frame at 60 Hz, for 100,000 persons; 100 ms for 1,000,000).
#include "bench/register/benchregister.h"
#include "register/personrecord.h"
#include "register/personsearch.h"
#include "register/recordlist.h"
#include "strman/cp1253.h"

#include <QCollator>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using BenchRegister::dates;
using BenchRegister::makeSurnames;

std::string makeRegister(int persons, const std::vector<QString> &surnames)
{
    const QStringList names = {u"Γιώργος"_qs,    u"Μαρία"_qs,     u"Ελένη"_qs,  u"Δημήτρης"_qs,
                               u"Αικατερίνη"_qs, u"Νίκος"_qs,     u"Σοφία"_qs,  u"Κώστας"_qs,
                               u"Ευαγγελία"_qs,  u"Ευάγγελος"_qs, u"Ιωάννα"_qs, u"Παναγιώτης"_qs};
    std::string all;
    all.reserve(std::size_t(persons) * 170);
    for (int i = 0; i < persons; ++i) {
        DeclarantForm f;
        f.Male = i % 2;
        f.Surname = surnames[std::size_t(i * 7919) % surnames.size()];
        f.Name = names[i % names.size()];
        f.IdNumber = QStringLiteral("%1 %2").arg(i % 3 ? u"ΑΚ"_qs : u"ΤΡ"_qs).arg(100000 + i);
        f.BirthDate = QDate(1940 + i % 60, 1 + i % 12, 1 + i % 28);
        f.FatherName = names[(i / 7) % names.size()] + u' ' + surnames[std::size_t(i * 31) % surnames.size()];
        BenchRegister::fillAddress(f, i);
        all += PersonRecord::Compose(f, dates()).line + "\r\n";
    }
    return all;
}

double msOf(const std::function<void()> &f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void run(int persons, double targetMs, const std::vector<QString> &surnames)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("people.txt"));
    {
        const std::string all = makeRegister(persons, surnames);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(all.data(), qint64(all.size())) != qint64(all.size()))
            std::abort();
        std::printf("\n%d persons, %.1f MB\n", persons, double(all.size()) / 1e6);
    }
    const QCollator collator{QLocale(QLocale::Greek, QLocale::Greece)};
    const int runs = persons > 300000 ? 5 : 11;

    Register::Listing listing;
    std::vector<double> loads;
    for (int r = 0; r < runs; ++r)
        loads.push_back(msOf([&] { listing = Register::LoadRecordList(path, collator); }));
    if (listing.failure || listing.rows.size() != std::size_t(persons))
        std::abort();
    const double load = median(loads);
    std::printf("  listing load (read, sort, rows)   %8.2f ms  (median of %d)\n", load, runs);

    std::vector<double> builds;
    std::unique_ptr<PersonSearch::SearchIndex> index;
    for (int r = 0; r < runs; ++r)
        builds.push_back(msOf([&] { index = std::make_unique<PersonSearch::SearchIndex>(listing.rows); }));
    const double build = median(builds);
    std::printf("  search index, made once           %8.2f ms  (%.2fx the load)\n", build, build / load);

    // What a user types, a letter at a time.
    const char16_t *searches[] = {u"παπαδοπουλος ευα", u"ΑΚ 1234", u"ak1000", u"ν", u"γεωργ νικ ιωανν"};
    bool met = true;
    for (const char16_t *search : searches) {
        const QString typed = QString::fromUtf16(search);
        double worst = 0, sum = 0;
        std::size_t lastFound = 0;
        for (qsizetype n = 1; n <= typed.size(); ++n) {
            const std::string query = Cp1253::encode(typed.left(n));
            std::vector<double> times;
            for (int r = 0; r < runs; ++r)
                times.push_back(msOf([&] { lastFound = index->filter(query).size(); }));
            const double t = median(times);
            worst = std::max(worst, t);
            sum += t;
        }
        // Were the index made at the first keystroke instead of with the listing.
        const double first = worst + build;
        met = met && worst < targetMs;
        std::printf("  \"%s\" typed: slowest keystroke %7.2f ms, mean %6.2f ms, index at the first key would "
                    "give %7.2f ms; "
                    "%zu found; slowest is %.3fx the load (target %.0f ms: %s)\n",
                    typed.toUtf8().constData(), worst, sum / double(typed.size()), first, lastFound,
                    worst / load, targetMs, worst < targetMs ? "met" : "MISSED");
    }
    std::printf("  every keystroke under %.0f ms: %s\n", targetMs, met ? "met" : "MISSED");
}

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is measured
    const auto surnames = makeSurnames();
    run(100000, 16, surnames);
    run(1000000, 100, surnames);
    return 0;
}
