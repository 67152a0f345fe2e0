#pragma once

#include "slips/cbBancoDriver.h"

// Bank 756, the cooperative bank: slips of the carteiras "001-002", "001-002 - Sem Registro", "01",
// "01 - CNAB 240" and "SI", remittances in CNAB 240 (two header variants) and CNAB 400, CNAB 400 returns.
class TcbBanco756 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;
};
