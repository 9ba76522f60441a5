#pragma once

struct ExportTable;
class PageHost;
class QByteArray;
class QString;
class QWidget;
struct ExportFormat;

// Taking the book out: the entry list as the password book shows it (the
// shown group or all groups, in the current order) exported in one of the
// table formats or printed, and the whole book in KeePassXC's CSV layout.
// The user chooses the file; a refusal of the database or the disk is said.
class BookExports final
{
public:
    BookExports(PageHost& host, QWidget& parent);

    void exportAs(const ExportFormat& format, const QString& caption);
    // Every entry of the book with its group, comment and addresses.
    void exportKeePassXc(const QString& caption);
    void print();

private:
    // False when the database refused; the user has been told why.
    [[nodiscard]] bool readShownList(ExportTable& table);
    void save(const QString& path, const QByteArray& bytes);

    PageHost& m_host;
    QWidget& m_parent;
};
