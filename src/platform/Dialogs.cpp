#include "Dialogs.h"

#include "core/MessageCatalogue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <cstdio>
#include <utility>

namespace {

// The words of the standard buttons. Qt's own translations lack most of the
// interface languages, so every language takes them from the catalogue.
constexpr int OkButtonMessage = 335;
constexpr int CancelButtonMessage = 336;
constexpr int YesButtonMessage = 337;
constexpr int NoButtonMessage = 338;

QMessageBox::Icon iconFor(Dialogs::Kind kind)
{
    switch (kind) {
    case Dialogs::Kind::Error: return QMessageBox::Critical;
    case Dialogs::Kind::Warning: return QMessageBox::Warning;
    case Dialogs::Kind::Information: return QMessageBox::Information;
    case Dialogs::Kind::Confirmation: return QMessageBox::Question;
    case Dialogs::Kind::Plain: break;
    }
    return QMessageBox::NoIcon;
}

int run(QWidget* parent, int languageIndex, Dialogs::Kind kind, const QString& text,
        QMessageBox::StandardButtons buttons)
{
    QMessageBox box(iconFor(kind), QApplication::applicationName(), text, buttons, parent);
    const std::pair<QMessageBox::StandardButton, int> words[] = {{QMessageBox::Ok, OkButtonMessage},
                                                                 {QMessageBox::Cancel, CancelButtonMessage},
                                                                 {QMessageBox::Yes, YesButtonMessage},
                                                                 {QMessageBox::No, NoButtonMessage}};
    for (const auto& [which, number] : words) {
        QAbstractButton* button = box.button(which);
        const QString word = message(languageIndex, number);
        // With no language chosen the buttons keep Qt's words.
        if (button && !word.isEmpty())
            button->setText(word);
    }
    return box.exec();
}

} // namespace

void QtDialogs::endQuietly()
{
    m_quiet = true;
    // Each nested loop ends as its dialog is done; the innermost is the active one.
    while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        if (dialog->isHidden())
            break;
        dialog->done(QDialog::Rejected);
    }
}

void QtDialogs::show(QWidget* parent, Kind kind, const QString& text)
{
    if (m_quiet) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    run(parent, languageIndex(), kind, text, QMessageBox::Ok);
}

Dialogs::Answer QtDialogs::askYesNo(QWidget* parent, Kind kind, const QString& text)
{
    if (m_quiet)
        return Answer::Cancel;
    switch (run(parent, languageIndex(), kind, text, QMessageBox::Yes | QMessageBox::No)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

Dialogs::Answer QtDialogs::askOkCancel(QWidget* parent, Kind kind, const QString& text)
{
    if (m_quiet)
        return Answer::Cancel;
    return run(parent, languageIndex(), kind, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok
               ? Answer::Ok
               : Answer::Cancel;
}

QString QtDialogs::chooseFolder(QWidget* parent, const QString& title, const QString& startFolder)
{
    if (m_quiet)
        return {};
    return QFileDialog::getExistingDirectory(parent, title, startFolder);
}
