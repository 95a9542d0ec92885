// SPDX-License-Identifier: GPL-3.0-or-later
#include "console.h"

#include <QCoreApplication>

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace Console {

namespace {

bool attached = false;

bool usable(HANDLE handle)
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return usable(handle) && GetConsoleMode(handle, &mode);
}

// A stream that the program was not given (a window program started from a console gets
// none) goes to the console just attached, for the C library's stdio as for the handle.
void reopen(DWORD which, FILE *stream)
{
    if (usable(GetStdHandle(which)) && !isConsole(GetStdHandle(which)))
        return; // a pipe or a file given by the one that started the program
    FILE *reopened = nullptr;
    if (_wfreopen_s(&reopened, L"CONOUT$", L"w", stream) != 0)
        return;
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    if (usable(console))
        SetStdHandle(which, console);
}

// The window program's console is its caller's only for what the command line answers:
// once its application object exists it lets go, so that the caller's Ctrl+C or
// closing that console window can no longer end it with unsaved work.
void releaseForWindows()
{
    if (attached && QCoreApplication::instance()->inherits("QApplication")) {
        std::fflush(stdout);
        std::fflush(stderr);
        FreeConsole();
        attached = false;
    }
}

void writeConsole(HANDLE handle, const QString &text)
{
    const auto *chars = reinterpret_cast<const wchar_t *>(text.utf16());
    qsizetype left = text.size();
    while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = DWORD(std::min<qsizetype>(left, 8192));
        if (!WriteConsoleW(handle, chars, chunk, &written, nullptr) || written == 0)
            return;
        chars += written;
        left -= written;
    }
}

void writeBytes(HANDLE handle, const QString &text)
{
    // What reads a pipe or a file made in a console (more, type, findstr) reads it in the
    // console's code page; with no console, the system's ANSI one, as Windows' own
    // programs write.
    UINT codePage = GetConsoleOutputCP();
    if (codePage == 0)
        codePage = GetACP();
    const auto *chars = reinterpret_cast<const wchar_t *>(text.utf16());
    const int size = WideCharToMultiByte(codePage, 0, chars, int(text.size()), nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return;
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(codePage, 0, chars, int(text.size()), bytes.data(), size, nullptr, nullptr);
    const char *data = bytes.constData();
    DWORD left = DWORD(bytes.size());
    while (left > 0) {
        DWORD written = 0;
        if (!WriteFile(handle, data, left, &written, nullptr) || written == 0)
            return;
        data += written;
        left -= written;
    }
}

// Whether the text reached the stream.
bool writeStream(DWORD which, const QString &text)
{
    const HANDLE handle = GetStdHandle(which);
    if (!usable(handle))
        return false;
    if (isConsole(handle))
        writeConsole(handle, text);
    else
        writeBytes(handle, text);
    return true;
}

void messageBox(const QString &text, bool error)
{
    const QString title = QStringLiteral("Αρκοπέλ");
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.trimmed().utf16()),
                reinterpret_cast<const wchar_t *>(title.utf16()),
                MB_OK | MB_SETFOREGROUND | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(releaseForWindows)

void attach()
{
    const bool given = usable(GetStdHandle(STD_OUTPUT_HANDLE)) &&
        !isConsole(GetStdHandle(STD_OUTPUT_HANDLE)) && usable(GetStdHandle(STD_ERROR_HANDLE)) &&
        !isConsole(GetStdHandle(STD_ERROR_HANDLE));
    if (given || GetConsoleWindow() != nullptr || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    attached = true;
    reopen(STD_OUTPUT_HANDLE, stdout);
    reopen(STD_ERROR_HANDLE, stderr);
}

void write(const QString &output, const QString &errors, const ShowText &show)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const ShowText shown = show ? show : ShowText(messageBox);
    if (!output.isEmpty() && !writeStream(STD_OUTPUT_HANDLE, output))
        shown(output, false);
    if (!errors.isEmpty() && !writeStream(STD_ERROR_HANDLE, errors))
        shown(errors, true);
}

} // namespace Console
