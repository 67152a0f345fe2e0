#include "platform/core/AlocadorMemoria.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace AlocadorMemoria {

bool Ajustar()
{
#if defined(__GLIBC__)
    // Fixing either value also stops the allocator from moving them on its own.
    return mallopt(M_MMAP_THRESHOLD, LimiteMapeamento) == 1 && mallopt(M_TRIM_THRESHOLD, LimiteDevolucao) == 1;
#else
    return false;
#endif
}

} // namespace AlocadorMemoria
