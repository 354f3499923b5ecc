#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace fretlark {

// Names that come from outside (a MIDI port's, a device's) are bytes, most
// often UTF-8 but not always. These turn them into text and back without
// losing a byte: valid UTF-8 becomes its characters, and each byte that is
// not part of valid UTF-8 becomes the lone surrogate U+DC80 + byte, which no
// decoded text can contain. bytesOfText(textOfBytes(b)) == b for every b.
QString textOfBytes(QByteArrayView bytes);
QByteArray bytesOfText(const QString& text);

// The same text made fit to show: control characters, direction marks and
// other invisible format characters, and bytes that were not UTF-8, become
// visible stand-ins ("␊", "<U+202E>", "<FF>"), so a name can neither break a
// line nor show itself reversed.
QString visibleText(const QString& text);

}  // namespace fretlark
