#pragma once

#include "slips/cbBancoDriver.h"

// Credisis: one carteira, "18-019"; a 17-digit full our number with a Modulo10 digit, the free field,
// printed fields, a CNAB 400 remittance (header, one detail per title, trailer) and the CNAB 400 return.
class TcbBanco097 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;

    // "1000000", the assignor's code in 4 digits and the our number in 6.
    static QString NossoNumeroCompleto(const TcbTitulo &ATitulo);
};
