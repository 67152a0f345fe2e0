#pragma once

#include "slips/cbCobranca.h"

#include <QStringList>
#include <QStringView>

// A sample collection per bank for the structural test over all registered drivers. A new driver adds
// its fill function (usually the titles of its golden remittance, defined in its own test file) and
// one line in AmostrasPorBanco.cpp; a registered driver without a sample fails that test.

enum class PerfilArquivo {
    CNAB400, // 400 wide, sequence 1..n in 395-400, header "0", trailer "9"
    CNAB240, // 240 wide, record types at 8, batch and file counts in their trailers
    Proprio, // the bank's own layout: only its own check runs
    Recusado, // the bank writes no remittance: it must refuse it with `remessaRecusada`
};

struct AmostraBanco {
    const char16_t *codigo;
    PerfilArquivo perfil;
    // Fills the collection with two or three titles that write a file (with the clock fixed by the caller).
    void (*preencher)(TcbCobranca &cobranca);
    // Bank-specific checks of the written lines (trailer sums and the like); may be null.
    void (*verificar)(const TcbCobranca &cobranca, const QStringList &linhas);
    // With PerfilArquivo::Recusado: the bank's whole refusal of the remittance.
    const char16_t *remessaRecusada = nullptr;
    // A bank that makes no slip (its free field is not known): the bank's whole refusal of the bar code.
    // Its printed fields are still checked, and so is its return reader on `retorno`.
    const char16_t *boletoRecusado = nullptr;
    // A return fixture (under tests/fixtures/slips) that the bank's reader turns into titles; may be null.
    const char16_t *retorno = nullptr;
};

const AmostraBanco *AmostraDoBanco(QStringView codigo);

// Sample fill functions, one per bank.
void AmostraCobranca001(TcbCobranca &cobranca);
void AmostraCobranca104(TcbCobranca &cobranca);
void AmostraCobranca033(TcbCobranca &cobranca);
void VerificarTrailer033(const TcbCobranca &cobranca, const QStringList &linhas);
void AmostraCobranca237(TcbCobranca &cobranca);
void AmostraCobranca341(TcbCobranca &cobranca);
void AmostraCobranca748(TcbCobranca &cobranca);
void AmostraCobranca756(TcbCobranca &cobranca);
void AmostraCobranca041(TcbCobranca &cobranca);
void VerificarTrailer041(const TcbCobranca &cobranca, const QStringList &linhas);
void AmostraCobranca021(TcbCobranca &cobranca);
void AmostraCobranca085(TcbCobranca &cobranca);
void AmostraCobranca097(TcbCobranca &cobranca);
void AmostraCobranca389(TcbCobranca &cobranca);
void AmostraCobranca151(TcbCobranca &cobranca);
void AmostraCobranca070(TcbCobranca &cobranca);
void AmostraCobranca027(TcbCobranca &cobranca);
void AmostraCobranca347(TcbCobranca &cobranca);
void AmostraCobranca745(TcbCobranca &cobranca);
void VerificarRemessa070(const TcbCobranca &cobranca, const QStringList &linhas);
