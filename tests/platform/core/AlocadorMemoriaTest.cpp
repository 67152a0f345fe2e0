#include "platform/core/AlocadorMemoria.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

// A page's 10 MB compression buffer, as the PDF writer takes one per page: once the allocator is set
// it comes from the heap, not from a fresh mapping, and freeing it keeps it for the next page.
TEST(AlocadorMemoria, APagesBufferIsKeptForTheNextPage)
{
#if !defined(M_MMAP_THRESHOLD) || !defined(M_TRIM_THRESHOLD)
    GTEST_SKIP() << "the C library has no such settings";
#else
    ASSERT_TRUE(AlocadorMemoria::Ajustar());
    constexpr std::size_t Bloco = 10 * 1024 * 1024;
    const std::size_t mapeadoAntes = mallinfo2().hblkhd;
    for (int pagina = 0; pagina < 3; ++pagina) {
        char *volatile buffer = static_cast<char *>(std::malloc(Bloco));
        ASSERT_NE(buffer, nullptr);
        std::memset(buffer, pagina, Bloco);
        EXPECT_EQ(mallinfo2().hblkhd, mapeadoAntes) << "page " << pagina << ": a mapping of its own";
        std::free(buffer);
        EXPECT_GE(mallinfo2().fordblks, Bloco) << "page " << pagina << ": handed back to the system";
    }
#endif
}
