// SPDX-License-Identifier: GPL-3.0-or-later
// The mail merge of the command line: one page per identity number, filled
// from the register, in the order given, into one PDF; and on any failure
// exit status 2, the reason on standard error and no PDF. The last tests run
// the program itself with no display at all.
#include "app/commandline.h"
#include "app/pdfcommand.h"
#include "register/personrecord.h"
#include "register/shortdate.h"
#include "report/tests/pdftools.h"
#include "strman/cp1253.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace {

// Builds one person of the register. The father's name and residence are the same for everyone, so
// a test can look for "Λάρισα" on each page without knowing whose it is; what tells people apart
// is the number, the names, the birth date and the sex.
DeclarantForm person(const char16_t *id, const char16_t *surname, const char16_t *name, QDate birth,
                     bool male)
{
    DeclarantForm form;
    form.IdNumber = QString::fromUtf16(id);
    form.Surname = QString::fromUtf16(surname);
    form.Name = QString::fromUtf16(name);
    form.FatherName = u"Νικόλαος"_qs;
    form.BirthDate = birth;
    form.Residence = u"Λάρισα"_qs;
    form.Male = male;
    return form;
}

// googletest makes a new fixture object for each test, so each has its own folder with a fresh
// people.txt and text.txt and may rewrite either. The helpers must stay public: the lambdas of the
// failure cases get the fixture by reference and call them from outside the class.
class PdfCommandTest : public testing::Test
{
public:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test's body from running, so no test goes on without
        // a folder.
        ASSERT_TRUE(dir.isValid());
        // The tests rely on these three: one woman, for the feminine signature; one birth before
        // 1900, for the year in words; and one in 2003, late enough to fall after a declaration
        // date. The register's order is ΑΒ111, ΓΔ222, ΕΖ333, which lets a request in another order
        // show that pages follow the request.
        writeRegister({person(u"ΑΒ111", u"Αλεξίου", u"Άννα", QDate(1985, 3, 12), false),
                       person(u"ΓΔ222", u"Βασιλείου", u"Βασίλειος", QDate(1899, 7, 9), true),
                       person(u"ΕΖ333", u"Γεωργίου", u"Γεώργιος", QDate(2003, 5, 5), true)});
        // The text is stored as Windows-1253 bytes with CR LF, not as the UTF-8 of this source.
        writeFile(QStringLiteral("text.txt"), Cp1253::encode(u"Δηλώνω ότι διαμένω μόνιμα στη Λάρισα.\r\n"));
    }

    // Replaces the whole register. Birth dates are written in the system's own short format, so
    // the stored text differs between machines; the tests compare dates through
    // ShortDateFormat::system() too and hold no fixed spelling.
    void writeRegister(const std::vector<DeclarantForm> &people)
    {
        std::string text;
        for (const DeclarantForm &p : people)
            text += PersonRecord::Compose(p, ShortDateFormat::system()).line + "\r\n";
        writeFile(QStringLiteral("people.txt"), text);
    }

    // Opening for writing only empties a file already there, so a second call with the same name
    // replaces it. Without the Text flag the bytes go out unchanged, which keeps CR LF as it is
    // and lets a .docx be written too. An ASSERT here leaves only this helper; the calling test
    // goes on.
    void writeFile(const QString &name, const std::string &bytes)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
    }

    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // A complete request that should succeed; a test then changes just the field it is about.
    // Output and text file are full paths in the test's folder, so the folder the tests are
    // started from does not matter.
    PdfCommand::Request request(QStringList ids) const
    {
        PdfCommand::Request r;
        r.output = path("out.pdf");
        r.ids = std::move(ids);
        r.textFile = path("text.txt");
        r.recipient = QStringLiteral("ΔΗΜΟ ΛΑΡΙΣΑΙΩΝ\nΤΜΗΜΑ ΔΗΜΟΤΟΛΟΓΙΟΥ");
        // Differs on purpose from the day that write() passes as today, so the date on a page
        // shows which of the two was used.
        r.date = QStringLiteral("2026-12-24");
        return r;
    }

    // Today is passed in as a fixed 15 January 2027, which keeps the results the same on whatever
    // day the tests run.
    PdfCommand::Result write(const PdfCommand::Request &r) const
    {
        return PdfCommand::write(r, path("people.txt"), QDate(2027, 1, 15));
    }

    // Deletes the folder with all that is in it when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(PdfCommandTest, OnePagePerIdFilledFromTheRegisterInTheOrderGiven)
{
    if (!PdfTools::available())
        GTEST_SKIP() << "pdftotext and qpdf are not installed (scripts/install-deps)";
    // ΕΖ333 is asked for twice, with another number between: a repeated number gets a page each
    // time and is not merged, so four numbers make four pages.
    const PdfCommand::Result result = write(request({u"ΕΖ333"_qs, u"ΑΒ111"_qs, u"ΕΖ333"_qs, u"ΓΔ222"_qs}));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.errors, QString());
    EXPECT_EQ(PdfTools::structureErrors(path("out.pdf")), QString());
    const std::optional<QStringList> pages = PdfTools::pageTexts(path("out.pdf"));
    ASSERT_TRUE(pages);
    // Must be fatal: the loop below reads pages 0 to 3 by index.
    ASSERT_EQ(pages->size(), 4);

    // The request gives the date as 2026-12-24, but the page prints it in the system's short
    // format.
    const QString date = ShortDateFormat::system().toText(QDate(2026, 12, 24));
    // One row for each page, in the order of the request. The birth date is expected in words, so
    // 5 May 2003 becomes "Πέντε Μαΐου δύο χιλιάδες τρία", and the signer's title follows Male: "Ο
    // Δηλών" for a man, "Η Δηλούσα" for a woman.
    const struct
    {
        const char16_t *surname;
        const char16_t *birth;
        const char16_t *signer;
    } expected[] = {
        {u"Γεωργίου", u"Πέντε Μαΐου δύο χιλιάδες τρία", u"Ο Δηλών"},
        {u"Αλεξίου", u"Δώδεκα Μαρτίου χίλια εννιακόσια ογδόντα πέντε", u"Η Δηλούσα"},
        {u"Γεωργίου", u"Πέντε Μαΐου δύο χιλιάδες τρία", u"Ο Δηλών"},
        {u"Βασιλείου", u"Εννέα Ιουλίου χίλια οκτακόσια ενενήντα εννέα", u"Ο Δηλών"},
    };
    for (int i = 0; i < 4; ++i) {
        // Adds the page's index to any failure below, since the same checks run for each page.
        SCOPED_TRACE(i);
        const QString &page = pages->at(i);
        EXPECT_TRUE(page.contains(QString::fromUtf16(expected[i].surname))) << page.toStdString();
        EXPECT_TRUE(page.contains(QString::fromUtf16(expected[i].birth)));
        EXPECT_TRUE(page.contains(QString::fromUtf16(expected[i].signer)));
        EXPECT_TRUE(page.contains(u"Λάρισα"_qs)); // residence from the register
        EXPECT_TRUE(page.contains(u"Δηλώνω ότι διαμένω μόνιμα στη Λάρισα."_qs)); // the text file
        EXPECT_TRUE(page.contains(u"ΔΗΜΟ ΛΑΡΙΣΑΙΩΝ"_qs));
        EXPECT_TRUE(page.contains(u"ΤΜΗΜΑ ΔΗΜΟΤΟΛΟΓΙΟΥ"_qs)); // the recipient's second line
        EXPECT_TRUE(page.contains(date));
    }
}

