/*
 * Gives each channel a length limit and a rule on its characters, then installs both on a
 * QLineEdit through a FieldLimit whose inner validator is either an ASCII-digit pattern or none.
 */
#include "ChannelInput.h"

#include "ui/FieldLimit.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace ChannelInput {

int maxLength(ChannelStore::Channel channel, Place place)
{
    switch (channel) {
    case ChannelStore::Channel::Mail: return 150;
    case ChannelStore::Channel::Icq: return place == Place::Editor ? 30 : 20;
    default: return 20;
    }
}

bool digitsOnly(ChannelStore::Channel channel)
{
    return channel != ChannelStore::Channel::Mail && channel != ChannelStore::Channel::Icq;
}

void apply(QLineEdit* field, ChannelStore::Channel channel, Place place)
{
    FieldLimit* limit = FieldLimit::attach(field, maxLength(channel, place));
    if (digitsOnly(channel)) {
        // ASCII digits only: other scripts' digits are no phone number to dial.
        static const QRegularExpression digits(QStringLiteral("[0-9]*"));
        limit->setInner(new QRegularExpressionValidator(digits));
    } else {
        limit->setInner(nullptr);
    }
}

} // namespace ChannelInput
