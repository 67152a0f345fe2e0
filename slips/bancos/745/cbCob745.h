#pragma once

#include "slips/cbBancoDriver.h"

// Citibank, unregistered carteira "611 - Cobrança sem registro": our-number digit, printed fields and
// the CNAB 400 return. The bank's free field is not defined here with its 25 digits, so its slips
// (bar code) are refused with a clear message; remittance files are refused as well.
class TcbBanco745 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;

    // "611" for "611 - Cobrança sem registro", "0" for any other text.
    static QString CodigoCarteira(const QString &Carteira);
};
