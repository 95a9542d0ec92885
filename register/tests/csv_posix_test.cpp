// SPDX-License-Identifier: GPL-3.0-or-later
// A CSV file that is not a file: a FIFO or a device is refused at once,
// never waited on nor read without end.
#include "register/csv.h"
#include "registertesting.h"

#include <QFile>

#include <sys/stat.h>

namespace {

using namespace RegisterTesting;

TEST(RegisterCsvPosix, FifoAndDeviceAreRefusedWithoutWaiting)
{
    TempRegister reg;
    reg.write("");
    const QString fifo = reg.dir.filePath(QStringLiteral("fifo.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString device = reg.dir.filePath(QStringLiteral("zero.csv"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    for (const QString &csv : {fifo, device}) {
        const Csv::ImportResult result = Csv::ImportRegister(reg.path, csv, dates());
        EXPECT_EQ(result.failure,
                  QStringLiteral("Το «%1» δεν είναι κανονικό αρχείο και δεν διαβάζεται.").arg(csv));
        EXPECT_EQ(result.added, 0);
    }
    EXPECT_EQ(reg.read(), "");
}

} // namespace
