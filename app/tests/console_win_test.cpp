// SPDX-License-Identifier: GPL-3.0-or-later
// Where the command line's answers go on Windows: a pipe gets them in the console's code
// page, and a program given no streams at all shows them in a message box.
#include "app/console.h"

#include <QList>
#include <QPair>
#include <gtest/gtest.h>

#include <windows.h>

namespace {

// The program's standard output and error for one test: pipes, or nothing at all.
class Streams : public ::testing::Test
{
protected:
    void TearDown() override
    {
        SetStdHandle(STD_OUTPUT_HANDLE, m_output);
        SetStdHandle(STD_ERROR_HANDLE, m_error);
        for (HANDLE handle : m_pipes)
            CloseHandle(handle);
    }

    // A pipe in place of the stream; returns its reading end.
    HANDLE pipeFor(DWORD which)
    {
        HANDLE read = nullptr;
        HANDLE write = nullptr;
        EXPECT_TRUE(CreatePipe(&read, &write, nullptr, 1 << 16));
        m_pipes << read << write;
        SetStdHandle(which, write);
        return read;
    }

    // The code page that what reads a pipe reads it in.
    static UINT codePage()
    {
        const UINT console = GetConsoleOutputCP();
        return console != 0 ? console : GetACP();
    }

    // Whether the code page holds the text at all (a Western one holds no Greek).
    static bool holds(const QString &text)
    {
        BOOL lost = FALSE;
        const auto *chars = reinterpret_cast<const wchar_t *>(text.utf16());
        if (codePage() == CP_UTF8)
            return true;
        WideCharToMultiByte(codePage(), 0, chars, int(text.size()), nullptr, 0, nullptr, &lost);
        return !lost;
    }

    static QString readAll(HANDLE pipe)
    {
        DWORD size = 0;
        PeekNamedPipe(pipe, nullptr, 0, nullptr, &size, nullptr);
        QByteArray bytes(qsizetype(size), Qt::Uninitialized);
        DWORD read = 0;
        if (size > 0)
            ReadFile(pipe, bytes.data(), size, &read, nullptr);
        bytes.truncate(qsizetype(read));
        // Read back as cmd.exe's more or findstr would: in the console's code page.
        const int length =
            MultiByteToWideChar(codePage(), 0, bytes.constData(), int(bytes.size()), nullptr, 0);
        QString text(length, Qt::Uninitialized);
        MultiByteToWideChar(codePage(), 0, bytes.constData(), int(bytes.size()),
                            reinterpret_cast<wchar_t *>(text.data()), length);
        return text;
    }

    const HANDLE m_output = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE m_error = GetStdHandle(STD_ERROR_HANDLE);
    QList<HANDLE> m_pipes;
};

using Shown = QList<QPair<QString, bool>>;

} // namespace

TEST_F(Streams, PipesGetTheTextsInTheConsolesCodePage)
{
    if (!holds(QStringLiteral("Αρκοπέλ")))
        GTEST_SKIP() << "code page " << codePage() << " holds no Greek";
    const HANDLE output = pipeFor(STD_OUTPUT_HANDLE);
    const HANDLE errors = pipeFor(STD_ERROR_HANDLE);
    Shown shown;
    Console::write(QStringLiteral("Αρκοπέλ 0.1: υπεύθυνη δήλωση\n"),
                   QStringLiteral("arkopel: άγνωστη επιλογή\n"), [&](const QString &text, bool error) {
                       shown.append({text, error});
                   });
    EXPECT_EQ(readAll(output), QStringLiteral("Αρκοπέλ 0.1: υπεύθυνη δήλωση\n"));
    EXPECT_EQ(readAll(errors), QStringLiteral("arkopel: άγνωστη επιλογή\n"));
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(Streams, WithNoStreamsTheTextsAreShownErrorsAsErrors)
{
    SetStdHandle(STD_OUTPUT_HANDLE, nullptr);
    SetStdHandle(STD_ERROR_HANDLE, nullptr);
    Shown shown;
    Console::write(QStringLiteral("Χρήση: arkopel\n"), QStringLiteral("arkopel: περιττό όρισμα\n"),
                   [&](const QString &text, bool error) {
                       shown.append({text, error});
                   });
    const Shown expected{{QStringLiteral("Χρήση: arkopel\n"), false},
                         {QStringLiteral("arkopel: περιττό όρισμα\n"), true}};
    EXPECT_EQ(shown, expected);

    // An empty text has nothing to show.
    shown.clear();
    Console::write(QString(), QStringLiteral("arkopel: περιττό όρισμα\n"),
                   [&](const QString &text, bool error) {
                       shown.append({text, error});
                   });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().second);
}
