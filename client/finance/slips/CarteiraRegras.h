#pragma once

#include "slips/cbLimites.h"

#include <QString>
#include <QStringList>
#include <span>

// What each bank's carteira asks of a slip account: which account fields it shows and how long each
// may be (0: the carteira sets no maximum), the assignor code's caption, the nosso número's length
// and which remittance options apply.
struct CarteiraCampo {
    bool exibir = false;
    int maximo = 0;
};

struct CarteiraRegra {
    QString Banco;
    QString Carteira;
    QString CedenteDescricao;
    CarteiraCampo Agencia, AgenciaDigito, Conta, ContaDigito, Cedente, CedenteDigito;
    int NossoNumeroMax = 0;
    bool RemessaNumero = false;
    bool RemessaBoletoEmissao = false;
    bool RemessaDebitoAutomatico = false;
    bool RemessaProtestar = false;
};

namespace CarteiraRegras {

// The rules in the order the carteira lists show them.
std::span<const CarteiraRegra> Todas();
// "001 - Banco do Brasil S/A", ...: the banks the set-up offers; the stored code is the first three
// characters.
QStringList Bancos();
// The carteiras of a bank, in table order.
QStringList CarteiraListar(const QString &banco);
const CarteiraRegra *Localizar(const QString &banco, const QString &carteira);

// The length an edit may take: the carteira's maximum lowered to what the bank's slips and files
// hold; a carteira without a maximum takes the bank's width, or else the column's.
int MaximoEfetivo(const QString &banco, CampoConfiguracao campo, int maximoCarteira, int larguraColuna);

// Empty when the assignor's CPF (11 digits) or CNPJ (14 digits) is valid, separators aside; else
// the refusal.
QString CedenteDocumentoRecusa(const QString &texto);

} // namespace CarteiraRegras
