#pragma once

// How the C library's allocator keeps freed memory: called first thing in each program's main,
// before any thread starts.
//
// Qt's PDF writer takes a fresh pair of buffers of 10 MB and more for every page it compresses.
// With the allocator's own rules the heap grows by some 32 MB for them and gives it back to the
// system when they are freed, page after page: bar codes alone on 1 000 PDF pages took 1.3 s
// instead of 0.13 s. Blocks up to `LimiteMapeamento` (the most the
// allocator accepts) are taken from the heap, and up to `LimiteDevolucao` of free space at its top
// is kept for the next page rather than handed back; the peak memory of a 1 000-slip PDF run stays
// the same (about 118 MB).
namespace AlocadorMemoria {

inline constexpr int LimiteMapeamento = 32 * 1024 * 1024;
inline constexpr int LimiteDevolucao = 64 * 1024 * 1024;

// True when the allocator took both settings (false on a C library without them).
bool Ajustar();

} // namespace AlocadorMemoria
