#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <ostream>

#include "slips/cbTipos.h"
#include "tests/support/TextoTeste.h"

class TcbBancoDriver;
class TcbCobranca;

// Readable QString values in test failure messages.

// Path of a file under tests/fixtures/slips.
QString CaminhoFixture(const QString &relativo);
QByteArray LerFixture(const QString &relativo);

// Fails the current test unless `produzido` equals the golden file byte for byte; on a difference it
// names the first differing line and column and leaves the produced bytes next to the test program
// (<nome do arquivo>.produzido) for comparison.
void CompararComArquivoPadrao(const QByteArray &produzido, const QString &relativo);

// Writes bytes to a new file in a temporary folder that lives as long as the test program.
QString GravarTemporario(const QString &nome, const QByteArray &conteudo);

// The lines of a text joined with LF, to make fixtures with another line ending.
QByteArray ComFimDeLinhaLf(const QByteArray &crLf);

// The message of the SlipError the call raises, or "(nada levantado)" when it raises none.
QString MensagemDe(const std::function<void()> &chamada);

// The remittance of a sample, in Windows-1252, compared with its golden file; produced twice (the
// titles are not changed) and also through GerarRemessa into a file.
void CompararRemessaComArquivoPadrao(void (*preencher)(TcbCobranca &), const QString &arquivoPadrao);

// Reads a return fixture, in CR LF as stored or with LF line ends, into `cobranca`.
void LerRetornoFixture(TcbCobranca &cobranca, const QString &fixture, bool comLf);

// Reads a return fixture through the collection, in CR LF and in LF, each into a new collection
// given to `verificar`.
void VerificarRetornoEmCrLfELf(const QString &fixture, void (*verificar)(const TcbCobranca &cobranca));

// The message of reading a CNAB 240 return file of `banco` through the collection of a bank that reads
// none; the collection must be left without titles.
QString MensagemDoRetornoCnab240(const QString &banco);

// The lines of a return fixture (Windows-1252, CR LF), to be changed and given to a driver directly.
QStringList LinhasDoRetorno(const QString &fixture);

// Three lines of a CNAB 240 return of `banco`.
QStringList RetornoCnab240(const QString &banco);

// A change to a sample collection and the whole refusal of the remittance that it must cause.
struct RecusaDeRemessa {
    const char *descricao;
    std::function<void(TcbCobranca &cobranca)> alterar;
    const char *mensagem;
};
// Each case changes a new sample from `preencher`; writing its remittance must raise the case's message.
void VerificarRemessasRecusadas(void (*preencher)(TcbCobranca &), std::initializer_list<RecusaDeRemessa> casos);
// The cases that most tables share: a layout the bank does not write (laCNAB240 or laOutro), title
// `titulo` of bank `banco`, title `titulo` sent for write-off.
RecusaDeRemessa RecusaDoLayout(TLayoutArquivo layout, const char *mensagem);
RecusaDeRemessa RecusaDeOutroBanco(int titulo, const char *banco, const char *mensagem);
RecusaDeRemessa RecusaDeBaixa(int titulo, const char *mensagem);
// The same where each case starts from its own sample.
struct RecusaDeAmostra {
    const char *descricao;
    void (*preencher)(TcbCobranca &cobranca);
    std::function<void(TcbCobranca &cobranca)> alterar;
    const char *mensagem;
};
void VerificarRemessasRecusadas(std::initializer_list<RecusaDeAmostra> casos);

// Return lines and the message that reading them must raise.
struct RecusaDeRetorno {
    QStringList linhas;
    const char *mensagem;
};
// Each case is read by `banco` into a collection named "retorno.ret" that holds a title: the message
// is raised and no title is left. A reader that answers false (a layout it leaves the collection to
// refuse) counts as the message "(falso)".
void VerificarRetornosRecusados(const TcbBancoDriver &banco, std::initializer_list<RecusaDeRetorno> casos);

// The lines with the header's text from position `inicio` (1-based) replaced by `texto`.
QStringList ComCabecalhoTrocado(QStringList linhas, int inicio, QStringView texto);
// The lines with the header one character short.
QStringList ComCabecalhoCurto(QStringList linhas);
