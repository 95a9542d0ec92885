// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the largest declaration texts that the load accepts, and the
// preview's work on them: the time from pressing "Φόρτωμα" (the dialog
// answered at once) to the main window painted with the text, and the time
// from pressing "Προεπισκόπηση" to the page shown, or, for a text that the
// sides cannot hold, to the refusal that counts the lines left out. Each
// text at the limits: 1 MB in 10,000 paragraphs, 1 MB in paragraphs of
// 20,000 characters, and the latter as RTF. Beside them, measured by turns:
// the same text given to the field with setPlainText() and painted, and the
// preview of an empty text (shown, then closed at once).
#include "app/arkopelwindows.h"
#include "app/dialogs/filedialog.h"
#include "app/dialogs/messagebox.h"
#include "app/errorreport.h"
#include "app/look.h"
#include "app/textfiles.h"
#include "bench/benchfigures.h"
#include "rtf/rtf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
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

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Closes the preview as soon as it is shown.
void closePreviewWhenShown()
{
    QTimer::singleShot(0, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
        else
            closePreviewWhenShown();
    });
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
    auto *preview = windows.Form1.findChild<QPushButton *>(QStringLiteral("BitBtn4"));
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    // The preview of an empty text: composed, shown and closed.
    const auto previewEmpty = [&] {
        edit->clear();
        QCoreApplication::processEvents();
        MessageBox::clearHistory();
        closePreviewWhenShown();
        QElapsedTimer timer;
        timer.start();
        preview->click();
        return msSince(timer);
    };

    std::printf("%-40s %10s %12s %12s\n", "text at the limits", "bytes", "load ms", "preview ms");
    for (const Case &c : cases) {
        const QString name = dir.filePath(QStringLiteral("text.txt"));
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly) || file.write(c.bytes) != c.bytes.size())
            return 1;
        file.close();
        std::vector<double> loads, previews, setPlain, emptyPreviews;
        QTextDocument asLoaded;
        Rtf::load(c.bytes, asLoaded, DeclarationTextFile::defaultFormat());
        const QString plain = asLoaded.toPlainText();
        for (int run = 0; run < rounds; ++run) {
            // The floor of the load: the same text set whole and painted.
            edit->clear();
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            edit->setPlainText(plain);
            edit->repaint();
            QCoreApplication::processEvents();
            setPlain.push_back(msSince(timer));

            edit->clear();
            QCoreApplication::processEvents();
            MessageBox::clearHistory();
            FileDialog::setNextFileName(name);
            timer.restart();
            load->click();
            edit->repaint();
            QCoreApplication::processEvents();
            loads.push_back(msSince(timer));
            if (!MessageBox::history().empty()) {
                std::printf("%s: refused\n", c.name);
                return 1;
            }

            // Too long for both sides: the preview refuses it, counting
            // the lines left out.
            MessageBox::clearHistory();
            timer.restart();
            preview->click();
            previews.push_back(msSince(timer));
            if (MessageBox::history().empty()) {
                std::printf("%s: not refused\n", c.name);
                return 1;
            }

            emptyPreviews.push_back(previewEmpty());
        }
        std::printf("%-40s %10lld %12.1f %12.1f\n", c.name, static_cast<long long>(c.bytes.size()),
                    Bench::median(loads), Bench::median(previews));
        const std::string what = std::string(" (") + c.name + ")";
        Bench::figure(("load of a 1 MiB text" + what).c_str(), Bench::median(loads), "ms",
                      Bench::median(setPlain), "setPlainText + paint", 100);
        Bench::figure(("preview of a 1 MiB text" + what).c_str(), Bench::median(previews), "ms",
                      Bench::median(emptyPreviews), "preview of an empty text", 150);
    }
    return 0;
}
