#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The fixed list of (control, property, message) assignments that puts the
// interface into a language. Compiled in as a resource.
class LanguageTable final
{
public:
    enum class Property { Text, Hint, Item, SliderOn, SliderOff };

    struct Row
    {
        QString section; // the page, tab, panel or menu holding the control
        QString control; // objectName
        Property property;
        int item; // option index for Property::Item
        int message;
    };

    static const LanguageTable& instance();
    const QList<Row>& rows() const { return m_rows; }

    // The rows of a table text (UTF-8): "[section]" lines, then
    // "<control> <text|hint|slider_on|slider_off|itemN> <message>" lines; blank
    // lines, '#' comments and malformed lines are skipped.
    static QList<Row> parse(const QByteArray& utf8);

private:
    LanguageTable();
    QList<Row> m_rows;
};
