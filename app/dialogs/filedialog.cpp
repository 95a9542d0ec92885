// SPDX-License-Identifier: GPL-3.0-or-later
#include "filedialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QSortFilterProxyModel>

// Runs a file dialog from a request, or plays back an outcome queued beforehand. The constructor
// decides which: with an answer waiting it creates no QFileDialog, and exec() then takes the
// answer from the front of the queue; otherwise the request is copied into a real dialog that
// exec() shows. Both ways record the request in the shared history first. The queue, the history
// and the working folder are static, so they outlive each dialog and carry over until cleared or
// replaced. A separate guard holds the wait cursor for its lifetime and restores the folder at its
// end.
std::deque<FileDialog::Answer> FileDialog::s_answers;
std::vector<FileDialog::Request> FileDialog::s_history;
QString BusyFileOperation::s_workingFolder;

namespace {

// Leaves out of Qt's own dialog what the request hides.
class HidingProxy : public QSortFilterProxyModel
{
public:
    HidingProxy(std::function<bool(const QFileInfo &)> hidden, QObject *parent)
        : QSortFilterProxyModel(parent)
        , m_hidden(std::move(hidden))
    {
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        // Without a file system model as its source the proxy cannot look up a file, so it keeps
        // the row. Folders are put to the predicate as well as files.
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        return !files || !m_hidden(files->fileInfo(files->index(row, 0, parent)));
    }

private:
    std::function<bool(const QFileInfo &)> m_hidden;
};

} // namespace

FileDialog::FileDialog(QWidget *owner, Request request)
    : m_request(std::move(request))
    , m_selectedFilter(m_request.selectedFilter)
{
    // Tested here and not in exec(): an answer queued after construction does not reach this
    // dialog.
    if (!s_answers.empty())
        return;
    // The platform's dialog where there is one: it shows the places the user
    // knows (Desktop, Documents, network places) and its columns fit their
    // Greek titles. The title, the file types, the default suffix and the
    // question before replacing reach it through Qt's options.
    m_dialog = std::make_unique<QFileDialog>(owner, m_request.title);
    // The dialog is the proxy's parent and so deletes it.
    if (m_request.hidden)
        m_dialog->setProxyModel(new HidingProxy(m_request.hidden, m_dialog.get()));
    // The filters must be set before one of them can be selected.
    m_dialog->setNameFilter(m_request.filter);
    if (!m_request.selectedFilter.isEmpty())
        m_dialog->selectNameFilter(m_request.selectedFilter);
    m_dialog->setDefaultSuffix(m_request.defaultSuffix);
    if (m_request.kind == Kind::Save) {
        m_dialog->setAcceptMode(QFileDialog::AcceptSave);
        m_dialog->setOption(QFileDialog::DontConfirmOverwrite, !m_request.confirmOverwrite);
    } else {
        m_dialog->setAcceptMode(QFileDialog::AcceptOpen);
    }
    m_dialog->setFileMode(QFileDialog::AnyFile);
    // A proposed file takes precedence, and the request's folder is then ignored.
    if (!m_request.proposedFile.isEmpty()) {
        const QFileInfo proposed(m_request.proposedFile);
        m_dialog->setDirectory(proposed.absolutePath());
        m_dialog->selectFile(proposed.fileName());
    } else if (!m_request.folder.isEmpty()) {
        m_dialog->setDirectory(m_request.folder);
    }
}

// Defined here, where QFileDialog is a complete type, as the unique_ptr needs to delete it; the
// header only declares the class.
FileDialog::~FileDialog() = default;

std::optional<QString> FileDialog::exec()
{
    s_history.push_back(m_request);
    if (!m_dialog) {
        // Each exec() without a real dialog uses up one answer, so one must still be queued at
        // this point.
        const Answer answer = s_answers.front();
        s_answers.pop_front();
        if (!answer.chosen)
            return std::nullopt;
        // Set only for a chosen file; a cancelled dialog leaves the request's filter in place.
        if (!answer.filter.isEmpty())
            m_selectedFilter = answer.filter;
        return answer.fullName;
    }
    if (m_dialog->exec() != QDialog::Accepted || m_dialog->selectedFiles().isEmpty())
        return std::nullopt;
    m_selectedFilter = m_dialog->selectedNameFilter();
    return QDir::toNativeSeparators(QFileInfo(m_dialog->selectedFiles().constFirst()).absoluteFilePath());
}

void FileDialog::setNextFileName(std::optional<QString> fullName, const QString &filter)
{
    s_answers.push_back(fullName ? Answer{true, *fullName, filter} : Answer{});
}

const std::vector<FileDialog::Request> &FileDialog::history()
{
    return s_history;
}

void FileDialog::clearHistory()
{
    s_history.clear();
    // Unused answers go too, so that they do not decide later dialogs.
    s_answers.clear();
}

BusyFileOperation::BusyFileOperation()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyFileOperation::~BusyFileOperation()
{
    // Qt keeps override cursors on a stack, so each guard must remove exactly the one it set;
    // nested guards then work.
    QGuiApplication::restoreOverrideCursor();
    if (!s_workingFolder.isEmpty())
        QDir::setCurrent(s_workingFolder);
}

void BusyFileOperation::setWorkingFolder(const QString &folder)
{
    s_workingFolder = folder;
}
