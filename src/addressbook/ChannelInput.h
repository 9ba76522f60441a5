#pragma once

#include "storage/ChannelStore.h"

class QLineEdit;

// What a field may take for a channel value: phone numbers digits only, at
// most 20 of them; e-mail addresses up to 150 characters of any kind; ICQ
// numbers any characters, 20 on the new-contact page and 30 in the editor.
namespace ChannelInput {

enum class Place { NewContact, Editor };

int maxLength(ChannelStore::Channel channel, Place place);
bool digitsOnly(ChannelStore::Channel channel);

// Gives `field` the length and the characters its channel allows.
void apply(QLineEdit* field, ChannelStore::Channel channel, Place place);

} // namespace ChannelInput