// A text kept as Word's or ODF's own file reaches every page, whatever its name.
TEST_F(PdfCommandTest, TakesWordAndOdfTexts)
{
    if (!PdfTools::available())
        GTEST_SKIP() << "pdftotext and qpdf are not installed (scripts/install-deps)";
    for (const char *fixture : {"declaration.docx", "declaration.odt"}) {
        SCOPED_TRACE(fixture);
        // The path starts with ":/", so the fixtures are read from the resources built into the
        // test program and not from the disk.
        QFile source(QStringLiteral(":/fixtures/") + QLatin1String(fixture));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        // The document goes under the name text.txt, so only its content can tell what it is.
        // toStdString() copies by length, so zero bytes inside the document do not cut it short.
        writeFile(QStringLiteral("text.txt"), bytes.toStdString());
        const PdfCommand::Result result = write(request({u"ΑΒ111"_qs, u"ΓΔ222"_qs}));
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.errors, QString());
        const std::optional<QStringList> pages = PdfTools::pageTexts(path("out.pdf"));
        ASSERT_TRUE(pages);
        // The fixture's text runs on to the back: each declarant has the same sides.
        ASSERT_GE(pages->size(), 2);
        // Two declarants with the same text must have the same number of pages, so the total is
        // even and the second declarant starts at half of it: with 4 pages the fronts are pages 0
        // and 2.
        ASSERT_EQ(pages->size() % 2, 0);
        for (const QString &front : {pages->first(), pages->at(pages->size() / 2)})
            EXPECT_TRUE(front.contains(u"Γεώργιος Παπαδόπουλος"_qs)) << front.toStdString();
    }
}

