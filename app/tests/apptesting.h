// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window tests share: a pinned Greek locale, a register in a
// temporary folder made the register folder and the current one, and a way to act inside a modal
// dialog's own event loop so that no test blocks on it.

#include "app/arkopelwindows.h"
#include "app/dialogs/messagebox.h"
#include "app/look.h"
#include "app/translations/qttexts.h"
#include "register/registerfolder.h"
#include "strman/cp1253.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

namespace AppTesting {

// Before QApplication exists: the short date format is then "d/M/yyyy".
inline void pinLocale()
{
    qputenv("LC_ALL", "el_GR.UTF-8");
    qputenv("LANG", "el_GR.UTF-8");
}

// The folder of the test program's settings, its own.
inline QString settingsFolder()
{
    static const QTemporaryDir settings;
    return settings.path();
}

// The program's look and Qt's texts in Greek, message boxes that never wait
// for a user, and settings kept apart from the user's own and from those of
// other test programs running at the same time: in a file of a temporary
// folder on every platform, as Windows' own format, the registry, is one
// for all of them.
inline void prepare()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settingsFolder());
    Look::apply(*qApp);
    QtTexts::install(*qApp);
    // The program shows the platform's file dialogs, which no test can drive
    // (and Windows' would wait for a user): a test that opens a real one
    // gets Qt's own, with the same options.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    MessageBox::setInteractive(false);
    MessageBox::clearHistory();
}

struct RegisterFolder
{
    QTemporaryDir dir;
    QString previous = QDir::currentPath();

    // The register folder of the run, as start-up makes it.
    RegisterFolder() { Register::UseFolder(dir.path()); }
    ~RegisterFolder() { Register::UseFolder(previous); }

    // Lines are given in UTF-8 and stored in Windows-1253, as the register holds them.
    void write(const QString &content) const
    {
        QFile file(dir.filePath(QStringLiteral("people.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const std::string bytes = Cp1253::encode(content);
        file.write(bytes.data(), qint64(bytes.size()));
    }
    QString read() const
    {
        QFile file(dir.filePath(QStringLiteral("people.txt")));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing>");
        const QByteArray bytes = file.readAll();
        return Cp1253::decode(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    }
    bool exists() const { return QFile::exists(dir.filePath(QStringLiteral("people.txt"))); }
};

// The program's three windows over a register in a temporary folder made the
// current one, the main window shown and active: made anew for every test.
// A test class takes it as a base beside QObject, starting it in init() and
// stopping it in cleanup().
struct ProgramUnderTest
{
    std::unique_ptr<RegisterFolder> folder;
    std::unique_ptr<ArkopelWindows> windows;

    TForm1 &form() { return windows->Form1; }

    // A control of the main window by its name; no test can go on without it.
    template<typename T = QWidget>
    T *control(const QString &name)
    {
        // The main window's own: the picker, its child, names its buttons
        // BitBtn1 and on too.
        for (T *w : form().findChildren<T *>(name)) {
            if (w->window() == &form())
                return w;
        }
        qFatal("no control %s", qPrintable(name));
        return nullptr;
    }
    template<typename T = QWidget>
    T *control(const char *name)
    {
        return control<T>(QString::fromLatin1(name));
    }
    QLineEdit *lineEdit(const QString &name) { return control<QLineEdit>(name); }
    QLineEdit *lineEdit(const char *name) { return control<QLineEdit>(name); }
    void press(const char *button) { QTest::mouseClick(control(button), Qt::LeftButton); }

    bool start(bool withRegisterFolder = true)
    {
        MessageBox::clearHistory();
        QSettings().clear(); // windows open at their start size
        if (withRegisterFolder)
            folder = std::make_unique<RegisterFolder>();
        windows = std::make_unique<ArkopelWindows>();
        windows->Form1.show();
        return QTest::qWaitForWindowActive(&windows->Form1);
    }
    void stop()
    {
        windows.reset();
        folder.reset();
    }
};

// Acts in a modal dialog once it is up: the caller then opens it. The
// watch looks for it every 10 ms for two seconds, and no longer than the
// watch lives: one whose dialog never came (a refusal instead of a
// preview) must not act on a later step's or test's dialog, with locals
// that are gone.
class [[nodiscard]] ModalWatch
{
public:
    using Wanted = std::function<bool(QWidget *)>;

    ModalWatch(std::function<void(QWidget *)> action, Wanted wanted)
        : m_live(std::make_shared<bool>(true))
    {
        look(m_live, std::move(action), std::move(wanted), 200);
    }
    ModalWatch(ModalWatch &&other) noexcept = default;
    ModalWatch &operator=(ModalWatch &&) = delete;
    ~ModalWatch()
    {
        if (m_live)
            *m_live = false;
    }

private:
    static void look(std::shared_ptr<bool> live, std::function<void(QWidget *)> action, Wanted wanted,
                     int triesLeft)
    {
        QTimer::singleShot(triesLeft == 200 ? 0 : 10, [live, action, wanted, triesLeft] {
            if (!*live)
                return;
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal->isVisible() && (!wanted || wanted(modal))) {
                *live = false;
                action(modal);
            } else if (triesLeft > 0) {
                look(live, action, wanted, triesLeft - 1);
            }
        });
    }

    std::shared_ptr<bool> m_live;
};

// Acts in whatever modal dialog comes up first, or, given wanted, in the
// first one that it accepts.
inline ModalWatch whenModal(std::function<void(QWidget *)> action, ModalWatch::Wanted wanted = {})
{
    return ModalWatch(std::move(action), std::move(wanted));
}

// Types the text key by key, as a Greek keyboard would (QTest::keyClicks
// knows only Latin-1 keys).
inline void type(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80 && c.isPrint())
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline const MessageBox::Shown *lastBox()
{
    return MessageBox::history().empty() ? nullptr : &MessageBox::history().back();
}

} // namespace AppTesting
