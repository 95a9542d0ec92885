// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts resolve and painting works as in the program only under a
// QGuiApplication: every test program that links this gets one for its whole
// run. Linked as an object library, so that the registration below is never
// dropped by the linker.

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

class GuiAppEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        if (!QGuiApplication::instance())
            m_app = new QGuiApplication(m_argc, m_argv);
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    int m_argc = 1;
    char m_name[6] = "tests";
    char *m_argv[2] = {m_name, nullptr};
    QGuiApplication *m_app = nullptr;
};

[[maybe_unused]] testing::Environment *const kGuiAppEnvironment =
    testing::AddGlobalTestEnvironment(new GuiAppEnvironment);

} // namespace