TEST_F(PdfCommandTest, PagesHoldThePersonAndARecipientHeldToTheCodePage)
{
    // What the command line gives enters the form as typing would leave it:
    // within Windows-1253, its lines ended by CR LF; a character outside it
    // is the "?" the page has always printed.
    PdfCommand::Request r = request({u"ΓΔ222"_qs});
    r.recipient = u"ΔΗΜΟ Ж\nΤΜΗΜΑ"_qs;
    // readPages() is the step before any PDF exists: it gives either the filled forms or the
    // Result of a failure. Testing it directly needs neither pdftotext nor qpdf, so there is no
    // skip here.
    auto read = PdfCommand::readPages(r, path("people.txt"), QDate(2027, 1, 15));
    // Fatal, because std::get throws when the variant holds the other alternative.
    ASSERT_TRUE(std::holds_alternative<PdfCommand::Pages>(read));
    const PdfCommand::Pages &pages = std::get<PdfCommand::Pages>(read);
    ASSERT_EQ(pages.people.size(), 1u);
    const DeclarantForm &form = pages.people.front();
    EXPECT_EQ(form.Recipient, u"ΔΗΜΟ ?\r\nΤΜΗΜΑ"_qs);
    EXPECT_EQ(form.IdNumber, u"ΓΔ222"_qs);
    EXPECT_EQ(form.Surname, u"Βασιλείου"_qs);
    EXPECT_EQ(form.FatherName, u"Νικόλαος"_qs);
    EXPECT_EQ(form.BirthDate, QDate(1899, 7, 9));
    // The date of the request, not the 15 January 2027 passed as today.
    EXPECT_EQ(form.DeclarationDate, QDate(2026, 12, 24));
    EXPECT_TRUE(form.Male);
}

TEST_F(PdfCommandTest, WithoutDateOrTextThePageIsDatedTodayAndHasNoText)
{
    if (!PdfTools::available())
        GTEST_SKIP() << "pdftotext and qpdf are not installed (scripts/install-deps)";
    // An empty date or text file name counts as not given, and neither is an error.
    PdfCommand::Request r = request({u"ΑΒ111"_qs});
    r.date.clear();
    r.textFile.clear();
    ASSERT_EQ(write(r).exitCode, 0);
    const std::optional<QStringList> pages = PdfTools::pageTexts(path("out.pdf"));
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), 1);
    // The day write() passes as today, not the computer's own date.
    EXPECT_TRUE(pages->at(0).contains(ShortDateFormat::system().toText(QDate(2027, 1, 15))));
    EXPECT_FALSE(pages->at(0).contains(u"Δηλώνω ότι"_qs));
}

// A number is found as add finds one already there: in other case, with
// spaces or hyphens, in Latin look-alike letters; a number stored exactly so
// wins over one that is the same only loosely.
TEST_F(PdfCommandTest, NumbersAreFoundAsAddFindsThemAndAnExactOneWins)
{
    // The first and third numbers look alike to a reader: the first is in Greek letters with a
    // space, the third in Latin letters without one. Only an exact match can tell them apart.
    writeRegister({person(u"ΑΚ 123456", u"Αλεξίου", u"Άννα", QDate(1985, 3, 12), false),
                   person(u"ΓΔ222", u"Βασιλείου", u"Βασίλειος", QDate(1899, 7, 9), true),
                   person(u"AK123456", u"Γεωργίου", u"Γεώργιος", QDate(2003, 5, 5), true)});
    const struct
    {
        // stored is the number the form should carry, which can differ from the id asked for; null
        // means that nobody should be found.
        const char16_t *id, *stored, *surname;
    } cases[] = {
        {u"AK123456", u"AK123456", u"Γεωργίου"},  // exact, over the Greek one
        {u"ΑΚ 123456", u"ΑΚ 123456", u"Αλεξίου"}, // exact, over the Latin one
        {u"γδ 222", u"ΓΔ222", u"Βασιλείου"},
        {u"GD-222", nullptr, nullptr}, // G and D look like no Greek capital
        {u"ΓΔ-222", u"ΓΔ222", u"Βασιλείου"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.id).toStdString());
        auto read = PdfCommand::readPages(request({QString::fromUtf16(c.id)}), path("people.txt"),
                                          QDate(2027, 1, 15));
        // A number that is not found gives a Result in place of Pages. The rest of the loop is
        // passed over, as this row has neither a stored number nor a surname to compare.
        if (!c.stored) {
            EXPECT_TRUE(std::holds_alternative<PdfCommand::Result>(read));
            continue;
        }
        // The message after << is evaluated only when the check fails, which is just when the
        // variant holds a Result; on success that std::get is not run.
        ASSERT_TRUE(std::holds_alternative<PdfCommand::Pages>(read))
            << std::get<PdfCommand::Result>(read).errors.toStdString();
        const DeclarantForm &form = std::get<PdfCommand::Pages>(read).people.at(0);
        EXPECT_EQ(form.IdNumber, QString::fromUtf16(c.stored));
        EXPECT_EQ(form.Surname, QString::fromUtf16(c.surname));
    }
    // With the Latin twin gone, a loose match has a single candidate. Latin letters, lower case
    // and a hyphen must then all lead to the same person.
    writeRegister({person(u"ΑΚ 123456", u"Αλεξίου", u"Άννα", QDate(1985, 3, 12), false)});
    auto read = PdfCommand::readPages(request({u"AK123456"_qs, u"ακ 123456"_qs, u"ΑΚ-123456"_qs}),
                                      path("people.txt"), QDate(2027, 1, 15));
    ASSERT_TRUE(std::holds_alternative<PdfCommand::Pages>(read));
    for (const DeclarantForm &form : std::get<PdfCommand::Pages>(read).people) {
        // The form takes the number as the register spells it, not as it was typed.
        EXPECT_EQ(form.IdNumber, u"ΑΚ 123456"_qs);
        EXPECT_EQ(form.Surname, u"Αλεξίου"_qs);
    }
}

