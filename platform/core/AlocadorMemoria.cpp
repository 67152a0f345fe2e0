#include "platform/core/AlocadorMemoria.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace AlocadorMemoria {

bool Ajustar()
{
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    // Fixing either value also stops the allocator from moving them on its own.
    return mallopt(M_MMAP_THRESHOLD, LimiteMapeamento) == 1 && mallopt(M_TRIM_THRESHOLD, LimiteDevolucao) == 1;
#else
    return false;
#endif
}

} // namespace AlocadorMemoria
