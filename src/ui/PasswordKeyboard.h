#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class PageHost;
class QToolButton;
class QVBoxLayout;

// The program's own small on-screen keyboard: a tool window beside a password
// field whose keys type into that field with the mouse, for desktops without
// a keyboard of their own. It never takes a key from the field it serves.
class PasswordKeyboard final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PasswordKeyboard)
public:
    static constexpr int ShiftMessage = 340;
    static constexpr int BackspaceMessage = 341;
    static constexpr int CloseMessage = 342;
    static constexpr int CaptionMessage = 343;
    static constexpr int SpaceMessage = 344;

    // Keys for the letters of interface language `languageIndex`; captions
    // from `host` in that language.
    PasswordKeyboard(PageHost& host, int languageIndex, QWidget* parent);

    // Keys type into `field` from now on.
    void bind(QLineEdit* password);
    QLineEdit* field() const { return qobject_cast<QLineEdit*>(m_field.data()); }
    int languageIndex() const { return m_languageIndex; }

    // The letters of the interface language beyond the Latin alphabet, in
    // lower case (empty for English).
    static QString languageLetters(int languageIndex);
    // The password generator's 31 symbols, the space included.
    static QString symbols();
    // The object name of the key that types `lower` (in lower case).
    static QString keyName(QChar lower);

    // The keyboard button of a password field: the desktop's keyboard where
    // the host has one that starts, else this keyboard bound to `field`; the
    // focus goes back to `field` either way.
    static void open(PageHost& host, QLineEdit* field);
    // Makes `button` open a keyboard for `field` on a click.
    static void attach(PageHost& host, QToolButton* button, QLineEdit* field);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct LetterKey
    {
        QToolButton* button;
        QChar lower;
    };

    void addRow(const QString& characters);
    QToolButton* addKey(const QString& objectName, const QString& accessibleName);
    void type(const QString& text);
    void setShifted(bool shifted);
    void placeNear(const QWidget* field);
    void returnFocus();

    PageHost& m_host;
    const int m_languageIndex;
    // Held as an object: a field being destroyed is a QLineEdit no more when
    // its last events arrive.
    QPointer<QObject> m_field;
    std::vector<LetterKey> m_letters;
    QToolButton* m_shift = nullptr;
    bool m_shifted = false;
    QVBoxLayout* m_rows = nullptr;
};