// A text longer than the front goes on the back of each declarant's
// sheet: two pages a declarant, the back right after its front.
TEST_F(PdfCommandTest, ALongTextGivesEachDeclarantAFrontAndABackInOrder)
{
    if (!PdfTools::available())
        GTEST_SKIP() << "pdftotext and qpdf are not installed (scripts/install-deps)";
    std::string text;
    for (int i = 1; i <= 60; ++i)
        text += Cp1253::encode(QStringLiteral("Γραμμή %1 της δήλωσης\r\n").arg(i));
    writeFile(QStringLiteral("long.txt"), text);
    PdfCommand::Request r = request({u"ΕΖ333"_qs, u"ΑΒ111"_qs, u"ΓΔ222"_qs});
    r.textFile = path("long.txt");
    const PdfCommand::Result result = write(r);
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    const std::optional<QStringList> pages = PdfTools::pageTexts(path("out.pdf"));
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), 6);
    const char16_t *surnames[] = {u"Γεωργίου", u"Αλεξίου", u"Βασιλείου"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString surname = QString::fromUtf16(surnames[i]);
        const QString &front = pages->at(2 * i);
        const QString &back = pages->at(2 * i + 1);
        EXPECT_TRUE(front.contains(surname));
        EXPECT_TRUE(front.contains(u"Γραμμή 20 της"_qs));
        EXPECT_FALSE(front.contains(u"Γραμμή 21 της"_qs));
        // The back is marked as a continuation and repeats the surname, so a sheet's two sides can
        // be matched.
        EXPECT_TRUE(back.contains(u"(συνέχεια)"_qs));
        EXPECT_TRUE(back.contains(surname)) << back.toStdString();
        EXPECT_TRUE(back.contains(u"Γραμμή 21 της"_qs));
        EXPECT_TRUE(back.contains(u"Γραμμή 60 της"_qs));
    }
}

// One way to make a good request fail, with the reason expected. The rows below are filled by
// position, so the order of the members matters.
struct FailureCase
{
    const char *name;
    // Runs before the write and may change the request, the files in the test's folder or both.
    std::function<void(PdfCommandTest &, PdfCommand::Request &)> spoil;
    const char16_t *reason; // %1: the full name of file, in the test's folder
    // Left empty by the cases whose reason has no %1; arg() then finds nothing to replace and the
    // reason stays as it is.
    const char *file = "";
};

// SetUp is inherited, so each case starts from the same three people and the same text file before
// its spoil runs.
class PdfCommandFailure : public PdfCommandTest, public testing::WithParamInterface<FailureCase>
{ };

