// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own Greek, read where it is written: the catalogue of Qt's
// texts (app/translations/qtbase_el.ts) and every literal of the sources and
// the packages. Two faults that a reader's eye passes over and a user meets:
// two commands of one menu or dialog on the same Alt letter (or on a letter
// with an accent, which Alt cannot type), and a Latin letter that looks Greek
// inside a Greek word, which no search and no spelling checker finds. The
// few texts that the program keeps as they have always read are named below,
// each with the only places where it may stand.
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

// --- the texts --------------------------------------------------------------

struct Text
{
    QString where; // file and line, or catalogue context
    QString text;
};

struct Message
{
    QString context;
    QString source;
    QString translation;
};

std::vector<Message> readCatalogue(QIODevice &device)
{
    std::vector<Message> messages;
    QXmlStreamReader xml(&device);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"source")
            message = Message{context, xml.readElementText(), QString()};
        else if (xml.name() == u"translation") {
            message.translation = xml.readElementText();
            messages.push_back(message);
        }
    }
    return messages;
}

// The string literals of a C++ source with their lines; literals that only
// white space separates are one text, as the compiler joins them.
std::vector<std::pair<int, QString>> cppLiterals(const QString &code)
{
    std::vector<std::pair<int, QString>> literals;
    const qsizetype n = code.size();
    int line = 1;
    bool joining = false; // the last literal may go on
    const auto isIdentifier = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    const auto unescaped = [](const QString &body) {
        QString out;
        for (qsizetype i = 0; i < body.size(); ++i) {
            if (body[i] != u'\\' || i + 1 == body.size()) {
                out += body[i];
                continue;
            }
            const QChar e = body[++i];
            if (e == u'n' || e == u't' || e == u'r') {
                out += u' ';
            } else if (e == u'u' || e == u'U') {
                const int digits = e == u'u' ? 4 : 8;
                out += QChar(char16_t(body.mid(i + 1, digits).toUInt(nullptr, 16)));
                i += digits;
            } else if (e == u'x') {
                while (i + 1 < body.size() && QStringLiteral("0123456789abcdefABCDEF").contains(body[i + 1]))
                    ++i;
                out += u' '; // a byte of another encoding: no letter of ours
            } else {
                out += e;
            }
        }
        return out;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = code[i];
        if (c == u'\n') {
            ++line;
            continue;
        }
        if (c.isSpace())
            continue;
        if (code.mid(i, 2) == u"//") {
            while (i < n && code[i] != u'\n')
                ++i;
            --i;
            continue;
        }
        if (code.mid(i, 2) == u"/*") {
            const qsizetype end = code.indexOf(QStringLiteral("*/"), i + 2);
            line += int(code.mid(i, end - i).count(u'\n'));
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (c == u'\'') {
            if (i > 0 && code[i - 1].isDigit()) // a digit separator: 1'000
                continue;
            for (++i; i < n && code[i] != u'\''; ++i)
                if (code[i] == u'\\')
                    ++i;
            joining = false;
            continue;
        }
        if (c == u'"') {
            const int startLine = line;
            QString body;
            // A raw literal: R"delimiter( ... )delimiter".
            if (i > 0 && code[i - 1] == u'R' &&
                (i < 2 || !isIdentifier(code[i - 2]) || code[i - 2] == u'8' || code[i - 2] == u'u' ||
                 code[i - 2] == u'U' || code[i - 2] == u'L')) {
                const qsizetype open = code.indexOf(u'(', i);
                const QString close = u')' + code.mid(i + 1, open - i - 1) + u'"';
                const qsizetype end = code.indexOf(close, open);
                body = code.mid(open + 1, end - open - 1);
                i = end + close.size() - 1;
            } else {
                qsizetype j = i + 1;
                for (; j < n && code[j] != u'"'; ++j)
                    if (code[j] == u'\\')
                        ++j;
                body = unescaped(code.mid(i + 1, j - i - 1));
                i = j;
            }
            line += int(body.count(u'\n'));
            if (joining && !literals.empty())
                literals.back().second += body;
            else
                literals.emplace_back(startLine, body);
            joining = true;
            continue;
        }
        // A literal's prefix (u, u8, L, R) does not end a run of joined literals.
        if (isIdentifier(c) && i + 1 < n &&
            (code[i + 1] == u'"' || code.mid(i, 3) == u"u8\"" || code.mid(i, 3) == u"u8R")) {
            continue;
        }
        joining = false;
    }
    return literals;
}

// roff's escapes and macros, which are no words: \(lq, \fB, \-, .TP.
QString withoutRoff(QString line)
{
    static const QRegularExpression escapes(QStringLiteral(R"(\\(\(..|\[[^\]]*\]|f.|.))"));
    line.replace(escapes, QStringLiteral(" "));
    if (line.startsWith(u'.'))
        line = line.section(u' ', 1);
    return line;
}

// --- the checks -------------------------------------------------------------

bool isGreek(QChar c)
{
    return c.isLetter() && c.script() == QChar::Script_Greek;
}

bool isLatin(QChar c)
{
    return c.isLetter() && c.script() == QChar::Script_Latin;
}

// Capitals that a reader cannot tell from Greek ones.
bool looksGreek(QChar c)
{
    return QStringLiteral("ABEHIKMNOPTXYZ").contains(c);
}

// What an Alt letter matches: the letter without case or accents.
QChar folded(QChar c)
{
    const QChar base = QString(c).normalized(QString::NormalizationForm_D).at(0).toLower();
    return base == u'ς' ? QChar(u'σ') : base;
}

bool accented(QChar c)
{
    return QString(c).normalized(QString::NormalizationForm_D).size() > 1;
}

// The letter after a single "&", if the text has one.
std::optional<QChar> altLetter(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        if (caption[i + 1].isLetterOrNumber())
            return caption[i + 1];
    }
    return std::nullopt;
}

