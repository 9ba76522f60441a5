// Makes the pictures of docs/screenshots: the real main window on a fresh
// program folder filled with a small book, driven by object names as the tests
// drive it, and grabbed from the screen. Boxes are the product's own Qt boxes.
// Not a test: scripts/screenshots.sh builds it and runs it under Xvfb.
//
//   screenshot_driver <output folder> [picture name ...]
//
// With names, only those pictures are made (without the -ru/-en ending).
#include "TestSupport.h"
#include "VersionServer.h"

#include "app/THome.h"
#include "core/PasswordSideFile.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "platform/Dialogs.h"
#include "protection/PasswordPromptWindow.h"
#include "shell/ArchivesDialog.h"
#include "shell/FloatingButtonWindow.h"
#include "storage/BookCounts.h"
#include "storage/Database.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseConnection.h"
#include "storage/ProgramPassword.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <map>

namespace {

// Builds the documentation pictures by running the real main window on a fresh program folder for
// each picture. Each scene function opens a Session, which makes the folder, fills its database
// from a Book through SQL, writes the language and first-group settings, runs an optional prepare
// step and shows the window. The scene then drives widgets by object name and saves screen grabs
// into g_out through save. Boxes go through ShotDialogs: they get scripted answers, unless a grab
// is armed, in which case the next box is shown for real, grabbed and closed by a timer. main runs
// each listed scene in Russian and then English, runs the single pictures once, and exits nonzero
// if any picture failed.
constexpr int Russian = 0;
constexpr int English = 1;
constexpr int Armenian = 6;

// Set once by main before any scene runs; every saved picture goes into this folder.
QString g_out;
// Counted by save and by scenes that cannot reach the state they need; main turns any nonzero
// count into exit code 1.
int g_failures = 0;

// Waits while events keep being processed, so layouts, repaints and queued timers (such as the
// grabs that ShotDialogs schedules) run before the next step.
void settle(int ms = 250)
{
    QTest::qWait(ms);
}

QPixmap grabRect(const QRect& rect)
{
    // Window id 0 grabs from the whole desktop, so the rect is in screen coordinates, as
    // frameGeometry gives them. The grab therefore includes anything lying over that area, such as
    // an open box, popup or menu.
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height());
}

QPixmap grabWhole()
{
    return QGuiApplication::primaryScreen()->grabWindow(0);
}

void save(const QPixmap& picture, const QString& file)
{
    const QString path = g_out + QLatin1Char('/') + file;
    // A null grab or a failed write is reported on stderr and counted as a failure; a success
    // prints the bare file name on stdout.
    if (picture.isNull() || !picture.save(path, "PNG")) {
        std::fprintf(stderr, "screenshots: could not write %s\n", qPrintable(path));
        ++g_failures;
        return;
    }
    std::printf("screenshots: %s\n", qPrintable(file));
    std::fflush(stdout);
}

QString suffixed(const QString& name, int language)
{
    // Any language other than Russian or English gets -hy. For example, suffixed("window",
    // Armenian) gives window-hy.png, and suffixed("passbook", English) gives passbook-en.png.
    const char* ending = language == Russian ? "-ru" : language == English ? "-en" : "-hy";
    return name + QLatin1String(ending) + QStringLiteral(".png");
}

// The product's boxes, shown for real when a picture of one is wanted and
// answered from a script otherwise.
class ShotDialogs final : public Dialogs
{
public:
    // The next box is shown, grabbed by `grab` and answered with `answer`.
    std::function<void(QWidget* box)> grab;
    // The button that the grabbed box is closed with. It is copied when the grab is armed, so
    // changing it afterwards has no effect on that box.
    Answer grabAnswer = Answer::No;
    // Scripted answers for question boxes that are not shown, used front first.
    std::deque<Answer> answers;
    // The text of every box shown or asked, whether it was grabbed or answered from the script.
    QStringList texts;