// Whatever fails, the earlier PDF stays as it was and nothing is added beside it.
TEST_P(PdfCommandFailure, EndsWithStatusTwoAndTheReasonAndWritesNoPdf)
{
    // Stands in for a PDF of an earlier run. Its content need not be a PDF, since it is only
    // compared byte for byte.
    writeFile(QStringLiteral("out.pdf"), "the earlier file");
    PdfCommand::Request r = request({u"ΑΒ111"_qs, u"ΓΔ222"_qs, u"ΕΖ333"_qs});
    GetParam().spoil(*this, r);
    // Listed after spoil, so that files a case adds or removes itself do not count as a
    // difference. Hidden entries are included so that a temporary file left behind under a hidden
    // name would show as well.
    const QStringList before =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const PdfCommand::Result result = write(r);
    EXPECT_EQ(result.exitCode, 2);
    const QString reason =
        QString::fromUtf16(GetParam().reason).arg(QDir::toNativeSeparators(path(GetParam().file)));
    // The whole text is compared, so a second message or a missing line end fails the test too.
    EXPECT_EQ(result.errors, QStringLiteral("arkopel: %1\n").arg(reason)) << result.errors.toStdString();
    QFile old(path("out.pdf"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the earlier file"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

// The last argument names each test after its row, so the names must be unique and valid in a test
// name: letters and digits, no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfCommandFailure,
    testing::Values(
        FailureCase{"UnknownIdAmongKnownOnes",
                    [](PdfCommandTest &, PdfCommand::Request &r) { r.ids.insert(2, u"ΧΧ999"_qs); },
                    u"Δεν βρέθηκε εγγραφή με Α.Δ.Α.Τ. «ΧΧ999» στο μητρώο «%1».", "people.txt"},
        FailureCase{"EveryUnknownIdIsNamedOnce",
                    [](PdfCommandTest &, PdfCommand::Request &r) {
                        // The unknown ΧΧ999 comes twice with a known number between. The reason
                        // must list ΧΧ999 and ΨΨ1 once each, in the order first given, and use the
                        // plural wording.
                        r.ids = QStringList{u"ΧΧ999"_qs, u"ΑΒ111"_qs, u"ΨΨ1"_qs, u"ΧΧ999"_qs};
                    },
                    u"Δεν βρέθηκαν εγγραφές με Α.Δ.Α.Τ. «ΧΧ999», «ΨΨ1» στο μητρώο «%1».", "people.txt"},
        FailureCase{"AnIdMatchingTwoPersonsOnlyLoosely",
                    [](PdfCommandTest &t, PdfCommand::Request &r) {
                        // Both stored numbers equal ακ123456 once case, spaces and look-alike
                        // letters are set aside, and neither is exactly it. The request must then
                        // be refused with both people named, not settled by taking the first.
                        t.writeRegister(
                            {person(u"ΑΚ 123456", u"Αλεξίου", u"Άννα", QDate(1985, 3, 12), false),
                             person(u"AK123456", u"Βασιλείου", u"Βασίλειος", QDate(1899, 7, 9), true)});
                        // The new register no longer holds ΓΔ222 and ΕΖ333, so the usual list
                        // would fail for another reason.
                        r.ids = QStringList{u"ακ123456"_qs};
                    },
                    u"Ο Α.Δ.Α.Τ. «ακ123456» ταιριάζει με 2 άτομα του μητρώου «%1»: «Αλεξίου Άννα» "
                    u"(Α.Δ.Α.Τ. ΑΚ 123456), «Βασιλείου Βασίλειος» (Α.Δ.Α.Τ. AK123456). Δώστε τον αριθμό "
                    u"όπως είναι καταχωρισμένος.",
                    "people.txt"},
        FailureCase{"NoRegister",
                    [](PdfCommandTest &t, PdfCommand::Request &) {
                        ASSERT_TRUE(QFile::remove(t.path("people.txt")));
                    },
                    u"%1: File not found.", "people.txt"},
        FailureCase{"BirthDateInTheRegisterNotADate",
                    [](PdfCommandTest &t, PdfCommand::Request &r) {
                        // Written by hand because writeRegister() starts from a QDate, which
                        // cannot carry a 13th month. The digits of the number are escapes as well:
                        // a hex escape takes in every hex digit after it, so plain digits there
                        // would be read as part of the one before.
                        t.writeFile(QStringLiteral("people.txt"),
                                    "1;S;N;\xc1\xc2\x31\x31\x31;32/13/1985;F;M;P;-;-;-;-;-;-;-\r\n");
                        r.ids = QStringList{u"ΑΒ111"_qs};
                    },
                    u"%1: '32/13/1985' is not a valid date.", "people.txt"},
        FailureCase{"TextFileMissing",
                    [](PdfCommandTest &t, PdfCommand::Request &r) {
                        // Nothing creates this file; the register and the number are good, so the
                        // text is the only thing that can fail.
                        r.textFile = t.path("missing.txt");
                        r.ids = QStringList{u"ΑΒ111"_qs};
                    },
                    u"Cannot open file %1.", "missing.txt"},
        FailureCase{"RecipientWithAControlCharacter",
                    [](PdfCommandTest &, PdfCommand::Request &r) { r.recipient = u"ΔΗΜΟ\tΛΑΡΙΣΑΙΩΝ"_qs; },
                    u"Ο παραλήπτης (--to) έχει χαρακτήρα ελέγχου (U+0009), που δεν γράφεται στη δήλωση."},
        FailureCase{"DeclarationDateNotADate",
                    [](PdfCommandTest &, PdfCommand::Request &r) { r.date = u"2026-02-30"_qs; },
                    u"Η «2026-02-30» δεν είναι έγκυρη ημερομηνία."},
        FailureCase{"DeclarationDateWithATime",
                    [](PdfCommandTest &, PdfCommand::Request &r) { r.date = u"2024-01-01T10:00"_qs; },
                    u"Η «2024-01-01T10:00» δεν είναι έγκυρη ημερομηνία."},
        FailureCase{"DeclarationDateInYearOne",
                    [](PdfCommandTest &, PdfCommand::Request &r) { r.date = u"0001-01-01"_qs; },
                    u"Η ημερομηνία της δήλωσης «0001-01-01» πρέπει να είναι από το 1900 έως το 2100."},
        FailureCase{"DeclarationDateBefore1900",
                    [](PdfCommandTest &, PdfCommand::Request &r) { r.date = u"1899-12-31"_qs; },
                    u"Η ημερομηνία της δήλωσης «1899-12-31» πρέπει να είναι από το 1900 έως το 2100."},
        FailureCase{"DeclarationDateAfter2100",
                    [](PdfCommandTest &, PdfCommand::Request &r) { r.date = u"2101-01-01"_qs; },
                    u"Η ημερομηνία της δήλωσης «2101-01-01» πρέπει να είναι από το 1900 έως το 2100."},
        // Whatever the back does not hold would be lost: nothing is written.
        FailureCase{"TextLongerThanTheBack",
                    [](PdfCommandTest &t, PdfCommand::Request &r) {
                        QStringList lines;
                        // 82 lines with 4 left over means that 78 fit: 20 on the front, as in the
                        // test of 60 lines, and 58 on the back. A change to the layout of either
                        // side changes the count in the reason.
                        for (int i = 1; i <= 82; ++i)
                            lines << QStringLiteral("Γραμμή %1").arg(i);
                        // join() puts CR LF only between lines, so no empty line after the last
                        // adds to the count.
                        t.writeFile(QStringLiteral("long.txt"), Cp1253::encode(lines.join(u"\r\n"_qs)));
                        r.textFile = t.path("long.txt");
                    },
                    u"Το κείμενο δεν χωράει ούτε στην πίσω όψη: περισσεύουν 4 γραμμές. Συντομεύστε το "
                    u"κείμενο για να εκτυπωθεί η δήλωση."}),
    [](const testing::TestParamInfo<FailureCase> &info) { return info.param.name; });

// The declarant was born after the declaration's date: the third person,
// born in 2003, is refused, though the two before were born earlier.
TEST_F(PdfCommandTest, ABirthDateAfterTheDeclarationIsRefused)
{
    PdfCommand::Request r = request({u"ΑΒ111"_qs, u"ΓΔ222"_qs, u"ΕΖ333"_qs});
    // The day before ΕΖ333 was born, which tests the limit from its refused side.
    r.date = u"2003-05-04"_qs;
    const PdfCommand::Result result = write(r);
    EXPECT_EQ(result.exitCode, 2);
    const ShortDateFormat dates = ShortDateFormat::system();
    EXPECT_EQ(result.errors,
              u"arkopel: Το άτομο με ΑΔΑΤ ΕΖ333 γεννήθηκε στις %1, μετά την ημερομηνία της "
              u"δήλωσης (%2).\n"_qs.arg(dates.toText(QDate(2003, 5, 5)), dates.toText(QDate(2003, 5, 4))));
    // One person refused stops the whole request: the two who could be printed get no PDF either.
    EXPECT_FALSE(QFile::exists(path("out.pdf")));

    // Born on the day itself is no fault.
    r.date = u"2003-05-05"_qs;
    EXPECT_EQ(write(r).exitCode, 0) << write(r).errors.toStdString();
}

// A PDF that cannot be written says why, in the system's words: here the
// folder is missing, and a save file there fails so.
TEST_F(PdfCommandTest, AWriteThatFailsGivesTheSystemsReason)
{
    PdfCommand::Request r = request({u"ΑΒ111"_qs});
    r.output = path("missing/out.pdf");
    // Fails on the same path in the same way as the command should, which gives the system's
    // wording to compare with and ties the test to no one language or platform.
    QSaveFile probe(r.output);
    ASSERT_FALSE(probe.open(QIODevice::WriteOnly));
    const PdfCommand::Result result = write(r);
    EXPECT_EQ(result.exitCode, 2);
    // One full stop, though Windows ends its own reason with one.
    QString reason = probe.errorString();
    if (reason.endsWith(u'.'))
        reason.chop(1);
    EXPECT_EQ(
        result.errors,
        u"arkopel: Το αρχείο %1 δεν γράφτηκε: %2.\n"_qs.arg(QDir::toNativeSeparators(r.output), reason));
    // The general message must not take the place of the system's reason.
    EXPECT_FALSE(result.errors.contains(u"Cannot create file"_qs));
}

// --- the command line --------------------------------------------------

QStringList commandLine(std::initializer_list<const char *> words)
{
    // The program's own name comes first, as in argv, and the words of the test follow it.
    QStringList list{QStringLiteral("arkopel")};
    for (const char *word : words)
        list.append(QString::fromUtf8(word));
    return list;
}

TEST(PdfCommandLine, TakesEveryOptionWithIdsInOrder)
{
    // The --id options are scattered among the others and one number is repeated: parsing must
    // keep their order and the repetition, as each becomes a page.
    const CommandLine::Outcome outcome =
        CommandLine::parse(commandLine({"--id", "ΓΔ222", "--pdf", "out.pdf", "--to", "ΔΗΜΟ", "--id", "ΑΒ111",
                                        "--text", "text.txt", "--date", "2026-12-24", "--id", "ΓΔ222"}));
    // finished is false when parsing has neither failed nor done all there was to do, so the
    // request is still to be run.
    EXPECT_FALSE(outcome.finished) << outcome.errors.toStdString();
    ASSERT_TRUE(outcome.options.pdf);
    const PdfCommand::Request &r = *outcome.options.pdf;
    EXPECT_EQ(r.output, u"out.pdf"_qs);
    EXPECT_EQ(r.ids, (QStringList{u"ΓΔ222"_qs, u"ΑΒ111"_qs, u"ΓΔ222"_qs}));
    // Names come through as typed; parsing does not turn them into full paths.
    EXPECT_EQ(r.textFile, u"text.txt"_qs);
    EXPECT_EQ(r.recipient, u"ΔΗΜΟ"_qs);
    EXPECT_EQ(r.date, u"2026-12-24"_qs);
    // Without --pdf there is no request at all, as opposed to an empty one.
    EXPECT_FALSE(CommandLine::parse(commandLine({})).options.pdf);
}

TEST(PdfCommandLine, IncompleteRequestsAreUsageErrors)
{
    // Two kinds of fault: an option without its partner, and an option given with an empty value.
    // In the fifth row one --id is good and the other empty, so a good number does not excuse an
    // empty one.
    const struct
    {
        std::initializer_list<const char *> words;
        const char *error;
    } cases[] = {
        {{"--id", "ΑΒ111"}, "Η επιλογή --id απαιτεί και την --pdf."},
        {{"--text", "t.txt"}, "Η επιλογή --text απαιτεί και την --pdf."},
        {{"--pdf", "out.pdf"}, "Η επιλογή --pdf απαιτεί τουλάχιστον μία --id."},
        {{"--pdf", "", "--id", "ΑΒ111"}, "Η επιλογή --pdf απαιτεί το όνομα του αρχείου που θα γραφτεί."},
        {{"--pdf", "out.pdf", "--id", "ΑΒ111", "--id", ""}, "Η επιλογή --id απαιτεί έναν Α.Δ.Α.Τ."},
        {{"--pdf", "out.pdf", "--id", "ΑΒ111", "--text", ""},
         "Η επιλογή --text απαιτεί το όνομα ενός αρχείου."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.error);
        const CommandLine::Outcome outcome = CommandLine::parse(commandLine(c.words));
        EXPECT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.exitCode, 2);
        // Only the start is compared, so more text may follow the reason.
        EXPECT_TRUE(
            outcome.errors.startsWith(QStringLiteral("arkopel: %1\n").arg(QString::fromUtf8(c.error))))
            << outcome.errors.toStdString();
    }
}

// --- the program itself ----------------------------------------------------

QProcessEnvironment withoutDisplay()
{
    // QT_QPA_PLATFORM goes too: a test run often sets it to a platform without a screen, and the
    // program has to manage without that help.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    return env;
}

struct ProgramRun
{
    // Stays -1 when the program did not start, crashed or ran out of time, so such a run matches
    // neither the 0 nor the 2 the tests expect.
    int exitCode = -1;
    QString errors;
    QString output;
};

ProgramRun runProgram(const QString &folder, const QStringList &arguments,
                      const QProcessEnvironment &environment = withoutDisplay())
{
    QProcess program;
    program.setProcessEnvironment(environment);
    // Relative names in the arguments, and the register when no folder is named, are looked up
    // from here.
    program.setWorkingDirectory(folder);
    program.start(QStringLiteral(ARKOPEL_PROGRAM), arguments);
    // Waits at most two minutes. waitForFinished() also returns false when the program could not
    // be started, so both cases end here.
    if (!program.waitForFinished(120000) || program.exitStatus() != QProcess::NormalExit)
        return {};
    // A Windows program's standard error ends its lines with CR LF.
    QString errors = QString::fromLocal8Bit(program.readAllStandardError()).replace(u"\r\n"_qs, u"\n"_qs);
    // Qt's own note on a missing runtime folder is no reason of ours.
    errors.remove(
        QRegularExpression(QStringLiteral("^QStandardPaths: .*\n"), QRegularExpression::MultilineOption));
    const QString output =
        QString::fromLocal8Bit(program.readAllStandardOutput()).replace(u"\r\n"_qs, u"\n"_qs);
    return ProgramRun{program.exitCode(), errors, output};
}

TEST_F(PdfCommandTest, TheProgramWritesWithNoDisplayWithTheRegisterOfItsFolder)
{
    if (!PdfTools::available())
        GTEST_SKIP() << "pdftotext and qpdf are not installed (scripts/install-deps)";
    // The output name is Greek and relative, so the test also covers how arguments outside ASCII
    // reach the program and that the file lands in the working folder.
    const ProgramRun run = runProgram(dir.path(),
                                      {u"--pdf"_qs, u"δηλώσεις.pdf"_qs, u"--id"_qs, u"ΓΔ222"_qs, u"--id"_qs,
                                       u"ΑΒ111"_qs, u"--text"_qs, u"text.txt"_qs, u"--to"_qs, u"ΔΗΜΟ"_qs});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, QString());
    const std::optional<QStringList> pages = PdfTools::pageTexts(path("δηλώσεις.pdf"));
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), 2);
    EXPECT_TRUE(pages->at(0).contains(u"Βασιλείου"_qs));
    EXPECT_TRUE(pages->at(1).contains(u"Αλεξίου"_qs));
}

