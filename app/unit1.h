// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form1, the main window: the controls that hold the declarant form, and
// the handlers through which every operation starts. A handler gathers the
// form's values, calls one operation of the register, shows its outcome and
// writes back what changed.

#include "formbinding.h"
#include "register/declarantform.h"
#include "register/registerops.h"
#include "report/birthdate.h"

#include <QWidget>
#include <functional>
#include <map>
#include <string>

class ButtonLineEdit;
class Cp1253Memo;
class DatePicker;
class ImageButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTextDocument;
class QTextEdit;
class TForm3;
class Trecords;

class TForm1 : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    // The register is opened by its bare name in the current folder.
    static inline const QString kRegisterPath = QStringLiteral("people.txt");

    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The picker that LMDEdit1BtnClick shows, and the report holder: each
    // made by the given function when first asked for, after this window,
    // and living as long as it.
    void setRecords(std::function<Trecords *()> records) { m_records = std::move(records); }
    void setReportHolder(std::function<TForm3 *()> form3) { m_form3 = std::move(form3); }
    Trecords *records() const { return m_records ? m_records() : nullptr; }
    TForm3 *reportHolder() const { return m_form3 ? m_form3() : nullptr; }

    QTextDocument *declarationText() const;

    // Replaces the declaration text with a file's, as «Φόρτωμα» does once a
    // file is chosen; throws the failure (the register is refused).
    void loadText(const QString &fullName);
    // The text named on the command line: loaded once the event loop runs,
    // over the window shown, a failure shown in the error box.
    void loadTextWhenShown(const QString &fullName);

    // The form's values as the register and the page take them, and back
    // into the controls; a control whose value is unchanged is not touched.
    DeclarantForm formValues() const;
    void setFormValues(const DeclarantForm &form);

    // The register is read and never changed: the title says so, and the
    // buttons that would change it are disabled, their tooltip saying why.
    void setRegisterReadOnly(const QString &why);

    // The identity number of the person picked or being worked on.
    QString SelectedId;

    // The words of the birth date, filled once by FormCreate.
    const DateWordTables &wordTables() const { return m_wordTables; }

public Q_SLOTS:
    void LMDEdit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Edit4Exit();
    void Edit5Exit();
    void Edit7Exit();
    void Edit8Exit();
    void Edit9Exit();
    void Edit10Exit();
    void Edit11Exit();
    void Edit12Exit();
    void Edit13Exit();
    void Edit6Change(const QString &text);

    void LMDEdit1BtnClick();
    void BitBtn1Click();
    void BitBtn5Click();
    void BitBtn7Click();
    void BitBtn6Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    // F1: the program's name, version, licence and the folders it uses.
    void showAbout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The creation handler, run once by the constructor.
    void FormCreate();
    // The controls, group box by group box, then what binds them.
    void createControls();
    void createOptions();
    void createDeclarantGroup();
    void createDeclarationText();
    void bindForm();
    void nameControls();
    void connectEvents();
    void connectShortcuts();
    void setTabCycle();
    // Puts the field's text through a rule of the form, writing back only a change.
    void applyRule(QLineEdit *edit, QString (*rule)(const QString &));
    void takeFocus(QWidget *button);
    void showOutcome(const Register::Outcome &outcome);
    // Shows the register's message; true when it asked and Yes was the answer.
    bool showMessage(const Register::Message &message);

    QGroupBox *RadioGroup1 = nullptr;
    ImageButton *BitBtn1 = nullptr;
    ImageButton *BitBtn5 = nullptr;
    ImageButton *BitBtn7 = nullptr;
    ImageButton *BitBtn6 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label1 = nullptr;
    Cp1253Memo *Memo1 = nullptr;
    QLabel *Label2 = nullptr;
    ButtonLineEdit *LMDEdit1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLabel *Label6 = nullptr;
    DatePicker *DateTimePicker1 = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLabel *Label8 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QLabel *Label9 = nullptr;
    QLineEdit *Edit7 = nullptr;
    QLabel *Label10 = nullptr;
    QLineEdit *Edit8 = nullptr;
    QLabel *Label11 = nullptr;
    QLineEdit *Edit9 = nullptr;
    QLabel *Label12 = nullptr;
    QLineEdit *Edit10 = nullptr;
    QLabel *Label13 = nullptr;
    QLineEdit *Edit11 = nullptr;
    QLabel *Label14 = nullptr;
    QLineEdit *Edit12 = nullptr;
    QLabel *Label15 = nullptr;
    QLineEdit *Edit13 = nullptr;
    QLabel *Label16 = nullptr;
    DatePicker *DateTimePicker2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QLabel *Label17 = nullptr;
    QTextEdit *RichEdit1 = nullptr;
    ImageButton *BitBtn2 = nullptr;
    ImageButton *BitBtn3 = nullptr;
    ImageButton *BitBtn4 = nullptr;

    FormBinding m_form;
    DateWordTables m_wordTables;
    std::map<QObject *, void (TForm1::*)()> m_exitHandlers;
    std::function<Trecords *()> m_records;
    std::function<TForm3 *()> m_form3;
    bool m_centred = false;
};
