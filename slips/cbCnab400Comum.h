#pragma once

#include "slips/cbArquivosComuns.h"
#include "slips/cbRegistroArquivo.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

class TcbCedente;
class TcbCobranca;
class TcbEndereco;
class TcbTitulo;

// The frame of the CNAB 400 files that several banks write and read alike: header, details numbered
// from 2, the trailer "9", and the header and detail fields of their returns that sit at the same
// positions. Each bank keeps its own records and whatever of the frame it writes otherwise.
namespace Cnab400Comum {

using Cabecalho = QString (*)(const TcbCobranca &cobranca);
// Appends a title's lines; the first takes the sequence number remessa.size() + 1.
using Detalhes = std::function<void(const TcbTitulo &titulo, QStringList &remessa)>;

// "9", 393 blanks and the line's sequence number.
QString Trailer(const TcbCobranca &cobranca, int sequencia);
// The face values of the collection's titles added up, as trailers carry them.
Currency SomaDosTitulos(const TcbCobranca &cobranca);
// Registration only: the details carry the movement "01" or none.
bool SoRegistro(const TcbTitulo &titulo);

// What a bank writes otherwise than the frame's defaults.
struct Partes {
    // The last line, numbered after the details; null for a file without trailer.
    QString (*trailer)(const TcbCobranca &cobranca, int sequencia) = Trailer;
    // Whether the details can carry the title's occurrence: a title they cannot carry is refused, so
    // an instruction never reaches the bank as a registration.
    bool (*ocorrenciaAceita)(const TcbTitulo &titulo) = SoRegistro;
    // The refusal of such a title.
    QString (*ocorrenciaInvalida)(const TcbTitulo &titulo) = CobrancaComum::OcorrenciaInvalida;
};

// Header, the lines of each title and the trailer numbered after them. A title of another bank is
// refused ("Titulo não pertence ao banco ... - ..."), and so is an occurrence the details cannot carry.
// `remessa` gets the lines only when the whole file is written.
void GerarRemessa(const TcbCobranca &cobranca, QStringList &remessa, const QString &banco, const QString &nomeBanco,
                  Cabecalho cabecalho, const Detalhes &detalhes, const Partes &partes = {});

// The drawee's address (40), district (12), CEP (8, zeros when short), city (15) and state
// (right-aligned in 2): 77 positions from `inicio`.
Campo EnderecoSacado(int inicio, const TcbEndereco &endereco);

// A return whose header is not 400 characters wide sets laOutro and raises "Tamanho de registro
// diferente de 400 bytes. Tamanho = <n> bytes"; any other sets laCNAB400.
void ExigirTamanho400(TcbCobranca &cobranca, const QString &cabecalho);

// "<arquivo> não é um arquivo de retorno de cobrança" followed by `complemento` unless positions 1-19
// read "02RETORNO01COBRANCA"; then "Este não é um retorno de cobrança do banco ... - ..." unless
// positions 77-79 are `banco`.
void ExigirCabecalho(const TcbCobranca &cobranca, const QString &cabecalho, const QString &banco,
                     const QString &nomeBanco, QStringView complemento = {});

// The file's number at `posicao`; blanks (a bank that numbers no file) are 0, no number.
int NumeroArquivoLido(const QString &cabecalho, Posicao posicao);

// The file's date (95-100, ddmmyy) and its number at `numeroArquivo` into the collection; answers the
// assignor's name (47-76) without its blanks.
QString LerCabecalho(TcbCobranca &cobranca, const QString &cabecalho, Posicao numeroArquivo);

// Adds a title for each detail line (see CobrancaComum::ParaCadaDetalhe), filled by `ler`.
void LerTitulos(TcbCobranca &cobranca, const QStringList &retorno,
                const std::function<void(TcbTitulo &titulo, const QString &linha)> &ler, QStringView tipos = u"1");

// A whole CNAB 400 return: the header's checks (ExigirCabecalho) and fields (LerCabecalho), then a title
// for each detail line, filled by `ler` with the assignor's name of the header. Answers true.
using LeitorDetalhe = std::function<void(TcbTitulo &titulo, const QString &linha, const QString &nomeCedente)>;
bool LerRetorno(TcbCobranca &cobranca, const QStringList &retorno, const QString &banco, const QString &nomeBanco,
                Posicao numeroArquivo, const LeitorDetalhe &ler, QStringView complemento = {}, QStringView tipos = u"1");

// The assignor's registration kind (2-3) and number (4-17), with the bank's code and the name read
// from the header.
void LerCedente(TcbCedente &cedente, const QString &linha, const QString &banco, const QString &nome);

// The amounts of a return detail's positions 215-292: IOF, rebate, discount, amount paid, interest
// and other credits (this one read without its blanks).
void LerValores(TcbTitulo &titulo, const QString &linha);

} // namespace Cnab400Comum