TEST_F(PdfCommandTest, TheProgramTakesTheRegisterOfTheFolderItIsGiven)
{
    if (!PdfTools::available())
        GTEST_SKIP() << "pdftotext and qpdf are not installed (scripts/install-deps)";
    // Started elsewhere, with the register's folder named as the window
    // would be started with it.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // A full path outside the register's folder, so the PDF's place does not depend on where the
    // register is.
    const QString output = QDir(elsewhere.path()).filePath(u"out.pdf"_qs);
    const ProgramRun run =
        runProgram(elsewhere.path(), {dir.path(), u"--pdf"_qs, output, u"--id"_qs, u"ΑΒ111"_qs});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const std::optional<QStringList> pages = PdfTools::pageTexts(output);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), 1);
    EXPECT_TRUE(pages->at(0).contains(u"Αλεξίου"_qs));
}

TEST_F(PdfCommandTest, TheProgramFailsWithStatusTwoAndNoFile)
{
    // ΑΒ111 is in the register and ΩΩ000 is not; one unknown number is enough to leave the PDF
    // unwritten.
    const ProgramRun run = runProgram(
        dir.path(), {u"--pdf"_qs, u"out.pdf"_qs, u"--id"_qs, u"ΑΒ111"_qs, u"--id"_qs, u"ΩΩ000"_qs});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors,
              u"arkopel: Δεν βρέθηκε εγγραφή με Α.Δ.Α.Τ. «ΩΩ000» στο μητρώο «%1».\n"_qs.arg(
                  QDir::toNativeSeparators(path("people.txt"))));
    EXPECT_FALSE(QFile::exists(path("out.pdf")));
}

