#pragma once

#include <QString>

class Printout;
class QWidget;

// Every message box and file dialog of the program goes through here, so that
// tests can record the texts and script the answers.
class Dialogs
{
public:
    enum class Answer { Ok, Cancel, Yes, No };
    enum class Kind { Error, Warning, Information, Confirmation, Plain };

    virtual ~Dialogs() = default;

    // The interface language (language selector index, -1 = none) for the
    // words on the boxes' own buttons.
    void setLanguage(int languageIndex) { m_languageIndex = languageIndex; }
    int languageIndex() const { return m_languageIndex; }

    // A box with the OK button only.
    virtual void show(QWidget* parent, Kind kind, const QString& text) = 0;
    // A box with Yes and No; anything but Yes or No counts as Cancel.
    virtual Answer askYesNo(QWidget* parent, Kind kind, const QString& text) = 0;
    // A box with OK and Cancel.
    virtual Answer askOkCancel(QWidget* parent, Kind kind, const QString& text) = 0;
    // An empty text when the user cancels.
    virtual QString chooseFolder(QWidget* parent, const QString& title, const QString& startFolder) = 0;
    // A file to read; `filter` as Qt's file dialogs take it ("JPEG (*.jpg *.jpeg)").
    // An empty text when the user cancels.
    virtual QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& filter) = 0;
    // A file to write, offered as `suggestedName`; nothing is added to the name
    // the user types. An empty text when the user cancels.
    virtual QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& suggestedName,
                                   const QString& filter) = 0;
    // The print preview of `printout`, from which the user prints.
    virtual void printPreview(QWidget* parent, const Printout& printout) = 0;

    void error(QWidget* parent, const QString& text) { show(parent, Kind::Error, text); }
    void warning(QWidget* parent, const QString& text) { show(parent, Kind::Warning, text); }
    void information(QWidget* parent, const QString& text) { show(parent, Kind::Information, text); }

private:
    int m_languageIndex = -1;
};

// The product's boxes: Qt's message boxes, their buttons worded from the
// message catalogue, and Qt's folder and file dialogs.
class QtDialogs final : public Dialogs
{
public:
    // A program that is being ended by a signal asks nothing more: boxes go
    // to standard error, questions are cancelled, and the open ones are closed.
    void endQuietly();
    void show(QWidget* parent, Kind kind, const QString& text) override;
    Answer askYesNo(QWidget* parent, Kind kind, const QString& text) override;
    Answer askOkCancel(QWidget* parent, Kind kind, const QString& text) override;
    QString chooseFolder(QWidget* parent, const QString& title, const QString& startFolder) override;
    QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& filter) override;
    QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& suggestedName,
                           const QString& filter) override;
    void printPreview(QWidget* parent, const Printout& printout) override;

private:
    bool m_quiet = false;
};
