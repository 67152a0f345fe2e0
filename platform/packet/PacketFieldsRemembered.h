#pragma once

#include "platform/packet/PacketStream.h"

namespace PacketStream {

// Reads the packet map at `at` in `source` into the sink; the offset just past it. Field definitions
// already read once from the same bytes on this thread are taken as they were, and stepped over by
// their heads alone (a screen walking records gets the same ones at every step, and reading them,
// even only to pass them, cost more than the record).
qsizetype readPacket(const QByteArray &source, qsizetype at, PacketRowSink &sink);

} // namespace PacketStream