// One command shown two ways ("&Επιλογές >>" and "&Επιλογές <<") is one command.
QString command(QString caption)
{
    caption.remove(u'&');
    caption.remove(QStringLiteral(">>"));
    caption.remove(QStringLiteral("<<"));
    return caption.trimmed();
}

// Two different commands of one group on one letter, and letters Alt cannot type.
QStringList altLetterFaults(const QString &group, const std::vector<Text> &captions)
{
    QStringList faults;
    std::map<QChar, const Text *> taken;
    for (const Text &caption : captions) {
        const std::optional<QChar> letter = altLetter(caption.text);
        if (!letter)
            continue;
        if (accented(*letter))
            faults << QStringLiteral("%1: «%2» (%3) puts Alt on an accented letter")
                          .arg(group, caption.text, caption.where);
        const auto [at, inserted] = taken.emplace(folded(*letter), &caption);
        if (!inserted && command(at->second->text) != command(caption.text))
            faults << QStringLiteral("%1: «%2» (%3) and «%4» (%5) share the letter %6")
                          .arg(group, at->second->text, at->second->where, caption.text, caption.where)
                          .arg(folded(*letter));
    }
    return faults;
}

// A text the program keeps as it has always read, and where it may stand.
struct Kept
{
    const char16_t *text;
    std::vector<const char *> places; // path prefixes, or "qtbase_el.ts" for the catalogue
};

const std::vector<Kept> &keptTexts()
{
    static const std::vector<Kept> kept = {
        // The register's messages begin with the Latin capital H.
        {u"H διαγραφή ολοκληρώθηκε με επιτυχία", {"register/"}},
        {u"H ενημέρωση ολοκληρώθηκε με επιτυχία", {"register/"}},
        // The picker's column title begins with the Latin capital A.
        {u"A.Δ.Α.Τ.", {"app/unit21.cpp", "app/recordsmodel.cpp"}},
        // The page's e-mail caption: a Greek capital epsilon, then "mail".
        {u"Δ/νση Ηλεκτρ. Ταχυδρομείου (Εmail):", {"report/"}},
        // Paper names keep the letters of their standard.
        {u"Αρχιτεκτονικό A", {"qtbase_el.ts"}},
        {u"Αρχιτεκτονικό B", {"qtbase_el.ts"}},
        {u"Αρχιτεκτονικό E", {"qtbase_el.ts"}},
        {u"Πίκα (P\u0338)", {"qtbase_el.ts"}},
    };
    return kept;
}

