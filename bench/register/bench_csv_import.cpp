// SPDX-License-Identifier: GPL-3.0-or-later
// `arkopel --import` as a clerk runs it: the program's own export of a
// generated register of 10,000, 100,000 or 1,000,000 persons (UTF-8, ";",
// as under Greek regional settings) imported into an empty register, timed
// from start to exit with the program's peak memory, by turns with cat
// reading the same file, the least any import of it costs. Targets: under
// 3 s, and less memory than three times the file beyond the program's own peak
// (its import of a file of the header alone). Sizes may be given:
// bench_csv_import 10000 100000.
#include "bench/benchfigures.h"
#include "bench/register/benchprogram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 3;

// The register emptied again, with no journal or backups of earlier rounds.
bool emptyRegister(const QDir &folder)
{
    QFile::remove(folder.filePath(QStringLiteral("people.txt.journal")));
    QDir(folder.filePath(QStringLiteral("backups"))).removeRecursively();
    QFile reg(folder.filePath(QStringLiteral("people.txt")));
    return reg.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const BenchProgram::Base base = BenchProgram::programBase(ARKOPEL_PROGRAM);
    for (const int persons : Bench::sizes(argc, argv)) {
        QTemporaryDir source, target;
        const std::string csv = source.filePath(QStringLiteral("people.csv")).toStdString();
        if (!source.isValid() || !target.isValid() ||
            !Bench::writeRegister(source.filePath(QStringLiteral("people.txt")), persons) ||
            BenchProgram::runProgram({ARKOPEL_PROGRAM, source.path().toStdString(), "--export", csv})
                    .seconds < 0) {
            std::fprintf(stderr, "cannot export the register to import\n");
            return 1;
        }
        const double fileMiB = double(QFileInfo(QString::fromStdString(csv)).size()) / (1024.0 * 1024.0);
        const QDir folder(target.path());
        std::vector<double> program, floor, memory, floorMemory;
        for (int round = 0; round < kRounds; ++round) {
            if (!emptyRegister(folder))
                return 1;
            const BenchProgram::Run imported =
                BenchProgram::runProgram({ARKOPEL_PROGRAM, target.path().toStdString(), "--import", csv});
            const BenchProgram::Run cat = BenchProgram::runProgram({"/bin/cat", csv});
            if (imported.seconds < 0 || cat.seconds < 0 ||
                QFileInfo(folder.filePath(QStringLiteral("people.txt"))).size() !=
                    QFileInfo(source.filePath(QStringLiteral("people.txt"))).size()) {
                std::fprintf(stderr,
                             "arkopel --import or cat failed, or the register is not the one exported\n");
                return 1;
            }
            program.push_back(imported.seconds * 1000);
            floor.push_back(cat.seconds * 1000);
            memory.push_back(imported.peakMiB - base.importMiB);
            floorMemory.push_back(cat.peakMiB);
        }
        std::printf(
            "arkopel --import of %d persons (CSV %.0f MiB) into an empty register, median of %d runs; "
            "the program's own peak %.0f MiB\n",
            persons, fileMiB, kRounds, base.importMiB);
        const std::string label = BenchProgram::sizeName(persons);
        Bench::figure(("--import, " + label + ", time").c_str(), Bench::median(program), "ms",
                      Bench::median(floor), "cat", 3000);
        Bench::figure(("--import, " + label + ", memory beyond the program's").c_str(), Bench::median(memory),
                      "MiB", Bench::median(floorMemory), "cat's peak", 3 * fileMiB);
    }
    return 0;
}
