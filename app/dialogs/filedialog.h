// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File dialogs through a layer of ours, so that a test can give the file name
// in advance instead of a user. The dialog is the platform's own where it has
// one (Windows' common dialog, the desktop's on Linux through Qt's platform
// theme or portal), Qt's otherwise; and the guard that every operation showing a
// file dialog holds. Declare the dialog first and the guard second: on every
// way out the guard then sets the default cursor and makes the working folder
// (the register's, given at start-up) the current folder, and only after that is the dialog released.

#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFileDialog;
class QFileInfo;
class QWidget;

class FileDialog
{
public:
    enum class Kind { Save, Open };

    struct Request
    {
        Kind kind = Kind::Open;
        QString title;
        QString filter;        // Qt name filter, as "Data File (*.txt)"
        QString defaultSuffix; // given to a name typed without an extension
        // Save asks before replacing an existing file: the dialog's own
        // question, the platform's in its own dialog, so that nothing asks twice.
        bool confirmOverwrite = false;
        // Full name the dialog opens with: its folder shown, its name typed in.
        QString proposedFile = {};
        // The one of filter's file types chosen when the dialog opens; the first when empty.
        QString selectedFilter = {};
        // The folder the dialog opens in when no file is proposed.
        QString folder = {};
        // What the dialog never lists. Only Qt's own dialog can hide single
        // files; the platform's lists them, and the caller refuses them.
        std::function<bool(const QFileInfo &)> hidden = {};
    };

    // Save replaces an existing file without asking unless the request says
    // so; Open accepts a name that does not exist, so that the operation
    // itself reports it.
    FileDialog(QWidget *owner, Request request);
    ~FileDialog();
    FileDialog(const FileDialog &) = delete;
    FileDialog &operator=(const FileDialog &) = delete;

    // Modal; the chosen file's full name, or nothing when cancelled.
    std::optional<QString> exec();
    // The file type chosen in it, after exec.
    QString selectedFilter() const { return m_selectedFilter; }

    // For tests: the outcome of the next dialogs, in order (nullopt: cancelled),
    // given without showing any window; the file type as chosen there
    // (empty: the request's own).
    static void setNextFileName(std::optional<QString> fullName, const QString &filter = {});
    static const std::vector<Request> &history();
    static void clearHistory();

private:
    Request m_request;
    std::unique_ptr<QFileDialog> m_dialog;
    QString m_selectedFilter;

    struct Answer
    {
        bool chosen = false;
        QString fullName;
        QString filter;
    };
    static std::deque<Answer> s_answers;
    static std::vector<Request> s_history;
};

class BusyFileOperation
{
public:
    BusyFileOperation();
    ~BusyFileOperation();
    BusyFileOperation(const BusyFileOperation &) = delete;
    BusyFileOperation &operator=(const BusyFileOperation &) = delete;

    // The folder made current again on every way out: the register's, whose
    // people.txt is opened by its bare name. Until one is given, the current
    // folder is left as the operation leaves it.
    static void setWorkingFolder(const QString &folder);

private:
    static QString s_workingFolder;
};
