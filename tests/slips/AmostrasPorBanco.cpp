#include "AmostrasPorBanco.h"

namespace {

constexpr AmostraBanco amostras[] = {
    {u"001", PerfilArquivo::CNAB240, AmostraCobranca001, nullptr},
    {u"104", PerfilArquivo::CNAB400, AmostraCobranca104, nullptr},
    {u"237", PerfilArquivo::CNAB400, AmostraCobranca237, nullptr},
};

} // namespace

const AmostraBanco *AmostraDoBanco(QStringView codigo)
{
    for (const AmostraBanco &amostra : amostras)
        if (codigo == QStringView(amostra.codigo))
            return &amostra;
    return nullptr;
}
