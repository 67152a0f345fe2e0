#pragma once

#include "slips/cbBancoDriver.h"

// BESC: carteira "25"; a three-character our-number check, a free field closed by two digits of its
// own and printed fields. Remittances are refused: the bank's detail record does not fit the 400
// positions of its file as this system knows it. No return is read.
class TcbBanco027 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;

    // "25" for the carteira "25", "00" for any other.
    static QString CodigoCarteira(const QString &carteira);
    // The two digits of a 23-digit key: a Modulo10 digit d1, then r, the Modulo11 remainder (weights 2
    // to 7) of the key and d1; while r is 1, d1 moves on by one (9 becomes 0). The second digit is 2
    // for r = 0, else 13 - r, written 0 for 10 and 1 for 11.
    static QString DigitosLivre(QStringView chave);
};