    void show(QWidget* parent, Kind kind, const QString& text) override
    {
        texts << text;
        // Without an armed grab, an information box is only recorded and never appears.
        if (!arm())
            return;
        m_real.show(parent, kind, text);
    }
    Answer askYesNo(QWidget* parent, Kind kind, const QString& text) override
    {
        texts << text;
        // A question box that is not shown takes the next scripted answer.
        if (!arm())
            return next();
        return m_real.askYesNo(parent, kind, text);
    }
    Answer askOkCancel(QWidget* parent, Kind kind, const QString& text) override
    {
        texts << text;
        if (!arm())
            return next();
        return m_real.askOkCancel(parent, kind, text);
    }
    // Every file and folder chooser returns an empty path without showing anything.
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    QString chooseOpenFile(QWidget*, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    void printPreview(QWidget* parent, const Printout& printout) override
    {
        // Without an armed grab, the preview is not opened at all.
        if (!arm())
            return;
        m_real.printPreview(parent, printout);
    }

private:
    Answer next()
    {
        // Once the scripted answers run out, every box that is not shown gets Cancel.
        if (answers.empty())
            return Answer::Cancel;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Whether a grab is wanted; if so, it is scheduled for when the box is up.
    bool arm()
    {
        if (!grab)
            return false;
        // The real boxes are switched to the index that languageIndex reports, so their button
        // texts follow the scene's language.
        m_real.setLanguage(languageIndex());
        // The grab is moved out and cleared before anything is shown. This way only the single box
        // after it was set appears for real, and any later box falls back to the script.
        auto grabber = std::move(grab);
        grab = {};
        const Answer answer = grabAnswer;
        // The timer is queued before the real box starts its own modal loop, and it fires inside
        // that loop after 600 ms, while the box is the active modal widget. The real call returns
        // only after this lambda has closed the box, and it returns with the answer that the
        // closing click produced.
        QTimer::singleShot(600, qApp, [grabber, answer] {
            QWidget* box = QApplication::activeModalWidget();
            grabber(box);
            if (auto* messageBox = qobject_cast<QMessageBox*>(box)) {
                QAbstractButton* button = nullptr;
                // Clicks the standard button that matches the armed answer. A message box without
                // that button falls back to its escape button.
                switch (answer) {
                case Answer::Yes: button = messageBox->button(QMessageBox::Yes); break;
                case Answer::No: button = messageBox->button(QMessageBox::No); break;
                case Answer::Ok: button = messageBox->button(QMessageBox::Ok); break;
                case Answer::Cancel: button = messageBox->button(QMessageBox::Cancel); break;
                }
                if (!button)
                    button = messageBox->escapeButton();
                if (button) {
                    button->click();
                    return;
                }
            }
            // A modal widget that is not a message box is rejected if it is a dialog and closed
            // otherwise. If nothing is modal, the grabber gets null and nothing is closed.
            if (auto* dialog = qobject_cast<QDialog*>(box))
                dialog->reject();
            else if (box)
                box->close();
        });
        return true;
    }

    QtDialogs m_real;
};

// The book the pictures show, in the picture's language.
struct Book
{
    // Parallel lists: the icon at index i belongs to the group at index i, and fill and
    // Session::start read them pairwise.
    QStringList groups; // with their icons below
    QList<int> icons;
    struct Entry
    {
        // The 1-based position of the entry's group in groups. fill writes it as the group key, so
        // 1 means the first group inserted.
        int group;
        QString account, login, password, web, mail, comment;
    };
    QList<Entry> entries;
    struct Contact
    {
        QString surname, name, patronymic, city, street, house, flat, comment, mail, cell;
    };
    QList<Contact> contacts;
};

Book bookIn(int language)
{
    Book book;
    // The same icons serve both languages.
    book.icons = {0, 20, 29, 3};
    // Only Russian gets the Russian book; every other language, Armenian included, gets the
    // English one.
    if (language == Russian) {
        book.groups = {QStringLiteral("ПОЧТА"), QStringLiteral("БАНКИ"), QStringLiteral("СОЦСЕТИ"),
                       QStringLiteral("РАБОТА")};
        book.entries = {
            {1, QStringLiteral("Яндекс почта"), QStringLiteral("ivan.petrov"), QStringLiteral("Zq81-long"),
             QStringLiteral("https://mail.yandex.ru"), QStringLiteral("ivan.petrov@yandex.ru"),
             QStringLiteral("Основной ящик\nс 2015 года")},
            {1, QStringLiteral("Mail.ru"), QStringLiteral("petrov.i"), QStringLiteral("u7#Lk-2mQ"),
             QStringLiteral("https://mail.ru"), QStringLiteral("petrov.i@mail.ru"), QStringLiteral("Для рассылок")},
            {2,
             QStringLiteral("Сбербанк Онлайн"),
             QStringLiteral("ivanpetrov1980"),
             QStringLiteral("Rt5%vb81!aa"),
             QStringLiteral("https://online.sberbank.ru"),
             {},
             QStringLiteral("Карта зарплатная")},
            {2,
             QStringLiteral("Тинькофф"),
             QStringLiteral("+7 912 000-00-00"),
             QStringLiteral("k9Pz_44sT"),
             QStringLiteral("https://www.tinkoff.ru"),
             {},
             {}},
            {3,
             QStringLiteral("ВКонтакте"),
             QStringLiteral("ivan.petrov"),
             QStringLiteral("Vk-2024-pp"),
             QStringLiteral("https://vk.com"),
             QStringLiteral("ivan.petrov@yandex.ru"),
             {}},
            {3,
             QStringLiteral("Одноклассники"),
             QStringLiteral("ipetrov"),
             QStringLiteral("okOK-17z"),
             QStringLiteral("https://ok.ru"),
             {},
             {}},
            {4,
             QStringLiteral("Госуслуги"),
             QStringLiteral("123-456-789 00"),
             QStringLiteral("Gs!83-lmW"),
             QStringLiteral("https://www.gosuslugi.ru"),
             {},
             QStringLiteral("СНИЛС как логин")},
        };
        book.contacts = {
            {QStringLiteral("Петров"), QStringLiteral("Иван"), QStringLiteral("Сергеевич"), QStringLiteral("Москва"),
             QStringLiteral("Тверская"), QStringLiteral("12"), QStringLiteral("45"), QStringLiteral("Коллега"),
             QStringLiteral("ivan.petrov@yandex.ru"), QStringLiteral("+7 912 345-67-89")},
            {QStringLiteral("Смирнова"), QStringLiteral("Анна"), QStringLiteral("Павловна"),
             QStringLiteral("Санкт-Петербург"), QStringLiteral("Невский проспект"), QStringLiteral("28"),
             QStringLiteral("7"), QStringLiteral("Сестра"), QStringLiteral("anna.smirnova@mail.ru"),
             QStringLiteral("+7 921 555-12-34")},
            {QStringLiteral("Кузнецов"),
             QStringLiteral("Олег"),
             {},
             QStringLiteral("Казань"),
             QStringLiteral("Баумана"),
             QStringLiteral("5"),
             {},
             {},
             {},
             QStringLiteral("+7 843 200-10-10")},
        };
    } else {
        book.groups = {QStringLiteral("MAIL"), QStringLiteral("BANKS"), QStringLiteral("SOCIAL"),
                       QStringLiteral("WORK")};
        book.entries = {
            {1, QStringLiteral("Gmail"), QStringLiteral("john.smith"), QStringLiteral("Zq81-long"),
             QStringLiteral("https://mail.google.com"), QStringLiteral("john.smith@gmail.com"),
             QStringLiteral("Main mailbox\nsince 2015")},
            {1, QStringLiteral("Outlook"), QStringLiteral("jsmith"), QStringLiteral("u7#Lk-2mQ"),
             QStringLiteral("https://outlook.live.com"), QStringLiteral("jsmith@outlook.com"),
             QStringLiteral("For newsletters")},
            {2,
             QStringLiteral("Bank of Example"),
             QStringLiteral("jsmith1980"),
             QStringLiteral("Rt5%vb81!aa"),
             QStringLiteral("https://bank.example.com"),
             {},
             QStringLiteral("Salary card")},
            {2,
             QStringLiteral("PayPal"),
             QStringLiteral("john.smith@gmail.com"),
             QStringLiteral("k9Pz_44sT"),
             QStringLiteral("https://www.paypal.com"),
             {},
             {}},
            {3,
             QStringLiteral("Facebook"),
             QStringLiteral("john.smith"),
             QStringLiteral("Fb-2024-pp"),
             QStringLiteral("https://www.facebook.com"),
             QStringLiteral("john.smith@gmail.com"),
             {}},
            {3,
             QStringLiteral("Mastodon"),
             QStringLiteral("@jsmith"),
             QStringLiteral("mAst-17z"),
             QStringLiteral("https://mastodon.social"),
             {},
             {}},
            {4,
             QStringLiteral("GitHub"),
             QStringLiteral("jsmith-dev"),
             QStringLiteral("Gh!83-lmW"),
             QStringLiteral("https://github.com"),
             {},
             QStringLiteral("Two-factor on the phone")},
        };
        book.contacts = {
            {QStringLiteral("Smith"),
             QStringLiteral("John"),
             {},
             QStringLiteral("London"),
             QStringLiteral("Baker Street"),
             QStringLiteral("221"),
             QStringLiteral("B"),
             QStringLiteral("Colleague"),
             QStringLiteral("john.smith@gmail.com"),
             QStringLiteral("+44 20 7946 0018")},
            {QStringLiteral("Brown"),
             QStringLiteral("Anna"),
             {},
             QStringLiteral("Leeds"),
             QStringLiteral("Park Lane"),
             QStringLiteral("28"),
             QStringLiteral("7"),
             QStringLiteral("Sister"),
             QStringLiteral("anna.brown@example.org"),
             QStringLiteral("+44 113 496 0123")},
            {QStringLiteral("Taylor"),
             QStringLiteral("Oliver"),
             {},
             QStringLiteral("York"),
             QStringLiteral("High Street"),
             QStringLiteral("5"),
             {},
             {},
             {},
             QStringLiteral("+44 1904 555 010")},
        };
    }
    return book;
}

QString quoted(const QString& text)
{
    // Builds an SQL string literal by doubling each single quote: it's becomes 'it''s'. Empty text
    // gives '', so empty fields are stored as empty strings, not NULL.
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

void fill(const ProgramFolder& folder, int language)
{
    // Armenian has no book of its own and is filled with the English one.
    const Book book = bookIn(language == Armenian ? English : language);
    QStringList sql;
    for (int i = 0; i < book.groups.size(); ++i)
        sql << QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES (%1, %2)")
                   .arg(quoted(book.groups[i]))
                   .arg(book.icons[i]);
    // Counts the Pass rows as they are inserted and uses the count as each new row's key for its
    // web and mail rows. This holds only if the fresh tables number rows from 1 in insertion
    // order.
    int id = 0;
    for (const Book::Entry& e : book.entries) {
        ++id;
        sql << QStringLiteral("INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy) VALUES "
                              "(%1, %2, %3, %4, %5)")
                   .arg(e.group)
                   .arg(quoted(e.account), quoted(e.login), quoted(e.password), quoted(e.comment));
        // Web and mail rows are written only for non-empty values, so an entry without a mail
        // address has no Mail_Pass row at all.
        if (!e.web.isEmpty())
            sql << QStringLiteral("INSERT INTO Web_Pass (Name_Web, SvyzW_Pass) VALUES (%1, %2)")
                       .arg(quoted(e.web))
                       .arg(id);
        if (!e.mail.isEmpty())
            sql << QStringLiteral("INSERT INTO Mail_Pass (Name_Mail, SvyzM_Pass) VALUES (%1, %2)")
                       .arg(quoted(e.mail))
                       .arg(id);
    }
    // Restarts the counter for the Book table, whose keys are taken to start again from 1.
    id = 0;
    for (const Book::Contact& c : book.contacts) {
        ++id;
        // Empty contact fields are still inserted, as '' through quoted; only the mail and cell
        // rows below are skipped when empty.
        sql << QStringLiteral("INSERT INTO Book (Surname, Name, Patronymic, City, Street, House, Apartment, "
                              "Comments) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                   .arg(quoted(c.surname), quoted(c.name), quoted(c.patronymic), quoted(c.city), quoted(c.street),
                        quoted(c.house), quoted(c.flat), quoted(c.comment));
        if (!c.mail.isEmpty())
            sql << QStringLiteral("INSERT INTO Mail_Book (Name_Mail, Book_Mail) VALUES (%1, %2)")
                       .arg(quoted(c.mail))
                       .arg(id);
        if (!c.cell.isEmpty())
            sql << QStringLiteral("INSERT INTO CellPhone (Cell_Phone, Book_CPhone) VALUES (%1, %2)")
                       .arg(quoted(c.cell))
                       .arg(id);
    }
    // ProgramFolder::sql splits on ';', which the texts above never hold.
    folder.sql(sql.join(QLatin1Char(';')));
}

// What the program folder holds beside the book: the skins and the weak-password list.
void deliver(const ProgramFolder& folder)
{
    // Copies from the build's program folder into the fresh one. The copy results are not checked,
    // so a missing source file just leaves that file absent.
    const QString from = QStringLiteral(KELMORA_PROGRAM_DIR "/");
    QDir().mkpath(folder.file(QStringLiteral("Skins")));
    const QStringList skins = QDir(from + QStringLiteral("Skins")).entryList(QDir::Files);
    for (const QString& skin : skins)
        QFile::copy(from + QStringLiteral("Skins/") + skin, folder.file(QStringLiteral("Skins/")) + skin);
    QFile::copy(from + QStringLiteral("Pass.bd"), folder.file(QStringLiteral("Pass.bd")));
}

// One run of the program on a fresh folder.
class Session
{
public:
    // Handed to the window through context(), so every box of this run goes through this object.
    ShotDialogs dialogs;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<THome> home;
    int language = Russian;

    // `prepare` runs after the book is filled, before the window starts.
    bool start(int lang, const std::function<void(const ProgramFolder&)>& prepare = {}, bool filled = true)
    {
        language = lang;
        // Each start makes a new folder, so no scene sees changes made by an earlier one.
        folder = std::make_unique<ProgramFolder>();
        folder->makeDatabase();
        deliver(*folder);
        // With filled set to false, the database stays as makeDatabase left it and the first-group
        // settings are skipped; groupMenu500 uses this to insert its own groups.
        if (filled)
            fill(*folder, lang);
        const Settings settings(folder->path());
        // Any failed settings write ends start with false. The calling scene then returns without
        // a picture and without counting a failure.
        if (!settings.setValue(Keys::Language, lang).ok())
            return false;
        // The book opens on its first group, as it does after one was chosen.
        if (filled) {
            const Book book = bookIn(lang == Armenian ? English : lang);
            // The count is taken over entries whose group is 1. Both books have two such entries,
            // so ChisloZapisiGruppa is stored as the text "2".
            if (!settings.setValue(Keys::Gruppa, 1).ok() || !settings.setValue(Keys::NameGruppa, book.groups[0]).ok() ||
                !settings.setValue(Keys::IconGruppa, book.icons[0]).ok() ||
                !settings
                     .setValue(Keys::ChisloZapisiGruppa,
                               QString::number(std::count_if(book.entries.begin(), book.entries.end(),
                                                             [](const Book::Entry& e) { return e.group == 1; })))
                     .ok())
                return false;
        }
        // Runs after the settings are written, so it can override them (skin, site address) or
        // change the database before the window reads anything.
        if (prepare)
            prepare(*folder);
        home = std::make_unique<THome>(context());
        home->show();
        // If the window is not exposed within QTest's default wait, start returns false.
        if (!QTest::qWaitForWindowExposed(home.get()))
            return false;
        // A fixed position, so the same picture in both languages frames the window at the same
        // place on screen.
        home->move(260, 145);
        // No status tip of whatever lies under the pointer.
        QCursor::setPos(1279, 799);
        home->activateWindow();
        settle(400);
        return true;
    }
    AppContext context()
    {
        return AppContext{folder->path(),        dialogs,         folder->clock,
                          folder->desktop,       nullptr,         KdfParams::minimal(),
                          folder->trayAvailable, &folder->network};
    }
    ~Session()
    {
        // The window is destroyed before the folder its context was built from.
        home.reset();
        folder.reset();
    }

    template <class T> T* w(const char* name) const { return childNamed<T>(home.get(), name); }
    void menu(const char* action)
    {
        // Triggers the action as a menu click would, then lets the page it opens settle.
        w<QAction>(action)->trigger();
        settle();
    }
    void tab(const char* name)
    {
        auto* tabs = w<QTabWidget>("NASTROIKA_GLAV");
        // Switches by the page widget's object name, not by tab index.
        tabs->setCurrentWidget(w<QWidget>(name));
        settle();
    }
    void type(const char* field, const QString& text)
    {
        auto* edit = w<QWidget>(field);
        edit->setFocus();
        // Focus comes first, so the typed keys reach this field.
        typeText(edit, text);
    }
    void pick(const char* combo, const QString& text)
    {
        auto* box = w<QComboBox>(combo);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // it is emitted here for the slots that listen to it. Text that is not in the list gives
        // index -1, which clears the selection.
        const int index = box->findText(text);
        box->setCurrentIndex(index);
        emit box->activated(index);
        settle();
    }
    void selectRow(const char* view, int row)
    {
        auto* list = w<QAbstractItemView>(view);
        // Column 0 of the given row becomes current, which is what the views' selection handling
        // reacts to.
        list->setCurrentIndex(list->model()->index(row, 0));
        settle();
    }
    void shot(const QString& name)
    {
        settle();
        // The frame geometry includes the title bar, so the picture shows the whole decorated
        // window.
        save(grabRect(home->frameGeometry()), suffixed(name, language));
    }
    void shotWhole(const QString& name)
    {
        settle();
        save(grabWhole(), suffixed(name, language));
    }
    // Shows the next box for real and grabs the window with it.
    void shotOfNextBox(const QString& name, Dialogs::Answer answer = Dialogs::Answer::No)
    {
        // Fixes the file name and the window now. It must be called before the action that opens
        // the box, because the box is grabbed from inside its own modal loop.
        const QString file = suffixed(name, language);
        THome* window = home.get();
        dialogs.grabAnswer = answer;
        // The box pointer is ignored; the grab covers the main window's frame, so the box appears
        // only where it lies over the window.
        dialogs.grab = [file, window](QWidget*) { save(grabRect(window->frameGeometry()), file); };
    }
};

using Scene = std::function<void(int language)>;

// ---- the password book ----

void passbook(int language)
{
    Session s;
    if (!s.start(language))
        return;
    s.selectRow("sDBGrid1", 0);
    s.shot(QStringLiteral("passbook"));
}

void wholeWindow(int language)
{
    Session s;
    if (!s.start(language))
        return;
    s.selectRow("sDBGrid1", 1);
    s.shot(QStringLiteral("window"));
}

void groupEdit(int language)
{
    Session s;
    if (!s.start(language))
        return;
    s.menu("N6");
    // The group names come straight from bookIn, so the second group of the language's book is the
    // one chosen for editing.
    s.pick("sComboBox1", bookIn(language).groups[1]);
    s.shot(QStringLiteral("group-edit"));
}

void groupDelete(int language)
{
    Session s;
    if (!s.start(language))
        return;
    s.menu("N7");
    s.pick("sComboBox9", bookIn(language).groups[1]);
    // The second group goes into sComboBox9 and the first into sComboBox10, both by their
    // displayed text.
    s.pick("sComboBox10", bookIn(language).groups[0]);
    s.shot(QStringLiteral("group-delete"));
}

void entryNew(int language)
{
    Session s;
    if (!s.start(language))
        return;
    s.menu("N1");
    s.type("sEdit6", language == Russian ? QStringLiteral("Госуслуги") : QStringLiteral("Council tax"));
    s.type("sEdit5", language == Russian ? QStringLiteral("ivan.petrov") : QStringLiteral("john.smith"));
    s.type("sEdit4", QStringLiteral("Kx9!lon"));
    s.shot(QStringLiteral("entry-new"));
}

void keyboard(int language)
{
    Session s;
    if (!s.start(language))
        return;
    s.menu("N1");
    s.type("sEdit6", language == Russian ? QStringLiteral("Госуслуги") : QStringLiteral("Council tax"));
    s.type("sEdit5", language == Russian ? QStringLiteral("ivan.petrov") : QStringLiteral("john.smith"));
    s.type("sEdit4", QStringLiteral("Kx9!lon"));
    // Clicks sSpeedButton16 after the three fields are filled, then waits longer than usual before
    // the grab.
    s.w<QToolButton>("sSpeedButton16")->click();
    settle(500);
    const QRect window = s.home->frameGeometry();
    // Grabs the window's full width but only the top 640 pixels, starting at its frame's top-left
    // corner.
    save(grabRect(QRect(window.topLeft(), QSize(window.width(), 640))), suffixed(QStringLiteral("keyboard"), language));
}

void entryEdit(int language)
{
    Session s;
    if (!s.start(language))
        return;
    // The first row is made current before N2, so the action works on that entry.
    s.selectRow("sDBGrid1", 0);
    s.menu("N2");
    s.w<QToolButton>("sSpeedButton49")->click();
    settle();
    s.type("sEdit15", language == Russian ? QStringLiteral("id.yandex.ru") : QStringLiteral("accounts.google.com"));
    s.shot(QStringLiteral("entry-edit"));
}

void entryDelete(int language)
{
    Session s;
    if (!s.start(language))
        return;
    s.selectRow("sDBGrid1", 0);
    // Armed before N3, so the confirmation box that N3 asks is shown for real, grabbed with the
    // window, and closed with its Cancel button.
    s.shotOfNextBox(QStringLiteral("entry-delete"), Dialogs::Answer::Cancel);
    s.menu("N3");
    settle();
}

void printPreview(int language)
{
    Session s;
    if (!s.start(language))
        return;
    // The whole book, not only the first group.
    s.w<QToolButton>("sSpeedButton31")->click();
    settle();
    const QString file = suffixed(QStringLiteral("print-preview"), language);
    // Armed before the print button is clicked, so that button's Dialogs::printPreview call shows
    // the real preview and hands it to this grabber.
    s.dialogs.grab = [file](QWidget* dialog) {
        if (!dialog)
            return;
        // A fixed size, so both languages give pictures of the same size; a null dialog ends the
        // grab without a picture.
        dialog->resize(900, 700);
        settle(500);
        if (auto* preview = dialog->findChild<QPrintPreviewWidget*>()) {
            // The zoom is set to exactly 1.0 on the preview widget itself.
            preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
            preview->setZoomFactor(1.0);
            // The dialog's zoom box says nothing of a zoom set from outside.
            for (auto* zoom : dialog->findChildren<QComboBox*>()) {
                if (zoom->isEditable())
                    zoom->setEditText(QStringLiteral("100%"));
            }
            settle(300);
            // Every scroll area inside the preview is scrolled to its top-left, so the picture
            // starts at the page's top-left corner.
            for (auto* area : preview->findChildren<QAbstractScrollArea*>()) {
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
                area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
            }
        }
        settle(500);
        // Grabs only the dialog's frame, not the main window behind it.
        save(grabRect(dialog->frameGeometry()), file);
    };
    s.menu("N11");
    s.tab("sTabSheet9");
    // The print button of the general tab.
    s.w<QToolButton>("sSpeedButton125")->click();
    settle();
}

// ---- the other pages ----

void generator(int language)
{
    Session s;
    if (!s.start(language))
        return;
    s.menu("N10");
    s.w<QSpinBox>("sSpinEdit2")->setValue(14);
    s.w<QSpinBox>("sSpinEdit3")->setValue(12);
    // The two spin boxes are set to fixed values before sButton1 is clicked, so both languages
    // show the same settings.
    s.w<QAbstractButton>("sButton1")->click();
    s.shot(QStringLiteral("generator"));
}

void logViewer(int language)
{
    Session s;
    if (!s.start(language))
        return;
    // A few events of the day first: an entry stored, a group renamed.
    s.menu("N1");
    s.type("sEdit6", language == Russian ? QStringLiteral("Рамблер") : QStringLiteral("Yahoo Mail"));
    s.type("sEdit5", QStringLiteral("petrov77"));
    s.type("sEdit4", QStringLiteral("Rb-55-xyz"));
    // Stores the typed entry through sSpeedButton20 before N12 opens, so the log has something to
    // list.
    s.w<QToolButton>("sSpeedButton20")->click();
    settle();
    s.menu("N12");
    // The first row of sCheckListBox1 is made current before the shot.
    s.selectRow("sCheckListBox1", 0);
    s.shot(QStringLiteral("log"));
}

// `list`: a list of the tab shown open.
void settingsTab(const QString& name, const char* tab, int language, const char* list = nullptr)
{
    Session s;
    if (!s.start(language))
        return;
    s.menu("N11");
    s.tab(tab);
    if (list) {
        // The popup is opened so that it appears in the screen grab, limited to the part inside
        // the window's frame.
        s.w<QComboBox>(list)->showPopup();
        settle(400);
    }
    s.shot(name);
    // The popup is closed again before the session ends.
    if (list)
        s.w<QComboBox>(list)->hidePopup();
}

void passwordSet(int language)
{
    Session s;
    if (!s.start(language))
        return;
    s.menu("N11");
    s.tab("sTabSheet4");
    // The same password is typed into both fields.
    s.type("sEdit53", QStringLiteral("Kot1983!"));
    s.type("sEdit49", QStringLiteral("Kot1983!"));
    s.w<QAbstractButton>("sCheckBox2")->click();
    // The hint text follows the language: Russian gets a Russian hint, and the other languages get
    // the English one.
    s.type("sEdit57",
           language == Russian ? QStringLiteral("кличка кота и год") : QStringLiteral("cat's name and year"));
    s.shot(QStringLiteral("password-set"));
}

void passwordRemove(int language)
{
    Session s;
    if (!s.start(language))
        return;
    s.menu("N11");
    s.tab("sTabSheet4");
    s.type("sEdit53", QStringLiteral("Kot1983!"));
    s.type("sEdit49", QStringLiteral("Kot1983!"));
    // After the password is typed twice, sSpeedButton106 and then sSpeedButton111 are clicked,
    // with a settle after each, before sCheckBox3 and sEdit51 are used.
    s.w<QToolButton>("sSpeedButton106")->click();
    settle();
    s.w<QToolButton>("sSpeedButton111")->click();
    settle();
    s.w<QAbstractButton>("sCheckBox3")->click();
    s.type("sEdit51", QStringLiteral("Kot1983!"));
    s.shot(QStringLiteral("password-remove"));
}

// Sets the program password directly on the fresh folder's database, through a connection of its
// own, before any window exists, so the window starts with the password already set.
void protect(const ProgramFolder& folder, int language)
{
    DatabaseConnection connection;
    connection.bind(folder.databasePath(), databasePassword());
    ProgramPassword password(connection, folder.file(QLatin1String(PasswordSideFile::FileName)), databasePassword(),
                             KdfParams::minimal());
    // If the fresh folder does not open unlocked, qFatal aborts the whole run, not just this
    // scene.
    if (password.start() != ProgramPassword::Start::Open)
        qFatal("the fresh folder is locked");
    password.set(QStringLiteral("Kot1983!"),
                 language == Russian ? QStringLiteral("кличка кота и год") : QStringLiteral("cat's name and year"));
}

void lock(int language)
{
    Session s;
    // The password is set in prepare, so the window starts with it in force.
    if (!s.start(language, [language](const ProgramFolder& f) { protect(f, language); }))
        return;
    auto* field = s.w<QLineEdit>("sEdit55");
    field->setFocus();
    // A wrong password is typed into sEdit55 and sent with sSpeedButton2; F1 is then pressed in
    // the field before the shot.
    typeText(field, QStringLiteral("wrong"));
    s.w<QToolButton>("sSpeedButton2")->click();
    settle();
    QTest::keyClick(field, Qt::Key_F1);
    s.shot(QStringLiteral("lock"));
}

void prompt(int language)
{
    Session s;
    if (!s.start(language))
        return;
    // Here the password is set on the running window with no hint, and the main window is hidden
    // before askPasswordToRestore is called.
    s.home->programPassword().set(QStringLiteral("Kot1983!"), std::nullopt);
    s.home->hide();
    s.home->askPasswordToRestore();
    settle(500);
    // Any visible prompt window is typed into, grabbed and closed. If none is visible, the scene
    // makes no picture and counts no failure.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<PasswordPromptWindow*>(top); window && window->isVisible()) {
            auto* field = childNamed<QLineEdit>(window, "sEdit1");
            field->setFocus();
            // A prefix of the password set above, one character short, left unconfirmed in the
            // field.
            typeText(field, QStringLiteral("Kot198"));
            // The countdown shows from its first tick.
            settle(1300);
            save(grabRect(window->frameGeometry()), suffixed(QStringLiteral("prompt"), language));
            window->close();
        }
    }
}

// ---- the address book ----

void addressbook(int language)
{
    Session s;
    if (!s.start(language))
        return;
    // N9 opens the page whose grid is sDBGrid2; the contact actions below are triggered from
    // there.
    s.menu("N9");
    s.selectRow("sDBGrid2", 0);
    s.shot(QStringLiteral("addressbook"));
}

void contactNew(int language)
{
    Session s;
    if (!s.start(language))
        return;
    s.menu("N9");
    s.menu("N16");
    const bool ru = language == Russian;
    s.type("sEdit30", ru ? QStringLiteral("Мария") : QStringLiteral("Mary"));
    s.type("sEdit28", ru ? QStringLiteral("Соколова") : QStringLiteral("Wilson"));
    s.type("sEdit31", ru ? QStringLiteral("Тула") : QStringLiteral("Bath"));
    s.type("sEdit36", ru ? QStringLiteral("+7 910 123-45-67") : QStringLiteral("+44 7700 900123"));
    s.shot(QStringLiteral("contact-new"));
}

void contactEdit(int language, bool channel)
{
    Session s;
    if (!s.start(language))
        return;
    s.menu("N9");
    s.selectRow("sDBGrid2", 0);
    s.menu("N17");
    if (channel) {
        // The channel variant also triggers EMail1, clicks sSpeedButton76 and types an address
        // into sEdit62 before the shot.
        s.menu("EMail1");
        s.w<QToolButton>("sSpeedButton76")->click();
        settle();
        s.type("sEdit62",
               language == Russian ? QStringLiteral("ivan@work.example") : QStringLiteral("john@work.example"));
    }
    s.shot(channel ? QStringLiteral("contact-edit-channel") : QStringLiteral("contact-edit"));
}

// ---- the look ----

void skin(const QString& name, const QString& skinName, int language)
{
    Session s;
    // The skin name is written in prepare, before the window reads its settings; whether the write
    // succeeded is not checked.
    if (!s.start(language, [skinName](const ProgramFolder& f) {
            (void)Settings(f.path()).setValue(Keys::SkinsName, skinName).ok();
        }))
        return;
    s.selectRow("sDBGrid1", 0);
    s.shot(name);
}

// The language argument is ignored: the window is always Russian, and the file is saved without a
// language ending.
void floatingButton(int)
{
    Session s;
    if (!s.start(Russian))
        return;
    // Built on the running main window. Being declared after the Session, it is destroyed before
    // the window when the scene returns.
    FloatingButtonWindow button(*s.home);
    button.move(20, 20);
    button.show();
    (void)QTest::qWaitForWindowExposed(&button);
    settle();
    QMenu* menu = button.menu();
    // The menu pops up below the button's bottom centre.
    menu->popup(button.mapToGlobal(QPoint(button.width() / 2, button.height())));
    settle(400);
    // If the settingsMenu submenu exists, its action is highlighted and the submenu popped up at
    // the action's top-right corner, so both menus appear in the picture.
    if (QMenu* settings = button.findChild<QMenu*>(QStringLiteral("settingsMenu"))) {
        menu->setActiveAction(settings->menuAction());
        settings->popup(menu->mapToGlobal(menu->actionGeometry(settings->menuAction()).topRight()));
        settle(400);
    }
    // A fixed screen area of 506×138 pixels from the screen's origin, which covers the button
    // placed at 20,20 and the menus next to it.
    save(grabRect(QRect(0, 0, 506, 138)), QStringLiteral("floating-button.png"));
    menu->close();
}

void updateNotice(int language)
{
    VersionServer server;
    // The local server reports version "9999"; if it cannot listen, the scene counts a failure and
    // makes no picture.
    server.response = VersionServer::ok("9999");
    if (!server.listen()) {
        ++g_failures;
        return;
    }
    Session s;
    if (!s.start(language, [&server](const ProgramFolder& f) {
            (void)Settings(f.path()).setValue(Keys::SiteAddress, server.siteAddress()).ok();
            // prepare only receives a const folder, so the network flag is set through const_cast
            // before the window starts.
            const_cast<ProgramFolder&>(f).network.connected = true;
        }))
        return;
    // Allows 1.5 s for the exchange with the local server before the shot.
    settle(1500);
    s.shot(QStringLiteral("update-notice"));
}

// A window shown at the middle of the screen, grabbed with the whole screen.
void pasteRefused(int language)
{
    Session s;
    if (!s.start(language))
        return;
    // Centres the window on a 1280×800 screen. For example, a window 760 pixels wide lands at x =
    // (1280 - 760) / 2 = 260.
    s.home->move((1280 - s.home->width()) / 2, (800 - s.home->height()) / 2);
    s.menu("N1");
    // 200 characters of 'x' are put on the clipboard and pasted into the focused account field
    // with Ctrl+V.
    QApplication::clipboard()->setText(QString(200, QLatin1Char('x')));
    auto* account = s.w<QLineEdit>("sEdit6");
    account->setFocus();
    const QString file = suffixed(QStringLiteral("paste-refused"), language);
    // Armed before the paste; the box is closed with Ok, and the whole screen is grabbed so the
    // box appears wherever it lies.
    s.dialogs.grabAnswer = Dialogs::Answer::Ok;
    s.dialogs.grab = [file](QWidget*) { save(grabWhole(), file); };
    QTest::keyClick(account, Qt::Key_V, Qt::ControlModifier);
    settle();
}

void groupMenu500(int language)
{
    Session s;
    const auto groups = [](const ProgramFolder& folder) {
        QStringList sql;
        // The 500 group names are numbered, and the icon index cycles: i = 1 gives icon 0, i = 184
        // gives 183, and i = 185 gives 0 again.
        for (int i = 1; i <= 500; ++i)
            sql << QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ГРУППА %1', %2)")
                       .arg(i)
                       .arg((i - 1) % 184);
        folder.sql(sql.join(QLatin1Char(';')));
    };
    // filled is false, so the only groups are these 500 and no first group is preset.
    if (!s.start(language, groups, false))
        return;
    s.home->move((1280 - s.home->width()) / 2, (800 - s.home->height()) / 2);
    settle();
    s.w<QToolButton>("sSpeedButton32")->click();
    settle(500);
    // The menu is looked up by object name and used only while visible; if it is missing or
    // hidden, a failure is counted.
    if (auto* menu = s.home->findChild<QMenu*>(QStringLiteral("Menu_Gruppa")); menu && menu->isVisible()) {
        // End moves the highlight to the last group; Up and then Down return it there, which
        // leaves the list scrolled to its end.
        QTest::keyClick(menu, Qt::Key_End);
        QTest::keyClick(menu, Qt::Key_Up);
        QTest::keyClick(menu, Qt::Key_Down);
        settle(500);
        s.shotWhole(QStringLiteral("group-menu-500"));
        menu->close();
    } else {
        ++g_failures;
    }
}

// The backup folder after a day of changes: the newest archives carry their
// counts, the oldest was written before counts were stored and is counted
// beside the window; the newest is chosen. With `look`, its look is open.
void archives(int language, bool look)
{
    Session s;
    const auto archived = [](const ProgramFolder& folder) {
        const QString backups = folder.file(QStringLiteral("BACKUP_PASS/"));
        QDir().mkpath(backups);
        // Writes one archive of the database as it is at that moment, then back-dates the archive
        // file.
        const auto write = [&](const QString& name, int minutesAgo, bool counted) {
            QByteArray counts;
            // Only counted archives get a counts comment, read from the current database; the
            // uncounted archive gets an empty one.
            if (counted) {
                Database db;
                db.open(folder.databasePath(), databasePassword());
                counts = BookCounts::of(db).toComment();
            }
            // A non-empty result from writeArchive is treated as a failure and aborts the run.
            if (!DatabaseBackup::writeArchive(folder.databasePath(), backups + name, {}, counts).isEmpty())
                qFatal("no archive");
            QFile file(backups + name);
            // The file's modification time is set minutesAgo minutes back: 60 * 15 is 900 minutes
            // (15 hours), then 70 minutes, then 4 minutes.
            if (!file.open(QIODevice::ReadWrite) ||
                !file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo),
                                  QFileDevice::FileModificationTime))
                qFatal("no archive time");
        };
        write(QStringLiteral("BACKUP_18_40_12.zip"), 60 * 15, false);
        // Entries are deleted between archives, so the three hold different books. With seven
        // entries keyed 1 to 7, this delete removes 3 and 6, leaving five; the next one removes 1,
        // 4 and 7, leaving 2 and 5.
        folder.sql(QStringLiteral("DELETE FROM Pass WHERE ID_Pass % 3 = 0"));
        write(QStringLiteral("BACKUP_8_55_3.zip"), 70, true);
        folder.sql(QStringLiteral("DELETE FROM Pass WHERE ID_Pass % 3 = 1"));
        write(QStringLiteral("BACKUP_9_1_44.zip"), 4, true);
    };
    if (!s.start(language, archived))
        return;
    s.menu("N11");
    s.tab("sTabSheet7");
    s.w<QToolButton>("archivesButton")->click();
    // The archives dialog is found by type among the main window's children, then waited on until
    // its counts are in.
    auto* archivesDialog = s.home->findChild<ArchivesDialog*>();
    archivesDialog->move(s.home->frameGeometry().topLeft() + QPoint(50, 60));
    archivesDialog->waitForCounts();
    settle(400);
    auto* list = s.w<QTreeWidget>("archiveList");
    // The first row of archiveList is made current before either picture is taken.
    list->setCurrentItem(list->topLevelItem(0));
    if (!look) {
        settle();
        // The grab covers the union of the main window and dialog frames, so both appear whole.
        save(grabRect(s.home->frameGeometry().united(archivesDialog->frameGeometry())),
             suffixed(QStringLiteral("archives"), language));
        return;
    }
    s.w<QToolButton>("lookButton")->click();
    settle(400);
    // The look dialog is found by object name; if it is missing, a failure is counted and no
    // picture is made.
    auto* dialog = s.home->findChild<QDialog*>(QStringLiteral("ArchiveLookDialog"));
    if (!dialog) {
        std::fprintf(stderr, "screenshots: no look into the archive\n");
        ++g_failures;
        return;
    }
    dialog->move(s.home->frameGeometry().topLeft() + QPoint(110, 90));
    settle(400);
    save(grabRect(s.home->frameGeometry().united(dialog->frameGeometry())),
         suffixed(QStringLiteral("archive-look"), language));
    dialog->close();
}

