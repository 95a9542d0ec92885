// SPDX-License-Identifier: GPL-3.0-or-later
// `arkopel --export` as a clerk runs it, on generated registers of 10,000,
// 100,000 and 1,000,000 persons under Greek regional settings: the time from
// start to exit and the program's peak memory, by turns with iconv turning
// the same register from Windows-1253 into UTF-8, the least any export of it
// costs. Targets: under 1.5 s, and streaming: under 64 MiB beyond the
// program's own peak (its export of an empty register), whatever the register's size. Sizes may be given:
// bench_csv_export 10000 100000.
#include "bench/benchfigures.h"

#include "bench/register/benchprogram.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 3;

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const BenchProgram::Base base = BenchProgram::programBase(ARKOPEL_PROGRAM);
    for (const int persons : Bench::sizes(argc, argv)) {
        QTemporaryDir dir;
        const QString registerPath = dir.filePath(QStringLiteral("people.txt"));
        if (!dir.isValid() || !Bench::writeRegister(registerPath, persons)) {
            std::fprintf(stderr, "cannot write the register\n");
            return 1;
        }
        const std::string folder = dir.path().toStdString();
        const std::string csv = dir.filePath(QStringLiteral("out.csv")).toStdString();
        const std::string converted = dir.filePath(QStringLiteral("iconv.txt")).toStdString();
        const double registerMiB = double(QFileInfo(registerPath).size()) / (1024.0 * 1024.0);
        std::vector<double> program, floor, memory, floorMemory;
        for (int round = 0; round < kRounds; ++round) {
            const BenchProgram::Run exported =
                BenchProgram::runProgram({ARKOPEL_PROGRAM, folder, "--export", csv});
            const BenchProgram::Run iconv = BenchProgram::runProgram(
                {"/usr/bin/iconv", "-f", "CP1253", "-t", "UTF-8", registerPath.toStdString()},
                converted.c_str());
            if (exported.seconds < 0 || iconv.seconds < 0) {
                std::fprintf(stderr, "arkopel --export or iconv failed\n");
                return 1;
            }
            program.push_back(exported.seconds * 1000);
            floor.push_back(iconv.seconds * 1000);
            memory.push_back(exported.peakMiB - base.exportMiB);
            floorMemory.push_back(iconv.peakMiB);
        }
        std::printf("arkopel --export of %d persons (register %.0f MiB, CSV %.0f MiB), median of %d runs; "
                    "the program's own peak %.0f MiB\n",
                    persons, registerMiB,
                    double(QFileInfo(QString::fromStdString(csv)).size()) / (1024.0 * 1024.0), kRounds,
                    base.exportMiB);
        const std::string label = BenchProgram::sizeName(persons);
        const double target = 1500; // set for a million, kept for fewer
        Bench::figure(("--export, " + label + ", time").c_str(), Bench::median(program), "ms",
                      Bench::median(floor), "iconv", target);
        Bench::figure(("--export, " + label + ", memory beyond the program's").c_str(), Bench::median(memory),
                      "MiB", Bench::median(floorMemory), "iconv's peak", 64);
    }
    return 0;
}