const Kept *keptAt(const QString &text, const QString &file)
{
    for (const Kept &k : keptTexts())
        if (text == QString::fromUtf16(k.text))
            for (const char *place : k.places)
                if (file.startsWith(QString::fromUtf8(place)))
                    return &k;
    return nullptr;
}

// Latin letters in a Greek word ("A.Δ.Α.Τ.", "ΑΔAΤ"), and a word of Greek-looking
// Latin capitals among Greek words ("H διαγραφή").
QStringList latinLetterFaults(const Text &t)
{
    // Words of letters, digits and marks; an abbreviation of single letters
    // ("Α.Δ.Α.Τ.") is one word, a file's name and its extension are two.
    QStringList words;
    bool lastSingle = false;
    qsizetype end = -1; // where the last word ended
    for (qsizetype i = 0; i < t.text.size();) {
        const auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c.isMark(); };
        if (!isWordChar(t.text[i])) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < t.text.size() && isWordChar(t.text[j]))
            ++j;
        const QString w = t.text.mid(i, j - i);
        const bool single =
            w.size() - std::count_if(w.begin(), w.end(), [](QChar c) { return c.isMark(); }) == 1 &&
            w[0].isLetter();
        if (single && lastSingle && i == end + 1 && t.text[end] == u'.')
            words.last() += u'.' + w;
        else if (std::any_of(w.begin(), w.end(), [](QChar c) { return c.isLetter(); }))
            words << w;
        lastSingle = single;
        end = j;
        i = j;
    }
    const auto greek = [](const QString &w) { return std::any_of(w.begin(), w.end(), isGreek); };
    const auto latin = [](const QString &w) { return std::any_of(w.begin(), w.end(), isLatin); };
    QStringList faults;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &w = words[i];
        if (greek(w) && latin(w)) {
            faults << QStringLiteral("%1: «%2» has Latin letters in «%3»").arg(t.where, t.text, w);
            continue;
        }
        const bool lookalike =
            std::all_of(w.begin(), w.end(), [](QChar c) { return looksGreek(c) || c == u'.' || c.isMark(); });
        const bool besideGreek =
            (i > 0 && greek(words[i - 1])) || (i + 1 < words.size() && greek(words[i + 1]));
        const bool besideLatin =
            (i > 0 && latin(words[i - 1])) || (i + 1 < words.size() && latin(words[i + 1]));
        if (lookalike && besideGreek && !besideLatin)
            faults << QStringLiteral("%1: «%2» has the Latin «%3» among Greek words").arg(t.where, t.text, w);
    }
    return faults;
}

// --- the tree ---------------------------------------------------------------

QString root()
{
    // Another tree may be checked: ARKOPEL_TEXTS_ROOT=/other/tree.
    const QString other = qEnvironmentVariable("ARKOPEL_TEXTS_ROOT");
    return other.isEmpty() ? QStringLiteral(ARKOPEL_SOURCE_DIR) : other;
}

QString readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

const QString kCatalogue = QStringLiteral("app/translations/qtbase_el.ts");

std::vector<Message> catalogue()
{
    QFile file(root() + u'/' + kCatalogue);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readCatalogue(file);
}

// Our files with texts, by path from the root: the sources of the program's
// folders (not their tests, whose texts are made to be wrong) and the packages.
struct SourceFile
{
    QString path;
    bool cpp;
};

std::vector<SourceFile> sourceFiles()
{
    std::vector<SourceFile> files;
    const QDir top(root());
    for (const char *folder : {"app", "register", "report", "rtf", "strman", "dist"}) {
        QDirIterator it(top.filePath(QString::fromUtf8(folder)), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = top.relativeFilePath(it.next());
            if (path.contains(u"/tests/") || path.contains(u"/fuzz/") || path == kCatalogue)
                continue;
            const bool cpp = path.endsWith(u".cpp") || path.endsWith(u".h");
            const bool text = path.endsWith(u".in") || path.endsWith(u".xml") || path.endsWith(u".desktop") ||
                path.endsWith(u".nsi");
            if (cpp || text)
                files.push_back({path, cpp});
        }
    }
    files.push_back({QStringLiteral("README.md"), false});
    return files;
}

