#pragma once

#include "slips/cbBancoDriver.h"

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
