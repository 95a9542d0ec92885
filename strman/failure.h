// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A failure that ends an operation, with the text the user is shown: thrown
// by the libraries and the window alike, and reported as it is.

#include <QString>

#include <exception>
#include <string>

class Failure : public std::exception
{
public:
    explicit Failure(QString text);
    const QString &text() const { return m_text; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_text;
    std::string m_utf8;
};
