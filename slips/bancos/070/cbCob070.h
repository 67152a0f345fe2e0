#pragma once

#include "slips/cbBancoDriver.h"

// BRB: three carteiras; the two digits of its key are both the our-number check and the end of the
// free field; printed fields; the bank's own DCB remittance (a 39-character header and 365-character
// details, for any layout) and the CNAB 400 return.
class TcbBanco070 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;

    // "1", "2" or "3" for the three carteira texts, "0" for any other.
    static QString CodigoCarteira(const QString &carteira);
    // "000", agency 3, assignor and digit 7, carteira code, our number 6, "070": 23 digits.
    static QString Chave(const TcbTitulo &ATitulo);
    // The two digits of a key. A second-digit remainder of 1 raises the first digit once (9 becomes 0);
    // the second digit is then 11 minus the new remainder, which cannot be 0 or 1 again.
    static QString DigitosChave(QStringView chave);
};
