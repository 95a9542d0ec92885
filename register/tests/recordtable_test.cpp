// SPDX-License-Identifier: GPL-3.0-or-later
// The picker's compact listing against a plain sort of the same lines, the
// listing kept between showings only while the register's bytes stay the
// same, and the search typed a key at a time over it.
#include "register/linescan.h"
#include "register/personsearch.h"
#include "register/recordlist.h"
#include "registertesting.h"
#include "strman/cp1253.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <set>

namespace {

using namespace Register;
using namespace RegisterTesting;

std::string describe(const Row &r)
{
    return std::to_string(r.icon) + "|" + Cp1253::decode(r.surname).toStdString() + "|" +
        Cp1253::decode(r.name).toStdString() + "|" + Cp1253::decode(r.id).toStdString() + "|" +
        Cp1253::decode(r.fatherName).toStdString() + "|" + r.birthDate + "\n";
}

std::string describe(const RecordTable &table)
{
    std::string text;
    for (std::size_t r = 0; r < table.size(); ++r)
        text += describe(table.row(r));
    return text;
}

// A register whose lines vary as real ones do, and some as they should not:
// equal surnames with names and fathers in and out of order, case and accent
// variants, Latin and other letters, empty and missing fields (a missing
// field moves the later ones left, as the field reading does), signs and
// other integers in field 1.
std::string variedRegister(unsigned seed, int lines)
{
    const char16_t *surnames[] = {
        u"Παπαδόπουλος", u"παπαδόπουλος", u"Παπαδοπούλου", u"ΠΑΠΑΔΌΠΟΥΛΟΣ", u"Άλφα",  u"αλφα",
        u"Αλφα",         u"Ζαΐμης",       u"Ζαιμης",       u"Σς",           u"σσ",    u"Adams",
        u"adams",        u"Zeta",         u"Ωμέγα",        u"Œuvre",        u"Νίκου", u"Ν",
        u"Νίκου-Ράλλη",  u"Ο'Νιλ"};
    const char16_t *names[] = {u"Γιώργος", u"γιώργος", u"Άννα", u"Αννα", u"Ευάγγελος", u"-", u"b", u"B"};
    const char16_t *fathers[] = {u"Νικόλαος", u"νικόλαος", u"Πέτρος", u"Ζήσης Αλεξίου", u"-", u"Άγγελος"};
    const char *sexes[] = {"1", "0", "2", "+1", "-1", "01"};
    std::mt19937 random(seed);
    std::string file;
    for (int i = 0; i < lines; ++i) {
        const std::string id = Cp1253::encode(QStringLiteral("ΑΚ %1").arg(i * 37 % 1000));
        std::string line = std::string(sexes[random() % 6]) + ";" + cp(surnames[random() % 20]) + ";" +
            cp(names[random() % 8]) + ";" + id + ";1/" + std::to_string(1 + i % 12) + "/1970;" +
            cp(fathers[random() % 6]) + ";M;P;T;R;S;1;111;-;e";
        switch (random() % 10) {
        case 0: // the name left empty: the id shows as the name
            line.replace(line.find(';', line.find(';') + 1), 1, ";;");
            break;
        case 1: // cut after the identity number
            line.resize(line.find(';', line.find(id)));
            break;
        case 2: // cut inside the surname's field: a surname alone
            line.resize(line.find(';', 2));
            break;
        default:
            break;
        }
        file += line + "\r\n";
    }
    return file;
}

// The listing orders by the collation's sort keys, made once per distinct
// name, and is checked against the collator's compare; a system whose keys
// order some of these names otherwise than its compare (Wine's do, for
// Greek and Latin letters side by side) has no one order to check against.
// The pair that disagrees, or nothing.
std::optional<std::string> keysDisagree(const std::string &file, const QCollator &collator)
{
    std::set<std::string> values;
    LineReader reader(file);
    std::string_view line;
    while (reader.next(line)) {
        std::string_view f[6];
        LeadingFields(line, f, 6);
        for (const int i : {1, 2, 5})
            values.emplace(f[i]);
    }
    const auto sign = [](int c) { return (c > 0) - (c < 0); };
    for (const std::string &a : values)
        for (const std::string &b : values) {
            const QString x = Cp1253::decode(a), y = Cp1253::decode(b);
            if (sign(collator.compare(x, y)) != sign(collator.sortKey(x).compare(collator.sortKey(y))))
                return (x + QStringLiteral(" / ") + y).toStdString();
        }
    return std::nullopt;
}

// The order the listing promises, by a plain stable sort of every row with
// the collator's compare.
std::vector<Row> plainSort(const std::string &file, const QCollator &collator)
{
    std::vector<Row> rows;
    LineReader reader(file);
    std::string_view line;
    while (reader.next(line)) {
        std::string_view f[6];
        LeadingFields(line, f, 6);
        const bool one = f[0] == "1" || f[0] == "+1" || f[0] == "01";
        rows.push_back(Row{one ? 0 : 1, std::string(f[1]), std::string(f[2]), std::string(f[3]),
                           std::string(f[5]), std::string(f[4])});
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) {
        for (const auto field : {&Row::surname, &Row::name, &Row::fatherName}) {
            const int c = collator.compare(Cp1253::decode(a.*field), Cp1253::decode(b.*field));
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    return rows;
}

struct Collation
{
    const char *name;
    QLocale locale;
    Qt::CaseSensitivity sensitivity;
};

void PrintTo(const Collation &c, std::ostream *os)
{
    *os << c.name;
}

class RecordTableOrder : public testing::TestWithParam<Collation>
{ };

TEST_P(RecordTableOrder, AsAPlainSortOfTheSameLines)
{
    QCollator collator(GetParam().locale);
    collator.setCaseSensitivity(GetParam().sensitivity);
    for (const auto &[seed, lines] : {std::pair{1u, 40}, std::pair{2u, 300}, std::pair{3u, 6000}}) {
        const std::string file = variedRegister(seed, lines);
        if (const auto pair = keysDisagree(file, collator))
            GTEST_SKIP() << "this system's collation keys and comparison disagree on " << *pair;
        TempRegister reg;
        reg.write(file);
        const TableListing listing = LoadRecordTable(reg.path, collator);
        ASSERT_FALSE(listing.failure.has_value()) << *listing.failure;
        std::string want;
        for (const Row &r : plainSort(file, collator))
            want += describe(r);
        EXPECT_EQ(describe(*listing.table), want) << lines << " lines";
        // The rows as a vector, for those who take them so, are the same rows.
        std::string listed;
        for (const Row &r : LoadRecordList(reg.path, collator).rows)
            listed += describe(r);
        EXPECT_EQ(listed, want) << lines << " lines";
    }
}

INSTANTIATE_TEST_SUITE_P(
    RegisterRecordTable, RecordTableOrder,
    testing::Values(
        Collation{"Greek", QLocale(QLocale::Greek, QLocale::Greece), Qt::CaseSensitive},
        Collation{"GreekCaseInsensitive", QLocale(QLocale::Greek, QLocale::Greece), Qt::CaseInsensitive},
        Collation{"English", QLocale(QLocale::English, QLocale::UnitedKingdom), Qt::CaseSensitive}),
    [](const testing::TestParamInfo<Collation> &info) { return std::string(info.param.name); });

const QCollator &greek()
{
    static const QCollator collator(QLocale(QLocale::Greek, QLocale::Greece));
    return collator;
}

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

TEST(RegisterRecordTable, KeptWhileTheBytesStayTheSameAndReadAnewWhenTheyChange)
{
    TempRegister reg;
    const std::string first = "1;Alpha;a;K1;1/1/1970;F\r\n0;Beta;b;K2;1/1/1970;F\r\n";
    reg.write(first);
    const TableListing a = LoadRecordTable(reg.path, greek());
    const TableListing again = LoadRecordTable(reg.path, greek());
    EXPECT_EQ(again.table, a.table) << "an unchanged register is not listed again";

    // Another collation orders otherwise: not the listing kept.
    QCollator insensitive(greek());
    insensitive.setCaseSensitivity(Qt::CaseInsensitive);
    EXPECT_NE(LoadRecordTable(reg.path, insensitive).table, a.table);
    const TableListing back = LoadRecordTable(reg.path, greek());
    EXPECT_EQ(describe(*back.table), describe(*a.table));

    // The same size and the same time, other bytes: read anew all the same.
    const auto when = std::filesystem::last_write_time(fsPath(reg.path));
    std::string second = first;
    second.replace(second.find("Beta"), 4, "Aaaa");
    ASSERT_EQ(second.size(), first.size());
    {
        QFile f(reg.path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(second.data(), qint64(second.size())), qint64(second.size()));
    }
    std::filesystem::last_write_time(fsPath(reg.path), when);
    const TableListing changed = LoadRecordTable(reg.path, greek());
    ASSERT_EQ(changed.table->size(), 2u);
    EXPECT_EQ(changed.table->surname(0), "Aaaa");
    EXPECT_EQ(changed.table->icon(0), 1);

    // A line added.
    reg.write(second + "1;Abba;c;K3;1/1/1970;F\r\n");
    const TableListing added = LoadRecordTable(reg.path, greek());
    ASSERT_EQ(added.table->size(), 3u);
    EXPECT_EQ(added.table->surname(1), "Abba");

    // Gone, and back with the bytes it had: listed from the file each time.
    ASSERT_TRUE(QFile::remove(reg.path));
    const TableListing missing = LoadRecordTable(reg.path, greek());
    EXPECT_TRUE(missing.failure.has_value());
    EXPECT_EQ(missing.table->size(), 0u);
    reg.write(first);
    EXPECT_EQ(describe(*LoadRecordTable(reg.path, greek()).table), describe(*a.table));
}

TEST(RegisterRecordTable, AListingThatFailedIsNotKept)
{
    TempRegister reg;
    reg.write("1;Alpha;a;K1\r\n\r\n1;Beta;b;K2\r\n");
    for (int showing = 0; showing < 2; ++showing) {
        const TableListing listing = LoadRecordTable(reg.path, greek());
        EXPECT_EQ(listing.failure, "'' is not a valid integer value") << showing;
        EXPECT_EQ(listing.table->size(), 1u) << showing;
    }
}

// The search as the picker runs it, a key at a time and back, over the
// listing of a varied register: every key finds exactly the rows the rule
// matches one by one.
TEST(RegisterRecordTable, SearchTypedKeyByKeyFindsWhatTheRuleMatches)
{
    TempRegister reg;
    reg.write(variedRegister(5, 4000));
    const TableListing listing = LoadRecordTable(reg.path, greek());
    ASSERT_FALSE(listing.failure.has_value());
    const RecordTable &table = *listing.table;
    std::vector<Row> rows;
    for (std::size_t r = 0; r < table.size(); ++r)
        rows.push_back(table.row(r));
    const PersonSearch::SearchIndex index(table);
    ASSERT_EQ(index.size(), rows.size());
    // The same index made from the rows themselves searches alike.
    const PersonSearch::SearchIndex fromRows(rows);
    for (const char16_t *typed :
         {u"ΑΚ 123", u"ak123", u"παπαδ γιωργ", u"ζαι νικ", u"adams b", u"σς", u"ν ρ", u"œ"}) {
        const QString text = QString::fromUtf16(typed);
        std::vector<QString> keys;
        for (qsizetype n = 1; n <= text.size(); ++n)
            keys.push_back(text.left(n));
        for (qsizetype n = text.size() - 1; n >= 1; --n) // and rubbed out
            keys.push_back(text.left(n));
        for (const QString &key : keys) {
            const std::string query = Cp1253::encode(key);
            std::vector<std::uint32_t> expected;
            for (std::size_t r = 0; r < rows.size(); ++r) {
                if (PersonSearch::Matches(query, rows[r]))
                    expected.push_back(std::uint32_t(r));
            }
            EXPECT_EQ(index.filter(query), expected) << key.toStdString();
            EXPECT_EQ(fromRows.filter(query), expected) << key.toStdString();
        }
    }
}

// A listing large enough for its index to be made in parts on several
// threads searches as one made from its rows in one piece.
TEST(RegisterRecordTable, IndexMadeInPartsSearchesAsOneMadeWhole)
{
    TempRegister reg;
    reg.write(variedRegister(9, 250000));
    const TableListing listing = LoadRecordTable(reg.path, greek());
    ASSERT_FALSE(listing.failure.has_value());
    std::vector<Row> rows;
    for (std::size_t r = 0; r < listing.table->size(); ++r)
        rows.push_back(listing.table->row(r));
    const PersonSearch::SearchIndex parts(*listing.table), whole(rows);
    ASSERT_EQ(parts.size(), rows.size());
    for (const char16_t *query : {u"ΑΚ 999", u"ak12", u"ωμεγα αννα", u"zeta", u"ν", u"œuvre"}) {
        const std::string q = cp(query);
        const std::vector<std::uint32_t> found = parts.filter(q);
        EXPECT_FALSE(found.empty()) << QString::fromUtf16(query).toStdString();
        EXPECT_EQ(found, whole.filter(q)) << QString::fromUtf16(query).toStdString();
    }
}

} // namespace
