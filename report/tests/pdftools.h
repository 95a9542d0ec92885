// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading back a PDF that the program wrote, with tools of their own: the
// text of each page as poppler's pdftotext extracts it, a page as poppler's
// pdftoppm renders it, and qpdf's check of the file's structure. All come
// with scripts/install-deps.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace PdfTools {

inline bool available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
        !QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty();
}

inline bool canRender()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// Page `page` (from 1) rendered in grey at dpi, as a reader shows it; a null
// image when the tool fails.
inline QImage renderedPage(const QString &pdf, int page, int dpi)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return QImage();
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                QStringLiteral("-l"), QString::number(page), QStringLiteral("-gray"),
                QStringLiteral("-singlefile"), pdf, base});
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QImage();
    return QImage(base + QStringLiteral(".pgm"));
}

// Each page's text, in page order; empty when the tool fails.
inline std::optional<QStringList> pageTexts(const QString &pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast(); // after the last page's form feed
    return pages;
}

// qpdf's findings; empty when the file is sound.
inline QString structureErrors(const QString &pdf)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    if (!tool.waitForFinished(120000))
        return QStringLiteral("qpdf did not finish");
    if (tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
        return QString();
    return QString::fromUtf8(tool.readAll());
}

} // namespace PdfTools
