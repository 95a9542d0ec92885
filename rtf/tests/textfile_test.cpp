// SPDX-License-Identifier: GPL-3.0-or-later
// A declaration text written to and read from its file: what a failing or
// refused write leaves on disk, what a file beyond the limits or one that
// cannot be read leaves in the document, and the texts of the failures.
#include "rtf/rtf.h"
#include "rtf/textfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return file.readAll();
}

// The failure's text, or "<none>" when the operation went through.
template<typename Operation>
std::string failureOf(Operation &&operation)
{
    try {
        operation();
    } catch (const Failure &failure) {
        EXPECT_EQ(std::string(failure.what()), failure.text().toStdString());
        return failure.text().toStdString();
    }
    return "<none>";
}

std::string named(const char *text, const QString &path)
{
    return QString::fromLatin1(text).arg(QDir::toNativeSeparators(path)).toStdString();
}

// A save file that takes the first `budget` bytes written and fails on the
// rest, as a disk that fills up part-way through the save.
class SaveFileFailingAfter : public QSaveFile
{
public:
    SaveFileFailingAfter(const QString &name, qint64 budget)
        : QSaveFile(name)
        , m_budget(budget)
    {
    }

protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        if (m_budget <= 0)
            return -1;
        const qint64 written = QSaveFile::writeData(data, std::min(len, m_budget));
        if (written > 0)
            m_budget -= written;
        return written;
    }

private:
    qint64 m_budget;
};

class TextFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files.isValid());
        QTextCursor(&text).insertText(QStringLiteral("Δηλώνω υπεύθυνα ότι δεν έχω άλλο ακίνητο."));
    }
    QString path(const QString &name) const { return files.filePath(name); }

    QTemporaryDir files;
    QTextDocument text;
    const QByteArray old = QByteArrayLiteral("{\\rtf1 old text}");
};

// Bytes the device takes: -1 all, -2 all but the last.
class TextFileWriteFailing : public TextFileTest, public testing::WithParamInterface<qint64>
{ };

// The old file stays whole unless the new one was written whole, and
// nothing half-written is left beside it.
TEST_P(TextFileWriteFailing, KeepsTheOldFileUnlessTheNewOneIsWhole)
{
    const QByteArray rtf = Rtf::write(text);
    const qint64 budget = GetParam() == -1 ? rtf.size() : GetParam() == -2 ? rtf.size() - 1 : GetParam();
    const bool fails = budget < rtf.size();
    const QString name = path(QStringLiteral("παλιό.txt"));
    writeFile(name, old);

    SaveFileFailingAfter file(name, budget);
    EXPECT_EQ(failureOf([&] { TextFile::save(text, file); }), fails ? "Failed to Save Stream" : "<none>");
    EXPECT_EQ(readFile(name), fails ? old : rtf);
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files), QStringList{QStringLiteral("παλιό.txt")});
}

INSTANTIATE_TEST_SUITE_P(Budgets, TextFileWriteFailing, testing::Values(0, 100, -2, -1));

