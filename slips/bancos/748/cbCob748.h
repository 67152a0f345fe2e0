#pragma once

#include "slips/cbBancoDriver.h"

// Bank 748, the credit cooperatives' bank: slips whose our number carries the year, remittances in
// CNAB 240 and in the bank's CNAB 400 layout, CNAB 400 returns.
class TcbBanco748 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;
};