// Every text of a file: the literals of a source, the lines of any other.
std::vector<Text> textsOf(const SourceFile &file)
{
    const QString content = readAll(root() + u'/' + file.path);
    std::vector<Text> texts;
    if (file.cpp) {
        for (const auto &[line, text] : cppLiterals(content))
            texts.push_back({file.path + u':' + QString::number(line), text});
        return texts;
    }
    const QStringList lines = content.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (file.path.endsWith(u".1.in"))
            line = withoutRoff(line);
        line.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        texts.push_back({file.path + u':' + QString::number(i + 1), line});
    }
    return texts;
}

bool hasGreek(const QString &text)
{
    return std::any_of(text.begin(), text.end(), isGreek);
}

// Latin-letter faults of texts that are not kept where they stand.
QStringList latinFaults(const std::vector<Text> &texts, const QString &file)
{
    QStringList faults;
    for (const Text &t : texts)
        if (hasGreek(t.text) && !keptAt(t.text, file))
            faults << latinLetterFaults(t);
    return faults;
}

// Commands that one window or menu shows together where Qt spreads them over
// several contexts, or one context over several windows.
struct Member
{
    const char *context;
    std::vector<const char *> sources; // none: the whole context
};
struct Group
{
    const char *name;
    std::vector<Member> members;
};

const std::vector<Group> &catalogueGroups()
{
    static const std::vector<Group> groups = {
        {"the date field's context menu", {{"QLineEdit", {}}, {"QAbstractSpinBox", {}}}},
        // The dialog's own buttons and the menu of its list are two windows.
        {"the file dialog",
         {{"QFileDialog", {"File &name:", "&Open", "&Choose", "&Save"}}, {"QGnomeTheme", {"&Cancel"}}}},
        {"the file dialog's context menu",
         {{"QFileDialog", {"&Rename", "&Delete", "Show &hidden files", "&New Folder"}}}},
        {"the print dialog",
         {{"QPrintDialog", {}},
          {"QPrintWidget", {}},
          {"QPrintSettingsOutput", {}},
          {"QGnomeTheme", {"&Cancel"}}}},
        // Under GNOME the buttons of one box come from both themes.
        {"the message boxes", {{"QPlatformTheme", {}}, {"QGnomeTheme", {}}}},
    };
    return groups;
}

// Contexts whose texts belong to more than one window: only their groups count.
const std::set<QString> kSplitContexts = {QStringLiteral("QFileDialog")};

QStringList catalogueAltFaults(const std::vector<Message> &messages)
{
    QStringList faults;
    const auto captionOf = [](const Message &m) {
        return Text{m.context + QStringLiteral(" \"") + m.source + u'"', m.translation};
    };
    std::map<QString, std::vector<Text>> byContext;
    for (const Message &m : messages)
        byContext[m.context].push_back(captionOf(m));
    for (const auto &[context, captions] : byContext)
        if (!kSplitContexts.count(context))
            faults << altLetterFaults(context, captions);
    for (const Group &group : catalogueGroups()) {
        std::vector<Text> captions;
        for (const Member &member : group.members) {
            int found = 0;
            for (const Message &m : messages) {
                if (m.context != QString::fromUtf8(member.context))
                    continue;
                const bool wanted = member.sources.empty() ||
                    std::any_of(member.sources.begin(), member.sources.end(),
                                [&](const char *s) { return m.source == QString::fromUtf8(s); });
                if (wanted) {
                    captions.push_back(captionOf(m));
                    ++found;
                }
            }
            // A group that names what the catalogue no longer has checks nothing.
            if (found < int(std::max<std::size_t>(member.sources.size(), 1)))
                faults << QStringLiteral("%1: the catalogue lacks texts of %2")
                              .arg(QString::fromUtf8(group.name), QString::fromUtf8(member.context));
        }
        faults << altLetterFaults(QString::fromUtf8(group.name), captions);
    }
    return faults;
}

