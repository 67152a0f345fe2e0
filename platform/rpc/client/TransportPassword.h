#pragma once

// The 30-character password with which both programs open a transport session. It proves only
// that the peer is our program; the user's own login is checked afterwards. Both programs read it
// from their settings and fall back to this value.
namespace TransportPassword {
inline constexpr const char *Default = "Tv8#qL2m!Rx4@Nw7$Kp1%Hz6&Jc3*D";
static_assert(sizeof("Tv8#qL2m!Rx4@Nw7$Kp1%Hz6&Jc3*D") - 1 == 30);
} // namespace TransportPassword
