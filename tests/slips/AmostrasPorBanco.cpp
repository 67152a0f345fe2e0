/*
 * Keeps one constant row per bank, tying its code to a fill function, a file profile and optional
 * checks or refusal texts, and finds a row by code. Nothing here runs the functions: the caller
 * gets a pointer to the row and calls what it holds.
 */
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/cbCob356_399_409_422Amostras.h"

namespace {

// Rows are positional, so values must follow the field order of AmostraBanco; fields left out at
// the end stay null. A Recusado row therefore has to write the nullptr for `verificar` before its
// refusal text can land in `remessaRecusada`.
constexpr AmostraBanco amostras[] = {
    {u"001", PerfilArquivo::CNAB240, AmostraCobranca001, nullptr},
    {u"104", PerfilArquivo::CNAB400, AmostraCobranca104, nullptr},
    {u"033", PerfilArquivo::CNAB400, AmostraCobranca033, VerificarTrailer033},
    {u"237", PerfilArquivo::CNAB400, AmostraCobranca237, nullptr},
    {u"341", PerfilArquivo::CNAB400, AmostraCobranca341, nullptr},
    {u"748", PerfilArquivo::CNAB400, AmostraCobranca748, nullptr},
    {u"756", PerfilArquivo::CNAB240, AmostraCobranca756, nullptr},
    {u"041", PerfilArquivo::CNAB400, AmostraCobranca041, VerificarTrailer041},
    {u"021", PerfilArquivo::CNAB400, AmostraCobranca021, nullptr},
    {u"085", PerfilArquivo::CNAB400, AmostraCobranca085, nullptr},
    {u"097", PerfilArquivo::CNAB400, AmostraCobranca097, nullptr},
    {u"389", PerfilArquivo::CNAB400, AmostraCobranca389, nullptr},
    {u"151", PerfilArquivo::CNAB240, AmostraCobranca151, nullptr},
    {u"070", PerfilArquivo::Proprio, AmostraCobranca070, VerificarRemessa070},
    {u"399", PerfilArquivo::CNAB400, AmostraCobranca399, nullptr},
    {u"409", PerfilArquivo::CNAB400, AmostraCobranca409, nullptr},
    {u"422", PerfilArquivo::CNAB400, AmostraCobranca422, VerificarTrailer422},
    {u"356", PerfilArquivo::CNAB400, AmostraCobranca356, VerificarTrailer356},
    {u"027", PerfilArquivo::Recusado, AmostraCobranca027, nullptr,
     u"A geração de arquivo de remessa para o banco 027 - BESC não está disponível: "
     u"o registro de detalhe deste banco não cabe nas 400 posições do arquivo."},
    {u"347", PerfilArquivo::Recusado, AmostraCobranca347, nullptr,
     u"Geração de arquivo remessa não está disponível para o banco 347 - SUDAMERIS"},
    {u"745", PerfilArquivo::Recusado, AmostraCobranca745, nullptr,
     u"Geração de arquivo remessa não está disponível para o banco 745 - CITIBANK",
     u"Os boletos do banco 745 - CITIBANK não podem ser emitidos: a composição do campo livre do código de "
     u"barras deste banco não está definida.",
     u"745/retorno-cnab400-ocorrencias.ret"},
};

} // namespace

// Compares the whole text, so "1" or "85" does not find "001" or "085".
const AmostraBanco *AmostraDoBanco(QStringView codigo)
{
    // Iterating by reference matters: the address returned is that of the static row, which
    // outlives the call.
    for (const AmostraBanco &amostra : amostras)
        if (codigo == QStringView(amostra.codigo))
            return &amostra;
    // An unknown code gives null, which the caller must check before using the row.
    return nullptr;
}
