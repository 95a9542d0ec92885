// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every benchmark shares: the line that sets a figure beside its floor,
// measured in the same run, and its target; and the generated registers,
// whose surnames are spread as a real office's are.
#include "register/declarantform.h"
#include "register/personrecord.h"
#include "register/shortdate.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace Bench {

// The register sizes to measure: those given on the command line, or 10k, 100k and 1M.
inline std::vector<int> sizes(int argc, char **argv)
{
    std::vector<int> result;
    for (int i = 1; i < argc; ++i)
        result.push_back(std::atoi(argv[i]));
    if (result.empty())
        result = {10000, 100000, 1000000};
    return result;
}

// The user's settings kept out of the way while a benchmark's windows keep
// theirs (the picker its size): they go to a folder of their own, removed after.
class SettingsApart
{
public:
    SettingsApart()
    {
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_folder.path());
    }

private:
    QTemporaryDir m_folder;
};

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// One figure of the table the run ends with. `target` is an upper bound in
// the figure's own unit; `floor` is what the same work cannot go below,
// measured beside it (negative when there is none to measure).
// The line starts with "figure:" so that the run's summary can find it.
inline bool figure(const char *work, double now, const char *unit, double floor, const char *floorWhat,
                   double target)
{
    const bool met = now <= target;
    if (floor >= 0)
        std::printf("figure: %-46s %10.1f %-4s floor %9.1f %-4s (%s)  target < %.1f %s  %s\n", work, now,
                    unit, floor, unit, floorWhat, target, unit, met ? "met" : "MISSED");
    else
        std::printf("figure: %-46s %10.1f %-4s target < %.1f %s  %s\n", work, now, unit, target, unit,
                    met ? "met" : "MISSED");
    std::fflush(stdout);
    return met;
}

// Peak resident memory of this process so far, in MiB (Linux; 0 elsewhere).
inline double peakResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

inline double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The middles and endings Greek surnames are built of, which every
// generated register shares.
inline const QStringList &surnameMiddles()
{
    static const QStringList middles = {u""_qs,    u"ο"_qs,  u"ακ"_qs,  u"ελ"_qs,  u"αντ"_qs, u"ιδ"_qs,
                                        u"ουλ"_qs, u"αρ"_qs, u"ιν"_qs,  u"ωτ"_qs,  u"ημ"_qs,  u"εσ"_qs,
                                        u"ορ"_qs,  u"ατ"_qs, u"ιστ"_qs, u"αλ"_qs,  u"υπ"_qs,  u"εκ"_qs,
                                        u"ομ"_qs,  u"ασ"_qs, u"ιτ"_qs,  u"αγγ"_qs, u"ουδ"_qs, u"ερ"_qs};
    return middles;
}

inline const QStringList &surnameEndings()
{
    static const QStringList endings = {
        u"όπουλος"_qs, u"ίου"_qs, u"ίδης"_qs, u"άκης"_qs, u"ίδου"_qs,  u"άτος"_qs,  u"ίνης"_qs,   u"ος"_qs,
        u"ά"_qs,       u"ή"_qs,   u"ούλη"_qs, u"έας"_qs,  u"ιάδης"_qs, u"όγλου"_qs, u"ουλάκη"_qs, u"ίτσα"_qs};
    return endings;
}

