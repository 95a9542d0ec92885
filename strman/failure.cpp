// SPDX-License-Identifier: GPL-3.0-or-later
#include "failure.h"

// Converts m_utf8 from m_text, because text is already moved from.
Failure::Failure(QString text)
    : m_text(std::move(text))
    , m_utf8(m_text.toStdString())
{
}
