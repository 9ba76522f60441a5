/*
 * A read-only line edit with a folder-icon tool button beside it; the button's click is passed on
 * as browseRequested, and the text is read and set only through text() and setText().
 */
#include "DirectoryEdit.h"

#include "ui/GuiResources.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

DirectoryEdit::DirectoryEdit(QWidget* parent)
    : QWidget(parent), m_field(new QLineEdit(this)), m_browse(new QToolButton(this))
{
    GuiResources::load();
    m_field->setReadOnly(true);
    m_browse->setIcon(QIcon(QStringLiteral(":/icons/folder.svg")));
    m_browse->setAutoRaise(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch factor 1 gives the field all spare width, leaving the button at its own size.
    layout->addWidget(m_field, 1);
    layout->addWidget(m_browse);
    connect(m_browse, &QToolButton::clicked, this, &DirectoryEdit::browseRequested);
}

QString DirectoryEdit::text() const
{
    return m_field->text();
}

void DirectoryEdit::setText(const QString& folder)
{
    m_field->setText(folder);
}
