#include "Dialogs.h"

#include "Printout.h"
#include "core/MessageCatalogue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>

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

// A message box whose standard buttons carry the catalogue's words, also after
// Qt's own translation rewords them on a change of language.
class WordedBox final : public QMessageBox
{
public:
    WordedBox(int languageIndex, Dialogs::Kind kind, const QString& text, StandardButtons buttons, QWidget* parent)
        : QMessageBox(iconFor(kind), QApplication::applicationName(), text, buttons, parent),
          m_languageIndex(languageIndex)
    {
        // Boxes show user data (group names, accounts, paths): never as markup,
        // and with their own line breaks.
        setTextFormat(Qt::PlainText);
        applyWords();
    }

protected:
    // The box and its button row reword themselves from Qt's translation
    // inside this call; the catalogue's words go on after them.
    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LanguageChange)
            applyWords();
        return handled;
    }

private:
    void applyWords()
    {
        const std::pair<StandardButton, int> words[] = {
            {Ok, OkButtonMessage}, {Cancel, CancelButtonMessage}, {Yes, YesButtonMessage}, {No, NoButtonMessage}};
        for (const auto& [which, number] : words) {
            QAbstractButton* shown = button(which);
            const QString word = message(m_languageIndex, number);
            // With no language chosen the buttons keep Qt's words.
            if (shown && !word.isEmpty())
                shown->setText(word);
        }
    }

    int m_languageIndex;
};

int run(QWidget* parent, int languageIndex, Dialogs::Kind kind, const QString& text,
        QMessageBox::StandardButtons buttons)
{
    WordedBox box(languageIndex, kind, text, buttons, parent);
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

QString QtDialogs::chooseOpenFile(QWidget* parent, const QString& caption, const QString& filter)
{
    if (m_quiet)
        return {};
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString QtDialogs::chooseSaveFile(QWidget* parent, const QString& caption, const QString& suggestedName,
                                  const QString& filter)
{
    if (m_quiet)
        return {};
    // A picture is offered in the user's pictures folder, anything else in the
    // documents folder; the home folder where that folder does not exist.
    const bool picture = filter.contains(QLatin1String("*.jpg"), Qt::CaseInsensitive);
    QString folder = QStandardPaths::writableLocation(picture ? QStandardPaths::PicturesLocation
                                                              : QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QFileDialog::getSaveFileName(parent, caption, QDir(folder).filePath(suggestedName), filter);
}

void QtDialogs::printPreview(QWidget* parent, const Printout& printout)
{
    if (m_quiet)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printout.setUp(printer);
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&printout](QPrinter* target) {
        // A file that cannot be kept private gets no passwords; the warning says why.
        static_cast<void>(printPrivately(printout, *target));
    });
    preview.exec();
}
