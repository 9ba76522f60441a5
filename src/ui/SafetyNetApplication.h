#pragma once

#include <QApplication>

#include <exception>
#include <functional>

// The application object, with a last net under every event handler: an
// exception that escapes a slot or an event handler (one not wrapped in
// `guarded`) is caught here and handed to the net, which tells the user, and
// the program keeps running. Qt itself ends the program on such an escape.
class SafetyNetApplication final : public QApplication
{
public:
    using QApplication::QApplication;

    // Who tells the user; until one is set, the escape goes to standard error.
    void setNet(std::function<void(const std::exception&)> net) { m_net = std::move(net); }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void caught(const std::exception& error) const;

    std::function<void(const std::exception&)> m_net;
};
