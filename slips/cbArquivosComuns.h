#pragma once

#include "slips/cbCamposComuns.h"
#include "slips/cbTipos.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class TcbCobranca;
class TcbEndereco;
class TcbTitulo;

// What the bank drivers share around their remittance and return files: the checks and messages of
// the files' frames, the payer's address line and the registration codes. Field values are in
// cbCamposComuns.
namespace CobrancaComum {

using CamposComuns::Zeros;

// Street, number and complement joined with single blanks.
QString EnderecoSacado(const TcbEndereco &endereco);

// "01" individual, "02" company, `outro` for any other registration.
QString Inscricao(TTipoInscricao tipo, const QString &outro);

// "01" individual, "02" company, any other code "other", as the returns write the registration.
TTipoInscricao InscricaoLida(const QString &codigo);

// A code's text in a table of return texts; empty for a code the table does not have.
struct TextoDeCodigo {
    int codigo;
    const char16_t *texto;
};
QString TextoDoCodigo(qint64 codigo, std::initializer_list<TextoDeCodigo> textos);

// What a file carries as the title's document number: SeuNumero, the our number when it has none.
QString DocumentoCobranca(const TcbTitulo &titulo);

// The title's issue date as the files write it: DataDocumento, today's date when the title has none.
QDate DataEmissao(const TcbTitulo &titulo);

// "Ocorrência inválida em remessa - Nosso número: ... / Seu número: ..."
QString OcorrenciaInvalida(const TcbTitulo &titulo);
// The same in the wording of banks 041 and 070: "... - Nossonúmero: ... / Seu número: ...".
QString OcorrenciaInvalidaNossonumero(const TcbTitulo &titulo);
// Files that send every title with the movement "01": any occurrence but registration is refused,
// so an instruction never reaches the bank as a new registration.
void ExigirRegistro(const TcbTitulo &titulo);

// "Titulo não pertence ao banco ... - ..." unless the title's bank is `banco`.
void ExigirBanco(const TcbTitulo &titulo, const QString &banco, const QString &nome);

// Return reading: "O retorno está vazio. Não há dados para processar" for no lines, and
// "Este não é um retorno de cobrança do banco ... - ..." when positions 77-79 of the header are not `banco`.
void ExigirRetornoNaoVazio(const QStringList &retorno);
void ExigirBancoRetorno(const QString &cabecalho, const QString &banco, const QString &nome);
using Escritor = bool (*)(TcbCobranca &cobranca, QStringList &remessa);
using Leitor = bool (*)(TcbCobranca &cobranca, const QStringList &retorno);

// The writer of the collection's layout; false (the collection then refuses the file) for a layout
// the bank does not write, which `cnab240` may be when null.
bool GerarRemessaPorLayout(TcbCobranca &cobranca, QStringList &remessa, Escritor cnab240, Escritor cnab400);

// Clears the titles and reads a CNAB 400 return with `cnab400`. A CNAB 240 return answers false, so
// the collection refuses it instead of reporting a return without titles; any other length raises
// "Tamanho de registro inválido: n".
bool LerRetornoSoCNAB400(TcbCobranca &cobranca, const QStringList &retorno, Leitor cnab400);

// Calls `ler` for each detail line: the lines from the second to the one before the last that begin
// with one of the characters of `tipos` ("1" for most banks).
void ParaCadaDetalhe(const QStringList &retorno, const std::function<void(const QString &)> &ler,
                     QStringView tipos = u"1");

} // namespace CobrancaComum
