// SPDX-License-Identifier: GPL-3.0-or-later
#include "aboutbox.h"

#include "register/registerfolder.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <QtGlobal>

namespace {

// Gathers facts about the running program into a fixed-size dialog. The constructor does all the
// building and passes the text of each fact row through value(), which makes it selectable and
// gives it an object name. The texts of the last three rows come from static functions that need
// no dialog. They are read once, so an open box keeps showing what held when it was made.
QLabel *value(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Paths are long and worth copying into a terminal or a file manager.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Wrapping lets the long licence and library sentences run over several lines instead of
    // widening the box.
    label->setWordWrap(true);
    return label;
}

} // namespace

AboutBox::AboutBox(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(QStringLiteral("Σχετικά"));

    auto *name = new QLabel(QStringLiteral("Αρκοπέλ"), this);
    name->setObjectName(QStringLiteral("aboutName"));
    QFont big = name->font();
    big.setBold(true);
    // pixelSize() is -1 for a font sized in points, and then 16 pixels are used. Otherwise the
    // name grows by half: 13 gives 13 * 3 / 2 = 19, multiplied first so that the integer division
    // drops at most half a pixel.
    big.setPixelSize(big.pixelSize() > 0 ? big.pixelSize() * 3 / 2 : 16);
    name->setFont(big);
    auto *purpose = new QLabel(QStringLiteral("Συμπλήρωση και εκτύπωση της υπεύθυνης δήλωσης του άρθρου 8 "
                                              "του ν. 1599/1986, με μητρώο δηλούντων."),
                               this);
    purpose->setWordWrap(true);
    // Read with the box's title as it opens, as a message box's text is.
    setAccessibleDescription(purpose->text());

    auto *facts = new QFormLayout;
    facts->addRow(QStringLiteral("Έκδοση:"),
                  value(QStringLiteral("aboutVersion"), QCoreApplication::applicationVersion(), this));
    facts->addRow(
        QStringLiteral("Άδεια:"),
        value(QStringLiteral("aboutLicence"),
              QStringLiteral("GNU GPL, έκδοση 3 ή νεότερη. Ελεύθερο λογισμικό, χωρίς καμία εγγύηση."), this));
    facts->addRow(QStringLiteral("Βιβλιοθήκες:"),
                  value(QStringLiteral("aboutLibraries"), librariesText(), this));
    facts->addRow(QStringLiteral("Φάκελος μητρώου:"),
                  value(QStringLiteral("aboutRegisterFolder"), registerFolder(), this));
    facts->addRow(QStringLiteral("Ρυθμίσεις:"), value(QStringLiteral("aboutSettings"), settingsFile(), this));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Qt's own box: its version, its licences and where its source is.
    QPushButton *aboutQt =
        buttons->addButton(QStringLiteral("Σχετικά με το &Qt"), QDialogButtonBox::ActionRole);
    aboutQt->setObjectName(QStringLiteral("aboutQtButton"));
    // The button box emits neither accepted nor rejected for an action button, so the click needs
    // its own connection and this dialog stays open.
    connect(aboutQt, &QPushButton::clicked, this,
            [this] { QMessageBox::aboutQt(this, QStringLiteral("Σχετικά με το Qt")); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(purpose);
    layout->addLayout(facts);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(420);
}

QString AboutBox::librariesText()
{
    // qVersion() is the version of the Qt library loaded at run time, which can differ from the
    // one compiled against.
    QString text =
        QStringLiteral("Qt %1, υπό την άδεια GNU LGPL, έκδοση 3.").arg(QString::fromLatin1(qVersion()));
    // A copy that carries its libraries (the Windows one) carries their licences beside it.
    if (QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/THIRD-PARTY-NOTICES.txt")))
        text += QStringLiteral(" Οι άδειες όλων των βιβλιοθηκών που συνοδεύουν το πρόγραμμα βρίσκονται στο "
                               "αρχείο THIRD-PARTY-NOTICES.txt του φακέλου του.");
    return text;
}

QString AboutBox::registerFolder()
{
    return QDir::toNativeSeparators(Register::Folder());
}

// A QSettings made without arguments takes both names from QCoreApplication, so they must be set
// before this is called.
QString AboutBox::settingsFile()
{
    // Where QSettings keeps the program's settings, under its organisation and name.
    return QDir::toNativeSeparators(QSettings().fileName());
}
