#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <cstdio>

namespace {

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

int run(QWidget* parent, Dialogs::Kind kind, const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(iconFor(kind), QApplication::applicationName(), text, buttons, parent);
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
    run(parent, kind, text, QMessageBox::Ok);
}

Dialogs::Answer QtDialogs::askYesNo(QWidget* parent, Kind kind, const QString& text)
{
    if (m_quiet)
        return Answer::Cancel;
    switch (run(parent, kind, text, QMessageBox::Yes | QMessageBox::No)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

Dialogs::Answer QtDialogs::askOkCancel(QWidget* parent, Kind kind, const QString& text)
{
    if (m_quiet)
        return Answer::Cancel;
    return run(parent, kind, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok ? Answer::Ok
                                                                                             : Answer::Cancel;
}

QString QtDialogs::chooseFolder(QWidget* parent, const QString& title, const QString& startFolder)
{
    if (m_quiet)
        return {};
    return QFileDialog::getExistingDirectory(parent, title, startFolder);
}