// Started where no register lies, the commands take the data folder's, as
// the window would; and say which file they did not find.
TEST_F(PdfCommandTest, TheProgramExportsTheRegisterOfTheDataFolderWhenStartedElsewhere)
{
    if (QSysInfo::kernelType() != u"linux")
        GTEST_SKIP() << "the data folder is moved here through XDG_DATA_HOME";
    QTemporaryDir elsewhere, data;
    const QString folder = QDir(data.path()).filePath(u"gr.arkopel/Arkopel"_qs);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString inData = QDir(folder).filePath(u"people.txt"_qs);
    QProcessEnvironment environment = withoutDisplay();
    // Set only for the programs started here, which keeps them away from the data folder of
    // whoever runs the tests.
    environment.insert(u"XDG_DATA_HOME"_qs, data.path());

    // Must run before the copy below: the data folder exists but has no register yet, and the
    // reason has to name the full path looked for there.
    const ProgramRun missing = runProgram(elsewhere.path(), {u"--export"_qs, u"out.csv"_qs}, environment);
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.errors, u"arkopel: %1: File not found\n"_qs.arg(inData));

    ASSERT_TRUE(QFile::copy(path("people.txt"), inData));
    const ProgramRun exported = runProgram(elsewhere.path(), {u"--export"_qs, u"out.csv"_qs}, environment);
    EXPECT_EQ(exported.exitCode, 0) << exported.errors.toStdString();
    // The message repeats the output name as typed, and the count is the three people of SetUp.
    EXPECT_EQ(exported.output, u"Εξήχθησαν 3 άτομα στο «out.csv».\n"_qs);
}

// The register's export and import run from main() as the PDF does, with no display.
TEST_F(PdfCommandTest, TheProgramExportsAndImportsTheRegister)
{
    const ProgramRun exported = runProgram(dir.path(), {u"--export"_qs, u"μητρώο.csv"_qs});
    EXPECT_EQ(exported.exitCode, 0) << exported.errors.toStdString();
    EXPECT_EQ(exported.output, u"Εξήχθησαν 3 άτομα στο «μητρώο.csv».\n"_qs);
    EXPECT_TRUE(QFile::exists(path("μητρώο.csv")));

    // Into the same register: all are there already, and nothing is added.
    const QByteArray before = [&] {
        QFile f(path("people.txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const ProgramRun imported = runProgram(dir.path(), {u"--import"_qs, u"μητρώο.csv"_qs});
    EXPECT_EQ(imported.exitCode, 2);
    EXPECT_TRUE(imported.errors.contains(u"Ο ΑΔΑΤ υπάρχει σε άλλο άτομο."_qs))
        << imported.errors.toStdString();
    QFile after(path("people.txt"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Byte for byte, so even a rewrite of the same people in another form would fail.
    EXPECT_EQ(after.readAll(), before);
}

} // namespace
