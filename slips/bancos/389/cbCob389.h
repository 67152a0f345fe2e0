#pragma once

#include "slips/cbBancoDriver.h"

// Mercantil do Brasil: one rule for every carteira (Modulo11 check digit over agency and our number),
// the free field, printed fields, a CNAB 400 remittance (header, one detail per title, trailer) and the
// CNAB 400 return.
class TcbBanco389 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    // Answers in the texts the dispatch passes and fills the title's outputs with the same texts.
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;
};