QStringList sourceAltFaults(const SourceFile &file)
{
    // A file's captions are those of one window; only Greek captions carry our letters.
    std::vector<Text> captions;
    for (const Text &t : textsOf(file))
        if (hasGreek(t.text) && altLetter(t.text))
            captions.push_back(t);
    return altLetterFaults(file.path, captions);
}

QString listed(const QStringList &faults)
{
    return faults.join(u'\n');
}

// --- the checks themselves ----------------------------------------------------

TEST(GreekTextChecks, FindSharedAndAccentedAltLetters)
{
    QByteArray ts = R"(<?xml version="1.0" encoding="utf-8"?><TS version="2.1" language="el_GR">
        <context><name>Menu</name>
          <message><source>&amp;Undo</source><translation>&amp;Αναίρεση</translation></message>
          <message><source>&amp;Step up</source><translation>&amp;Αύξηση</translation></message>
          <message><source>Yes to &amp;All</source><translation>Ναι σε &amp;όλα</translation></message>
          <message><source>&amp;Options &gt;&gt;</source><translation>&amp;Επιλογές &gt;&gt;</translation></message>
          <message><source>&amp;Options &lt;&lt;</source><translation>&amp;Επιλογές &lt;&lt;</translation></message>
          <message><source>Tom &amp;&amp; Jerry</source><translation>Τομ &amp;&amp; Τζέρι</translation></message>
        </context></TS>)";
    QBuffer buffer(&ts);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    std::vector<Text> captions;
    for (const Message &m : readCatalogue(buffer))
        captions.push_back({m.source, m.translation});
    ASSERT_EQ(captions.size(), 6u);
    const QStringList faults = altLetterFaults(QStringLiteral("Menu"), captions);
    ASSERT_EQ(faults.size(), 2) << listed(faults).toStdString();
    EXPECT_TRUE(faults[0].contains(u"«&Αναίρεση»") && faults[0].contains(u"«&Αύξηση»"))
        << faults[0].toStdString();
    EXPECT_TRUE(faults[1].contains(u"accented")) << faults[1].toStdString();
}

TEST(GreekTextChecks, ReadLiteralsAsTheCompilerDoes)
{
    const QString code = QStringLiteral(R"code(// "σχόλιο A.Δ"
auto a = QStringLiteral("Μία "
                        "δήλωση\nμε\u03B1");
/* "B.Γ" */ char c = 'x'; int n = 1'000; auto s = u"δύο";
auto r = R"(ρ"ω)"; auto e = "\"Ε\"\xc1Α";
)code");
    const std::vector<std::pair<int, QString>> expected = {{2, QStringLiteral("Μία δήλωση μεα")},
                                                           {4, QStringLiteral("δύο")},
                                                           {5, QStringLiteral("ρ\"ω")},
                                                           {5, QStringLiteral("\"Ε\" Α")}};
    EXPECT_EQ(cppLiterals(code), expected);
    EXPECT_EQ(withoutRoff(QStringLiteral(".B \\(lqΠροσθήκη\\(rq \\fBarkopel\\fR \\-\\-id")),
              QStringLiteral(" Προσθήκη   arkopel    id"));
}

TEST(GreekTextChecks, FindLatinLettersWhereTheyAreNotKept)
{
    const struct
    {
        const char *file;
        const char16_t *text;
        bool fault;
    } cases[] = {
        {"app/unit21.cpp", u"A.Δ.Α.Τ.", false}, // the picker's title, kept
        {"app/other.cpp", u"A.Δ.Α.Τ.", true},   // the same anywhere else is ours
        {"app/unit21.cpp", u"Αναζήτηση ή A.Δ.Α.Τ.", true},
        {"register/registerops.cpp", u"H διαγραφή ολοκληρώθηκε με επιτυχία", false},
        {"app/unit1.cpp", u"H διαγραφή ολοκληρώθηκε με επιτυχία", true},
        {"app/unit1.cpp", u"Ο ΑΔAΤ υπάρχει", true}, // a Latin A inside
        {"app/unit1.cpp", u"Τ.Κ. και ΤK", true},
        {"report/pagetemplate.cpp", u"Δ/νση Ηλεκτρ. Ταχυδρομείου (Εmail):", false},
        {"app/unit1.cpp", u"Ηλεκτρονικό Εmail", true},
        {"dist/linux/gr.arkopel.Arkopel.metainfo.xml", u"σε μία σελίδα A4, με PDF", false},
        {"dist/linux/arkopel.1.in", u"Presses \u00ABΠροσθήκη\u00BB. A button", false},
        {"app/unit1.cpp", u"Αρ. fax και e-mail", false},
        {"app/tools/screenshots.cpp", u"Δήλωση απώλειας.txt", false}, // a name and its extension
    };
    for (const auto &c : cases) {
        const QString file = QString::fromUtf8(c.file);
        const QStringList faults = latinFaults({{file, QString::fromUtf16(c.text)}}, file);
        EXPECT_EQ(!faults.isEmpty(), c.fault) << c.file << ": " << QString::fromUtf16(c.text).toStdString();
    }
}

