// SPDX-License-Identifier: GPL-3.0-or-later
// A signal that arrives while the register waits on the system interrupts
// the call; the file access goes on as if nothing came.
#include "register/fileaccess.h"
#include "registertesting.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using namespace Register;

std::atomic<int> signalsCaught{0};

void caught(int)
{
    signalsCaught.fetch_add(1);
}

TEST(FileAccess, WriteGoesOnWhenASignalInterruptsIt)
{
    // A full pipe keeps the write waiting, so that the signals surely come
    // while it waits; a handler without SA_RESTART lets them interrupt it.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    Os::File reading(ends[0]), writing(ends[1]);
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    std::string fill(64 * 1024, 'x');
    std::size_t filled = 0;
    for (ssize_t n; (n = ::write(ends[1], fill.data(), fill.size())) > 0;)
        filled += std::size_t(n);
    ::fcntl(ends[1], F_SETFL, 0);

    struct sigaction action
    {
    }, before{};
    action.sa_handler = caught;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &before), 0);
    signalsCaught = 0;

    const pthread_t writer = ::pthread_self();
    std::thread other([&] {
        for (int i = 0; i < 5; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ::pthread_kill(writer, SIGUSR1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Room again: the write, waiting still, goes through.
        std::string drained(filled, '\0');
        for (std::size_t got = 0; got < filled;) {
            const ssize_t n = ::read(ends[0], drained.data(), filled - got);
            if (n <= 0)
                break;
            got += std::size_t(n);
        }
    });
    const Os::Io n = Os::Write(writing, "abc", 3);
    other.join();
    ::sigaction(SIGUSR1, &before, nullptr);

    EXPECT_GE(signalsCaught.load(), 1);
    ASSERT_EQ(n.bytes, 3) << "error " << n.error;
    char written[4] = {};
    EXPECT_EQ(::read(ends[0], written, sizeof written), 3);
    EXPECT_STREQ(written, "abc");
}

} // namespace
