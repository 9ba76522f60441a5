#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A folder field: shows a folder and offers a browse button; typing into it
// is refused, so the browse dialog is the way to change it.
class DirectoryEdit final : public QWidget
{
    Q_OBJECT
public:
    explicit DirectoryEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& folder);
    QLineEdit* field() const { return m_field; }
    QToolButton* browseButton() const { return m_browse; }

signals:
    void browseRequested();

private:
    QLineEdit* m_field;
    QToolButton* m_browse;
};
