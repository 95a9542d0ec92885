// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fonts and painting need a QGuiApplication; one is made for the whole test run.

#include <QGuiApplication>

#include <gtest/gtest.h>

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
    char m_name[16] = "report_tests";
    char *m_argv[2] = {m_name, nullptr};
    QGuiApplication *m_app = nullptr;
};

// Registered once per test program, from whichever file includes this first.
inline testing::Environment *const kGuiAppEnvironment =
    testing::AddGlobalTestEnvironment(new GuiAppEnvironment);