TEST_F(TextFileTest, SaveRefusesWhatItCannotCreate)
{
    const QString readOnly = path(QStringLiteral("μόνο για ανάγνωση.txt"));
    writeFile(readOnly, old);
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString folder = path(QStringLiteral("φάκελος.txt"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missingFolder = path(QStringLiteral("λείπει/νέο.txt"));

    for (const QString &name : {readOnly, folder, missingFolder})
        EXPECT_EQ(failureOf([&] { TextFile::save(text, name); }), named("Cannot create file %1", name));
    EXPECT_EQ(readFile(readOnly), old);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(QFile::exists(missingFolder));
}

TEST_F(TextFileTest, SavedTextLoadsBackAndPlainTextTakesTheCallersFormat)
{
    const QString name = path(QStringLiteral("δήλωση.txt"));
    TextFile::save(text, name);
    EXPECT_TRUE(readFile(name).startsWith("{\\rtf1"));
    QTextDocument loaded;
    TextFile::load(loaded, name, QTextCharFormat());
    EXPECT_EQ(loaded.toPlainText(), text.toPlainText());

    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Liberation Serif")});
    format.setFontPointSize(13);
    writeFile(name,
              QByteArrayLiteral("\xc1\xe8\xde\xed\xe1\r\n\xd0\xe5\xe9\xf1\xe1\xe9\xdc\xf2")); // Windows-1253
    TextFile::load(loaded, name, format);
    EXPECT_EQ(loaded.toPlainText(), QStringLiteral("Αθήνα\nΠειραιάς"));
    const QTextCharFormat taken = QTextCursor(loaded.lastBlock()).charFormat();
    EXPECT_EQ(taken.fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Serif")});
    EXPECT_EQ(taken.fontPointSize(), 13.0);
}

struct LimitCase
{
    const char *name;
    QByteArray bytes;
    bool accepted;
};

void PrintTo(const LimitCase &c, std::ostream *os)
{
    *os << c.name;
}

class TextFileLimits : public TextFileTest, public testing::WithParamInterface<LimitCase>
{ };

// A file beyond the limits is refused whole and the document keeps its text.
TEST_P(TextFileLimits, RefusesATextBeyondThemWhole)
{
    const LimitCase &c = GetParam();
    const QString name = path(QStringLiteral("μεγάλο.txt"));
    writeFile(name, c.bytes);
    const QString before = text.toPlainText();
    EXPECT_EQ(failureOf([&] { TextFile::load(text, name, QTextCharFormat()); }),
              c.accepted ? "<none>" : "Failed to Load Stream");
    if (c.accepted)
        EXPECT_EQ(text.characterCount() - 1, c.bytes.size()); // one character a byte, LF a paragraph's end
    else
        EXPECT_EQ(text.toPlainText(), before);
}

QByteArray lines(int count, int length)
{
    return (QByteArray(length, '\xe1') + "\n").repeated(count);
}

// Just under the paragraph count, each paragraph well under its length.
const QByteArray kFullFile = lines(9000, 115) + QByteArray(TextFile::kMaxTextBytes - 9000 * 116, 'a');

INSTANTIATE_TEST_SUITE_P(
    Sizes, TextFileLimits,
    testing::Values(
        LimitCase{"FileAsLargeAsAllowed", kFullFile, true},
        LimitCase{"FileOneByteTooLarge", kFullFile + 'a', false},
        LimitCase{"AsManyParagraphsAsAllowed", lines(TextFile::kMaxParagraphs - 1, 1) + 'a', true},
        LimitCase{"OneParagraphTooMany", lines(TextFile::kMaxParagraphs, 1) + 'a', false},
        LimitCase{"ParagraphAsLongAsAllowed", QByteArray(TextFile::kMaxParagraphLength, 'a'), true},
        LimitCase{"ParagraphOneTooLong", QByteArray(TextFile::kMaxParagraphLength + 1, 'a'), false}),
    [](const testing::TestParamInfo<LimitCase> &info) { return std::string(info.param.name); });

TEST_F(TextFileTest, LoadFailuresLeaveTheDocument)
{
    const QString before = text.toPlainText();
    const QString missing = path(QStringLiteral("λείπει.txt"));
    const QString folder = path(QStringLiteral("φάκελος"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString &name : {missing, folder})
        EXPECT_EQ(failureOf([&] { TextFile::load(text, name, QTextCharFormat()); }),
                  named("Cannot open file %1", name));
    EXPECT_EQ(text.toPlainText(), before);

    // Opens for reading, but fails on the first read.
    const QString failing = QStringLiteral("/proc/self/mem");
    if (QFile probe(failing); !probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no file here that opens and then fails to read";
    EXPECT_EQ(failureOf([&] { TextFile::load(text, failing, QTextCharFormat()); }), "Failed to Load Stream");
    EXPECT_EQ(text.toPlainText(), before);
}

// The file's text is limited, not its bytes: a letterhead picture or a
// scanned signature makes a Word file large without making its text long.
// A word processor's file is told by what it holds, whatever its name.
TEST_F(TextFileTest, TakesLargePicturesAndWordProcessorFilesAndLimitsTheText)
{
    QImage scan(1200, 1200, QImage::Format_RGB32);
    quint32 noise = 1;
    for (int y = 0; y < scan.height(); ++y) {
        for (int x = 0; x < scan.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            scan.setPixel(x, y, noise >> 8);
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(scan.save(&buffer, "PNG"));
    const QByteArray withPicture = "{\\rtf1\\ansi\\ansicpg1253 {\\pict\\pngblip\\picw1200\\pich1200 " +
        png.toHex() + "}\\'c4\\'de\\'eb\\'f9\\'f3\\'e7\\par}";
    ASSERT_GT(withPicture.size(), 2 * TextFile::kMaxTextBytes);
    const QString letter = path(QStringLiteral("επιστολή.rtf"));
    writeFile(letter, withPicture);
    EXPECT_EQ(failureOf([&] { TextFile::load(text, letter, QTextCharFormat()); }), "<none>");
    EXPECT_TRUE(text.toPlainText().contains(u"Δήλωση"));

    const QString longText = path(QStringLiteral("μακρύ.rtf"));
    writeFile(longText,
              "{\\rtf1 " + QByteArray("abcdefghi\\par ").repeated(TextFile::kMaxTextBytes / 14) + "}");
    const QString before = text.toPlainText();
    EXPECT_EQ(failureOf([&] { TextFile::load(text, longText, QTextCharFormat()); }), "Failed to Load Stream");
    EXPECT_EQ(text.toPlainText(), before);

    for (const char *fixture : {"declaration.docx", "declaration.odt"}) {
        QFile source(QStringLiteral(":/fixtures/") + QLatin1String(fixture));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << fixture;
        const QString named = path(QStringLiteral("κείμενο.txt")); // the name says nothing
        writeFile(named, source.readAll());
        EXPECT_EQ(failureOf([&] { TextFile::load(text, named, QTextCharFormat()); }), "<none>") << fixture;
        EXPECT_TRUE(text.toPlainText().contains(u"Γεώργιος Παπαδόπουλος"))
            << fixture << text.toPlainText().left(200).toStdString();
    }
}

TEST_F(TextFileTest, ADamagedWordFileIsRefusedWithItsReason)
{
    QFile source(QStringLiteral(":/fixtures/declaration.docx"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray damaged = source.readAll();
    damaged.truncate(damaged.size() / 2);
    const QString name = path(QStringLiteral("χαλασμένο.docx"));
    writeFile(name, damaged);
    const QString before = text.toPlainText();
    const std::string failure = failureOf([&] { TextFile::load(text, name, QTextCharFormat()); });
    EXPECT_NE(failure, "<none>");
    EXPECT_EQ(text.toPlainText(), before);
}

// A text is never saved over a word processor's document, nor under such a
// name: the RTF would replace the document and Word would find it damaged.
TEST_F(TextFileTest, SaveRefusesAWordOrOdfDocument)
{
    QFile source(QStringLiteral(":/fixtures/declaration.docx"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray docx = source.readAll();
    const QString kept = path(QStringLiteral("δήλωση.doc")); // a Word document under another name
    writeFile(kept, docx);
    const QString newDocx = path(QStringLiteral("νέο.DOCX"));
    const QString newOdt = path(QStringLiteral("νέο.odt"));
    for (const QString &name : {kept, newDocx, newOdt}) {
        const std::string failure = failureOf([&] { TextFile::save(text, name); });
        EXPECT_NE(failure.find("είναι έγγραφο Word ή ODF"), std::string::npos) << failure;
        EXPECT_NE(failure.find(QDir::toNativeSeparators(name).toStdString()), std::string::npos) << failure;
    }
    EXPECT_EQ(readFile(kept), docx);
    EXPECT_FALSE(QFile::exists(newDocx));
    EXPECT_FALSE(QFile::exists(newOdt));

    const QString rtf = path(QStringLiteral("δήλωση.rtf"));
    writeFile(rtf, old);
    EXPECT_EQ(failureOf([&] { TextFile::save(text, rtf); }), "<none>");
}

} // namespace
