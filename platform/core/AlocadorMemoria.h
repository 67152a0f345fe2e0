#pragma once

// How the C library's allocator keeps freed memory: called first thing in each program's main,
// before any thread starts.
//
// Qt's PDF writer takes a fresh pair of 10 MB buffers for every page it compresses. With the
// allocator's own rules a block that size comes straight from the system and goes straight back
// when freed, so every page of a PDF maps, faults in and unmaps 20 MB: a 1 000-page slip run spent
// most of its time there. Blocks up to `LimiteMapeamento` are taken from the heap instead, and up to
// `LimiteDevolucao` of free space at its top is kept for the next page rather than handed back.
namespace AlocadorMemoria {

inline constexpr int LimiteMapeamento = 32 * 1024 * 1024;
inline constexpr int LimiteDevolucao = 64 * 1024 * 1024;

// True when the allocator took both settings (false on a C library without them).
bool Ajustar();

} // namespace AlocadorMemoria
