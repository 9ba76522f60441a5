// Plays the user in the unpacked release: once the main window is up it makes a
// group, stores an entry in it and says on standard output what it saw, one
// "proof: ..." line a step. Every message box on the way is reported with its
// text and answered with its default button. The script that loaded it reads
// the lines, looks at the files and takes the screenshot.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

void say(const QString& text)
{
    QString line = text;
    line.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::printf("proof: %s\n", qPrintable(line));
    std::fflush(stdout);
}

template <class T> T* find(const char* name)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (T* found = top->findChild<T*>(QLatin1String(name)))
            return found;
    }
    return nullptr;
}

// One key event a character, as typing does: the fields react to edits only.
void type(QWidget* field, const QString& text)
{
    field->setFocus();
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &release);
    }
}

class ProofDriver final : public QObject
{
public:
    ProofDriver()
    {
        const QString account = QStringLiteral("Proof entry");
        m_steps = {
            {"the window", [] { return find<QAbstractItemView>("sDBGrid1") && find<QAction>("N5"); },
             [] {
                 QAbstractItemView* list = find<QAbstractItemView>("sDBGrid1");
                 say(QStringLiteral("the window is up: \"%1\", the book shows %2 entries")
                         .arg(list->window()->windowTitle())
                         .arg(list->model() ? list->model()->rowCount() : 0));
             }},
            {"a new group", [] { return find<QAction>("N5") != nullptr; },
             [] {
                 find<QAction>("N5")->trigger();
                 type(find<QLineEdit>("sEdit1"), QStringLiteral("Proof"));
                 say(QStringLiteral("creating the group \"Proof\""));
                 find<QAbstractButton>("sSpeedButton13")->click();
             }},
            {"a new entry", [] { return find<QAction>("N1") != nullptr; },
             [account] {
                 find<QAction>("N1")->trigger();
                 type(find<QLineEdit>("sEdit6"), account);
                 type(find<QLineEdit>("sEdit5"), QStringLiteral("proof-login"));
                 type(find<QLineEdit>("sEdit4"), QStringLiteral("Vq7-long-proof-pass"));
                 QAbstractButton* store = find<QAbstractButton>("sSpeedButton20");
                 say(QStringLiteral("storing the entry \"%1\" (the store button is %2)")
                         .arg(account, store->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled")));
                 store->click();
             }},
            {"the stored entry", [] { return find<QAbstractItemView>("sDBGrid1") != nullptr; },
             [] {
                 QAbstractItemView* list = find<QAbstractItemView>("sDBGrid1");
                 const QModelIndex current = list->currentIndex();
                 say(QStringLiteral("the book shows %1 entries, the current one is \"%2\"")
                         .arg(list->model() ? list->model()->rowCount() : 0)
                         .arg(current.isValid() ? current.data().toString() : QString()));
                 list->window()->raise();
                 list->window()->activateWindow();
             }},
        };
        m_clock.start();
        connect(&m_timer, &QTimer::timeout, this, &ProofDriver::tick);
        m_timer.start(200);
    }

private:
    struct Step
    {
        const char* name;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    void tick()
    {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            answer(box);
            return;
        }
        if (m_acting || m_next >= m_steps.size())
            return;
        const Step& step = m_steps[m_next];
        if (!step.ready()) {
            if (m_clock.elapsed() > 120000) {
                say(QStringLiteral("stopped: no %1 within 120 s").arg(QLatin1String(step.name)));
                m_next = m_steps.size();
            }
            return;
        }
        ++m_next;
        // Acted outside the timer's call: a box that the step opens runs its own
        // loop, in which this timer (never called recursively) must answer it.
        m_acting = true;
        QTimer::singleShot(0, this, [this, act = step.act] {
            act();
            m_acting = false;
            m_clock.restart();
            if (m_next == m_steps.size())
                say(QStringLiteral("finished"));
        });
    }

    static void answer(QMessageBox* box)
    {
        say(QStringLiteral("box: %1").arg(box->text()));
        QAbstractButton* button = box->defaultButton();
        if (!button && !box->buttons().isEmpty())
            button = box->buttons().first();
        if (button) {
            say(QStringLiteral("answered: %1").arg(button->text()));
            button->click();
        } else {
            box->done(0);
        }
    }

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    bool m_acting = false;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

} // namespace

class ProofDriverPlugin final : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ProofDriver.json")
public:
    QObject* create(const QString&, const QString&) override { return new ProofDriver; }
};

#include "ProofDriver.moc"
