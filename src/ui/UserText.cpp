#include "UserText.h"

#include <QLabel>

namespace UserText {

QString isolated(const QString& text)
{
    // FIRST STRONG ISOLATE ... POP DIRECTIONAL ISOLATE; the closing mark also
    // ends any embedding or override the text opened and left open.
    if (text.isEmpty())
        return text;
    return QChar(0x2068) + text + QChar(0x2069);
}

void plainLabels(QWidget* root)
{
    for (QLabel* label : root->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}

} // namespace UserText
