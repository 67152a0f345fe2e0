#pragma once

#include <QtGlobal>

// TCP keep-alive of every remote-call connection: a dead peer is noticed after 60 s of silence
// and probes every 18 s.
namespace KeepAlive {

constexpr int IdleSeconds = 60;
constexpr int IntervalSeconds = 18;

// Switches keep-alive on for a connected socket descriptor; false when the system refuses.
bool enable(qintptr descriptor, int idleSeconds = IdleSeconds, int intervalSeconds = IntervalSeconds);

} // namespace KeepAlive
