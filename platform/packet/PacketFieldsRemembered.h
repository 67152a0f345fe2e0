#pragma once

#include "platform/packet/PacketStream.h"

namespace PacketStream {

// readPacket over the bytes the reader reads: field definitions already read once from the same
// bytes on this thread are taken as they were (a screen walking records gets the same ones at every
// step, and reading them cost more than the record).
void readPacket(QCborStreamReader &reader, PacketRowSink &sink, const QByteArray &source);

} // namespace PacketStream
