#pragma once

#include <QObject>

class QLineEdit;

// The keys of a field that asks for the program password: Enter and Esc both
// submit (Esc is no cancel here), F1 unmasks the field for good, F12 asks to
// close.
class PasswordKeyFilter final : public QObject
{
    Q_OBJECT
public:
    explicit PasswordKeyFilter(QLineEdit* field);

signals:
    void submitted(const QString& typed);
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_field;
};
