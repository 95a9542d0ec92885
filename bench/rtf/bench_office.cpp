// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the texts clerks bring: a .docx whose text is 1 MiB (a million
// characters, the most a declaration text may hold), a .docx file of 1 MiB
// made so by a picture, and a Word RTF file of 5 MiB made large by a scanned
// picture. The target is under 300 ms each.
#include "rtf/office.h"
#include "rtf/tests/testzip.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTextCharFormat>
#include <QTextDocument>

namespace {

const QStringList kWords = {
    u"δηλώνω"_qs, u"ότι"_qs,     u"τα"_qs,          u"στοιχεία"_qs, u"της"_qs,          u"αίτησής"_qs,
    u"μου"_qs,    u"είναι"_qs,   u"αληθή"_qs,       u"και"_qs,      u"ακριβή"_qs,       u"υπεύθυνη"_qs,
    u"δήλωση"_qs, u"Ν."_qs,      u"1599/1986"_qs,   u"κατοικώ"_qs,  u"στην"_qs,         u"Αθήνα"_qs,
    u"οδός"_qs,   u"αριθμός"_qs, u"γνωρίζοντας"_qs, u"κυρώσεις"_qs, u"προβλέπονται"_qs, u"διατάξεις"_qs};

// Words in an order of chance, as text is, so that it compresses as text does.
QString words(QRandomGenerator &random, int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += kWords[int(random.bounded(kWords.size()))] + u' ';
    return s;
}

// A .docx whose text is the given number of characters, in paragraphs of
// about 500 with a bold and an italic run each.
QByteArray docxOf(qsizetype characters)
{
    QRandomGenerator random(26);
    QString body;
    qsizetype text = 0;
    while (text < characters) {
        const QString plain = words(random, 30);
        const QString bold = words(random, 3);
        const QString italic = words(random, 40);
        text += plain.size() + bold.size() + italic.size() + 1;
        body += u"<w:p><w:pPr><w:jc w:val=\"both\"/><w:ind w:firstLine=\"567\"/><w:spacing w:after=\"120\"/>"
                u"</w:pPr><w:r><w:t xml:space=\"preserve\">"_qs +
            plain + u"</w:t></w:r><w:r><w:rPr><w:b/><w:sz w:val=\"24\"/></w:rPr><w:t>"_qs + bold +
            u"</w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">"_qs + italic +
            u"</w:t><w:tab/></w:r></w:p>"_qs;
    }
    return makeDocx(body);
}

// A scanned picture's PNG: noise, which does not compress.
QByteArray scannedPng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = random.generate();
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return png;
}

// A .docx file of about 1 MiB as offices have them: a text of a few pages,
// and a scanned letterhead in its media folder, which the reader never opens.
QByteArray docxFileWithPicture()
{
    QRandomGenerator random(5);
    QString body;
    for (int p = 0; p < 60; ++p)
        body += u"<w:p><w:r><w:t xml:space=\"preserve\">"_qs + words(random, 50) + u"</w:t></w:r></w:p>"_qs;
    const QByteArray document =
        u"<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"_qs
            .toUtf8() +
        body.toUtf8() + "</w:body></w:document>";
    return makeZip({{u"[Content_Types].xml"_qs, "<Types/>"},
                    {u"word/document.xml"_qs, document},
                    {u"word/media/image1.png"_qs, scannedPng(640, 550), false}});
}

QByteArray rtfWithPicture(qsizetype size)
{
    const QByteArray png = scannedPng(900, 700);
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fcharset161 Times New Roman;}}"
        "{\\colortbl;\\red0\\green0\\blue0;}\\pard\\qc{\\*\\shppict{\\pict\\pngblip\\picwgoal4000"
        "\\pichgoal3111\r\n";
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128)
        rtf += hex.mid(i, 128) + "\r\n";
    rtf += "}}{\\nonshppict{\\pict\\wmetafile8 0100}}\\par\r\n";
    QRandomGenerator text(3);
    while (rtf.size() < size) {
        rtf += "\\pard\\qj\\fi567\\sa120 ";
        for (const QChar c : words(text, 60)) {
            if (c.unicode() < 0x80)
                rtf += char(c.unicode());
            else
                rtf += "\\u" + QByteArray::number(c.unicode()) + '?';
        }
        rtf += "{\\b " + words(text, 2).toLatin1() + "}\\par\r\n";
    }
    rtf += '}';
    return rtf;
}

void load(benchmark::State &state, const QByteArray &bytes, int pictures)
{
    QTextCharFormat field;
    field.setFontFamilies({u"Liberation Sans"_qs});
    field.setFontPointSize(8);
    for (auto _ : state) {
        QTextDocument doc;
        if (!Rtf::readDocument(bytes, doc, field))
            state.SkipWithError("not read");
        else if (doc.toRawText().count(QChar::ObjectReplacementCharacter) != pictures)
            state.SkipWithError("the picture is not shown");
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.counters["bytes"] = double(bytes.size());
}

void BM_LoadDocx1MiB(benchmark::State &state)
{
    static const QByteArray docx = docxOf(1024 * 1024);
    state.counters["characters"] = 1024 * 1024;
    load(state, docx, 0);
}
BENCHMARK(BM_LoadDocx1MiB)->Unit(benchmark::kMillisecond);

void BM_LoadDocxFileOf1MiBWithPicture(benchmark::State &state)
{
    static const QByteArray docx = docxFileWithPicture();
    load(state, docx, 0);
}
BENCHMARK(BM_LoadDocxFileOf1MiBWithPicture)->Unit(benchmark::kMillisecond);

void BM_LoadWordRtfWithPicture5MiB(benchmark::State &state)
{
    static const QByteArray rtf = rtfWithPicture(5 * 1024 * 1024);
    load(state, rtf, 1);
}
BENCHMARK(BM_LoadWordRtfWithPicture5MiB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