// Surnames as a register holds them: a pool of some 230,000 Greek surnames
// drawn with Zipf's law (exponent 1.13), which gives about 3,000 distinct
// surnames among 10,000 persons, 17,000 among 100,000 and 80,000 among a
// million, with the common ones scattered through the alphabet.
class SurnameDraw
{
public:
    explicit SurnameDraw(unsigned seed = 7)
        : m_random(seed)
    {
        const QStringList prefixes = {u""_qs,       u"Χατζη"_qs, u"Παπα"_qs, u"Καρα"_qs,  u"Μαυρο"_qs,
                                      u"Κουτσο"_qs, u"Τσιρ"_qs,  u"Πολυ"_qs, u"Μεγα"_qs,  u"Αργυρ"_qs,
                                      u"Χρυσο"_qs,  u"Ξεν"_qs,   u"Ντ"_qs,   u"Μπαλ"_qs,  u"Γκ"_qs,
                                      u"Σαρ"_qs,    u"Τζαν"_qs,  u"Κυρ"_qs,  u"Λιαπ"_qs,  u"Ορφαν"_qs,
                                      u"Φραγκ"_qs,  u"Βλαχ"_qs,  u"Ψυχ"_qs,  u"Ευθυμ"_qs, u"Αναστ"_qs};
        const QStringList stems = {u"παδ"_qs,   u"γεωργ"_qs, u"νικολα"_qs, u"αθανασ"_qs, u"γιανν"_qs,
                                   u"οικον"_qs, u"βασιλ"_qs, u"δημητρ"_qs, u"ιωανν"_qs,  u"μακρ"_qs,
                                   u"σταυρ"_qs, u"αλεξ"_qs,  u"κωνστ"_qs,  u"παναγ"_qs,  u"θεοδ"_qs,
                                   u"ευαγγ"_qs, u"ζαχαρ"_qs, u"λαμπρ"_qs,  u"μιχαλ"_qs,  u"τσακ"_qs,
                                   u"ρηγ"_qs,   u"φωτ"_qs,   u"ψαρ"_qs,    u"κοντ"_qs};

        for (const QString &p : prefixes)
            for (const QString &s : stems)
                for (const QString &m : surnameMiddles())
                    for (const QString &e : surnameEndings()) {
                        QString surname = p + s + m + e;
                        surname[0] = surname[0].toUpper();
                        m_pool.push_back(surname);
                    }
        // Ranks by a fixed shuffle, so the common surnames are not the
        // alphabet's first.
        std::shuffle(m_pool.begin(), m_pool.end(), std::mt19937(11));
        m_cumulative.reserve(m_pool.size());
        double sum = 0;
        for (std::size_t r = 1; r <= m_pool.size(); ++r)
            m_cumulative.push_back(sum += 1 / std::pow(double(r), 1.13));
    }

    const QString &next()
    {
        const double u = std::uniform_real_distribution<double>(0, m_cumulative.back())(m_random);
        const auto at = std::lower_bound(m_cumulative.begin(), m_cumulative.end(), u);
        return m_pool[std::min<std::size_t>(std::size_t(at - m_cumulative.begin()), m_pool.size() - 1)];
    }

private:
    std::mt19937 m_random;
    std::vector<QString> m_pool;
    std::vector<double> m_cumulative;
};

inline const ShortDateFormat &registerDates()
{
    static const ShortDateFormat format(QLocale(QLocale::Greek, QLocale::Greece), QStringLiteral("d/M/yyyy"));
    return format;
}

// The fields past the father's name, as an office in Thessaloniki fills them
// for the i-th person.
inline void fillAddress(DeclarantForm &f, int i)
{
    f.MotherName = QStringLiteral("Ιωάννα");
    f.BirthPlace = QStringLiteral("Θεσσαλονίκη");
    f.Phone = QStringLiteral("2310 %1").arg(200000 + i % 800000);
    f.Residence = QStringLiteral("Καλαμαριά");
    f.Street = QStringLiteral("Εθνικής Αντιστάσεως");
    f.StreetNumber = QString::number(i % 200);
    f.PostCode = QStringLiteral("55134");
    f.Email = QStringLiteral("person%1@example.gr").arg(i);
}

// The i-th person of a generated register: every field filled as an office
// in Thessaloniki fills it, the identity number unique ("ΑΚ 1000000" on).
inline DeclarantForm person(int i, const QString &surname)
{
    static const QStringList names = {u"Γιώργος"_qs,    u"Μαρία"_qs, u"Ελένη"_qs, u"Δημήτρης"_qs,
                                      u"Αικατερίνη"_qs, u"Νίκος"_qs, u"Σοφία"_qs, u"Κώστας"_qs};
    static const QStringList fathers = {u"Νικόλαος"_qs, u"Ιωάννης"_qs, u"Κωνσταντίνος"_qs, u"Αθανάσιος"_qs};
    DeclarantForm f;
    f.Male = i % 2;
    f.Surname = surname;
    f.Name = names[i % names.size()];
    f.IdNumber = QStringLiteral("ΑΚ %1").arg(1000000 + i);
    f.BirthDate = QDate(1940 + i % 60, 1 + i % 12, 1 + i % 28);
    f.FatherName = fathers[i % fathers.size()];
    fillAddress(f, i);
    return f;
}

// The bytes of a generated people.txt of `persons` lines, CR LF ended.
inline std::string registerBytes(int persons, unsigned seed = 7)
{
    SurnameDraw surnames(seed);
    std::string bytes;
    bytes.reserve(std::size_t(persons) * 130);
    for (int i = 0; i < persons; ++i) {
        bytes += PersonRecord::Compose(person(i, surnames.next()), registerDates()).line;
        bytes += "\r\n";
    }
    return bytes;
}

inline bool writeRegister(const QString &path, int persons, unsigned seed = 7)
{
    const std::string bytes = registerBytes(persons, seed);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
        file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

} // namespace Bench
