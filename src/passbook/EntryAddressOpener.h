#pragma once

class PageHost;
class QString;
class QWidget;

// Opening an entry's stored addresses with the desktop's programs: the web
// page, and the web mail service of an e-mail address's domain. Only web
// addresses are handed on: a stored text must not make the desktop open a
// local file or start a program. What is refused or fails is said.
class EntryAddressOpener final
{
public:
    EntryAddressOpener(PageHost& host, QWidget& parent);

    void openWebPage(const QString& address);
    void openMailService(const QString& mailAddress);

private:
    void open(const QString& address);

    PageHost& m_host;
    QWidget& m_parent;
};
