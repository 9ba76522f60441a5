/*
 * Builds a tool window of keys in rows: digits with backspace, three Latin rows, the interface
 * language's own letters twelve to a row, the generator's symbols fifteen to a row, then shift,
 * space and close. Each key's click inserts its character into the bound field, upper-cased while
 * shift is down. open() reuses the window's keyboard when its language still matches, binds it to
 * the field, places it beside the field and returns the focus there. The keyboard hides with its
 * field and gives the focus back when it closes.
 */
#include "PasswordKeyboard.h"

#include "core/PasswordGenerator.h"

#include "PageHost.h"
#include "core/SessionState.h"
#include "platform/OnScreenKeyboard.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Minimum side of a key in pixels; shift and close are twice as wide.
constexpr int KeySide = 28;
constexpr qsizetype LettersPerRow = 12;
constexpr qsizetype SymbolsPerRow = 15;

const QString Digits = QStringLiteral("1234567890");
const QString LatinRows[] = {QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"), QStringLiteral("zxcvbnm")};

// A key's caption: a lone '&' would be taken for a mnemonic mark.
QString caption(const QString& text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

PasswordKeyboard::PasswordKeyboard(PageHost& host, int languageIndex, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_host(host), m_languageIndex(languageIndex)
{
    setObjectName(QStringLiteral("PasswordKeyboard"));
    setWindowTitle(host.text(CaptionMessage));
    setAccessibleName(windowTitle());
    // The field keeps the focus while the keys are clicked.
    setAttribute(Qt::WA_ShowWithoutActivating);

    // Each key goes into the last row added, so rows and keys must be added in the order they
    // appear.
    m_rows = new QVBoxLayout(this);
    m_rows->setSpacing(2);
    m_rows->setContentsMargins(4, 4, 4, 4);

    addRow(Digits);
    // Added after the digit row's stretch, so backspace sits at that row's right end.
    QToolButton* backspace = addKey(QStringLiteral("keyBackspace"), host.text(BackspaceMessage));
    backspace->setText(QStringLiteral("⌫"));
    connect(backspace, &QToolButton::clicked, this, [this] {
        if (QLineEdit* target = field(); target && !target->isReadOnly())
            target->backspace();
    });
    for (const QString& row : LatinRows)
        addRow(row);
    // Split into rows of 12: a 33-letter alphabet gives rows of 12, 12 and 9; an empty string adds
    // no row.
    const QString own = languageLetters(languageIndex);
    for (qsizetype at = 0; at < own.size(); at += LettersPerRow)
        addRow(own.mid(at, LettersPerRow));
    // The space is removed because it has its own wide key; the header's 31 symbols less the space
    // make two rows of 15.
    QString printable = symbols();
    printable.remove(QLatin1Char(' '));
    for (qsizetype at = 0; at < printable.size(); at += SymbolsPerRow)
        addRow(printable.mid(at, SymbolsPerRow));

    // An empty row that addKey fills with shift, space and close.
    m_rows->addLayout(new QHBoxLayout);
    m_shift = addKey(QStringLiteral("keyShift"), host.text(ShiftMessage));
    m_shift->setText(QStringLiteral("⇧"));
    // Checkable, so it stays down until clicked again; each toggle calls setShifted.
    m_shift->setCheckable(true);
    m_shift->setMinimumWidth(2 * KeySide);
    connect(m_shift, &QToolButton::toggled, this, &PasswordKeyboard::setShifted);
    // keyName gives key_0020 for the space, the same scheme as the character keys.
    QToolButton* space = addKey(keyName(QLatin1Char(' ')), host.text(SpaceMessage));
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(space, &QToolButton::clicked, this, [this] { type(QStringLiteral(" ")); });
    QToolButton* close = addKey(QStringLiteral("keyClose"), host.text(CloseMessage));
    close->setText(QStringLiteral("✕"));
    close->setMinimumWidth(2 * KeySide);
    // Closing this way runs closeEvent, which hands the focus back to the field.
    connect(close, &QToolButton::clicked, this, &QWidget::close);
}

QString PasswordKeyboard::languageLetters(int languageIndex)
{
    switch (languageIndex) {
    case 0: return QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    case 2: return QStringLiteral("äöüß");
    case 3: return QStringLiteral("абвгдеёжзійклмнопрстуўфхцчшыьэюя");
    case 4: return QStringLiteral("абвгґдеєжзиіїйклмнопрстуфхцчшщьюя");
    case 5: return QStringLiteral("çəğıöşü");
    case 6: return QStringLiteral("աբգդեզէըթժիլխծկհձղճմյնշոչպջռսվտրցւփքօֆ");
    case 7: return QStringLiteral("аәбвгғдеёжзийкқлмнңоөпрстуұүфхһцчшщъыіьэюя");
    case 8: return QStringLiteral("абвгғдеёжзиӣйкқлмнопрстуӯфхҳчҷшъэюя");
    // Index 1 and any unlisted index have no extra letters.
    default: return {};
    }
}

QString PasswordKeyboard::symbols()
{
    // The generator's symbol class, so that every symbol it draws can be typed.
    for (const PasswordGenerator::CharacterClassData& characterClass : PasswordGenerator::CharacterClasses) {
        if (characterClass.id == PasswordGenerator::CharacterClass::Symbols)
            return characterClass.characters.toString();
    }
    // Without a symbol class in the generator, no symbol rows are built.
    return {};
}

QString PasswordKeyboard::keyName(QChar lower)
{
    // The code point in four zero-padded hex digits: 'a' (U+0061) gives key_0061.
    return QStringLiteral("key_%1").arg(lower.unicode(), 4, 16, QLatin1Char('0'));
}

void PasswordKeyboard::addRow(const QString& characters)
{
    m_rows->addLayout(new QHBoxLayout);
    for (QChar lower : characters) {
        QToolButton* key = addKey(keyName(lower), QString(lower));
        key->setText(caption(QString(lower)));
        // Only characters with a distinct upper case are recorded, so setShifted renames only
        // those; digits and symbols keep their captions.
        if (lower.toUpper() != lower)
            m_letters.push_back({key, lower});
        // The lambda reads m_shifted at click time, so one connection serves both cases.
        connect(key, &QToolButton::clicked, this,
                [this, lower] { type(QString(m_shifted ? lower.toUpper() : lower)); });
    }
    // The row just added is the last layout item; the stretch packs its keys to the left.
    static_cast<QHBoxLayout*>(m_rows->itemAt(m_rows->count() - 1)->layout())->addStretch();
}

QToolButton* PasswordKeyboard::addKey(const QString& objectName, const QString& accessibleName)
{
    auto* key = new QToolButton(this);
    key->setObjectName(objectName);
    key->setAccessibleName(accessibleName);
    // The window's renaming by captions would call "⇧" what is named "Shift".
    key->setProperty("fixedAccessibleName", true);
    key->setMinimumSize(KeySide, KeySide);
    key->setAutoRaise(false);
    // The key goes into the row most recently added to m_rows.
    auto* row = static_cast<QHBoxLayout*>(m_rows->itemAt(m_rows->count() - 1)->layout());
    row->addWidget(key);
    return key;
}

void PasswordKeyboard::bind(QLineEdit* password)
{
    // The old field loses the filter so its hiding no longer hides this keyboard.
    if (m_field)
        m_field->removeEventFilter(this);
    m_field = password;
    if (m_field)
        m_field->installEventFilter(this);
}

// field() is null once the field is destroyed or is not a QLineEdit, and a read-only field takes
// nothing.
void PasswordKeyboard::type(const QString& text)
{
    // insert() replaces the selection and keeps within the field's maxLength.
    if (QLineEdit* target = field(); target && !target->isReadOnly())
        target->insert(text);
}

void PasswordKeyboard::setShifted(bool shifted)
{
    m_shifted = shifted;
    // Caption and accessible name both change, so a screen reader announces the letter a click
    // would type.
    for (const LetterKey& letter : m_letters) {
        const QChar shown = shifted ? letter.lower.toUpper() : letter.lower;
        letter.button->setText(QString(shown));
        letter.button->setAccessibleName(QString(shown));
    }
}

void PasswordKeyboard::placeNear(const QWidget* field)
{
    // adjustSize first, so width() and height() below are the keyboard's real size.
    adjustSize();
    QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The field's own screen, where known, replaces the primary screen.
    if (const QScreen* screen = field->screen())
        area = screen->availableGeometry();
    // Below the field with a 4-pixel gap.
    QPoint at = field->mapToGlobal(QPoint(0, field->height() + 4));
    // If it would pass the bottom of the area, it goes above the field instead.
    if (at.y() + height() > area.bottom())
        at.setY(field->mapToGlobal(QPoint(0, 0)).y() - height() - 4);
    // std::max keeps clamp's bounds ordered when the keyboard is wider than the area; it then sits
    // at the area's left edge.
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
    // The same guard vertically: a keyboard taller than the area sits at its top.
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    move(at);
}

void PasswordKeyboard::returnFocus()
{
    QLineEdit* target = field();
    // A hidden or destroyed field gets no focus.
    if (!target || !target->isVisible())
        return;
    // The field's window is activated first, since the keyboard is a separate tool window.
    target->window()->activateWindow();
    target->setFocus(Qt::OtherFocusReason);
}

void PasswordKeyboard::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    returnFocus();
}

void PasswordKeyboard::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the keyboard as its close key does.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool PasswordKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    // A keyboard without its field (page left, window hidden) has no use.
    if (event->type() == QEvent::Hide && watched == m_field.data())
        hide();
    // The base filter returns false, so the field still receives the event.
    return QWidget::eventFilter(watched, event);
}

void PasswordKeyboard::open(PageHost& host, QLineEdit* field)
{
    OnScreenKeyboard* desktop = host.onScreenKeyboard();
    // The desktop's keyboard is tried first; if there is none or it does not start, the program's
    // own keyboard is used.
    if (!desktop || !desktop->start()) {
        QWidget* window = field->window();
        const int language = host.state().languageIndex;
        // Only a direct child of the field's window is reused, so open creates at most one per
        // window.
        auto* keyboard = window->findChild<PasswordKeyboard*>(QString(), Qt::FindDirectChildrenOnly);
        // Captions were fixed in the language it was built with; after a language change it is
        // rebuilt.
        if (keyboard && keyboard->languageIndex() != language) {
            delete keyboard;
            keyboard = nullptr;
        }
        if (!keyboard)
            keyboard = new PasswordKeyboard(host, language, window);
        keyboard->bind(field);
        keyboard->placeNear(field);
        keyboard->show();
        keyboard->raise();
    }
    // The field gets the focus back in both cases.
    field->activateWindow();
    field->setFocus(Qt::OtherFocusReason);
}

void PasswordKeyboard::attach(PageHost& host, QToolButton* button, QLineEdit* field)
{
    // The field is the connection's context, so the connection ends with the field; host is
    // captured by reference and must outlive it.
    QObject::connect(button, &QToolButton::clicked, field, [&host, field] { open(host, field); });
}
