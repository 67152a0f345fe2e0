// A program that asks to end every process of its own file and reports when it survives.
#include "common/Processos.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    ProcessoFinalizarPorArquivo(QString::fromLocal8Bit(argv[1]));
    std::puts("continua");
    return 3;
}
