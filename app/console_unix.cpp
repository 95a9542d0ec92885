// SPDX-License-Identifier: GPL-3.0-or-later
#include "console.h"

#include <cstdio>

namespace Console {

void attach() { }

void write(const QString &output, const QString &errors, const ShowText &)
{
    // A Unix program always has the streams it was given: the terminal, a pipe, a file,
    // or the desktop's log.
    const QByteArray out = output.toLocal8Bit();
    const QByteArray err = errors.toLocal8Bit();
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fwrite(err.constData(), 1, size_t(err.size()), stderr);
    std::fflush(stdout);
    std::fflush(stderr);
}

} // namespace Console
