// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The CSV benchmarks run the built program as a clerk runs it, under Greek
// regional settings, and read its peak memory from /usr/bin/time.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace BenchProgram {

struct Run
{
    double seconds = -1;
    double peakMiB = 0;
};

// One run of a program to its exit, with its peak memory as /usr/bin/time
// reports it (a child spawned from here would count this process's memory
// too); output, when given, becomes its standard output.
inline Run runProgram(const std::vector<std::string> &arguments, const char *output = nullptr)
{
    const QTemporaryDir scratch;
    const std::string memoryFile = scratch.filePath(QStringLiteral("memory")).toStdString();
    std::vector<std::string> command{"/usr/bin/time", "-f", "%M", "-o", memoryFile};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &a : command)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output ? output : "/dev/null", O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Greek regional settings, as the offices have them: ";" between fields.
    std::vector<std::string> env{"LANG=el_GR.UTF-8", "LC_ALL=el_GR.UTF-8", "QT_QPA_PLATFORM=offscreen"};
    if (const char *path = std::getenv("PATH"))
        env.push_back(std::string("PATH=") + path);
    if (const char *home = std::getenv("HOME"))
        env.push_back(std::string("HOME=") + home);
    std::vector<char *> envp;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    Run run;
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    QFile memory(QString::fromStdString(memoryFile));
    if (!memory.open(QIODevice::ReadOnly))
        return Run{};
    run.peakMiB = memory.readAll().trimmed().toDouble() / 1024.0; // KiB
    return run;
}

// The program's own peak memory, before any person: an export of an empty
// register, then the import of what it wrote.
struct Base
{
    double exportMiB = 0, importMiB = 0;
};
inline Base programBase(const char *program)
{
    const QTemporaryDir dir;
    const QString registerPath = dir.filePath(QStringLiteral("people.txt"));
    const std::string folder = dir.path().toStdString(),
                      csv = dir.filePath(QStringLiteral("empty.csv")).toStdString();
    QFile empty(registerPath);
    if (!empty.open(QIODevice::WriteOnly))
        return {};
    empty.close();
    const Run exported = runProgram({program, folder, "--export", csv});
    const Run imported = runProgram({program, folder, "--import", csv});
    if (exported.seconds < 0 || imported.seconds < 0)
        return {};
    return Base{exported.peakMiB, imported.peakMiB};
}

// "10k", "1M": a size as the figures name it.
inline std::string sizeName(int persons)
{
    return persons >= 1000000 ? std::to_string(persons / 1000000) + "M"
                              : std::to_string(persons / 1000) + "k";
}

} // namespace BenchProgram
