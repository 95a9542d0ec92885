// SPDX-License-Identifier: GPL-3.0-or-later
#include "qttexts.h"

#include <QCoreApplication>
#include <QTranslator>

namespace QtTexts {

bool install(QCoreApplication &app)
{
    // One translator for the whole run, owned by the application.
    const QString name = QStringLiteral("qtTexts");
    if (app.findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly))
        return true;
    auto *translator = new QTranslator(&app);
    translator->setObjectName(name);
    if (!translator->load(QStringLiteral(":/translations/qtbase_el.qm")) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace QtTexts
