#pragma once

#include "slips/cbBancoDriver.h"

// Banco Safra, unregistered "EXPRESS" collection: our-number digit (Modulo11 base 9 over 8 digits),
// free field, printed fields, CNAB 400 remittance (header, one detail per title, trailer with the
// count and the sum of the titles) and CNAB 400 return.
class TcbBanco422 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;
};
