#pragma once

#include "slips/cbBancoDriver.h"

// Nossa Caixa: one rule for every carteira; an our-number check digit of its own, a free field closed
// by the two digits of its key, printed fields ("CIDENT") and a CNAB 240 remittance. CNAB 400
// remittances and every return are refused with the bank's messages.
class TcbBanco151 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;

    // First digit of a key (weights 2, 1... from the left).
    static QString Digito1ASBACE(QStringView valor);
    // Second digit of the key followed by its first digit (weights 7..2 from the left). A remainder of
    // 1 raises the 24th digit by one (9 becomes 0) in `valor` and computes again on the changed value.
    static QString Digito2ASBACE(QString &valor);
};
