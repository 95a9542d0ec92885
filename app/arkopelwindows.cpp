// SPDX-License-Identifier: GPL-3.0-or-later
#include "arkopelwindows.h"

#include "app/batch.h"
#include "app/dialogs/filedialog.h"
#include "app/dialogs/messagebox.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Ties the main window to a report holder and a records picker that are made on demand. Form1 is
// given callbacks to Form3() and records(), so the first use makes the window and later ones
// return the same object. SettleRegisterFolder() has to run before the constructor, which reads
// the settled folder and its read-only state once and keeps the reason for the picker made later.
const QString kMessageCaption = QStringLiteral("Μήνυμα");

bool offerCopy(const QString &registerFile)
{
    // Only the folder is shown: /srv/data/people.txt gives /srv/data.
    const QString folder = QDir::toNativeSeparators(QFileInfo(registerFile).absolutePath());
    return MessageBox::show(nullptr,
                            QStringLiteral("Το μητρώο στο «%1» δεν μπορεί να αλλάξει. "
                                           "Να αντιγραφεί στον φάκελό σας;")
                                .arg(folder),
                            kMessageCaption, MessageBox::Icon::Warning, MessageBox::Buttons::YesNo,
                            MessageBox::Answer::Yes) == MessageBox::Answer::Yes;
}

} // namespace

Register::FolderChoice SettleRegisterFolder(const Register::FolderCandidates &candidates)
{
    const Register::FolderChoice choice = Register::SettleFolder(candidates, offerCopy);
    // A failed copy is reported but does not stop start-up here; the choice is returned as it was
    // settled.
    if (!choice.copyFailure.isEmpty())
        MessageBox::show(nullptr, choice.copyFailure, kMessageCaption, MessageBox::Icon::Stop);
    return choice;
}

ArkopelWindows::ArkopelWindows()
{
    Form1.setReportHolder([this] { return &Form3(); });
    Form1.setRecords([this] { return &records(); });
    // Made after the register folder is settled; the file dialogs go back to it.
    BusyFileOperation::setWorkingFolder(Register::Folder());
    if (Register::FolderReadOnly()) {
        m_readOnlyWhy = QStringLiteral("Το μητρώο του φακέλου «%1» δεν μπορεί να αλλάξει: "
                                       "είναι ανοικτό μόνο για ανάγνωση.")
                            .arg(QDir::toNativeSeparators(Register::Folder()));
        Form1.setRegisterReadOnly(m_readOnlyWhy);
    }
}

// The picker is a child of the main window; it goes before it.
ArkopelWindows::~ArkopelWindows() = default;

TForm3 &ArkopelWindows::Form3()
{
    // The holder is bound to Form1's text. Form1 is declared before m_form3, so it is destroyed
    // after it.
    if (!m_form3)
        m_form3 = std::make_unique<TForm3>(Form1.declarationText());
    return *m_form3;
}

Trecords &ArkopelWindows::records()
{
    if (m_records)
        return *m_records;
    m_records = std::make_unique<Trecords>(TForm1::kRegisterPath, &Form1);
    Trecords *picker = m_records.get();
    // The picker's batch buttons: the form as it stands gives the recipient,
    // the date and the text; the picker stays open under the preview.
    const auto source = [this] {
        // Runs at each batch request, so edits made since the picker opened are included. Form3()
        // may make the report holder here.
        return Batch::Source{TForm1::kRegisterPath, Form1.formValues(), Form1.declarationText(),
                             Form3().QuickRep1,     Form1.wordTables(), ShortDateFormat::system()};
    };
    // The handlers copy source, a local that ends with this call; with picker as context, the
    // connections end with it.
    QObject::connect(
        picker, &Trecords::previewSelected, picker,
        [picker, source](const std::vector<QString> &ids) { Batch::preview(picker, source(), ids); });
    QObject::connect(
        picker, &Trecords::pdfSelected, picker,
        [picker, source](const std::vector<QString> &ids) { Batch::writePdf(picker, source(), ids); });
    if (!m_readOnlyWhy.isEmpty())
        picker->setRegisterReadOnly(m_readOnlyWhy);
    return *picker;
}