void damagedBook(int language)
{
    Session s;
    const auto damage = [](const ProgramFolder& folder) {
        // Adds 1500 rows to the first group through a recursive count, each with a comment of 100
        // random bytes written as 200 hex digits. The group's stored count is then set to 1502,
        // the book's two first-group entries plus these 1500.
        folder.sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                                  "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy) "
                                  "SELECT 1, 'account ' || i, 'login', 'pw', hex(randomblob(100)) FROM n"));
        (void)Settings(folder.path()).setValue(Keys::ChisloZapisiGruppa, QStringLiteral("1502")).ok();
        const QString backups = folder.file(QStringLiteral("BACKUP_PASS/"));
        QDir().mkpath(backups);
        // The archive is written before the damage, so the backup folder holds an intact copy.
        if (!DatabaseBackup::writeArchive(folder.databasePath(), backups + QStringLiteral("BACKUP_8_0_0.zip"))
                 .isEmpty())
            qFatal("no archive");
        QFile file(folder.databasePath());
        if (!file.open(QIODevice::ReadWrite))
            qFatal("no book");
        QByteArray bytes = file.readAll();
        // Overwrites 20 bytes with 'X' starting 30 bytes past 60% of the file. For a
        // 1,000,000-byte file, that is bytes 600,030 to 600,049.
        bytes.replace(qsizetype(double(bytes.size()) * 0.6) + 30, 20, QByteArray(20, 'X'));
        file.seek(0);
        file.write(bytes);
    };
    const QString file = suffixed(QStringLiteral("damaged-book"), language);
    s.dialogs.grabAnswer = Dialogs::Answer::No;
    // Armed before start, so the first box the program asks while this session runs is shown for
    // real and closed with No.
    s.dialogs.grab = [file](QWidget* box) {
        // The grab covers the box together with every visible main window; if neither exists, the
        // area is invalid and the whole screen is grabbed.
        QRect area = box ? box->frameGeometry() : QRect();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<THome*>(top) && top->isVisible())
                area = area.united(top->frameGeometry());
        }
        save(area.isValid() ? grabRect(area) : grabWhole(), file);
    };
    (void)s.start(language, damage);
    // start's result is ignored above, because the picture depends only on the armed grab firing.
    settle();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Drops the program name, leaving the output folder first and then any picture names.
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: screenshot_driver <output folder> [picture ...]\n");
        // Exit code 2 marks a usage error, unlike the 1 used for failed pictures.
        return 2;
    }
    g_out = args.first();
    QDir().mkpath(g_out);
    // Empty means every picture is made. Names must match the keys below exactly, and a name that
    // matches nothing makes no picture.
    const QStringList wanted = args.mid(1);

    // Listed in run order; each entry is run once in Russian and once in English.
    const std::vector<std::pair<QString, Scene>> scenes = {
        {QStringLiteral("passbook"), passbook},
        {QStringLiteral("settings"), [](int l) { settingsTab(QStringLiteral("settings"), "sTabSheet7", l); }},
        {QStringLiteral("group-edit"), groupEdit},
        {QStringLiteral("group-delete"), groupDelete},
        {QStringLiteral("entry-new"), entryNew},
        {QStringLiteral("generator"), generator},
        {QStringLiteral("keyboard"), keyboard},
        {QStringLiteral("log"), logViewer},
        {QStringLiteral("entry-edit"), entryEdit},
        {QStringLiteral("entry-delete"), entryDelete},
        {QStringLiteral("password-set"), passwordSet},
        {QStringLiteral("password-remove"), passwordRemove},
        {QStringLiteral("lock"), lock},
        {QStringLiteral("prompt"), prompt},
        {QStringLiteral("addressbook"), addressbook},
        {QStringLiteral("contact-new"), contactNew},
        {QStringLiteral("contact-edit"), [](int l) { contactEdit(l, false); }},
        {QStringLiteral("contact-edit-channel"), [](int l) { contactEdit(l, true); }},
        {QStringLiteral("general"), [](int l) { settingsTab(QStringLiteral("general"), "sTabSheet9", l); }},
        {QStringLiteral("skins"), [](int l) { settingsTab(QStringLiteral("skins"), "sTabSheet5", l); }},
        {QStringLiteral("skin-dark"), [](int l) { skin(QStringLiteral("skin-dark"), QStringLiteral("NightBlue"), l); }},
        {QStringLiteral("skin-sandbeach"),
         [](int l) { skin(QStringLiteral("skin-sandbeach"), QStringLiteral("SandBeach"), l); }},
        {QStringLiteral("button-skins"),
         [](int l) { settingsTab(QStringLiteral("button-skins"), "sTabSheet6", l, "sComboBox22"); }},
        {QStringLiteral("about"), [](int l) { settingsTab(QStringLiteral("about"), "sTabSheet10", l); }},
        {QStringLiteral("update-notice"), updateNotice},
        {QStringLiteral("window"), wholeWindow},
        {QStringLiteral("print-preview"), printPreview},
        {QStringLiteral("damaged-book"), damagedBook},
        {QStringLiteral("archives"), [](int l) { archives(l, false); }},
        {QStringLiteral("archive-look"), [](int l) { archives(l, true); }},
    };
    // Pictures made once, not per language.
    const std::map<QString, std::function<void()>> singles = {
        {QStringLiteral("floating-button"), [] { floatingButton(Russian); }},
        {QStringLiteral("window-hy"), [] { wholeWindow(Armenian); }},
        {QStringLiteral("group-menu-500"), [] { groupMenu500(Russian); }},
        {QStringLiteral("paste-refused"), [] { pasteRefused(Russian); }},
    };

    for (const auto& [name, scene] : scenes) {
        if (!wanted.isEmpty() && !wanted.contains(name))
            continue;
        // Each scene builds and tears down its own sessions, so the two languages never share a
        // folder or window.
        for (int language : {Russian, English})
            scene(language);
    }
    // The singles run after all language scenes, in the map's key order, with no language ending
    // added except window-hy, which gets -hy through suffixed.
    for (const auto& [name, scene] : singles) {
        if (!wanted.isEmpty() && !wanted.contains(name))
            continue;
        scene();
    }
    // Any failed save or scene failure makes the exit code 1; scenes that return early at start
    // count nothing.
    return g_failures == 0 ? 0 : 1;
}
