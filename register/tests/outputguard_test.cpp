// SPDX-License-Identifier: GPL-3.0-or-later
// The check before an output on real files: what it lets through is as
// important as what it refuses, since a clerk keeps other folders named like
// the register's; and a read-only file the user lets be replaced keeps its
// rights whether the write succeeds or not. What it refuses is tested on
// each output (app/tests/outputs_test.cpp, tst_outputs.cpp).
#include "register/fileaccess.h"
#include "register/outputguard.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class OutputGuardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *folder : {"office", "elsewhere", "elsewhere/backups"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromUtf8(folder)));
        for (const char *file : {"office/people.txt", "elsewhere/people.txt", "elsewhere/people.txt.lock",
                                 "elsewhere/backups/people-2026-12-01.txt", "elsewhere/report.pdf"})
            write(QString::fromUtf8(file), "1;-;-;AB1\r\n");
    }

    QString path(const char *name) const { return QDir(dir.path()).filePath(QString::fromUtf8(name)); }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray read(const char *name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
};

TEST_F(OutputGuardTest, OtherFoldersFilesNamedLikeTheRegistersAreOutputsLikeAnyOther)
{
    const QString office = path("office/people.txt");
    const struct
    {
        const char *output;
        OutputGuard::Verdict verdict;
    } cases[] = {
        {"elsewhere/people.txt", OutputGuard::Verdict::Replace},
        {"elsewhere/people.txt.lock", OutputGuard::Verdict::Replace},
        {"elsewhere/backups/people-2026-12-01.txt", OutputGuard::Verdict::Replace},
        {"elsewhere/backups/new.pdf", OutputGuard::Verdict::NewFile},
        {"elsewhere/report.pdf", OutputGuard::Verdict::Replace},
        {"office/people.csv", OutputGuard::Verdict::NewFile},
        {"office/people.txt.pdf", OutputGuard::Verdict::NewFile},
        {"missing/out.pdf", OutputGuard::Verdict::NewFile}, // the writer says why it cannot
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.output);
        const OutputGuard::Check check = OutputGuard::check(path(c.output), office);
        EXPECT_EQ(check.verdict, c.verdict);
        EXPECT_TRUE(check.refusal.isEmpty());
    }
    // The register of the run by name, and its folder's own backups, are refused.
    EXPECT_EQ(OutputGuard::check(path("elsewhere/people.txt"), path("elsewhere/people.txt")).verdict,
              OutputGuard::Verdict::Protected);
    EXPECT_EQ(OutputGuard::check(path("elsewhere/backups/new.pdf"), path("elsewhere/people.txt")).verdict,
              OutputGuard::Verdict::Protected);
}

TEST_F(OutputGuardTest, AReadOnlyFileLetGoStaysReadOnlyWrittenOrNot)
{
    const QString file = path("elsewhere/report.pdf");
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
    ASSERT_EQ(OutputGuard::check(file, path("office/people.txt")).verdict, OutputGuard::Verdict::ReadOnly);
    Register::Os::Status was;
    ASSERT_EQ(Register::Os::StatusOf(file, was), 0);

    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "written" : "given up");
        {
            const OutputGuard::ReadOnlyLifted lifted(file);
            QSaveFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("the new file");
            if (commit)
                ASSERT_TRUE(out.commit());
            else
                out.cancelWriting();
        }
        Register::Os::Status now;
        ASSERT_EQ(Register::Os::StatusOf(file, now), 0);
        EXPECT_FALSE(now.ownerMayWrite);
        EXPECT_EQ(now.mode, was.mode);
        EXPECT_EQ(read("elsewhere/report.pdf"),
                  commit ? QByteArray("the new file") : QByteArray("1;-;-;AB1\r\n"));
        EXPECT_EQ(OutputGuard::check(file, path("office/people.txt")).verdict,
                  OutputGuard::Verdict::ReadOnly);
    }
}

} // namespace
