#pragma once

#include "slips/cbBancoDriver.h"

// Bradesco: our-number digit (Modulo11 base 7 over carteira and our number), free field, printed
// fields, CNAB 400 remittance (header, a detail and a message record per title, trailer) and CNAB 400
// return. CNAB 240 is refused both ways.
class TcbBanco237 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;

    // "06 - Cobrança sem registro" -> "06", "09" -> "09", "02" -> "02", anything else "00".
    static QString CodigoCarteira(const TcbTitulo &ATitulo);
};
