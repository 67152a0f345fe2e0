#pragma once

#include "slips/cbBancoDriver.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TcbCobranca;
class TcbTitulo;

// The slip rules of bank 399 that its remittance and return share.
namespace Banco399 {

inline constexpr char16_t codigo[] = u"399";
inline constexpr char16_t nome[] = u"HSBC";

enum class Produto { CNR, CSB, Outro };

// By the exact text of the carteira: "CNR - Cobrança sem registro", "CSB - Cobrança com registro".
Produto ProdutoDaCarteira(const QString &carteira);

// CNR: D1 (Modulo11 base 9 over the our number in 13 digits), "4" (number with due date) and D2
// (Modulo11 base 9 over those 15 digits plus, digit by digit, the assignor code and the due date as
// ddmmyy added as numbers).
QString GrupoVerificadorCNR(const TcbTitulo &titulo);
// CSB: Modulo11 base 7 over the our number in 10 digits.
QString DigitoCSB(const QString &nossoNumero);
// Day of the year of the due date in three digits and the last digit of its year ("0326" for
// 01/02/2016); "0000" without a due date.
QString GrupoVencimento(const QDate &vencimento);

bool GerarRemessa(TcbCobranca &cobranca, QStringList &remessa);
bool LerRetorno(TcbCobranca &cobranca, const QStringList &retorno);

} // namespace Banco399

// HSBC: two products treated as carteiras, CNR (no registration; the our number carries a check group
// built from the due date) and CSB (registered). Check digits, free field and printed fields of both,
// one CNAB 400 remittance per collection in the CNR or the CSB form, and the return files of either
// form, of which only the settlement lines are read.
class TcbBanco399 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;
};
