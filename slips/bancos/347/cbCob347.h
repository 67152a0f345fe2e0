#pragma once

#include "slips/cbBancoDriver.h"

// Banco Sudameris: slips only (our-number digit, free field, printed fields); remittance and return
// files are refused.
class TcbBanco347 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;
};
