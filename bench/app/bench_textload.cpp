// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the largest declaration texts that the load accepts, and the
// preview's work on them: the time from pressing "Φόρτωμα" (the dialog
// answered at once) to the main window painted with the text, and the time
// the preview needs before its page shows (the lines left out counted and
// the page composed for the screen). Each text at the limits: 1 MB in 10,000
// paragraphs, 1 MB in paragraphs of 20,000 characters, and the latter as RTF.
// The target is half a second for each.
#include "app/arkopelwindows.h"
#include "app/dialogs/filedialog.h"
#include "app/dialogs/messagebox.h"
#include "app/errorreport.h"
#include "app/look.h"
#include "app/textfiles.h"
#include "report/composition.h"
#include "rtf/rtf.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using DeclarationTextFile::kMaxParagraphLength;
using DeclarationTextFile::kMaxParagraphs;
using DeclarationTextFile::kMaxTextBytes;

// Greek words in Windows-1253 bytes, lines of the given length with CR LF.
QByteArray plainText(int paragraphs, int length)
{
    const QByteArray word = "\xe4\xe7\xeb\xfe\xed\xf9 "; // "δηλώνω "
    QByteArray line;
    while (line.size() < length)
        line += word;
    line.truncate(length);
    line += "\r\n";
    QByteArray text = line.repeated(paragraphs);
    text.truncate(std::min<qsizetype>(text.size(), kMaxTextBytes));
    return text;
}

double medianMs(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    ArkopelApplication app(argc, argv);
    Look::apply(app);
    MessageBox::setInteractive(false);
    QTemporaryDir dir;
    ArkopelWindows windows;
    windows.Form1.show();
    QCoreApplication::processEvents();
    auto *load = windows.Form1.findChild<QPushButton *>(QStringLiteral("BitBtn3"));
    auto *edit = windows.Form1.findChild<QTextEdit *>(QStringLiteral("RichEdit1"));

    const QByteArray manyParagraphs = plainText(kMaxParagraphs, int(kMaxTextBytes / kMaxParagraphs) - 2);
    const QByteArray longParagraphs =
        plainText(int(kMaxTextBytes / kMaxParagraphLength), kMaxParagraphLength - 2);
    // Greek letters take four bytes each in RTF ("\\'e4"): fewer paragraphs fit in 1 MB.
    QTextDocument asRtf;
    Rtf::load(plainText(int(kMaxTextBytes / (4 * kMaxParagraphLength)), kMaxParagraphLength - 2), asRtf,
              DeclarationTextFile::defaultFormat());
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"plain, 10,000 paragraphs", manyParagraphs},
        {"plain, paragraphs of 20,000 characters", longParagraphs},
        {"RTF, paragraphs of 20,000 characters", Rtf::write(asRtf)},
    };
    std::printf("%-40s %10s %12s %12s\n", "text at the limits", "bytes", "load ms", "preview ms");
    for (const Case &c : cases) {
        const QString name = dir.filePath(QStringLiteral("text.txt"));
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly) || file.write(c.bytes) != c.bytes.size())
            return 1;
        file.close();
        std::vector<double> loads, previews;
        for (int run = 0; run < 3; ++run) {
            edit->clear();
            QCoreApplication::processEvents();
            MessageBox::clearHistory();
            FileDialog::setNextFileName(name);
            QElapsedTimer timer;
            timer.start();
            load->click();
            edit->repaint();
            QCoreApplication::processEvents();
            loads.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (!MessageBox::history().empty()) {
                std::printf("%s: refused\n", c.name);
                return 1;
            }

            timer.restart();
            const PageTemplate &page = windows.Form3().QuickRep1;
            // As the preview does it: one layout for the count and the page.
            const TextAreaLayout laidOut = layOutTextArea(page, edit->document());
            const int leftOut = laidOut.totalLines - laidOut.lineCount;
            const PageComposition composed = composePage(page, laidOut, DeviceGeometry{});
            previews.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (leftOut <= 0 || composed.ops.empty())
                return 1;
        }
        std::printf("%-40s %10lld %12.1f %12.1f\n", c.name, static_cast<long long>(c.bytes.size()),
                    medianMs(loads), medianMs(previews));
    }
    return 0;
}
