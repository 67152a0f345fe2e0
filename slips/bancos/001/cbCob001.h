#pragma once

#include "slips/cbBancoDriver.h"

#include <QStringView>

// Bank 001: our-number digit (Modulo11 base 9 over 11 digits), free field with or without a 7-digit
// agreement, printed fields, CNAB 240 remittance ("17-051" selects the bank's later version) and
// return, CNAB 400 remittance and return.
class TcbBanco001 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;
};

// The carteiras of bank 001, recognised by their exact texts.
namespace Carteira001 {

inline constexpr QStringView SemConvenio = u"18-019, sem convênio - Cobrança sem registro";
inline constexpr QStringView ConvenioSemRegistro =
    u"18-019, convênio de 7 dígitos, Nosso Números de 17 dígitos - Cobrança sem registro";
inline constexpr QStringView ConvenioComRegistro =
    u"17-019, convênio de 7 dígitos, Nosso Números de 17 dígitos - Cobrança com registro";
inline constexpr QStringView ImpressaoTerceirizada =
    u"17-019, convênio de 7 dígitos, Nosso Números de 17 dígitos - Cobrança com registro (Impressão Terceirizada)";
inline constexpr QStringView Variacao051 = u"17-051";

// "18", "17", or "00" for a text of no carteira of the bank.
QString Codigo(const TcbTitulo &titulo);
bool ComConvenio(const TcbTitulo &titulo);

} // namespace Carteira001

inline constexpr QStringView NomeBanco001 = u"B. BRASIL";
