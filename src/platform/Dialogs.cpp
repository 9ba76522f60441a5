#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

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

void QtDialogs::show(QWidget* parent, Kind kind, const QString& text)
{
    run(parent, kind, text, QMessageBox::Ok);
}

Dialogs::Answer QtDialogs::askYesNo(QWidget* parent, Kind kind, const QString& text)
{
    switch (run(parent, kind, text, QMessageBox::Yes | QMessageBox::No)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

Dialogs::Answer QtDialogs::askOkCancel(QWidget* parent, Kind kind, const QString& text)
{
    return run(parent, kind, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok ? Answer::Ok
                                                                                             : Answer::Cancel;
}

QString QtDialogs::chooseFolder(QWidget* parent, const QString& title, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(parent, title, startFolder);
}
