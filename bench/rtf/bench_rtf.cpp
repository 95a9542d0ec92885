// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a declaration text of about a million characters (1 MB as Windows-
// 1253 text) as RTF and reads it back, and prints the time of each; the
// target is under 50 ms each.
#include "rtf/rtf.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A floor, not an exact size: fill() stops after the word that reaches it, so the text runs over
// by 9 characters at most.
constexpr int kCharacters = 1'000'000;
// Odd, so that the median is one measured value: of 7 sorted times, the one at index 3.
constexpr int kRounds = 7;

// Greek paragraphs of about 600 characters, a bold or italic word or a
// change of size now and then, as a long declaration has.
void fill(QTextDocument &doc)
{
    const QStringList words = {u"δηλώνω"_qs, u"ότι"_qs,     u"τα"_qs,        u"στοιχεία"_qs,
                               u"της"_qs,    u"αίτησής"_qs, u"μου"_qs,       u"είναι"_qs,
                               u"αληθή"_qs,  u"και"_qs,     u"ακριβή"_qs,    u"ΥΠΕΥΘΥΝΗ"_qs,
                               u"ΔΗΛΩΣΗ"_qs, u"Ν."_qs,      u"1599/1986"_qs, u"(Α'75)"_qs};
    QTextCharFormat plain;
    plain.setFontFamilies({u"Tahoma"_qs});
    plain.setFontPointSize(8);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic = plain;
    italic.setFontItalic(true);
    italic.setFontPointSize(10);

    QTextCursor c(&doc);
    // One edit block around all the insertions, so that the document handles them as a single
    // change at endEditBlock() instead of one per word.
    c.beginEditBlock();
    int length = 0;
    int paragraph = 0;
    for (int i = 0; length < kCharacters; ++i) {
        const QString &w = words[i % words.size()];
        // Bold is tested first, so a multiple of both, such as 0 or 493, is bold. With 16 words, a
        // step of 17 moves the bold on by one word each time: i = 17 gives words[1], i = 34
        // words[2].
        const QTextCharFormat &f = i % 17 == 0 ? bold : i % 29 == 0 ? italic : plain;
        c.insertText(w + u' ', f);
        length += int(w.size()) + 1;
        paragraph += int(w.size()) + 1;
        // Tested after a whole word, so a paragraph ends at 601 to 610 characters and no word is
        // split.
        if (paragraph > 600) {
            QTextBlockFormat b;
            b.setAlignment(i % 2 ? Qt::AlignJustify : Qt::AlignLeft);
            b.setTextIndent(20);
            // The plain format is passed so that the new paragraph doesn't take over a bold or
            // italic last word's format.
            c.insertBlock(b, plain);
            paragraph = 0;
        }
    }
    c.endEditBlock();
}

// Sorts its own copy, so the caller's times keep their order; v must not be empty.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before the first document, whose text layout uses the GUI fonts.
    QGuiApplication app(argc, argv);
    QTextDocument doc;
    fill(doc);

    std::vector<double> writes;
    std::vector<double> reads;
    QByteArray rtf;
    int characters = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        rtf = Rtf::write(doc);
        writes.push_back(double(timer.nsecsElapsed()) / 1e6);

        // A new document each round, made before the timer restarts, so that its construction
        // isn't counted as reading.
        QTextDocument back;
        timer.restart();
        Rtf::read(rtf, back);
        reads.push_back(double(timer.nsecsElapsed()) / 1e6);
        characters = back.characterCount();
    }
    std::printf("text: %d characters in %d paragraphs, %.2f MB of RTF\n", doc.characterCount(),
                doc.blockCount(), double(rtf.size()) / 1e6);
    // The count includes paragraph separators, so a lost paragraph shows too, but a lost format
    // doesn't.
    std::printf("read back: %d characters%s\n", characters,
                characters == doc.characterCount() ? "" : " (MISMATCH)");
    std::printf("write: %.1f ms (median of %d, best %.1f)\n", median(writes), kRounds,
                *std::min_element(writes.begin(), writes.end()));
    std::printf("read:  %.1f ms (median of %d, best %.1f)\n", median(reads), kRounds,
                *std::min_element(reads.begin(), reads.end()));
    // Only a differing length fails the run; slow times don't change the exit status.
    return characters == doc.characterCount() ? 0 : 1;
}
