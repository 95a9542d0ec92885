// SPDX-License-Identifier: GPL-3.0-or-later
#include "refusingfolder.h"

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegisterTesting {

// Switches the refusal on or off through mode bits, or for root through an inode flag, and returns
// whether that worked.
bool RefuseNewFiles(const QString &folder, bool refuse)
{
    const QByteArray name = QFile::encodeName(folder);
    // 0555 keeps read and search permission, so existing files can still be reached.
    if (::geteuid() != 0)
        return ::chmod(name.constData(), refuse ? 0555 : 0755) == 0;
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // Only this bit changes; the folder's other flags are written back as read.
        flags = refuse ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace RegisterTesting
