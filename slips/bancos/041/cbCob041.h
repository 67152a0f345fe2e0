#pragma once

#include "slips/cbBancoDriver.h"

// Banrisul: a double check digit after the our number, a free field closed by a control pair of its
// own, printed fields ("CCB"), a CNAB 400 remittance (header, one detail per title, trailer with the
// sum of the titles) and the CNAB 400 return.
class TcbBanco041 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;

    // Weights 2 to 7 from the right, r the remainder by 11: "1" for r of 0, 1 or 10, else 11 - r.
    static QString DigitoModulo11Controle(QStringView digitos);
};
