// SPDX-License-Identifier: GPL-3.0-or-later
// A declaration text that is not a file: a FIFO with no writer is refused at
// once instead of keeping the program waiting for one.
#include "rtf/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(TextFilePosix, FifoIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("δήλωση.rtf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    QTextDocument text;
    try {
        TextFile::load(text, fifo, QTextCharFormat());
        FAIL() << "loaded";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.text(), QStringLiteral("Cannot open file %1").arg(QDir::toNativeSeparators(fifo)));
    }
}

} // namespace
