#pragma once

#include <QPointer>
#include <QValidator>

class PageHost;
class QLineEdit;
class QWidget;

// What is typed or pasted into a single-line field is what is stored. The
// field's limit counts characters, a surrogate pair as one, and an insertion
// that would pass it is refused whole instead of being cut; control
// characters (a pasted line break or tab, a stray escape) are dropped as they
// come. Qt's own maxLength counts UTF-16 units and cuts silently, so a
// limited field keeps it at Qt's largest value and this validator decides.
class FieldLimit final : public QValidator
{
    Q_OBJECT

public:
    // Puts a limit on `field`: `limit` characters, or the maxLength its form
    // gave it when `limit` is negative. A second call changes the limit.
    static FieldLimit* attach(QLineEdit* field, int limit = -1);
    // The limit on `field`, or null.
    static FieldLimit* of(const QLineEdit* field);

    int limit() const { return m_limit; }
    void setLimit(int limit);
    // What is left after the limit also has to pass `inner` (owned by the
    // limit from then on; null for none), such as digits only.
    void setInner(QValidator* inner);

    State validate(QString& input, int& pos) const override;

    // Characters as the user counts them: a surrogate pair is one.
    static qsizetype characterCount(const QString& text);

signals:
    // More than one character at once (a paste, a drop) did not fit and was refused.
    void refused(int limit);

private:
    explicit FieldLimit(QLineEdit* field);

    int m_limit = 0;
    // The length of the text last let through: what an insertion adds to.
    mutable qsizetype m_acceptedCount = 0;
    QPointer<QValidator> m_inner;
};

// The field limits of a page: every single-line field under `page` (not the
// editors inside spin boxes and drop-down lists) gets its limit from its
// form, and a refused paste tells the user the limit in a box.
namespace FieldLimits {
void attachAll(PageHost& host, QWidget* page);
// One field, its refused pastes told through `host`.
FieldLimit* attach(PageHost& host, QLineEdit* field, int limit = -1);
} // namespace FieldLimits
