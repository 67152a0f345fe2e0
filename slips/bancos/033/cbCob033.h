#pragma once

#include "slips/cbBancoDriver.h"

#include <QString>
#include <QStringList>

class TcbCobranca;
class TcbTitulo;

namespace Banco033 {

inline constexpr char16_t codigo[] = u"033";
inline constexpr char16_t nome[] = u"SANTANDER";

// COB: weights 7, 3, 1, 9 over the assignor code's first three digits and the number (7);
// any other carteira: Modulo11 base 9 of the number.
QString DigitoNossoNumero(const TcbTitulo &titulo);

bool GerarRemessaCNAB400(TcbCobranca &cobranca, QStringList &remessa);
bool LerRetornoCNAB400(TcbCobranca &cobranca, const QStringList &retorno);

} // namespace Banco033

// Bank 033: slips of the carteiras COB (the former state bank's), ECR, CSR, 101 and 102, CNAB 400
// remittances and returns.
class TcbBanco033 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;

    // The double check digit of the COB free field: a Modulo10 digit, raised while the Modulo11
    // (weights 2 to 7) of the value and that digit leaves remainder 1, then the Modulo11 digit.
    static QString DigitosLivre(const QString &Valor);
};
