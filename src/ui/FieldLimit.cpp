#include "FieldLimit.h"

#include "PageHost.h"
#include "platform/Dialogs.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace {

// Qt's own largest maxLength: nothing is cut before the validator sees it.
constexpr int QtLargestLength = 32767;
constexpr int PasteRefusedMessage = 358;
constexpr const char* AnnouncedProperty = "refusalsAnnounced";

bool isControl(char32_t ch)
{
    return QChar::category(ch) == QChar::Other_Control;
}

} // namespace

FieldLimit::FieldLimit(QLineEdit* field) : QValidator(field) {}

FieldLimit* FieldLimit::attach(QLineEdit* field, int limit)
{
    FieldLimit* fieldLimit = of(field);
    if (!fieldLimit) {
        fieldLimit = new FieldLimit(field);
        fieldLimit->m_limit = field->maxLength();
        field->setMaxLength(QtLargestLength);
        field->setValidator(fieldLimit);
    }
    if (limit >= 0)
        fieldLimit->setLimit(limit);
    return fieldLimit;
}

FieldLimit* FieldLimit::of(const QLineEdit* field)
{
    return qobject_cast<FieldLimit*>(const_cast<QValidator*>(field->validator()));
}

void FieldLimit::setLimit(int limit)
{
    m_limit = limit;
}

void FieldLimit::setInner(QValidator* inner)
{
    if (m_inner == inner)
        return;
    delete m_inner;
    m_inner = inner;
    if (inner)
        inner->setParent(this);
}

qsizetype FieldLimit::characterCount(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

QValidator::State FieldLimit::validate(QString& input, int& pos) const
{
    QString kept;
    kept.reserve(input.size());
    int keptPos = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (isControl(input[i].unicode())) {
            if (i < pos)
                --keptPos;
            continue;
        }
        kept += input[i];
    }
    const qsizetype count = characterCount(kept);
    if (count > m_limit) {
        // A single typed character past the limit is refused as a full field
        // refuses it; more at once is a paste or a drop the user must hear of.
        if (count - m_acceptedCount > 1) {
            auto* self = const_cast<FieldLimit*>(this);
            QTimer::singleShot(0, self, [self, limit = m_limit] { emit self->refused(limit); });
        }
        return Invalid;
    }
    input = kept;
    pos = keptPos;
    const State state = m_inner ? m_inner->validate(input, pos) : Acceptable;
    if (state != Invalid)
        m_acceptedCount = count;
    return state;
}

namespace FieldLimits {

FieldLimit* attach(PageHost& host, QLineEdit* field, int limit)
{
    FieldLimit* fieldLimit = FieldLimit::attach(field, limit);
    // A page may have put the limit on before (a channel's field): the box is
    // connected once all the same.
    if (!fieldLimit->property(AnnouncedProperty).toBool()) {
        fieldLimit->setProperty(AnnouncedProperty, true);
        QObject::connect(fieldLimit, &FieldLimit::refused, field, [&host, field](int limit) {
            host.dialogs().warning(field->window(), host.text(PasteRefusedMessage).arg(limit));
        });
    }
    return fieldLimit;
}

void attachAll(PageHost& host, QWidget* page)
{
    for (QLineEdit* field : page->findChildren<QLineEdit*>()) {
        QObject* owner = field->parent();
        if (qobject_cast<QAbstractSpinBox*>(owner) || qobject_cast<QComboBox*>(owner))
            continue;
        attach(host, field);
    }
}

} // namespace FieldLimits
