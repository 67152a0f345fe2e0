#pragma once

#include "slips/cbBancoDriver.h"

#include <QStringView>

// Bank 104: six carteiras (three older products and three SIGCB ones), our-number digit, free field,
// printed fields, CNAB 240 remittance and return, CNAB 400 remittance (SIGCB or older detail per
// title) and return.
class TcbBanco104 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;
};

// The carteiras of bank 104, recognised by their exact texts.
namespace Carteira104 {

inline constexpr QStringView SemRegistro = u"SR - Cobrança sem registro";
inline constexpr QStringView SemRegistro16 = u"SR, Nosso número de 16 dígitos - Cobrança sem registro";
inline constexpr QStringView Simples18 = u"01, Nosso Número de 18 dígitos - Cobrança simples";
inline constexpr QStringView ComRegistroSigcb = u"01, Cobrança com registro - SIGCB";
inline constexpr QStringView SemRegistroSigcb = u"02, Cobrança sem registro - SIGCB";
inline constexpr QStringView Rapida = u"12, Cobrança Rápida";

// "SIGCB" at the carteira's second character or later.
bool Sigcb(const TcbTitulo &titulo);

// The nine digits of the our number of carteira "SR - Cobrança sem registro". The slip job stores the
// printed form "8" + nine digits back as the instalment's number, so a ten-digit number that starts
// with "8" is that form and gives its last nine digits.
QString NossoNumeroSemRegistro(const TcbTitulo &titulo);

} // namespace Carteira104

inline constexpr QStringView NomeBanco104 = u"CAIXA";