// --- the program's texts ------------------------------------------------------

TEST(GreekTexts, CatalogueCommandsOfOneWindowHaveLettersOfTheirOwn)
{
    const std::vector<Message> messages = catalogue();
    ASSERT_GT(messages.size(), 100u) << root().toStdString();
    const QStringList faults = catalogueAltFaults(messages);
    EXPECT_TRUE(faults.isEmpty()) << listed(faults).toStdString();
}

TEST(GreekTexts, OurWindowsCommandsHaveLettersOfTheirOwn)
{
    QStringList faults;
    int captions = 0;
    for (const SourceFile &file : sourceFiles()) {
        if (!file.cpp)
            continue;
        for (const Text &t : textsOf(file))
            captions += hasGreek(t.text) && altLetter(t.text);
        faults << sourceAltFaults(file);
    }
    EXPECT_GE(captions, 7); // the main window's seven buttons at least
    EXPECT_TRUE(faults.isEmpty()) << listed(faults).toStdString();
}

// Three dots in a Greek text of ours, where the one character "…" belongs.
TEST(GreekTexts, AnEllipsisIsOneCharacter)
{
    QStringList faults;
    const auto check = [&](const Text &t) {
        if (hasGreek(t.text) && t.text.contains(QStringLiteral("...")))
            faults << QStringLiteral("%1: «%2» has three dots for «…»").arg(t.where, t.text);
    };
    for (const Message &m : catalogue())
        check({m.context + QStringLiteral(" \"") + m.source + u'"', m.translation});
    for (const SourceFile &file : sourceFiles())
        for (const Text &t : textsOf(file))
            check(t);
    EXPECT_TRUE(faults.isEmpty()) << listed(faults).toStdString();
}

TEST(GreekTexts, NoLatinLetterInAGreekWord)
{
    QStringList faults;
    std::vector<Text> translations;
    for (const Message &m : catalogue())
        translations.push_back({m.context + QStringLiteral(" \"") + m.source + u'"', m.translation});
    faults << latinFaults(translations, QStringLiteral("qtbase_el.ts"));
    int greekTexts = 0;
    for (const SourceFile &file : sourceFiles()) {
        const std::vector<Text> texts = textsOf(file);
        greekTexts +=
            int(std::count_if(texts.begin(), texts.end(), [](const Text &t) { return hasGreek(t.text); }));
        faults << latinFaults(texts, file.path);
    }
    EXPECT_GT(greekTexts, 200);
    EXPECT_TRUE(faults.isEmpty()) << listed(faults).toStdString();
}

// A kept text that is no longer anywhere has moved or changed: the list must follow.
TEST(GreekTexts, EveryKeptTextIsStillWhereItIsKept)
{
    std::set<const Kept *> seen;
    for (const Message &m : catalogue())
        if (const Kept *k = keptAt(m.translation, QStringLiteral("qtbase_el.ts")))
            seen.insert(k);
    for (const SourceFile &file : sourceFiles())
        for (const Text &t : textsOf(file))
            if (const Kept *k = keptAt(t.text, file.path))
                seen.insert(k);
    for (const Kept &k : keptTexts())
        EXPECT_TRUE(seen.count(&k)) << QString::fromUtf16(k.text).toStdString();
}

} // namespace
