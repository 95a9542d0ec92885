// SPDX-License-Identifier: GPL-3.0-or-later
// Run twice at once on one register by the stress test: one process adds new
// persons while the other keeps updating existing ones.
//   register_stress_helper <register> add <count> <prefix> [--no-lock]
//   register_stress_helper <register> update <count> <persons> [--no-lock]
// Exits 0 when every operation reported its success message.
#include "register/registerops.h"
#include "registertesting.h"

#include <QCoreApplication>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace {

DeclarantForm personOnStreet(const std::string &id, const std::string &street)
{
    DeclarantForm f = RegisterTesting::person(id, "S" + id);
    f.Street = RegisterTesting::text(street);
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    const QString path = args.at(1);
    const QString mode = args.at(2);
    const int count = args.at(3).toInt();
    Register::FileAccess access;
    access.lock = !args.contains(QStringLiteral("--no-lock"));
    const ShortDateFormat &dates = RegisterTesting::dates();

    // Short random pauses, as between two clicks, let the two processes interleave.
    std::mt19937 random(unsigned(QCoreApplication::applicationPid()));
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        Register::Outcome out;
        int expected = 0;
        if (mode == QStringLiteral("add")) {
            const std::string id = args.at(4).toStdString() + std::to_string(i);
            out = Register::AddPerson(path, personOnStreet(id, "added"), dates, access);
            expected = 3;
        } else {
            const std::string id = "P" + std::to_string(i % args.at(4).toInt());
            out = Register::UpdatePerson(path, personOnStreet(id, "u" + std::to_string(i)),
                                         RegisterTesting::text(id), dates, access);
            expected = 8;
        }
        if (!out.message || out.message->number != expected) {
            ++failures;
            std::fprintf(stderr, "%s %d: %s\n", qPrintable(mode), i,
                         out.failure       ? qPrintable(*out.failure)
                             : out.message ? qPrintable(out.message->text)
                                           : "nothing");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 1500));
    }
    return failures == 0 ? 0 : 1;
}
